#include "ClientStartup.h"

#include "HookList.h"

#include "battle/flow/LayerStack.h"
#include "features/FeaturesLayer.h"
#include "shell/ShellLayer.h"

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
    LayerStack::StartLayers(packaged, persistent);
    // Above the battle, bottom to top; a layer added to the build adds its start here.
    ShellLayer::Start();
    FeaturesLayer::Start();
    noteAbsentOwners();
    LayerStack::FinishStart();
}

void ClientStartup::Stop() { LayerStack::Stop(); }

std::string ClientStartup::DefaultDataDir(const char* argv0) { return LayerStack::DefaultDataDir(argv0); }
