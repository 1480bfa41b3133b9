/*
 * Drives two skill bars, one that runs down from full and one that fills from zero, by sizing a
 * pair of rectangles. On each update one rectangle jumps to the new width and the other tweens
 * after it; when the tween lands, SizeUpdateCom checks whether the bar has reached its end and
 * starts the animation. The dark bar's width doubles as the state: once it stands at the end,
 * UpdatePower does nothing until ResetPower or ClearPower moves it away.
 */
#include "battle/presentation/SkillSliders.h"

#include "assets/managers/AssetItemManager.h"
#include "config/tables/ConfAllianceWarSkill.h"
#include "config/tables/ConfImpact.h"
#include "config/tables/ConfSkill.h"
#include "engine/Animation.h"
#include "engine/Graphic.h"
#include "engine/LayoutRebuilder.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/Tweens.h"
#include "foundation/EventHelper.h"
#include "ui/DialogWindow.h"
#include "battle/presentation/ViewParts.h"

// Parts are looked up by path on each call and not kept, so callers test for null every time.
engine::SceneObject* SkillSliderBars::part(std::string_view path) const { return ViewParts::Child(&gameObject(), path); }

template <class T>
T* SkillSliderBars::partOf(std::string_view path) const {
    return ViewParts::ChildOf<T>(&gameObject(), path);
}

engine::RectTransform* SkillSliderBars::SliderValueImg() const { return partOf<engine::RectTransform>("SliderValueImg"); }
engine::RectTransform* SkillSliderBars::SliderValueBlackImg() const {
    return partOf<engine::RectTransform>("SliderValueBlackImg");
}
engine::Image* SkillSliderBars::SliderValueImg2() const { return partOf<engine::Image>("SliderValueImg2"); }
engine::Animation* SkillSliderBars::SliderValueImgAnim() const { return partOf<engine::Animation>("SliderValueImgAnim"); }

void SkillSliderBars::setBoth(engine::Vector2 size) const {
    if (auto* front = SliderValueImg()) front->SetSizeDelta(size);
    if (auto* dark = SliderValueBlackImg()) dark->SetSizeDelta(size);
}

// An earlier tween on the same bar is killed first, so two tweens never pull its size towards
// different targets. Without a bar there is nothing to wait for, and the follow-up step runs
// straight away.
void SkillSliderBars::tweenSize(engine::RectTransform* bar, engine::Vector2 to, std::function<void()> done) {
    if (!bar) {
        EventHelper::Instance.Do(done);
        return;
    }
    engine::Tweens::Kill(bar);
    engine::Tweens::Size(*bar, to, kTweenSeconds)->OnComplete(std::move(done));
}

void SkillSliderBars::playAnim() const {
    if (auto* anim = SliderValueImgAnim()) {
        anim->SetEnabled(true);
        anim->Play();
    }
}

void SkillSliderBars::stopAnim() const {
    if (auto* anim = SliderValueImgAnim()) anim->Stop();
}

// --- the round skill

std::string S2SkillSlider::GetSkillTip(std::int32_t skillId) {
    const auto skill = ConfSkill::Get(skillId);
    if (!skill) return {};
    std::string tip;
    // Impacts that are unknown or have no description are skipped before the line break is added,
    // so they leave no blank lines.
    const auto add = [&tip](const std::vector<std::int32_t>& impacts) {
        for (std::int32_t sn : impacts) {
            const auto impact = ConfImpact::Get(sn);
            if (!impact || impact->impactDes.empty()) continue;
            if (!tip.empty()) tip += "\n";
            tip += DialogWindow::Text(impact->impactDes);
        }
    };
    add(skill->impactFriend);
    add(skill->impactEnemy);
    return tip;
}

// An id below 1 means no skill and hides the whole bar. MaxAcount must be set before ResetPower,
// which writes it to the label.
void S2SkillSlider::Init(std::int32_t skillId, std::int32_t maxAcount) {
    if (skillId < 1) {
        gameObject().SetActive(false);
        return;
    }
    gameObject().SetActive(true);
    MaxAcount = maxAcount;
    tips1 = GetSkillTip(skillId);
    ResetPower();
    ViewParts::OnTap(part("SliderValueImgAnim"), [this] { OnShowSkillTip(); });
}

void S2SkillSlider::InitStartSkill(std::int32_t skillId) {
    engine::SceneObject* special = part("S2_Special_obj");
    if (skillId < 1) {
        if (special) special->SetActive(false);
        return;
    }
    if (special) {
        special->SetActive(true);
        ViewParts::OnTap(special, [this] { OnShowSkillTipStart(); });
    }
    tipsStart = GetSkillTip(skillId);
    const auto skill = ConfSkill::Get(skillId);
    if (auto* icon = partOf<engine::Image>("S2_Special_obj/StartSkillIcon"); icon && skill)
        icon->set_sprite(AssetItemManager_IconObjectDictionary::Instance().GetIconSprite(IconType::Buff, skill->icon));
}

void S2SkillSlider::OnShowSkillTip() { showTip(tips1); }
void S2SkillSlider::OnShowSkillTipStart() { showTip(tipsStart); }

void S2SkillSlider::showTip(const std::string& tipText) {
    engine::SceneObject* tip = part("SkillTip");
    if (!tip) return;
    auto* label = partOf<engine::Text>("SkillTip/Text/AllianceBattleSliderTipText");
    if (label) label->set_text(tipText);
    tip->SetActive(true);
    // The text's box grows with it, and so do the two boxes around it and the tip.
    engine::Transform* t = label ? &label->transform() : nullptr;
    // Works from the label outwards through two parents, since an outer box can only take its size
    // once the inner one is settled.
    for (int i = 0; i < 3 && t; ++i, t = t->parent())
        if (auto* rect = t->gameObject().GetComponent<engine::RectTransform>())
            engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    if (auto* rect = tip->GetComponent<engine::RectTransform>()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

// Refills the bar: the front grows to maxVec over kTweenSeconds, and only then does the dark bar
// snap to the same size. After the bar has run empty, the dark width stays 0 until that moment, so
// UpdatePower ignores calls made during the refill.
void S2SkillSlider::ResetPower() {
    stopAnim();
    if (auto* picture = SliderValueImg2()) picture->set_color(engine::Color{1, 1, 1, 1});
    if (auto* left = partOf<engine::Text>("LeftAcount")) left->set_text(std::to_string(MaxAcount));
    if (engine::SceneObject* animated = part("SliderValueImgAnim"))
        animated->transform().SetLocalScale(engine::Vector3{1, 1, 1});
    // The tween can outlive this component, so the callback tests the weak reference before it
    // touches any member.
    engine::WeakRef<engine::SceneObject> self = &gameObject();
    tweenSize(SliderValueImg(), maxVec, [this, self] {
        if (!self) return;
        if (auto* dark = SliderValueBlackImg()) dark->SetSizeDelta(maxVec);
    });
}

// The front drops at once and the dark bar follows. With 1 turn left of 3 the width is 216 * 1 / 3
// = 72; with 0 left it is 0, which lets SizeUpdateCom start the animation.
void S2SkillSlider::UpdatePower(std::int32_t curPower, std::int32_t maxPower) {
    engine::RectTransform* dark = SliderValueBlackImg();
    if (!dark || dark->sizeDelta().x <= 0.0f) return;
    if (auto* left = partOf<engine::Text>("LeftAcount")) left->set_text(std::to_string(curPower));
    // A cycle of 0 turns has no width to scale by: the bar reads as empty.
    const float width = maxPower > 0 ? maxPowerWidth * static_cast<float>(curPower) / static_cast<float>(maxPower) : 0.0f;
    const engine::Vector2 size{width, kBarHeight};
    if (auto* front = SliderValueImg()) front->SetSizeDelta(size);
    engine::WeakRef<engine::SceneObject> self = &gameObject();
    tweenSize(dark, size, [this, self] {
        if (self) SizeUpdateCom();
    });
}

// Runs after every dark tween, but goes on only when the bar has landed at zero width.
void S2SkillSlider::SizeUpdateCom() {
    engine::RectTransform* dark = SliderValueBlackImg();
    if (!dark || dark->sizeDelta().x > 0.0f) return;
    setBoth({0.0f, 0.0f});
    playAnim();
}

// --- the alliance skill

void AllianceSkillSlider::Init(std::int32_t skillId) {
    if (const auto skill = ConfAllianceWarSkill::Get(skillId)) {
        if (AllianceBattleSliderTipText) AllianceBattleSliderTipText->set_text(DialogWindow::Text(skill->ruleDesc2));
        if (auto* icon = partOf<engine::Image>("AllianceSkillIconImage"))
            icon->set_sprite(
                AssetItemManager_IconObjectDictionary::Instance().GetIconSprite(IconType::Alliance, skill->skillImage));
    }
    // Runs for an unknown skill too, so the bar starts empty either way.
    ClearPower();
}

// Zero width also brings the dark bar back under maxPowerWidth, which lets UpdatePower work again
// after a full bar.
void AllianceSkillSlider::ClearPower() {
    stopAnim();
    setBoth({0.0f, 0.0f});
    if (auto* picture = SliderValueImg2()) picture->set_color(engine::Color{1, 1, 1, 1});
}

// Here the dark bar jumps ahead and the front catches up. Power 3 of 4 gives 0.75 * 216 = 162; 4
// of 4 divides to exactly 1, so the width meets the full test at 216 without rounding trouble.
void AllianceSkillSlider::UpdatePower(std::int32_t curPower, std::int32_t maxPower) {
    engine::RectTransform* dark = SliderValueBlackImg();
    if (!dark || dark->sizeDelta().x >= maxPowerWidth) return;
    const float width = maxPower > 0 ? static_cast<float>(curPower) / static_cast<float>(maxPower) * maxPowerWidth : 0.0f;
    const engine::Vector2 size{width, kBarHeight};
    dark->SetSizeDelta(size);
    engine::WeakRef<engine::SceneObject> self = &gameObject();
    tweenSize(SliderValueImg(), size, [this, self] {
        if (self) SizeUpdateCom();
    });
}

void AllianceSkillSlider::SizeUpdateCom() {
    engine::RectTransform* dark = SliderValueBlackImg();
    if (!dark || dark->sizeDelta().x < maxPowerWidth) return;
    // A full bar is widened from the 216 used for scaling to the 285 of maxVec.
    setBoth(maxVec);
    playAnim();
}
