#include "features/WindowSharedMembers.h"

#include <map>
#include <set>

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
        // A member of a window not built yet reads as empty; said once per member.
        static std::set<std::string, std::less<>> told;
        if (told.insert(name).second) engine::EngineLog::Log("no window member " + name + " yet: read as empty");
        return {};
    });
}

}  // namespace window_shared
