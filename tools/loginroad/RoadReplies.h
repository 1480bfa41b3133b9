// What the roads' answers are made of: a reply frame, a refusal, a request answered under its
// road's lock, and the spans of time their samples count in.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "loopserver/LoopServer.h"
#include "protocol/schema/account.pb.h"

namespace loginroad {

// A frame of the message, encoded now.
template <class M>
loopserver::Action Send(M message) {
    return loopserver::Action::Reply(message);
}

// The reply of a refused request: no result, and the reason.
template <class Reply>
std::vector<loopserver::Action> Refuse(std::int32_t code) {
    Reply reply;
    reply.set_result(false);
    reply.set_errorcode(code);
    return {Send(reply)};
}

// Answers the request `id` with `f(state, request)`, holding the state's lock.
template <class Request, class State, class F>
void AnswerLocked(loopserver::LoopServer& server, std::int32_t id, const std::shared_ptr<State>& state, F f) {
    server.OnFrame(id, [state, f](const loopserver::ReceivedFrame& frame) {
        std::lock_guard guard(state->lock);
        return f(*state, loopserver::Decode<Request>(frame));
    });
}

// Milliseconds.
constexpr std::int64_t kHour = 3'600'000;
constexpr std::int64_t kDay = 24 * kHour;

}  // namespace loginroad
