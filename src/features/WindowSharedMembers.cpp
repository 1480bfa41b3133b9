#include "features/WindowSharedMembers.h"

#include <map>

#include "engine/EngineLog.h"
#include "state/StateHooks.h"

namespace window_shared {

namespace {
std::map<std::string, std::function<std::any()>, std::less<>>& members() {
    static std::map<std::string, std::function<std::any()>, std::less<>> all;
    return all;
}
}  // namespace

void Add(const std::string& member, std::function<std::any()> read) {
    members()[member] = std::move(read);
    if (StateHooks::WindowShared.IsInstalled()) return;
    StateHooks::WindowShared.Install([](const std::string& name) -> std::any {
        const auto it = members().find(name);
        if (it != members().end()) return it->second();
        engine::EngineLog::Warning("no window member " + name);
        return {};
    });
}

}  // namespace window_shared
