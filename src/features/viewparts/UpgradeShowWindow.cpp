/*
 * Connects the upgrade timeline to the elements of a window. bindShow looks the elements up, stage
 * wraps them in callbacks for the sequence, and endShow and closeShow take the show down. Two
 * counters guard late timers: the one inside sequence_ for the timeline's steps and fadeRun_ for
 * the overlay's fades, and stopAll advances both. The callbacks capture this and use the bound
 * pointers, so bindShow has to come before the other methods have anything to act on.
 */
#include "features/viewparts/UpgradeShowWindow.h"

#include "engine/Animation.h"
#include "features/viewparts/ViewElements.h"
#include "foundation/OrbexUtil.h"
#include "foundation/UTweener.h"
#include "state/StateHooks.h"
#include "ui/NotificationManager.h"

namespace {
void Scale(engine::SceneObject* o, float s) {
    if (o) o->transform().SetLocalScale({s, s, s});
}
}  // namespace

void UpgradeShowWindow::bindShow(const std::string& clips) {
    clips_ = Bind<engine::Animation>(clips);
    effectObject = Bind("Rect_Light/hero_effect_bg_light_blue");
    Image_Token = Bind("Image_Token");
    Image_Black = Bind<engine::Image>("Image_Token/Image_Black");
    Rect_OnceEffectPos = Bind("Rect_OnceEffectPos");
    Rect_LastEffectPos = Bind("Rect_LastEffectPos");
    GameButton_Close = Bind<GameButton>("GameButton_Close");
    UTweenScaleLight = Bind<UTweenScale>("Rect_Light");
    // The light's scale tween is added when the element lacks one; without the element the pointer
    // stays null, which endShow checks for.
    if (!UTweenScaleLight)
        if (engine::SceneObject* light = Bind("Rect_Light")) UTweenScaleLight = light->AddComponent<UTweenScale>();
    UTweenPositionTok = Bind<UTweenPosition>("Image_Token");
    if (UTweenPositionTok)
        UTweenPositionTok->onFinished.Add([this] {
            // The token hides itself when its flight ends, so the sequence needs no step for it;
            // flyToken shows it and enables the tween again for the next entry.
            hero_view::Show(Image_Token, false);
            UTweenPositionTok->SetEnabled(false);
        });
}

void UpgradeShowWindow::listenClose() {
    hero_view::Show(Image_Token, false);
    if (UTweenPositionTok) UTweenPositionTok->SetEnabled(false);
    if (GameButton_Close) GameButton_Close->onEnableClick().AddListener([this] { closeUI(); });
}

void UpgradeShowWindow::clearBursts() {
    if (Rect_LastEffectPos) OrbexUtil::ClearChildrenImmediate(&Rect_LastEffectPos->transform());
    if (Rect_OnceEffectPos) OrbexUtil::ClearChildrenImmediate(&Rect_OnceEffectPos->transform());
}

void UpgradeShowWindow::rewindClips() {
    if (!clips_) return;
    clips_->SampleAt(0.0f);
    // endShow leaves the clips disabled, so a window opened again needs them enabled here before
    // it plays.
    clips_->SetEnabled(true);
}

void UpgradeShowWindow::showLight() {
    if (clips_) clips_->transform().SetLocalScale({1, 1, 1});
    hero_view::Show(effectObject, true);
    // Brings the light back to 180, since the final burst of an earlier show left it at 230.
    Scale(effectObject, 180);
}

// An empty clipName keeps the timeline's own clip names, but tokenIcon is called unchecked and
// must be set if tokens fly.
UpgradeAnimationSequence::Stage UpgradeShowWindow::stage(std::function<std::string(const std::string&)> clipName,
                                                         std::function<std::pair<IconType, std::string>(int entry)> tokenIcon) {
    UpgradeAnimationSequence::Stage s;
    s.PlayClip = [this, clipName](const std::string& clip, std::function<void()> ended) {
        const std::string own = clipName ? clipName(clip) : clip;
        float length = 0.0f;
        if (clips_) {
            clips_->Play(own);
            if (auto found = clips_->GetClip(own)) length = found->length;
        }
        // A missing clip leaves the length at 0, so ended is still scheduled and the timeline
        // moves on instead of stalling. This timer needs no cancel of its own, because the
        // sequence passes in an ended that checks its run.
        OrbexUtil::SetTimeOut(length, std::move(ended));
    };
    s.FlyToken = [this, tokenIcon](int entry, const engine::Vector3& from) { flyToken(tokenIcon(entry), from); };
    s.Burst = [this] { UpgradeAnimationSequence::PlayEffect(Rect_OnceEffectPos, Bind("Rect_Effects/Hero_shengji_boom"), 250); };
    s.FinalBurst = [this] {
        UpgradeAnimationSequence::PlayEffect(Rect_LastEffectPos, Bind("Rect_Effects/Hero_shengji_baofa"), 300);
        Scale(effectObject, 230);
    };
    s.Sound = [](int id) { GameButton::SoundManagerPlaySound(id); };
    s.Finish = [this] { closeUI(); };
    return s;
}

void UpgradeShowWindow::flyToken(const std::pair<IconType, std::string>& icon, const engine::Vector3& from) {
    hero_view::SetIcon(Image_Token, icon.first, icon.second);
    // The start point is set before the token is shown and the tween played, so the flight begins
    // at the chosen edge.
    if (UTweenPositionTok) UTweenPositionTok->from = from;
    hero_view::Show(Image_Token, true);
    if (UTweenPositionTok) {
        UTweenPositionTok->SetEnabled(true);
        UTweenPositionTok->Play();
    }
    if (ViewRoot() && ViewRoot()->activeInHierarchy()) {
        // Each flight gets its own number: when the second token makes fadeRun_ 2, timers of the
        // first still hold 1 and leave the overlay alone.
        const std::uint64_t run = ++fadeRun_;
        UpgradeAnimationSequence::FadeToken(Image_Black, &ViewRoot()->transform(), [this, run] { return run == fadeRun_; });
    }
}

void UpgradeShowWindow::stopAll() {
    sequence_.Cancel();
    ++fadeRun_;
}

void UpgradeShowWindow::endShow(std::function<void()>& callback) {
    stopAll();
    if (clips_) {
        clips_->SampleAt(0.0f);
        clips_->Stop();
        clips_->SetEnabled(false);
    }
    if (UTweenScaleLight) UTweenScaleLight->SetEnabled(false);
    hero_view::Show(effectObject, false);
    // Taken first: the callback opens the result window, which closes this one.
    auto run = std::move(callback);
    // A moved-from std::function may still hold a target, so it is emptied explicitly; a second
    // endShow then finds nothing to run.
    callback = nullptr;
    if (run) Run(run);
}

// Removes the tap listeners that listenClose adds at each opening, so they do not pile up over
// several openings.
void UpgradeShowWindow::closeShow() {
    stopAll();
    if (GameButton_Close) GameButton_Close->onEnableClick().RemoveAllListeners();
    NotificationManager::Instance().Notify("ApplicationCMD_PLAT_HEROANIMATION_FINISH");
    if (StateHooks::IsGuide()) StateHooks::GuideNext();
}
