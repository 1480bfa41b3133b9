#include "ClientStartup.h"

#include "HookList.h"
#include "config/CPathManager.h"
#include "config/ConfigLayer.h"
#include "engine/Application.h"
#include "engine/SettingsStore.h"
#include "foundation/CustomQualitySetting.h"
#include "foundation/GameLoop.h"
#include "foundation/ThreadRun.h"
#include "net/NetLayer.h"
#include "shell/ShellLayer.h"
#include "state/StateLayer.h"
#include "ui/UiLayer.h"

namespace {

// Until this build has an asset layer, its steps of the foundation's start-up have nothing to
// register or load; the layer's own start takes them over once it is built.
void withoutAssetLayer() {
    if (IsLayerBuilt("assets")) return;
    GameLoop::InitAssetManager.Install([] {});
    GameLoop::AddSoundManager.Install([]() -> engine::SceneObject* { return nullptr; });
}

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
    UiLayer::Start();
    NetLayer::Start();
    StateLayer::Start();
    ShellLayer::Start();
    withoutAssetLayer();
    noteAbsentOwners();

    GameLoop::Instance.Init();
    CustomQualitySetting::Instance().AutoSet();
}

void ClientStartup::Stop() { engine::SettingsStore::Close(); }
