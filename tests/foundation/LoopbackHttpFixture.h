/*
 * Provides a fixture for tests that send real HTTP requests to a loopback server and drive frames
 * until the outcome shows. Server handler, exception hook and test share seen, reports and
 * released under one mutex. A test derives its addresses from Url, waits with FramesUntil and lets
 * a held "/hang" reply go with release.
 */
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/LoopbackHttpServer.h"
#include "foundation/FoundationFixture.h"
#include "foundation/ThreadRun.h"

// A loopback server whose reply the test picks per path; "/hang" answers only once released.
class LoopbackHttpTest : public FoundationTest {
protected:
    // Collects reported exceptions as text, in the order they come in, for Reports() to return.
    LoopbackHttpTest() {
        ThreadRun::Initialize();
        EventHelper::OnException = [this](std::exception_ptr e) {
            std::lock_guard lock(mutex);
            reports.push_back(EventHelper::ExceptionText(e));
        };
    }
    // Lets a handler waiting in "/hang" finish before the members it uses are destroyed.
    ~LoopbackHttpTest() override {
        release();
    }

    std::string Url(const std::string& path) const { return server.base() + path; }

    // Frames without game time passing, until the condition holds: the transfers run on real
    // threads, so the bound is real time, generous enough for a loaded machine.
    template <class F>
    void FramesUntil(F done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The condition is tried before the clock, so one that already holds runs no frame. It is
        // evaluated once more in the assertion, so it must give the same answer when repeated.
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            Frame(0.0);
            std::this_thread::yield();
        }
        ASSERT_TRUE(done());
    }

    void release() {
        std::lock_guard lock(mutex);
        released = true;
        releasedSignal.notify_all();
    }

    // Returns a copy, so the caller can read it without the lock while further reports arrive.
    std::vector<std::string> Reports() {
        std::lock_guard lock(mutex);
        return reports;
    }

    std::mutex mutex;
    std::condition_variable releasedSignal;
    bool released = false;
    std::vector<std::string> reports;
    std::vector<loopback::HttpRequestSeen> seen;

    // Declared last: its handler uses the members above, which are built before it and destroyed
    // after it.
    loopback::LoopbackListener server{[this](int fd) {
        loopback::HttpRequestSeen request;
        if (!loopback::ReadRequest(fd, request)) return;
        {
            std::unique_lock lock(mutex);
            // Stored before a possible wait, so a test can see a "/hang" request arrive while it
            // is still unanswered.
            seen.push_back(request);
            if (request.path == "/hang") releasedSignal.wait(lock, [&] { return released; });
        }
        if (request.path == "/missing") return loopback::Reply(fd, request, "404 Not Found", "gone");
        if (request.path == "/big") return loopback::Reply(fd, request, "200 OK", std::string(2500000, 'z'));
        if (request.path == "/empty") return loopback::Reply(fd, request, "200 OK", "");
        // Other paths echo the body after "echo:", so a posted "hi" comes back as "echo:hi".
        loopback::Reply(fd, request, "200 OK", "echo:" + request.body);
    }};
};
