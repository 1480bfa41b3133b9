#include "ClientStartup.h"

#include "HookList.h"

#include <filesystem>

#include "assets/AssetLayer.h"
#include "assets/update/DownloadManager.h"
#include "battle/flow/BattleLayer.h"
#include "config/CPathManager.h"
#include "config/ConfigLayer.h"
#include "engine/Application.h"
#include "engine/SettingsStore.h"
#include "features/FeaturesLayer.h"
#include "foundation/CustomQualitySetting.h"
#include "foundation/GameLoop.h"
#include "foundation/ThreadRun.h"
#include "net/NetLayer.h"
#include "shell/ShellLayer.h"
#include "state/StateLayer.h"
#include "ui/UIFaceManager.h"
#include "ui/UiLayer.h"

namespace {

// A hook whose owner this build lacks is no fault of the run: its first call says so in the log
// without a warning.
void noteAbsentOwners() {
    for (const HookEntry& hook : HookList()) {
        if (IsOwnerBuilt(hook)) continue;
        hook.setAbsentReason(hook.awaits.empty() ? "the " + std::string(hook.owner) + " layer is not in this build"
                                                 : std::string(hook.awaits) + " not built yet");
    }
}

}  // namespace

void ClientStartup::Start(const std::string& packaged, const std::string& persistent) {
    engine::Application::SetPackagedDataPath(packaged);
    engine::Application::SetPersistentDataPath(persistent);
    CPathManager::Instance().InitPath(engine::Application::persistentDataPath(), packaged);
    ThreadRun::Initialize();

    // Bottom to top; a layer added to the build adds its start here.
    ConfigLayer::Start();
    // Views, sprites, sounds and effects load from the packed archives of the data folder.
    AssetLayer::Start();
    UiLayer::Start();
    NetLayer::Start();
    StateLayer::Start();
    BattleLayer::Start();
    ShellLayer::Start();
    FeaturesLayer::Start();
    noteAbsentOwners();

    GameLoop::Instance.Init();
    CustomQualitySetting::Instance().AutoSet();
}

void ClientStartup::Stop() {
    BattleLayer::Stop();
    // The HUD unhooks itself from the run timer as it goes: it must go while the timer lives, not
    // among the static destructors at exit, where the timer may already be gone.
    UIFaceManager::ResetRun();
    // A transfer still running is cut here, its part file removed with it.
    DownloadManager::Instance().ResetRun();
    engine::SettingsStore::Close();
}

std::string ClientStartup::DefaultDataDir(const char* argv0) {
    std::error_code ec;
    auto exe = std::filesystem::canonical("/proc/self/exe", ec);
    if (ec) exe = std::filesystem::absolute(argv0);
    return (exe.parent_path().parent_path().parent_path() / "data").lexically_normal().string();
}
