#include "features/missions/guide/Window_GuideTest.h"

#include "engine/Format.h"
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

Window_GuideTest::GuiPass Window_GuideTest::OnGUI(bool quitPressed) {
    GuiPass pass;
    GuideManager& guide = GuideManager::Instance();
    if (!guide.IsGuide()) return pass;
    pass.shown = true;
    pass.label = engine::Format("当前引导Id =={0}", guide.Id());
    pass.button = "点击退出新手引导";
    if (quitPressed) QuitGuide();
    return pass;
}

void Window_GuideTest::QuitGuide() {
    GuideManager& guide = GuideManager::Instance();
    if (guide.IsLocalGuideBattle() && UIOneManager::Navigator && UIOneManager::CurrentScreen() == kBattleScreen) {
        UIOneManager::HideScreen(kBattleScreen);
        JumpManager::Instance().EnterHomeScreen(true, true);
    }
    engine::SettingsStore::SetInt(engine::Format("GuideJumpOver_{0}", PlayerModel::Instance().ID), 1);
    SDKManager::SubmitData(GuideManager::kEventUserGuideComplete, "", "", "", "");
    guide.Clear();
}
