/*
 * Holds the handler objects and the waiting pairs, and walks both lists to bind them into
 * MsgHandler or take them out again. Init binds only what has been added by then.
 */
#include "net/MessageManger.h"

#include "net/MsgHandler.h"
#include "ui/AppEngine.h"

// A local static is built on first call, so Add works however early it runs.
std::vector<std::unique_ptr<IMessageHandler>>& MessageManger::RegersterList() {
    static std::vector<std::unique_ptr<IMessageHandler>> list;
    return list;
}

std::map<int, int>& MessageManger::MessageWaitingPairs() {
    static std::map<int, int> pairs;
    return pairs;
}

void MessageManger::Add(std::unique_ptr<IMessageHandler> handler) { RegersterList().push_back(std::move(handler)); }

void MessageManger::Init() {
    // The frame engine unbinds the handlers at quit, before the connections are disposed of.
    AppEngine::MessageMangerDispose.Install([] { Dispose(); });
    // The quit hook is already installed here, so it is in place even if a Register throws.
    for (auto& handler : RegersterList()) handler->Register();
    for (const auto& [out, in] : MessageWaitingPairs()) Utils::MsgHandler::RegWaiting(out, in);
}

void MessageManger::Dispose() {
    for (auto& handler : RegersterList()) handler->UnRigester();
    for (const auto& [out, in] : MessageWaitingPairs()) Utils::MsgHandler::UnRegWaiting(out, in);
}

// No handler is unbound here: entries in MsgHandler's tables stay until Dispose or its own
// ResetRun.
void MessageManger::ResetRun() {
    RegersterList().clear();
    MessageWaitingPairs().clear();
    AppEngine::MessageMangerDispose.Install(nullptr);
}
