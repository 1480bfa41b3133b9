#include "LayerStack.h"

#include <filesystem>

#include "assets/AssetLayer.h"
#include "assets/update/DownloadManager.h"
#include "battle/flow/BattleLayer.h"
#include "config/CPathManager.h"
#include "config/ConfigLayer.h"
#include "engine/Application.h"
#include "engine/SettingsStore.h"
#include "foundation/CustomQualitySetting.h"
#include "foundation/GameLoop.h"
#include "foundation/ThreadRun.h"
#include "net/NetLayer.h"
#include "state/StateLayer.h"
#include "ui/UIFaceManager.h"
#include "ui/UiLayer.h"

void LayerStack::StartLayers(const std::string& packaged, const std::string& persistent) {
    engine::Application::SetPackagedDataPath(packaged);
    engine::Application::SetPersistentDataPath(persistent);
    CPathManager::Instance().InitPath(engine::Application::persistentDataPath(), packaged);
    ThreadRun::Initialize();

    // Bottom to top; a layer added below the battle adds its start here.
    ConfigLayer::Start();
    // Views, sprites, sounds and effects load from the packed archives of the data folder.
    AssetLayer::Start();
    UiLayer::Start();
    NetLayer::Start();
    StateLayer::Start();
    BattleLayer::Start();
}

void LayerStack::FinishStart() {
    GameLoop::Instance.Init();
    CustomQualitySetting::Instance().AutoSet();
}

void LayerStack::Stop() {
    UiLayer::Stop();
    BattleLayer::Stop();
    // The HUD unhooks itself from the run timer as it goes: it must go while the timer lives, not
    // among the static destructors at exit, where the timer may already be gone.
    UIFaceManager::ResetRun();
    // A transfer still running is cut here, its part file removed with it.
    DownloadManager::Instance().ResetRun();
    engine::SettingsStore::Close();
}

std::string LayerStack::DefaultDataDir(const char* argv0) {
    std::error_code ec;
    auto exe = std::filesystem::canonical("/proc/self/exe", ec);
    if (ec) exe = std::filesystem::absolute(argv0);
    return (exe.parent_path().parent_path().parent_path() / "data").lexically_normal().string();
}
