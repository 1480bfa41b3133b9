/*
 * Starts a GET whose body is gathered in memory up to a cap and turns the end of the request into
 * one Outcome. The data callback and the end callback share the body through a shared pointer, so
 * it lives as long as either of them. The end callback looks at the flag for an oversized body
 * before it looks at the request's own result.
 */
#include "assets/update/DocumentFetch.h"

#include <atomic>

#include "assets/update/DownloadManager.h"
#include "foundation/GlobalConstants.h"

const char* DocumentFetch::StateName(State state) {
    switch (state) {
        case State::Finished: return "Finished";
        case State::Error: return "Error";
        case State::ConnectionTimedOut: return "ConnectionTimedOut";
        case State::TimedOut: return "TimedOut";
        case State::Aborted: return "Aborted";
    }
    return "Error";
}

std::shared_ptr<engine::WebRequest> DocumentFetch::Start(const std::string& url, std::size_t maxBytes,
                                                         std::function<void(const Outcome&)> done) {
    struct Body {
        std::string text;
        std::atomic<bool> tooLarge{false};
    };
    auto body = std::make_shared<Body>();
    auto request = engine::WebRequest::Get(url);
    request->SetRequestHeader("Cache-Control", "no-cache");
    request->SetRequestHeader("Pragma", "no-cache");
    request->SetTimeout(static_cast<int>(GlobalConstants::GetHttpTimeOut() * 1000.0f));
    request->SetConnectTimeout(static_cast<int>(GlobalConstants::GetHttpConnectionTimeOut() * 1000.0f));
    // A weak pointer, because the request holds this callback: a shared one would make the request
    // keep itself alive.
    std::weak_ptr<engine::WebRequest> weak = request;
    request->SetOnData([body, maxBytes, weak](std::string_view block) {
        if (body->tooLarge) return;
        // With maxBytes 100 and 60 bytes stored, a block of 50 would make 110, so the whole block
        // is dropped; a body of exactly 100 passes.
        if (body->text.size() + block.size() > maxBytes) {
            body->tooLarge = true;
            if (auto r = weak.lock()) r->Abort();
            return;
        }
        body->text.append(block);
    });
    request->Send([body, maxBytes, done = std::move(done)](engine::WebRequest& r) {
        Outcome outcome;
        outcome.error = r.error();
        // Tested first, since the abort made by the data callback would otherwise be reported as
        // Aborted.
        if (body->tooLarge) {
            outcome.state = State::Error;
            outcome.error = "the body is larger than " + std::to_string(maxBytes) + " bytes";
        } else {
            switch (r.result()) {
                case engine::WebResult::Aborted: outcome.state = State::Aborted; break;
                case engine::WebResult::ConnectionError:
                    // A time-out before a reply status arrived counts as the connection's, a later
                    // one as the transfer's.
                    outcome.state = !r.timedOut() ? State::Error
                                    : r.responseCode() == 0 ? State::ConnectionTimedOut
                                                            : State::TimedOut;
                    break;
                // A reply such as 404 still ends as Finished, with its body, so the caller has to
                // check statusCode.
                case engine::WebResult::ProtocolError:
                case engine::WebResult::Success:
                case engine::WebResult::InProgress:
                    outcome.state = CustomVerifier::IsValid(r) ? State::Finished : State::Error;
                    outcome.statusCode = r.responseCode();
                    outcome.body = std::move(body->text);
                    break;
            }
        }
        done(outcome);
    });
    return request;
}
