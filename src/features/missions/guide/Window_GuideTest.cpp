/*
 * Draws a debug overlay with the running step's id and a quit button. The component registers its
 * drawing callback while enabled, and QuitGuide leaves a local guide battle, records the skip and
 * clears the guide.
 */
#include "features/missions/guide/Window_GuideTest.h"

#include "engine/Format.h"
#include "engine/Gui.h"
#include "engine/SettingsStore.h"
#include "features/missions/guide/GuideManager.h"
#include "shell/SDKManager.h"
#include "state/PlayerModel.h"
#include "ui/JumpManager.h"
#include "ui/ShellConstants.h"
#include "ui/UIOneManager.h"

namespace {
constexpr int kBattleScreen = 2;
}  // namespace

void Window_GuideTest::OnEnable() {
    engine::Gui::Add(this, [this] { OnGUI(); });
}

void Window_GuideTest::OnDisable() { engine::Gui::Remove(this); }

void Window_GuideTest::OnGUI() {
    GuideManager& guide = GuideManager::Instance();
    if (!guide.IsGuide()) return;
    // The label style is copied, so the green text and large font stay out of the shared skin.
    engine::GuiStyle green = engine::Gui::skin().label;
    green.background = engine::Color::clear();
    green.textColor = {0, 1, 0, 1};
    green.fontSize = 40;
    green.wordWrap = false;
    engine::Gui::Label({0, 100, 200, 50}, engine::Format("当前引导Id =={0}", guide.Id()), &green);
    engine::Gui::skin().button.fontSize = 25;
    if (engine::Gui::Button({0, 150, 230, 80}, "点击退出新手引导")) QuitGuide();
}

void Window_GuideTest::QuitGuide() {
    GuideManager& guide = GuideManager::Instance();
    // The battle has to be detected and left before guide.Clear(), while the guide still holds its
    // state.
    if (guide.IsLocalGuideBattle() && UIOneManager::Navigator && UIOneManager::CurrentScreen() == kBattleScreen) {
        UIOneManager::HideScreen(kBattleScreen);
        JumpManager::Instance().EnterHomeScreen(true, true);
    }
    // The flag is kept per player: for ID 42 the key is GuideJumpOver_42.
    engine::SettingsStore::SetInt(engine::Format("GuideJumpOver_{0}", PlayerModel::Instance().ID), 1);
    SDKManager::SubmitData(GuideManager::kEventUserGuideComplete, "", "", "", "");
    guide.Clear();
}
