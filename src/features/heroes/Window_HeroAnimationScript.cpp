/*
 * Plays the level-up or ascension show as a chain in which each finished tween starts the next
 * step. The body settles, then for each eaten hero or used material a token flies in, the body
 * swells and flashes, and shrinks back. After the last one it trembles, shrinks, grows, bursts and
 * swells until the window closes itself. One scale tween serves all body steps through a single
 * stored handler, and delayed steps carry a run number so that those of a closed window do
 * nothing.
 */
#include "features/heroes/Window_HeroAnimationScript.h"

#include "assets/managers/AssetItemManager.h"
#include "config/tables/ConfHero.h"
#include "engine/Animation.h"
#include "engine/EngineRandom.h"
#include "engine/RectTransform.h"
#include "engine/ViewTemplate.h"
#include "features/viewparts/ViewElements.h"
#include "foundation/OrbexUtil.h"
#include "foundation/UTweener.h"
#include "state/HeroData.h"
#include "state/StateHooks.h"
#include "ui/ShaderManager.h"
#include "ui/UITwoManager.h"

namespace {
engine::Vector3 Uniform(float s) { return {s, s, s}; }
}  // namespace

void Window_HeroAnimationScript::OnInit() {
    DialogWindow::OnInit();
    bindShow("Image_Body");
    Image_Body = Bind("Image_Body");
    UTweenScaleBody = Bind<UTweenScale>("Image_Body");
    if (!UTweenScaleBody && Image_Body) UTweenScaleBody = Image_Body->AddComponent<UTweenScale>();
    // One lasting listener serves every step; pulse only changes the handler that it calls.
    if (UTweenScaleBody)
        UTweenScaleBody->onFinished.Add([this] {
            // Each step's handler goes with the end that called it.
            auto then = bodyEnd_;
            // Cleared before the call, because the handler may start the next pulse and store its
            // own successor, which clearing afterwards would wipe out.
            bodyEnd_ = nullptr;
            if (then) (this->*then)();
        });
}

void Window_HeroAnimationScript::OnData() {
    DialogWindow::OnData();
    listenClose();
    param_ = Param{};
    ReadParam(param_);
    Heroindex_ = Tokenindex_ = 0;
    // Closing can cut in at any step, the looping tremor and the shrunken body included, so style
    // and scale are put back here.
    if (UTweenScaleBody) UTweenScaleBody->m_style = AutoRun::Style::Once;
    if (Image_Body) Image_Body->transform().SetLocalScale(Uniform(1));
}

void Window_HeroAnimationScript::OnOpen() {
    DialogWindow::OnOpen();
    // A new number makes delayed steps from earlier openings void.
    ++run_;
    initUI();
}

void Window_HeroAnimationScript::initUI() {
    if (!Image_Body) return;
    OrbexUtil::ClearChildrenImmediate(&Image_Body->transform());
    // It pointed into the children just cleared. It stays null if no figure can be made, and the
    // show then runs without flashes.
    skeletonGraphic = nullptr;
    const auto& hero = param_.HeroData;
    const engine::AssetPtr asset =
        hero && hero->ConfHero ? AssetItemManager_Spine::Instance().GetAssetItem(std::string(hero->ConfHero->card)) : nullptr;
    const auto tmpl = asset ? asset->As<engine::ViewTemplate>() : nullptr;
    if (tmpl && tmpl->Prototype()) {
        engine::SceneObject* figure = engine::SceneObject::Instantiate(*tmpl->Prototype(), Image_Body, false);
        figure->SetActive(true);
        if (auto* rect = figure->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0, -450});
        skeletonGraphic = figure->GetComponentInChildren<engine::SkeletonGraphic>(true);
        // Time scale 0 holds the figure still in its pose while the body around it moves.
        if (auto* tracks = figure->GetComponentInChildren<engine::SkeletalAnimation>(true)) tracks->timeScale = 0.0f;
        Framework::Manager::ShaderManager::SetEffect(&figure->transform(), Framework::Manager::ShaderType::ColorFill);
        // The figure gets its own copy of the material, so the fill written by flash does not
        // reach others that share it. The copy comes after SetEffect, so it starts from the
        // material as that call left it.
        if (skeletonGraphic && !skeletonGraphic->hasCustomMaterial())
            skeletonGraphic->set_material(std::make_shared<engine::Material>(*skeletonGraphic->material()));
        auto* fade = figure->AddComponent<UTweenAlpha>();
        fade->m_playMoment = AutoPlay::PlayMoment::OnEnable;
        fade->m_duration = 0.2f;
        fade->from = 0.5f;
        fade->to = 1.0f;
        if (skeletonGraphic) fade->AddGraphic(skeletonGraphic);
        fade->SetEnabled(true);
        fade->Play();
    }
    // Pass-in: the body settles from a little larger.
    pulse(1.2f, 1.0f, 0.35f, &Window_HeroAnimationScript::endpassIntoEffect);
}

// The way to every body step. The handler is stored before Play, so even an end that comes at once
// finds it, and enabling undoes the stopBody of the step before. Without the tween nothing moves
// and the chain does not go on.
void Window_HeroAnimationScript::pulse(float from, float to, float seconds, void (Window_HeroAnimationScript::*then)(), bool loop) {
    if (!UTweenScaleBody) return;
    UTweenScaleBody->from = Uniform(from);
    UTweenScaleBody->to = Uniform(to);
    UTweenScaleBody->m_duration = seconds;
    UTweenScaleBody->m_style = loop ? AutoRun::Style::Loop : AutoRun::Style::Once;
    bodyEnd_ = then;
    UTweenScaleBody->SetEnabled(true);
    UTweenScaleBody->Play();
}

// Leaves the scale where it is and the stored handler untouched.
void Window_HeroAnimationScript::stopBody() {
    if (UTweenScaleBody) UTweenScaleBody->SetEnabled(false);
}

// Any other animation type ends the chain here, with the body settled.
void Window_HeroAnimationScript::endpassIntoEffect() {
    stopBody();
    if (param_.OpenHeroAnimationType == OpenHeroAnimationType::HeroLevelUp) setHeroLevelUpAnimation();
    else if (param_.OpenHeroAnimationType == OpenHeroAnimationType::HeroAscended) setHeroAscendedAnimation();
}

void Window_HeroAnimationScript::flyFrom(IconType set, const std::string& icon) {
    const auto& points = UpgradeAnimationSequence::StartPoints();
    const engine::Vector3 from = points[engine::EngineRandom::Range(0, UpgradeAnimationSequence::StartPointCount)];
    // Added for each flight and removed on landing, so one landing advances the index once.
    if (UTweenPositionTok) UTweenPositionTok->onFinished.Add({this, &Window_HeroAnimationScript::onHandleUtweenPosition});
    stage(nullptr, [set, icon](int) { return std::pair{set, icon}; }).FlyToken(0, from);
}

void Window_HeroAnimationScript::setHeroLevelUpAnimation() {
    // An empty list flies nothing, and the chain rests after the pass-in.
    if (Heroindex_ >= static_cast<int>(param_.HeroLevelEats.size())) return;
    const auto& eaten = param_.HeroLevelEats[Heroindex_];
    // A missing hero or definition gives an empty icon name, but the token still flies, so the
    // index moves on and the show does not stall.
    flyFrom(IconType::YXIcon, eaten && eaten->ConfHero ? std::string(eaten->ConfHero->icon) : "");
}

void Window_HeroAnimationScript::setHeroAscendedAnimation() {
    if (Tokenindex_ >= static_cast<int>(param_.ReqBaseDatas.size())) return;
    const QingQiuJiChuShuJu& entry = param_.ReqBaseDatas[Tokenindex_];
    flyFrom(static_cast<IconType>(entry.IconType), entry.IconName);
}

// The index is raised on landing, so from here it is the number of tokens landed. With three eaten
// heroes, landings 1 and 2 lead to the small effect and landing 3 to the finale.
void Window_HeroAnimationScript::onHandleUtweenPosition() {
    hero_view::Show(Image_Token, false);
    if (UTweenPositionTok) {
        UTweenPositionTok->SetEnabled(false);
        UTweenPositionTok->onFinished.Remove({this, &Window_HeroAnimationScript::onHandleUtweenPosition});
    }
    if (param_.OpenHeroAnimationType == OpenHeroAnimationType::HeroLevelUp) ++Heroindex_;
    else if (param_.OpenHeroAnimationType == OpenHeroAnimationType::HeroAscended) ++Tokenindex_;
    pulse(1.0f, 1.1f, 0.1f, &Window_HeroAnimationScript::onHandleUtweenScaleUp);
}

// Types other than level-up fall to the token index, so callers check the type themselves.
int Window_HeroAnimationScript::modeIndex() const {
    return param_.OpenHeroAnimationType == OpenHeroAnimationType::HeroLevelUp ? Heroindex_ : Tokenindex_;
}

int Window_HeroAnimationScript::modeCount() const {
    if (param_.OpenHeroAnimationType == OpenHeroAnimationType::HeroLevelUp) return static_cast<int>(param_.HeroLevelEats.size());
    return static_cast<int>(param_.ReqBaseDatas.size());
}

void Window_HeroAnimationScript::readMaterial() { bodyMaterial = skeletonGraphic ? skeletonGraphic->material() : nullptr; }

// Runs a step later, a frame on for zero seconds. The step is dropped if the run number has
// changed by then, as it does on opening and on closing.
void Window_HeroAnimationScript::after(float seconds, std::function<void()> step) {
    const std::uint64_t run = run_;
    auto guarded = [this, run, step = std::move(step)] {
        if (run == run_) step();
    };
    if (seconds <= 0.0f) OrbexUtil::SetFrameOut(1, std::move(guarded));
    else OrbexUtil::SetTimeOut(seconds, std::move(guarded));
}

// The first phase is set at once and phase i after i times FlashStep: {1, 0.5, 0, 0} starts
// filled, is half filled one step on and clear after two. The material is held by the callbacks,
// so they write to the one this flash began with. Call readMaterial first.
void Window_HeroAnimationScript::flash(std::vector<float> phases) {
    const engine::MaterialPtr material = bodyMaterial;
    for (std::size_t i = 0; i < phases.size(); ++i) {
        const float phase = phases[i];
        auto set = [material, phase] {
            if (material) material->SetFloat("_FillPhase", phase);
        };
        if (i == 0) set();
        else after(FlashStep * static_cast<float>(i), set);
    }
}

void Window_HeroAnimationScript::onHandleUtweenScaleUp() {
    stopBody();
    readMaterial();
    // Fills the figure and leaves it filled; a later flash, after the shrink or in the finale,
    // clears it.
    flash({0.5f, 1, 1, 1});
    const auto mode = param_.OpenHeroAnimationType;
    // The type is checked before the index and count, which would otherwise be read for the wrong
    // list.
    if (mode != OpenHeroAnimationType::HeroLevelUp && mode != OpenHeroAnimationType::HeroAscended) return;
    if (modeIndex() < modeCount()) loadOnceEffect();
    else loadLastEffect();
}

void Window_HeroAnimationScript::loadOnceEffect() {
    UpgradeAnimationSequence::PlayEffect(Rect_OnceEffectPos, Bind("Rect_Effects/Hero_leveup_boom"), 250);
    after(0, [this] { pulse(1.1f, 1.0f, 0.1f, &Window_HeroAnimationScript::onHandleUtweenScaleDown); });
}

// Sends the next token before fading the fill. The index rises only on landing, so the test below
// asks whether a token was left to send.
void Window_HeroAnimationScript::onHandleUtweenScaleDown() {
    const auto mode = param_.OpenHeroAnimationType;
    if (mode == OpenHeroAnimationType::HeroAscended) setHeroAscendedAnimation();
    else if (mode == OpenHeroAnimationType::HeroLevelUp) setHeroLevelUpAnimation();
    else return;
    if (modeIndex() < modeCount()) {
        readMaterial();
        flash({1, 0.5f, 0, 0});
    }
}

void Window_HeroAnimationScript::loadLastEffect() {
    after(0, [this] {
        // Tremor, then the shrink 0.4 s on.
        pulse(1.03f, 1.0f, 0.05f, nullptr, true);
        after(0.4f, [this] {
            stopBody();
            after(0, [this] { pulse(1.0f, 0.2f, 0.2f, &Window_HeroAnimationScript::setLastEffect1111); });
        });
    });
}

// The body is at a fifth of its size here and springs back to full from the next frame.
void Window_HeroAnimationScript::setLastEffect1111() {
    stopBody();
    after(0, [this] { pulse(0.2f, 1.0f, 0.2f, &Window_HeroAnimationScript::onHandleLastEffect2); });
}

void Window_HeroAnimationScript::onHandleLastEffect2() {
    stopBody();
    readMaterial();
    flash({1, 0.5f, 0, 0});
    UpgradeAnimationSequence::PlayEffect(Rect_LastEffectPos, Bind("Rect_Effects/Hero_leveup_baofa"), 300);
    after(0, [this] {
        // The slow swell also serves as the showing time of the burst: after 3 s its end closes
        // the window.
        pulse(1.0f, 1.3f, 3.0f, &Window_HeroAnimationScript::closeOnSwell);
        if (UTweenScaleLight) {
            UTweenScaleLight->SetEnabled(true);
            UTweenScaleLight->Play();
        }
    });
}

void Window_HeroAnimationScript::closeOnSwell() { closeUI(); }

// Drops the stored handler first, so a body tween that ends during the hiding starts no further
// step.
void Window_HeroAnimationScript::closeUI() {
    bodyEnd_ = nullptr;
    if (UTweenScaleLight) UTweenScaleLight->SetEnabled(false);
    UITwoManager::HideWindow(ShowWindowId);
}

void Window_HeroAnimationScript::OnClose() {
    DialogWindow::OnClose();
    // Voids the steps still waiting in after, such as the rest of a flash or the finale.
    ++run_;
    bodyEnd_ = nullptr;
    if (GameButton_Close) GameButton_Close->onEnableClick().RemoveAllListeners();
    // Closing in mid-flight skips the landing that would have removed this handler, and it would
    // then be there twice on the next flight.
    if (UTweenPositionTok) UTweenPositionTok->onFinished.Remove({this, &Window_HeroAnimationScript::onHandleUtweenPosition});
    // Removes the figure and the effects played into the two holders, so the next opening starts
    // empty.
    for (engine::SceneObject* holder : {Image_Body, Rect_OnceEffectPos, Rect_LastEffectPos})
        if (holder) OrbexUtil::ClearChildrenImmediate(&holder->transform());
    stopBody();
    // Last, so the guide moves on only after this window has been cleared.
    if (StateHooks::IsGuide()) StateHooks::GuideNext();
}
