/*
 * Animates a level-up bar and its level and experience texts when the chosen gain changes.
 * BoFangXinDongHua turns the change into one step per level, and StartChangguiBofang then walks
 * them: forward fills the bar level by level, backward drains it and ends in BoFangJinDuJieShu.
 * CurChangedLevel is the position both directions share, and it survives from one change to the
 * next. Each step starts from the completion of the bar's tween, so without the preview slider the
 * walk does not go on. Init resets the position and must run before a new subject is shown.
 */
#include "features/viewparts/SliderJinduScript.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "config/rules/RuleMath.h"
#include "engine/RectTransform.h"
#include "engine/Animation.h"
#include "engine/Format.h"
#include "engine/Graphic.h"
#include "engine/SceneObject.h"
#include "engine/Selectable.h"
#include "engine/Tweens.h"
#include "foundation/OrbexUtil.h"
#include "ui/LanguageManager.h"

namespace {
constexpr const char* kCapText = "UI_Window_HeroLevelUp_13";
}

void SliderJinduScript::Init() {
    CurChangedLevel = 0;
    ChangeLevel = 0;
    LastChangeLevel = 0;
    // The preview bar starts where the main bar stands, so the first tween moves on from the
    // current fill.
    if (engine::Slider* bar = Slider.get()) setBar(bar->value());
    if (engine::SceneObject* fill = SliderFill.get()) fill->SetActive(true);
    IsMaxLevel = false;
}

void SliderJinduScript::StopDongHua() {
    // Only the bar's own tweens: the windows that call this open over others still animating.
    if (tt) tt->Kill(false);
    tt.reset();
    if (engine::Slider* preview = Slider_qian.get()) engine::Tweens::Kill(preview, false);
    // The text tweens are made with this component as their target, so this call ends them without
    // touching those of others.
    engine::Tweens::Kill(this, false);
}

void SliderJinduScript::BoFangXinDongHua(int curLevelChange, int startExp, int startTotalExp, int endExp, int endTotalExp,
                                         int curLevel, const std::vector<int>& addListHeroConf, bool isMax) {
    // Once at the cap, a further change that is also at the cap alters nothing and must not
    // restart the animation.
    if (IsMax && isMax) return;
    AddListHeroConf = addListHeroConf;
    EndTotalExp = isMax ? 0 : endTotalExp;
    CurLevel = curLevel;
    CurLevelChange = curLevelChange;
    StartExp = startExp;
    StartTotalExp = startTotalExp;
    EndExp = endExp;
    IsMax = isMax;
    // The gain is given in total, the step as a difference: after a gain of 2, a gain of 5 makes
    // ChangeLevel 3, and each of the 4 parts gets a quarter of the total time.
    ChangeLevel = curLevelChange - LastChangeLevel;
    LastChangeLevel = curLevelChange;
    oneAnimTime = totalAnimTime / static_cast<float>(std::abs(ChangeLevel) + 1);
    // Saved before EndTextList is rebuilt below: the way back shows the totals of the levels being
    // left, which the new list no longer holds.
    if (ChangeLevel <= 0) OldEndTextList = EndTextList;
    const int k = std::max(curLevelChange, 0);
    // Two levels gained from 30/100, passing totals 100 and 120 and ending at 40/150, give bar
    // starts 0.3, 0, 0 and ends 1, 1, 0.27, with texts from 30, 0, 0 to 100, 120, 40. At the cap
    // EndTotalExp is 0, so the last partial end is left out, which also avoids dividing by zero.
    SliderListStartValue.clear();
    if (startTotalExp != 0) SliderListStartValue.push_back(static_cast<float>(startExp) / static_cast<float>(startTotalExp));
    SliderListStartValue.insert(SliderListStartValue.end(), k, 0.0f);
    StartTextList.assign(1, startExp);
    StartTextList.insert(StartTextList.end(), k, 0);
    SliderListEndValue.assign(k, 1.0f);
    if (EndTotalExp != 0) SliderListEndValue.push_back(static_cast<float>(endExp) / static_cast<float>(EndTotalExp));
    // Takes no more totals than the list holds, even if the gain is larger.
    EndTextList.assign(addListHeroConf.begin(), addListHeroConf.begin() + std::min<std::size_t>(k, addListHeroConf.size()));
    EndTextList.push_back(endExp);
    if (engine::Slider* preview = Slider_qian.get()) engine::Tweens::Kill(preview, false);
    StartChangguiBofang(true);
}

void SliderJinduScript::StartChangguiBofang(bool isFirst) {
    // A pick at the cap gaining nothing leaves no step: the bar rests full on the cap text.
    if (steps() == 0) {
        setBar(1);
        setLevel(CurLevel);
        if (engine::Text* text = Text_Slider.get()) text->set_text(LanguageManager::Instance().GetLanguageText(kCapText));
        return;
    }
    // Position below the step count means levels still to fill, or the last one to adjust;
    // otherwise the gain has shrunk and the bar rolls back.
    if (CurChangedLevel < steps()) forward(isFirst);
    else backward();
}

void SliderJinduScript::forward(bool isFirst) {
    if (CurChangedLevel < 0) CurChangedLevel = 0;
    const int c = CurChangedLevel;
    const std::size_t at = static_cast<std::size_t>(c);
    // The first step keeps the bar where it stands, so a new pick continues smoothly; later steps
    // jump to their own start.
    if (!isFirst && at < SliderListStartValue.size()) setBar(SliderListStartValue[at]);
    // The number after the slash: the passed level's total, or EndTotalExp on the last, partly
    // filled level.
    fenmu = c < static_cast<int>(EndTextList.size()) - 1 ? EndTextList[at] : EndTotalExp;
    StartUITextDH(static_cast<float>(at < StartTextList.size() ? StartTextList[at] : 0),
                  static_cast<float>(at < EndTextList.size() ? EndTextList[at] : EndExp));
    // The fill of the starting level belongs to step 0 only; later levels begin from an empty bar.
    if (engine::SceneObject* fill = SliderFill.get()) fill->SetActive(c == 0);
    tweenBar(SliderListEndValue[at], [this] {
        ++CurChangedLevel;
        if (CurChangedLevel < steps()) {
            setLevel(CurLevel + CurChangedLevel);
            if (engine::Animation* anim = Text_AddLevelAnim.get()) {
                anim->Stop();
                anim->Play();
            }
            // On the persistent root: the walk goes on even if the window is hidden meanwhile.
            engine::WeakRef<SliderJinduScript> self(this);
            OrbexUtil::SetFrameOut(2, [self] {
                if (SliderJinduScript* s = self.get()) s->StartChangguiBofang(false);
            });
        } else if (EndTotalExp != 0) {
            // Steps back onto the last step, so a later change within the same level runs forward
            // again from there.
            CurChangedLevel = steps() - 1;
        } else {
            setLevel(CurLevel + CurChangedLevel);
            if (engine::Text* text = Text_Slider.get()) text->set_text(LanguageManager::Instance().GetLanguageText(kCapText));
        }
    });
}

void SliderJinduScript::backward() {
    // Rolling back from a gain of 3 to 1: the bar empties, the level text drops to +2, and the
    // closing part then drains from full to the end value at +1.
    const int c = --CurChangedLevel;
    if (engine::Slider* preview = Slider_qian.get(); preview && preview->value() <= 0) setBar(1);
    const int old = static_cast<int>(OldEndTextList.size());
    if (c >= 0 && c < old - 1) fenmu = OldEndTextList[static_cast<std::size_t>(c)];
    if (c >= 0 && c < old) StartUITextDH(static_cast<float>(OldEndTextList[static_cast<std::size_t>(c)]), 0);
    else StartUITextDH(static_cast<float>(CurExp), static_cast<float>(EndExp));
    // A capped walk has no partial last step, so one level less is already the final level and the
    // drain to zero is skipped.
    if (ChangeLevel == -1 && IsMaxLevel) {
        IsMaxLevel = false;
        BoFangJinDuJieShu();
        return;
    }
    tweenBar(0, [this] {
        setLevel(CurLevel + CurChangedLevel);
        // On this component: a hidden window stops rolling back.
        OrbexUtil::DelayFrameCall(2, this, [this] {
            if (CurChangedLevel >= steps() + 1) {
                StartChangguiBofang(false);
            } else {
                CurChangedLevel = steps() - 1;
                BoFangJinDuJieShu();
            }
        });
    });
}

void SliderJinduScript::BoFangJinDuJieShu() {
    const int c = CurChangedLevel;
    setLevel(CurLevel + c);
    float from = static_cast<float>(fenmu);
    if (c >= 0 && c < static_cast<int>(OldEndTextList.size()) - 1) {
        fenmu = OldEndTextList[static_cast<std::size_t>(c)];
        from = static_cast<float>(fenmu);
    }
    StartUITextDH(from, static_cast<float>(EndExp));
    if (AddListHeroConf.empty())
        if (engine::SceneObject* fill = SliderFill.get()) fill->SetActive(true);
    // The final level is entered from above, so the bar starts full and drops to its resting
    // value.
    setBar(1);
    tweenBar(EndTotalExp != 0 ? static_cast<float>(EndExp) / static_cast<float>(EndTotalExp) : 1.0f, nullptr);
}

void SliderJinduScript::StartUITextDH(float start, float end) {
    engine::WeakRef<SliderJinduScript> self(this);
    engine::Tweens::Value(start, end, 1.0f, [self](float v) {
        SliderJinduScript* s = self.get();
        engine::Text* text = s ? s->Text_Slider.get() : nullptr;
        if (!text) return;
        // Checked on every tick, so the cap text replaces the numbers as soon as the walk has
        // passed its last step. The total is also read per tick and follows fenmu.
        if (s->CurChangedLevel >= s->steps() && s->EndTotalExp == 0) {
            text->set_text(LanguageManager::Instance().GetLanguageText(kCapText));
            s->IsMaxLevel = true;
        } else {
            // The top of an int32 is no float: rounded up to 2^31 it would not convert back.
            text->set_text(engine::Format("{0}/{1}", Clamp32(static_cast<std::int64_t>(std::floor(v))), s->fenmu));
        }
    }, this);
}

void SliderJinduScript::setLevel(int level) {
    if (engine::Text* text = Text_Level.get()) text->set_text(std::to_string(level));
}

void SliderJinduScript::setBar(float value) {
    if (engine::Slider* preview = Slider_qian.get()) preview->set_value(value);
}

void SliderJinduScript::tweenBar(float to, std::function<void()> done) {
    engine::Slider* preview = Slider_qian.get();
    if (!preview) return;
    engine::WeakRef<engine::Slider> bar(preview);
    // Starts from the bar's present value, so a tween that replaces a stopped one causes no jump.
    tt = engine::Tweens::Value(preview->value(), to, oneAnimTime,
                               [bar](float v) {
                                   if (engine::Slider* b = bar.get()) b->set_value(v);
                               },
                               preview);
    tt->SetEase(engine::Ease::Linear);
    if (done) tt->OnComplete(std::move(done));
}
