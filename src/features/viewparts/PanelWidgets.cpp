/*
 * Small null-tolerant helpers through which panels find widgets and then read or change them.
 * Lookups by path start at Child, which Get and through it Badge build on; the component overloads
 * of SetActive and IsActive go through Object to the versions that work on scene objects. The
 * functions hold no state of their own: the clock, the notch height, the texts and the icons are
 * asked of their managers again on every call, so a caller that needs a stable value must keep it
 * itself.
 */
#include "features/viewparts/PanelWidgets.h"

#include <cmath>
#include <limits>

#include "assets/managers/AssetItemManager.h"
#include "engine/Format.h"
#include "engine/LayoutRebuilder.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "foundation/RunTimer.h"
#include "state/PlayerInfoModel.h"
#include "ui/HongDian.h"
#include "ui/LanguageManager.h"
#include "ui/LayerManager.h"
#include "ui/UITwoManager.h"
#include "ui/Window_TwiceNotarizeScript.h"

namespace hud {

// An empty path yields the root itself, so Get with an empty path reads a component of the root.
engine::SceneObject* Child(engine::SceneObject* root, std::string_view path) {
    if (!root) return nullptr;
    if (path.empty()) return root;
    engine::Transform* t = root->transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

// The root is tested before its children, and one child's whole subtree is searched before the
// next child. With duplicate names the earliest in that order wins, even if a later one lies
// nearer the root.
engine::SceneObject* FindByName(engine::SceneObject* root, std::string_view name) {
    if (!root) return nullptr;
    if (root->name() == name) return root;
    for (int i = 0; i < root->childCount(); ++i)
        if (auto* found = FindByName(root->GetChild(i), name)) return found;
    return nullptr;
}

void Relayout(engine::SceneObject* row) {
    // Only an object laid out by a RectTransform can be rebuilt; a null row or a plain transform
    // is skipped. The rebuild runs at once, so sizes read right after the call already fit the
    // changed children.
    if (auto* rect = row ? dynamic_cast<engine::RectTransform*>(&row->transform()) : nullptr)
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

void OneButtonDialog(const std::string& title, const std::string& info) {
    Window_TwiceNotarizeScript::Param dialog;
    dialog.TitleID = title;
    dialog.InfoID = info;
    dialog.OKID = "UI_Window_HeroLevelUpResult_04";
    dialog.OpenType = OpenTwiceNotarizeType::OneOK;
    UITwoManager::ShowWindow(1114, dialog, nullptr, -1, AlignType::None);
}

// The const_cast lets callers holding a const widget reach its object.
engine::SceneObject* Object(const engine::Component* c) { return c ? &const_cast<engine::Component*>(c)->gameObject() : nullptr; }

engine::SceneObject* Parent(const engine::Component* c) {
    engine::SceneObject* o = Object(c);
    engine::Transform* p = o ? o->transform().parent() : nullptr;
    return p ? &p->gameObject() : nullptr;
}

void SetActive(engine::SceneObject* o, bool active) {
    // The object's own flag is compared first, so a panel may call this every frame and SetActive
    // runs only on a real change.
    if (o && o->activeSelf() != active) o->SetActive(active);
}
void SetActive(const engine::Component* c, bool active) { SetActive(Object(c), active); }
bool IsActive(const engine::SceneObject* o) { return o && o->activeSelf(); }
bool IsActive(const engine::Component* c) { return IsActive(Object(c)); }

void SetText(engine::Text* text, const std::string& value) {
    if (text) text->set_text(value);
}

void SetValue(engine::Slider* bar, float value) {
    // The value is written without notifying, so filling a bar from data does not run the slider's
    // own change listeners.
    if (bar) bar->SetValueWithoutNotify(value);
}

engine::SpritePtr Icon(IconType type, const std::string& name, bool exact) {
    auto& icons = AssetItemManager_IconObjectDictionary::Instance();
    // An exception from the lookup becomes a null sprite, which SetIcon takes as a reason to keep
    // the present picture.
    try {
        return exact ? icons.GetIconSprite1(type, name) : icons.GetIconSprite(type, name);
    } catch (const std::exception&) {
        return nullptr;  // the icon sets are not loaded (a run without assets)
    }
}

void SetIcon(engine::Image* image, IconType type, const std::string& name) {
    if (!image || name.empty()) return;
    if (auto sprite = Icon(type, name)) image->set_sprite(sprite);
}

void OnClick(GameButton* button, engine::Delegate<void()> click) {
    // Listeners add up: wiring the same button twice would run the handler twice per click, so
    // callers bind once.
    if (button) button->onEnableClick().AddListener(std::move(click));
}

void OnDisabledClick(GameButton* button, engine::Delegate<void()> click) {
    if (button) button->onUnEnableClick().AddListener(std::move(click));
}

void PlayTween(UTweenPosition* tween, bool show) {
    if (!tween) return;
    if (show) tween->PlayBackward();
    else tween->PlayForward();
}

void ResetPosition(UTweenPosition* tween, bool isFrom) {
    if (!tween) return;
    // The tween is stopped before it is placed, so that a move still under way does not carry the
    // object off again.
    tween->Stop();
    tween->ResetPosition(isFrom);
}

bool Near(const UTweenPosition* tween, bool from) {
    if (!tween) return false;
    const engine::Transform& t = const_cast<UTweenPosition*>(tween)->gameObject().transform();
    // The end points are in the tween's own space, local or world by m_local, so the position must
    // be read in the same one. From {0, 0, 0}, an object at {0.6, 0.6, 0} is about 0.85 away and
    // counts as near; at {1, 1, 0} it is about 1.41 away and does not.
    const engine::Vector3 at = tween->m_local ? t.localPosition() : t.position();
    const engine::Vector3 end = from ? tween->from : tween->to;
    const float dx = at.x - end.x, dy = at.y - end.y, dz = at.z - end.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz) <= 1.0f;
}

float NotchHeight() {
    const AspectRatioInfo* info = LayerManager::Instance().UIAspectRatioInfo();
    return info ? info->NotchHeight : 0.0f;
}

void BelowNotch(engine::SceneObject* o, float baseY) {
    if (!o) return;
    // A panel stands at its anchor: the notch moves it from there, whatever the parent's size.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&o->transform())) {
        engine::Vector2 at = rect->anchoredPosition();
        // The height is set from baseY and not from the present y, so repeated calls do not add
        // up. With baseY -20 and a notch of 44, y is -64 each time.
        at.y = baseY - NotchHeight();
        rect->SetAnchoredPosition(at);
        return;
    }
    // An object without a RectTransform has no anchor, so its local position is moved instead.
    engine::Vector3 p = o->transform().localPosition();
    p.y = baseY - NotchHeight();
    o->transform().SetLocalPosition(p);
}

std::string Lang(std::string_view key) { return LanguageManager::Instance().GetLanguageText(key); }

std::string AmountText(std::int64_t amount) {
    // The cast cuts the fraction and does not round: 12,345,678 gives "12M" and 9,999,999 falls to
    // the next line as "9999K". The larger limit must be tested first, or millions would come out
    // in thousands.
    if (amount >= 10000000) return engine::Format("{0:#}M", static_cast<std::int64_t>(static_cast<double>(amount) * 0.000001));
    if (amount >= 100000) return engine::Format("{0:#}K", static_cast<std::int64_t>(static_cast<double>(amount) * 0.001));
    return engine::FormatValue(amount, "0.#");
}

engine::Vector3 WorldPosition(const engine::Component* c) {
    engine::SceneObject* o = Object(c);
    return o ? o->transform().position() : engine::Vector3{0, 0, 0};
}

std::int64_t Now() { return PlayerInfoModel::Instance().CurrentTimestamp64(); }

std::int32_t SecondsUntil(std::int64_t endMs) {
    // The difference stays a double until it is known to fit, since casting an out-of-range double
    // to an integer is undefined. For an end of 10,500 ms and a clock of 8 s, 2.5 is left and 2 is
    // returned; an end of 7,500 ms leaves -0.5 and returns 0, so 0 covers just under a second on
    // either side of the end.
    const double left = static_cast<double>(endMs) * 0.001 - Now();
    constexpr double top = std::numeric_limits<std::int32_t>::max();
    constexpr double bottom = std::numeric_limits<std::int32_t>::min();
    if (left >= top) return std::numeric_limits<std::int32_t>::max();
    if (left <= bottom) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(left);
}

float UnscaledNow() {
    RunTimer* timer = RunTimer::Instance();
    return timer ? timer->UnscaledTime : 0.0f;
}

HongDian* Badge(GameButton* button, const char* name) {
    return button ? Get<HongDian>(&button->gameObject(), name) : nullptr;
}

void Open(int windowId, std::any data, int level) {
    UITwoManager::ShowWindow(windowId, std::move(data), nullptr, level, AlignType::None);
}

}  // namespace hud
