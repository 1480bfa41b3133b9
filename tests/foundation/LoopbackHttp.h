/*
 * Gives tests a local HTTP server that accepts whatever is posted and keeps it for inspection. The
 * listener hands each connection to serve, which answers and then records the request, and WaitFor
 * blocks the test until enough are recorded.
 */
#pragma once
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "engine/LoopbackHttpServer.h"

// The shared loopback listener, answering 200 with an empty body and recording every request.
class LoopbackHttp {
public:
    std::string BaseUrl() const { return listener_.base(); }

    std::vector<loopback::HttpRequestSeen> Requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    // Waits until `count` requests have been answered.
    void WaitFor(std::size_t count) const {
        // There is no time limit: a test should wait only for requests it has already started.
        std::unique_lock lock(mutex_);
        arrived_.wait(lock, [&] { return requests_.size() >= count; });
    }

private:
    void serve(int fd) {
        loopback::HttpRequestSeen seen;
        if (!loopback::ReadRequest(fd, seen)) return;
        loopback::Reply(fd, seen, "200 OK", "");
        // Recorded after the reply, so a request that WaitFor counts has already been answered.
        // The lock is not held during network traffic.
        std::lock_guard lock(mutex_);
        requests_.push_back(std::move(seen));
        arrived_.notify_all();
    }

    mutable std::mutex mutex_;
    mutable std::condition_variable arrived_;
    std::vector<loopback::HttpRequestSeen> requests_;
    // Declared last, so the mutex, signal and vector exist before a connection can be served and
    // outlive the listener.
    loopback::LoopbackListener listener_{[this](int fd) { serve(fd); }};
};
