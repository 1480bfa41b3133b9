/*
 * Routes a protobuf message to the receiver registered under its full type name, using a table
 * that Add fills and the installed hook reads through Forward.
 */
#include "features/FeatureForwards.h"

#include <map>
#include <set>
#include <utility>

#include "engine/EngineLog.h"
#include "state/StateHooks.h"

namespace {

// Built on first use, so Add also works from another file's static initialisers.
std::map<std::string, FeatureForwards::Receiver>& Receivers() {
    static std::map<std::string, FeatureForwards::Receiver> receivers;
    return receivers;
}

}  // namespace

void FeatureForwards::Add(const std::string& messageType, Receiver receiver) { Receivers()[messageType] = std::move(receiver); }

void FeatureForwards::Forward(const google::protobuf::Message& message) {
    const std::string& type = message.GetDescriptor()->full_name();
    const auto it = Receivers().find(type);
    if (it != Receivers().end()) return it->second(message);
    // Once per type: some of them come with every login.
    static std::set<std::string> reported;
    if (reported.insert(type).second) engine::EngineLog::Log("no feature takes " + type + " yet");
}

// The table is searched per message, so a feature may Add before or after this.
void FeatureForwards::Install() { StateHooks::ForwardToFeature.Install([](const google::protobuf::Message& m) { Forward(m); }); }
