/*
 * Shows the promised hero, lights hearts according to the guide's current step and hands the
 * window's buttons to the guide. OnInit wires the buttons once, while OnOpen refreshes the hero
 * and the hearts and registers the buttons under their steps. CloseUi undoes those registrations
 * and then moves a running guide to its next step. The heart's pulse is stopped by a timer that
 * does not depend on the window.
 */
#include "features/missions/guide/Window_GuideReward.h"

#include <any>
#include <memory>

#include "assets/media/SoundManager.h"
#include "config/tables/ConfHero.h"
#include "engine/Format.h"
#include "protocol/schema/records.pb.h"
#include "features/viewparts/HeroDisplayHandle.h"
#include "features/missions/guide/GuideManager.h"
#include "foundation/OrbexUtil.h"
#include "foundation/UTweener.h"
#include "ui/DialogServices.h"
#include "ui/ShellConstants.h"
#include "ui/ShellParams.h"
#include "ui/UITwoManager.h"

namespace {
constexpr int kCloseSteps[] = {1050005, 170003, 1061008};
constexpr int kHeroStep = 1061004;
constexpr int kHeartSound = 2053;
constexpr int kFromGift = 2;
constexpr int kHeroBonus = 3;
constexpr float kPulseScale = 1.3f, kPulseSeconds = 0.4f;
}  // namespace

// The result is also the number of hearts lit: step 1050004 gives 2, so hearts 1 and 2 are on and
// heart 3 is off.
int Window_GuideReward::LightingHeart(int step) {
    switch (step) {
        case 170002: return 1;
        case 1050004: return 2;
        case 1061003: return 3;
        default: return 0;
    }
}

void Window_GuideReward::OnInit() {
    OnClick(Bind<GameButton>("bg/GameButton_Close"), [this] { CloseUi(); });
    OnClick(Bind<GameButton>("bg/Button"), [this] { ClickHero(); });
    // HeroInit looks this pool up on each open, so it is added here when the template has none.
    if (auto* body = Bind("bg/Image_Body"); body && !body->GetComponent<HeroDisplayHandlePool>()) body->AddComponent<HeroDisplayHandlePool>();
}

void Window_GuideReward::OnOpen() {
    DialogWindow::OnOpen();
    HeroInit();
    const GuideManager& guide = GuideManager::Instance();
    // Outside the guide, or at a step that lights no heart, the hearts stay as they are and no
    // sound plays.
    if (const int lighting = guide.IsGuide() ? LightingHeart(guide.Id()) : 0; lighting > 0) {
        // Earlier milestones stand lit; the one reached now lights; later ones wait.
        for (int heart = 1; heart <= 3; ++heart) {
            engine::SceneObject* o = Bind(engine::Format("bg/Rect_LightHeart/heart{0}", heart));
            if (!o) continue;
            o->SetActive(heart <= lighting);
            // Undoes any scale that an earlier pulse left behind.
            o->transform().SetLocalScale({1, 1, 1});
        }
        if (engine::SceneObject* heart = Bind(engine::Format("bg/Rect_LightHeart/heart{0}", lighting))) Light(*heart);
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(kHeartSound);
    }
    // The one close button serves three steps. Each step added here has to be removed again in
    // CloseUi.
    for (int step : kCloseSteps) DialogServices::GuideManagerAdd(step, Bind("bg/GameButton_Close"));
    DialogServices::GuideManagerAdd(kHeroStep, Bind("bg/Button"));
}

void Window_GuideReward::Light(engine::SceneObject& heart) {
    auto* tween = heart.GetComponent<UTweenScale>();
    // A heart that brings its own tween keeps its own settings. The one added here swings between
    // 1 and 1.3, taking 0.4 seconds each way.
    if (!tween) {
        // A template that leaves the heart without its pulse gets the window's own.
        tween = heart.AddComponent<UTweenScale>();
        tween->from = {1, 1, 1};
        tween->to = {kPulseScale, kPulseScale, kPulseScale};
        tween->m_duration = kPulseSeconds;
        tween->m_style = AutoRun::Style::PingPong;
    }
    uTween = tween;
    tween->Play();
    Timer(tween);
}

void Window_GuideReward::Timer(UTweenScale* tween) {
    // Twice its time: the window's own pulse goes out and back, so the heart rests at its own size.
    engine::WeakRef<UTweenScale> pulse(tween);
    // With the window's own tween the stop comes after 2 * 0.4 = 0.8 seconds. The weak reference
    // covers a heart destroyed before then.
    OrbexUtil::SetTimeOut(2.0f * tween->m_duration, [pulse] {
        if (UTweenScale* t = pulse.get()) t->Stop();
    });
}

void Window_GuideReward::HeroInit() {
    const auto& hero = ConfHero::Get(kHeroSn);
    if (!hero) return;
    if (auto* body = Bind<HeroDisplayHandlePool>("bg/Image_Body")) body->SetData(hero, nullptr);
    // A hero with 3 stars turns on children 0 to 2 and turns the rest off.
    if (engine::SceneObject* stars = Bind("bg/Image_Body/StarPanel"))
        for (int i = 0; i < stars->childCount(); ++i) stars->GetChild(i)->SetActive(i < hero->star);
}

void Window_GuideReward::ClickHero() {
    // The drop is built here just for the reward window, as a bonus of one hero. The shared
    // pointer keeps it alive inside the window's parameter.
    auto drop = std::make_shared<msg::DDropInfo>();
    msg::DBonus& bonus = *drop->add_bonus();
    bonus.set_type(kHeroBonus);
    bonus.set_amounttype(kHeroSn);
    bonus.set_amount(1);
    param::Window_ChapterBoxGetRewardScript reward;
    reward.FromType = kFromGift;
    reward.DDropInfo = drop;
    UITwoManager::ShowWindow(WindowType::Window_SummonBoxGetReward, std::any(std::move(reward)));
}

void Window_GuideReward::CloseUi() {
    UITwoManager::HideWindow(Id);
    for (int step : kCloseSteps) DialogServices::GuideManagerRemove(step);
    DialogServices::GuideManagerRemove(kHeroStep);
    // Next comes last, so the following step starts with this window hidden and its buttons
    // unregistered. Closing the window outside the guide advances nothing.
    if (GuideManager::Instance().IsGuide()) GuideManager::Instance().Next();
}
