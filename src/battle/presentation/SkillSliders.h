#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Vector3.h"

namespace engine {
class Animation;
class Image;
class RectTransform;
class SceneObject;
class Text;
}  // namespace engine

// What the two skill bars of the battle screen share: a front bar "SliderValueImg", a dark bar
// "SliderValueBlackImg" that moves apart from it, the bar's picture "SliderValueImg2" and the
// bar's animation "SliderValueImgAnim" (on the object whose visibility is the bar's).
class SkillSliderBars : public engine::Component {
public:
    static constexpr float maxPowerWidth = 216.0f;
    static constexpr float kBarHeight = 74.0f;
    inline static const engine::Vector2 maxVec{285.0f, 74.0f};
    static constexpr float kTweenSeconds = 1.0f;

    engine::RectTransform* SliderValueImg() const;
    engine::RectTransform* SliderValueBlackImg() const;
    engine::Image* SliderValueImg2() const;
    engine::Animation* SliderValueImgAnim() const;

protected:
    engine::SceneObject* part(std::string_view path) const;
    template <class T>
    T* partOf(std::string_view path) const;
    void setBoth(engine::Vector2 size) const;
    // Tweens a bar to a size; `done` runs when it lands (at once without the bar).
    void tweenSize(engine::RectTransform* bar, engine::Vector2 to, std::function<void()> done);
    void playAnim() const;
    void stopAnim() const;
};

// The bar of a level's round skill: counts down the turns left until the skill acts, with the
// level's start skill beside it ("S2_Special_obj", "StartSkillIcon") and a tip box ("SkillTip").
class S2SkillSlider : public engine::Copyable<S2SkillSlider, SkillSliderBars> {
public:
    std::int32_t MaxAcount = 0;
    std::string tips1;
    std::string tipsStart;

    void Init(std::int32_t skillId, std::int32_t maxAcount);
    void InitStartSkill(std::int32_t skillId);
    void UpdatePower(std::int32_t curPower, std::int32_t maxPower);
    void ResetPower();
    // The skill's described impacts, friend impacts first, one per line.
    static std::string GetSkillTip(std::int32_t skillId);
    void OnShowSkillTip();
    void OnShowSkillTipStart();

private:
    void showTip(const std::string& text);
    void SizeUpdateCom();
};

// The power bar of the alliance-war skill: filled a step after each attack of the troops, glowing
// when full ("AllianceSkillIconImage"; the rule text goes to the screen's alliance tip).
class AllianceSkillSlider : public engine::Copyable<AllianceSkillSlider, SkillSliderBars> {
public:
    // The screen's alliance tip text, which the rule fills.
    engine::Text* AllianceBattleSliderTipText = nullptr;

    void Init(std::int32_t skillId);
    void UpdatePower(std::int32_t curPower, std::int32_t maxPower);
    void ClearPower();

private:
    void SizeUpdateCom();
};
