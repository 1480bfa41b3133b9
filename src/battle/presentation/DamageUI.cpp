/*
 * Shows floating battle numbers one after another. show() fills in and styles a hidden number and
 * queues its reveal; DamageUIManager::OnUpdate() releases queued steps with a pause between them,
 * and reveal() makes the number visible and sets the timer that ends it. Every ending goes through
 * finish(), which hands over the caller's callback and then gives the object back. Outside battle,
 * show() and reveal() go straight to finish(), so the callback is still passed on.
 */
#include "battle/presentation/DamageUI.h"

#include "assets/managers/AssetItemManager.h"
#include "battle/flow/BattleConstants.h"
#include "battle/flow/BattleManager.h"
#include "battle/presentation/ViewParts.h"
#include "engine/Animation.h"
#include "engine/Graphic.h"
#include "engine/HtmlColor.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "foundation/EventHelper.h"
#include "foundation/TimeUtil.h"

namespace {
bool inBattle() { return BattleManager::Instance().IsInBattle; }

engine::Color colourOf(engine::Color32 c) {
    return {static_cast<float>(c.r) / 255.0f, static_cast<float>(c.g) / 255.0f, static_cast<float>(c.b) / 255.0f,
            static_cast<float>(c.a) / 255.0f};
}

void styleLabel(engine::Text& label, const char* colour, int size, engine::Color32 outline) {
    // The same colour at all four corners of the label's gradient is the plain colour.
    label.set_color(engine::HtmlColor::Parse(colour).value_or(engine::Color::white()));
    label.set_fontSize(size);
    // The outline is looked up first because a reused label already has one from its last styling,
    // and another would be added on each use.
    engine::Outline* line = label.gameObject().GetComponent<engine::Outline>();
    if (!line) line = label.gameObject().AddComponent<engine::Outline>();
    line->effectColor = colourOf(outline);
}

// One look: which label is shown, its text colour, its size relative to lableSize and the choice
// between the two outline colours.
struct Style {
    const char* name;
    int labelIndex;  // 0 label, 1 labelBlack, 2 labelCrit
    const char* colour;
    float sizeFactor;
    bool redOutline;
};

// Tried in order; a name that is none of these gets the ordinary look. The status words take the
// weak hit's colour: their own was written with a digit missing.
constexpr Style kStyles[] = {
    {DamageUI::damgeBuff, 1, "#aa3bab", 1.2f, true},
    {DamageUI::strengthSkin, 0, "#ed685a", 1.2f, true},
    {DamageUI::strickSkin, 2, "#13F8FF", 1.2f, true},
    {DamageUI::weakSkin, 1, "#bfd9e0", 1.0f, false},
    {DamageUI::recoverSkin, 1, "#54f358", 1.0f, false},
    {DamageUI::xueliangrSkin, 1, "#54f358", 1.0f, false},
    {DamageUI::missSkin, 2, "#bfd9e0", 1.3f, false},
};
constexpr Style kOrdinary{DamageUI::commonSkin, 1, "#e8cd5a", 1.2f, false};
}  // namespace

engine::Text* DamageUI::label() const { return ViewParts::DescendantOf<engine::Text>(&gameObject(), "label"); }
engine::Text* DamageUI::labelBlack() const {
    return ViewParts::DescendantOf<engine::Text>(&gameObject(), "labelBlack");
}
engine::Text* DamageUI::labelCrit() const { return ViewParts::DescendantOf<engine::Text>(&gameObject(), "labelCrit"); }
engine::Image* DamageUI::BuffImg() const { return ViewParts::DescendantOf<engine::Image>(&gameObject(), "BuffImg"); }
engine::Animation* DamageUI::BattleRoadAnim() const {
    return ViewParts::DescendantOf<engine::Animation>(&gameObject(), "BattleRoadAnim");
}
engine::RectTransform* DamageUI::rectTransform() const {
    return dynamic_cast<engine::RectTransform*>(&gameObject().transform());
}

void DamageUI::show(const std::string& textContent, const std::string& font, std::function<void()> done,
                    const std::string& buffIcon) {
    // Stored before the battle check, since finish() takes the callback from this member.
    callBack = std::move(done);
    textFont = font;
    if (!inBattle()) {
        // Nothing will reveal it: the number goes back at once and its caller still hears of it.
        finish();
        return;
    }
    engine::Text* labels[] = {label(), labelBlack(), labelCrit()};
    for (engine::Text* l : labels)
        if (l) l->set_text(textContent);
    // The base size is read once, before ChangeType() scales the label. Read again on reuse, a
    // size of 30 with factor 1.2 would become 36 and then 43.
    if (lableSize == 0 && labels[0]) lableSize = labels[0]->fontSize();
    ChangeType(font);
    // Hidden until its turn in the queue comes.
    gameObject().SetActive(false);
    engine::WeakRef<engine::SceneObject> self(&gameObject());
    // The number may be destroyed while it waits, so the step holds a weak reference and looks the
    // component up again when it runs.
    DamageUIManager::Instance().AddDamageUI([self] {
        if (engine::SceneObject* view = self.get())
            if (auto* number = view->GetComponent<DamageUI>()) number->reveal();
    });
    if (engine::Image* icon = BuffImg()) {
        if (!buffIcon.empty()) {
            icon->set_sprite(AssetItemManager_IconObjectDictionary::Instance().GetIconSprite(IconType::Buff, buffIcon));
            icon->gameObject().SetActive(true);
        } else {
            icon->gameObject().SetActive(false);
        }
    }
}

void DamageUI::ChangeType(const std::string& style) {
    engine::Text* labels[] = {label(), labelBlack(), labelCrit()};
    for (engine::Text* l : labels)
        if (l) l->gameObject().SetActive(false);
    // The ordinary look stands unless a row matches; the first matching row wins.
    const Style* chosen = &kOrdinary;
    for (const Style& s : kStyles)
        if (style == s.name) {
            chosen = &s;
            break;
        }
    // labelIndex counts in the order of the labels array above, so the two must change together.
    engine::Text* shown = labels[chosen->labelIndex];
    if (!shown) return;
    shown->gameObject().SetActive(true);
    // The scaled size is cut to a whole number: 25 with factor 1.3 gives 32.
    const int size = chosen->sizeFactor == 1.0f ? lableSize
                                                : static_cast<int>(static_cast<float>(lableSize) * chosen->sizeFactor);
    styleLabel(*shown, chosen->colour, size, chosen->redOutline ? RedOutLine : BlackOutLine);
}

void DamageUI::reveal() {
    // The battle can end between queuing and reveal.
    if (!inBattle()) {
        finish();
        return;
    }
    gameObject().SetActive(true);
    if (engine::Animation* clip = BattleRoadAnim()) {
        clip->Stop();
        clip->Play();
    }
    engine::WeakRef<engine::SceneObject> self(&gameObject());
    Framework::Util::TimeUtil::SetTimeOut(kVisibleSeconds, [self] {
        if (engine::SceneObject* view = self.get())
            if (auto* number = view->GetComponent<DamageUI>()) number->finish();
    });
}

void DamageUI::finish() {
    // Moved out and cleared first, so a second finish() cannot run the same callback again.
    auto done = std::move(callBack);
    callBack = nullptr;
    EventHelper::Instance.Do(done);
    giveBack();
}

void DamageUI::giveBack() {
    // Hidden before it goes to the pool; with no ReturnToPool set, the object is destroyed
    // instead.
    gameObject().SetActive(false);
    if (ReturnToPool) ReturnToPool(*this);
    else engine::Object::Destroy(&gameObject());
}

DamageUIManager& DamageUIManager::Instance() {
    static DamageUIManager manager;
    return manager;
}

void DamageUIManager::OnUpdate() {
    const float now = engine::Time::time();
    // A time of 0 means no start yet. The first call stamps the current time, so the first number
    // waits out the delay as well.
    if (BattleConstants::DamageUITime == 0.0f) BattleConstants::DamageUITime = now;
    if (callBackList.empty()) return;
    // At most one step leaves per call, so five numbers queued together need five calls, each more
    // than delayTime after the last release. After a longer idle time the next number goes out on
    // the next call.
    if (now - BattleConstants::DamageUITime > delayTime) {
        BattleConstants::DamageUITime = now;
        // Taken off the queue before it runs, so a step that queues another number does not
        // disturb the removal.
        auto step = std::move(callBackList.front());
        callBackList.pop_front();
        EventHelper::Instance.Do(step);
    }
}
