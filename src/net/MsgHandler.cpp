/*
 * Routes each received message from Call, past the observer and the tutorial's hold, to RealCall
 * and the callback bound to its id. On the sending side, SendCall shows a wait for the requests
 * that RegWaiting has listed. The tables are local statics without a lock, so binding, dispatch
 * and sending belong on one thread; the parser touches none of them.
 */
#include "net/MsgHandler.h"

#include <algorithm>

#include "engine/EngineLog.h"
#include "net/Net.h"
#include "protocol/Wire.h"

namespace Utils {

std::unique_ptr<msg_base> MsgParser::Parse(std::int32_t msgid, std::string_view body) {
    return protocol::Wire::Decode(msgid, body);
}

void MsgParser::ParseInto(std::int32_t msgid, std::string_view body, msg_base& message) {
    protocol::Wire::DecodeAgain(msgid, message, body);
}

std::unordered_map<std::int32_t, MsgHandler::MsgFunc>& MsgHandler::Dict() {
    static std::unordered_map<std::int32_t, MsgFunc> dict;
    return dict;
}
std::unordered_set<std::int32_t>& MsgHandler::OutMsgSet() {
    static std::unordered_set<std::int32_t> set;
    return set;
}
std::unordered_set<std::int32_t>& MsgHandler::InMsgSet() {
    static std::unordered_set<std::int32_t> set;
    return set;
}

void MsgHandler::Reg(std::int32_t msgid, MsgFunc func) { Dict()[msgid] = std::move(func); }

void MsgHandler::UnReg(std::int32_t msgid, const MsgFunc&) { Dict().erase(msgid); }

// True for an entry that holds an empty callback too, whereas BoundIds leaves it out and RealCall
// treats it as not registered.
bool MsgHandler::IsRegistered(std::int32_t msgid) { return Dict().contains(msgid); }

std::vector<std::int32_t> MsgHandler::BoundIds() {
    std::vector<std::int32_t> ids;
    for (const auto& [id, func] : Dict())
        if (func) ids.push_back(id);
    // The hash map yields ids in no fixed order, so sorting makes the result repeatable.
    std::sort(ids.begin(), ids.end());
    return ids;
}

void MsgHandler::Call(std::int32_t msgid, const MsgObject& msg) {
    if (OnReceived) OnReceived(msgid, msg);
    // With no hold installed the message goes straight on. A held message has already been shown
    // to OnReceived, and its later release through RealCall does not report it again.
    if (CheckInterceptMsg.IsInstalled() && CheckInterceptMsg(msgid, msg)) {
        engine::EngineLog::Log("[MsgHandler]========[InterceptMsg]:" + GetMsgdef(msgid));
        return;
    }
    RealCall(msgid, msg);
}

void MsgHandler::RealCall(std::int32_t msgid, const MsgObject& msg) {
    // The name is looked up only when the log is on: dispatch runs for every received frame.
    if (engine::EngineLog::IsEnabled()) engine::EngineLog::Log("[MsgHandler]============[RecvMsg]:" + GetMsgdef(msgid));
    auto found = Dict().find(msgid);
    if (found == Dict().end() || !found->second) {
        engine::EngineLog::Log("[MsgHandler]============[Msg Not Register]" + std::to_string(msgid));
        return;
    }
    // A copy: the callback may rebind its own id.
    MsgFunc func = found->second;
    func(msg);
}

std::string MsgHandler::GetMsgdef(std::int32_t msgid) { return protocol::MsgCatalog::Name(msgid); }

void MsgHandler::SendCall(std::int32_t msgid, const msg_base& msg) {
    if (engine::EngineLog::IsEnabled()) engine::EngineLog::Log("[MsgHandler]============[SendMsg]:" + GetMsgdef(msgid));
    if (!ContainsOut(msgid)) return;
    // The wait's callback can run after the caller's message is gone, so it keeps its own copy. A
    // shared pointer is used because std::function needs a lambda that can be copied. Sending
    // again passes through this hook once more and starts a new wait.
    std::shared_ptr<msg_base> again(msg.New());
    again->CopyFrom(msg);
    Functions::CommonEvent::ShowWaitingWithTimeout.Invoke(10.0f, [again] { Functions::Net::Send(*again, true); });
}

void MsgHandler::RegWaiting(std::int32_t outMsg, std::int32_t inMsg) {
    OutMsgSet().insert(outMsg);
    InMsgSet().insert(inMsg);
}
// The sets keep no count: with pairs 10 to 20 and 11 to 20, removing the first also drops reply 20
// for the second.
void MsgHandler::UnRegWaiting(std::int32_t outMsg, std::int32_t inMsg) {
    OutMsgSet().erase(outMsg);
    InMsgSet().erase(inMsg);
}
bool MsgHandler::ContainsOut(std::int32_t outMsg) { return OutMsgSet().contains(outMsg); }
bool MsgHandler::ContainsIn(std::int32_t inMsg) { return InMsgSet().contains(inMsg); }

// Only the tables are emptied; the CheckInterceptMsg hook and OnReceived stay as they are.
void MsgHandler::ResetRun() {
    Dict().clear();
    OutMsgSet().clear();
    InMsgSet().clear();
}

}  // namespace Utils
