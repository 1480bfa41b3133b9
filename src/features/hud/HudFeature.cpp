#include "features/hud/HudFeature.h"

#include <memory>

#include "engine/ViewTemplate.h"
#include "features/ViewTour.h"
#include "features/hud/Windows_MainUIScript.h"
#include "ui/UIFaceManager.h"
#include "ui/UIOneManager.h"
#include "ui/UITwoManager.h"
#include "ui/Window_FunctionOpenTip.h"

namespace {

constexpr int kLockTip = 1130;

Windows_MainUIScript* Hud() { return dynamic_cast<Windows_MainUIScript*>(UIFaceManager::GetUIElement(2)); }

// The tour shows the HUD as it stands over the screen after the battle, with its bottom menu on
// each of its rows.
void AddTourStops() {
    ViewTour::Add({2, "Windows_MainUIScript", [] { UIFaceManager::Show(); }, [] {}, 30});
    ViewTour::Add({2, "Windows_MainUIScript_Menu2",
                   [] {
                       if (Windows_MainUIScript* hud = Hud(); hud && hud->GetMainUIRightLower())
                           hud->GetMainUIRightLower()->onHandleMenu();
                   },
                   [] {
                       if (Windows_MainUIScript* hud = Hud(); hud && hud->GetMainUIRightLower())
                           hud->GetMainUIRightLower()->onHandleMenu();
                   },
                   60});
    // The chat preview as the chat button opens it, and closes it again.
    const auto togglePreview = [] {
        if (Windows_MainUIScript* hud = Hud(); hud && hud->GetMainUIRightLower())
            hud->GetMainUIRightLower()->onHandleClickChat();
    };
    ViewTour::Add({2, "Windows_MainUIScript_ChatPreview",
                   [togglePreview] {
                       UIFaceManager::Show();
                       togglePreview();
                   },
                   togglePreview, 30});
    // The Raids button while no watchtower stands: the lock tip leading to where it is built.
    ViewTour::Add({kLockTip, "Window_FunctionOpenTip",
                   [] {
                       UIFaceManager::Show();
                       Window_FunctionOpenTip::ShowOutpostLock("outpost_unlock_title_002", "outpost_unlock_desc_002");
                   },
                   {}, 20});
}

}  // namespace

void HudFeature::Start() {
    if (!engine::ViewTemplate::IsRegistered("MainUI_MissionBox"))
        engine::ViewTemplate::RegisterComponent(
            "MainUI_MissionBox", [](engine::SceneObject& o, const nlohmann::json&, engine::TemplateBuild&) {
                o.AddComponent<MainUI_MissionBox>();
            });
    UIFaceManager::CreateMainUI.Install([]() -> std::shared_ptr<UIView> { return std::make_shared<Windows_MainUIScript>(); });
    AddTourStops();
}
