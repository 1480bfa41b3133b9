#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "engine/WebRequest.h"

// One GET of a document of the update road (the version document, a server file list), with
// caching off, the HTTP time-outs of GlobalConstants and a cap on the body.
struct DocumentFetch {
    // The request's final state, named as the reports and logs name it.
    enum class State { Finished, Error, ConnectionTimedOut, TimedOut, Aborted };
    static const char* StateName(State state);

    struct Outcome {
        State state = State::Error;
        long statusCode = 0;  // Finished only
        std::string body;
        std::string error;
    };

    // `done` runs once, on the main thread, when the request has ended. A body over `maxBytes`
    // ends it as an Error.
    static std::shared_ptr<engine::WebRequest> Start(const std::string& url, std::size_t maxBytes,
                                                     std::function<void(const Outcome&)> done);
};
