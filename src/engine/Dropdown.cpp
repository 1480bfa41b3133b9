/*
 * Opens a copy of the template as the option list, fills it with one row per option and turns a
 * tap on a row into the new value. Changes of the options and of the value meet in Set, which
 * clamps the index, updates the caption and only then tells the listeners. The open list is held
 * by the weak list_ alone, and that reference is what decides whether a tap opens or closes.
 */
#include "engine/Dropdown.h"

#include <algorithm>
#include <span>

#include "engine/Canvas.h"
#include "engine/RectTransform.h"

namespace engine {

namespace {

// The child indices that lead from `from` down to `to`; false when `to` is not below it.
bool RouteDown(const SceneObject& from, const SceneObject& to, std::vector<int>& route) {
    // Walks up from `to`, so the indices come out deepest first and are reversed at the end. When
    // `to` is `from` itself the route is empty and the result still true; Show refuses that case
    // on its own.
    route.clear();
    for (const SceneObject* o = &to; o != &from; o = o->parent()) {
        const SceneObject* parent = o->parent();
        if (!parent) return false;
        int index = 0;
        while (parent->GetChild(index) != o) ++index;
        route.push_back(index);
    }
    std::reverse(route.begin(), route.end());
    return true;
}

// Retraces a route in a copy of the tree it was taken from; null where the copy lacks a child.
SceneObject* Follow(SceneObject* o, std::span<const int> route) {
    for (int index : route) {
        if (!o || index >= o->childCount()) return nullptr;
        o = o->GetChild(index);
    }
    return o;
}

}  // namespace

// list_ is left out: with it, the copy would count as expanded and its Hide would destroy the
// other's list.
Dropdown::Dropdown(const Dropdown& other)
    : Copyable(other), onValueChanged(other.onValueChanged), options_(other.options_), value_(other.value_),
      captionText_(other.captionText_), template_(other.template_), itemText_(other.itemText_) {}

void Dropdown::set_options(std::vector<OptionData> options) {
    options_ = std::move(options);
    Set(value_ < 0 ? 0 : value_, false);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    std::vector<OptionData> all = options_;
    for (const std::string& t : texts) all.push_back({t});
    set_options(std::move(all));
}

void Dropdown::Set(int value, bool notify) {
    const int count = static_cast<int>(options_.size());
    // With three options, 7 is held as 2 and -4 as 0; with none, whatever is asked for becomes -1.
    const int held = count == 0 ? -1 : std::clamp(value, 0, count - 1);
    const bool changed = held != value_;
    value_ = held;
    RefreshShownValue();
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Dropdown::RefreshShownValue() {
    if (Text* caption = captionText()) caption->set_text(value_ >= 0 ? options_[static_cast<std::size_t>(value_)].text : "");
}

void Dropdown::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    if (IsExpanded()) Hide();
    else Show();
}

void Dropdown::Show() {
    RectTransform* templ = listTemplate();
    Text* label = itemText();
    std::vector<int> route;
    if (IsExpanded() || options_.empty() || !templ || !label || !RouteDown(templ->gameObject(), label->gameObject(), route) ||
        route.empty())
        return;
    SceneObject* list = SceneObject::Instantiate(templ->gameObject(), templ->gameObject().parent());
    list->SetName("Dropdown List");
    // The list draws and takes taps above everything of the canvas its drop-down is on.
    auto* canvas = list->AddComponent<Canvas>();
    canvas->SetOverrideSorting(true);
    if (const Canvas* owner = gameObject().GetComponentInParent<Canvas>()) {
        canvas->SetSortingOrder(owner->sortingOrder() + 1);
        canvas->sortingLayerName = owner->sortingCanvas().sortingLayerName;
    }
    // The item is the template's child that holds the label; the label's place in it is the same in every row.
    SceneObject* item = Follow(list, std::span<const int>(route).first(1));
    // For a route of 0, 2, 1 the item is child 0 of the list, and 2, 1 leads from any row to its
    // label.
    const auto labelInItem = std::span<const int>(route).subspan(1);
    if (!item) {
        Object::Destroy(list);
        return;
    }
    auto* itemRect = dynamic_cast<RectTransform*>(&item->transform());
    const float step = itemRect ? itemRect->rect().height : 0.0f;
    for (int i = 0; i < static_cast<int>(options_.size()); ++i) {
        SceneObject* row = i == 0 ? item : SceneObject::Instantiate(*item, item->parent());
        row->SetName("Item " + std::to_string(i));
        // Row 0 moves by nothing, so the later rows still measure from the item's first place: at
        // a step of 20, row 3 lies 60 below it.
        if (auto* rect = dynamic_cast<RectTransform*>(&row->transform()); rect && itemRect)
            rect->SetAnchoredPosition(itemRect->anchoredPosition() - Vector2{0, step * static_cast<float>(i)});
        if (SceneObject* text = Follow(row, labelInItem); text && text->GetComponent<Text>())
            text->GetComponent<Text>()->set_text(options_[static_cast<std::size_t>(i)].text);
        auto* button = row->GetComponent<Button>();
        if (!button) button = row->AddComponent<Button>();
        button->onClick.AddListener([this, i] { Choose(i); });
    }
    // The template's height already has room for one row, so four options at a step of 20 add 60.
    if (auto* listRect = dynamic_cast<RectTransform*>(&list->transform()))
        listRect->SetSizeDelta(listRect->sizeDelta() + Vector2{0, step * static_cast<float>(options_.size() - 1)});
    list->SetActive(true);
    list_ = list;
}

void Dropdown::Hide() {
    if (SceneObject* list = list_.get()) Object::Destroy(list);
    list_ = nullptr;
}

// Closes the list before the listeners run. Choosing the option already held closes it too, but
// notifies nobody.
void Dropdown::Choose(int index) {
    Hide();
    set_value(index);
}

void Dropdown::OnDisable() {
    Hide();
    Selectable::OnDisable();
}

}  // namespace engine
