/*
 * Shows one equipment piece in a short animation that ends by itself. OnData takes the piece and
 * the callback into param_ and stops the music; OnOpen relies on that param_, clears what an
 * earlier run left, sets the icon, restarts the animation and arms the timer. The timer, the close
 * button and the back key all end in closeUI, which marks the run as closed and runs the callback.
 * OnClose announces the end of the animation and moves a running guide on.
 */
#include "features/equipment/Window_EquipAnimationScriptRank.h"

#include "assets/media/SoundManager.h"
#include "config/tables/ConfEquip.h"
#include "engine/Animation.h"
#include "engine/RectTransform.h"
#include "features/viewparts/ViewElements.h"
#include "foundation/OrbexUtil.h"
#include "state/EquipData.h"
#include "state/StateHooks.h"
#include "ui/NotificationManager.h"

void Window_EquipAnimationScriptRank::OnInit() {
    DialogWindow::OnInit();
    PosObj2 = Bind("RectPos/PosObj/PosObj2");
    PosObjAnim = Bind<engine::Animation>("RectPos/PosObj");
    EquipIcon = hero_view::Deep(Bind("RectPos/PosObj"), "EquipIcon");
    effectObject = Bind("Rect_Light/hero_effect_bg_light_blue");
    Rect_OnceEffectPos = Bind("Rect_OnceEffectPos");
    Rect_LastEffectPos = Bind("Rect_LastEffectPos");
    mHeroLevelUpResultItem = Bind("HeroLevelUpResultItem");
    GameButton_Close = Bind<GameButton>("GameButton_Close");
    if (GameButton_Close) GameButton_Close->onEnableClick().AddListener([this] { closeUI(); });
}

void Window_EquipAnimationScriptRank::OnData() {
    DialogWindow::OnData();
    param_ = Param{};
    ReadParam(param_);
    if (auto* sound = SoundManager::Instance()) sound->StopMusic();
}

void Window_EquipAnimationScriptRank::OnOpen() {
    // Reset before the timer is armed, because the timer closes the window only while this flag is
    // false.
    isClose_ = false;
    DialogWindow::OnOpen();
    for (engine::SceneObject* holder : {Rect_LastEffectPos, Rect_OnceEffectPos, PosObj2}) {
        if (!holder) continue;
        OrbexUtil::ClearChildrenImmediate(&holder->transform());
        hero_view::Show(holder, true);
    }
    const auto& piece = param_.EquipData;
    hero_view::SetIcon(EquipIcon, IconType::Equip, piece && piece->ConfEquipData ? std::string(piece->ConfEquipData->icon) : "");
    hero_view::Show(EquipIcon, true);
    if (PosObj2) {
        if (auto* rect = PosObj2->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0, 0});
        PosObj2->transform().SetLocalScale({1, 1, 1});
    }
    // A new run: the timer of an earlier opening finds its run dropped and does nothing.
    sequence_.Cancel();
    sequence_.Schedule(AutoClose, [this] {
        if (!isClose_) closeUI();
    });
    if (PosObjAnim) {
        // The window object is reused, so the clip is rewound to time 0 before it is enabled
        // again; otherwise it could go on from an earlier pose.
        PosObjAnim->SampleAt(0.0f);
        PosObjAnim->SetEnabled(true);
        PosObjAnim->transform().SetLocalScale({1, 1, 1});
    }
    hero_view::Show(effectObject, true);
    if (effectObject) effectObject->transform().SetLocalScale({180, 180, 180});
    hero_view::Show(mHeroLevelUpResultItem, false);
}

void Window_EquipAnimationScriptRank::closeUI() {
    isClose_ = true;
    sequence_.Cancel();
    if (PosObjAnim) {
        PosObjAnim->SampleAt(0.0f);
        PosObjAnim->Stop();
        PosObjAnim->SetEnabled(false);
    }
    hero_view::Show(effectObject, false);
    // The callback leaves param_ before it runs, so a second closeUI, such as a tap followed by
    // the back key, finds nothing to run and the callback runs once per opening.
    auto callback = std::move(param_.CallBack);
    param_.CallBack = nullptr;
    if (callback) Run(callback);
}

void Window_EquipAnimationScriptRank::OnBack() {
    DialogWindow::OnBack();
    closeUI();
}

void Window_EquipAnimationScriptRank::OnClose() {
    DialogWindow::OnClose();
    // Cancelled here too, for a close that did not pass through closeUI.
    sequence_.Cancel();
    NotificationManager::Instance().Notify("ApplicationCMD_PLAT_HEROANIMATION_FINISH");
    if (StateHooks::IsGuide()) StateHooks::GuideNext();
}
