// The process-wide dispatch table from server message id to the one callback that handles it, the
// decoder that turns a frame body into the message of its id, and the send hook every sent
// message passes. Both connections share the one table. Main thread, except MsgParser.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "foundation/Hook.h"
#include "protocol/MsgCatalog.h"

namespace Utils {

// The base of every request, server message and record.
using msg_base = protocol::Message;
// A received message as the handlers see it: shared, so that the tutorial's hold can keep one back.
using MsgObject = std::shared_ptr<msg_base>;

class MsgParser {
public:
    // The server message of this id decoded from the body; null for any other id (requests, ids
    // outside the schema), whose frames are dropped. Throws protocol::WireError for a body that does
    // not parse. Runs on the socket thread and touches no shared state.
    static std::unique_ptr<msg_base> Parse(std::int32_t msgid, std::string_view body);
    // The same into an object of the id's class that held an earlier message of that id.
    static void ParseInto(std::int32_t msgid, std::string_view body, msg_base& message);
};

class MsgHandler {
public:
    using MsgFunc = std::function<void(const MsgObject& msg)>;

    // Binds the callback to the id, in place of an earlier one.
    static void Reg(std::int32_t msgid, MsgFunc func);
    // Removes the id's entry whatever it holds; `func` is not compared.
    static void UnReg(std::int32_t msgid, const MsgFunc& func = {});
    static bool IsRegistered(std::int32_t msgid);
    // Every id with a callback, ascending: what the client can be sent (the extreme-value sweep).
    static std::vector<std::int32_t> BoundIds();

    // The pump's entry: the tutorial's hold may keep the message back, else RealCall.
    static void Call(std::int32_t msgid, const MsgObject& msg);
    // Delivery to the bound callback (also the hold's release). A callback's exception reaches the
    // caller; an id without callback is logged and dropped.
    static void RealCall(std::int32_t msgid, const MsgObject& msg);

    // The id's message class name, or the id in decimal.
    static std::string GetMsgdef(std::int32_t msgid);

    // The send hook, right after a message went to a socket.
    static void SendCall(std::int32_t msgid, const msg_base& msg);

    static void RegWaiting(std::int32_t outMsg, std::int32_t inMsg);
    static void UnRegWaiting(std::int32_t outMsg, std::int32_t inMsg);
    static bool ContainsOut(std::int32_t outMsg);
    static bool ContainsIn(std::int32_t inMsg);

    // The message as the class its id names; the dispatcher built it from that id, so a mismatch
    // is a handler bound to the wrong id and throws std::bad_cast.
    template <class T>
    static T& Cast(const MsgObject& msg) {
        if (!msg || msg->GetDescriptor() != T::descriptor()) throw std::bad_cast();
        return static_cast<T&>(*msg);
    }

    // GuideMsgIntercept.CheckInterceptMsg: true when the tutorial keeps the message back (it
    // releases it later through RealCall). Installed by the tutorial guide.
    inline static Hook<bool(std::int32_t msgid, const MsgObject& msg)> CheckInterceptMsg{
        "GuideMsgIntercept.CheckInterceptMsg"};

    // Told of every message the pump hands on, before the tutorial's hold sees it (the sweep keeps
    // each id's last one as the model of what the server sends).
    inline static std::function<void(std::int32_t msgid, const MsgObject& msg)> OnReceived;

    // Empties the tables, for a new run (tests).
    static void ResetRun();

private:
    static std::unordered_map<std::int32_t, MsgFunc>& Dict();
    static std::unordered_set<std::int32_t>& OutMsgSet();
    static std::unordered_set<std::int32_t>& InMsgSet();
};

}  // namespace Utils
