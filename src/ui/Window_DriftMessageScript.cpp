/*
 * Shows toasts as copies of a template item and clears them together. An accepted request goes
 * through show, which adds a row and gives it an end action carrying its index; that action calls
 * RemoveOne. The end of the newest row empties the lists at once and the scene objects a frame
 * later.
 */
#include "ui/Window_DriftMessageScript.h"

#include "engine/Routine.h"
#include "engine/Time.h"

namespace {
engine::Routine afterAFrame(std::function<void()> step) {
    co_await engine::NextFrame{};
    step();
}
}  // namespace

// A refusal leaves clickTime alone, so repeated requests do not prolong the wait. With an interval
// of 1 and the last toast at 10.0, a request at 10.4 is refused and one at 11.0 passes.
template <class Item>
bool DriftMessageWindow<Item>::accept(float& clickTime, float interval) {
    const float now = engine::Time::unscaledTime();
    if (now - clickTime < interval) return false;
    clickTime = now;
    return true;
}

template <class Item>
Item* DriftMessageWindow<Item>::addItem() {
    Item* prototype = Group_Message.Get(self());
    engine::SceneObject* container = MessageTra.Get(self());
    if (!prototype || !container) return nullptr;
    engine::SceneObject* copy = engine::SceneObject::Instantiate(prototype->gameObject(), container, false);
    copy->transform().SetLocalScale({1, 1, 1});
    copy->transform().SetLocalPosition({0, -100, 0});
    Item* item = copy->GetComponent<Item>();
    // Listed before returning, because show takes the row's index from the size of the list.
    itemList.push_back(item);
    copy->SetActive(true);
    return item;
}

template <class Item>
void DriftMessageWindow<Item>::RemoveOne(int index) {
    // With three rows, the ends of 0 and 1 change nothing and the end of 2 clears them all.
    if (index != static_cast<int>(itemList.size()) - 1) return;
    Context.clear();
    itemList.clear();
    // The window may be destroyed during the frame's wait, so the step tests this weak reference
    // before it touches any member.
    engine::WeakRef<engine::SceneObject> window = &self().gameObject();
    self().StartCoroutine(afterAFrame([this, window] {
        if (!window) return;
        clearChildren();
        window->SetActive(false);
    }));
}

template <class Item>
void DriftMessageWindow<Item>::clearChildren() {
    // Immediate destruction lowers childCount on each pass, which is what ends the loop below.
    engine::SceneObject* container = MessageTra.Get(self());
    if (!container) return;
    while (container->childCount() > 0) engine::Object::DestroyImmediate(&container->transform().GetChild(0)->gameObject());
}

template <class Item>
void DriftMessageWindow<Item>::ClearTra() {
    Context.clear();
    itemList.clear();
    clearChildren();
    self().gameObject().SetActive(false);
}

// The member templates are defined in this source file, so each item type used elsewhere needs its
// instantiation here.
template class DriftMessageWindow<DriftMessageItem>;
template class DriftMessageWindow<DriftImageMessageItem>;

void Window_DriftMessageScript::OnOpen(std::string context, float tipHeight, bool isKey, float intervalTime) {
    // The interval of the request being tested applies.
    ClickIntervalTime = intervalTime;
    if (!accept(clickTime, ClickIntervalTime)) return;
    show(std::move(context), tipHeight, isKey,
         [](DriftMessageItem& item, const std::string& text, std::function<void()> ended) { item.InitInfo(text, std::move(ended)); });
}

void Window_DriftImageMessageScript::OnOpen(std::string context, const std::string& numtextIn, float tipHeight, bool isKey) {
    if (!accept(clickTime, ClickIntervalTime)) return;
    // Stored only after the cool-down test, so a refused request does not replace the number in
    // use.
    numtext = numtextIn;
    show(std::move(context), tipHeight, isKey, [this](DriftImageMessageItem& item, const std::string& text, std::function<void()> ended) {
        item.InitInfo(text, numtext, std::move(ended));
    });
}
