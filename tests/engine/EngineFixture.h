#pragma once
// A frame loop on a virtual clock, and a component that writes every hook it
// gets into a shared transcript, so order tests read as a list of events.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/FrameLoop.h"
#include "engine/SceneObject.h"
#include "engine/Vector3.h"

namespace engine::testing {

struct Transcript {
    std::vector<std::string> lines;
    void Add(std::string line) { lines.push_back(std::move(line)); }
    std::vector<std::string> Take() {
        auto out = std::move(lines);
        lines.clear();
        return out;
    }
};

// Records "<id>.<Hook>"; an optional action runs inside a chosen hook.
class Recorder : public Copyable<Recorder> {
public:
    Recorder(Transcript& log, std::string id) : log_(&log), id_(std::move(id)) {}

    std::function<void(Recorder&)> onAwake, onEnable, onStart, onUpdate, onLateUpdate, onDisable, onDestroy;

protected:
    void Awake() override { Hook("Awake", onAwake); }
    void OnEnable() override { Hook("OnEnable", onEnable); }
    void Start() override { Hook("Start", onStart); }
    void Update() override { Hook("Update", onUpdate); }
    void LateUpdate() override { Hook("LateUpdate", onLateUpdate); }
    void FixedUpdate() override { log_->Add(id_ + ".FixedUpdate"); }
    void OnDisable() override { Hook("OnDisable", onDisable); }
    void OnDestroy() override { Hook("OnDestroy", onDestroy); }
    void OnApplicationPause(bool paused) override { log_->Add(id_ + ".Pause(" + (paused ? "1" : "0") + ")"); }
    void OnApplicationFocus(bool focused) override { log_->Add(id_ + ".Focus(" + (focused ? "1" : "0") + ")"); }
    void OnApplicationQuit() override { log_->Add(id_ + ".Quit"); }

private:
    void Hook(const char* name, const std::function<void(Recorder&)>& action) {
        log_->Add(id_ + "." + name);
        if (action) action(*this);
    }
    Transcript* log_;
    std::string id_;
};

// A component with nothing of its own: it hosts routines, and having no Clone it is one that a copy
// of a tree leaves out.
class Plain : public Component {};

inline void ExpectNear(Vector3 a, Vector3 b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

class EngineTest : public ::testing::Test {
protected:
    // The transcript outlives the loop: destroying the loop still logs hooks.
    Transcript log;
    VirtualClock clock;
    FrameLoop loop{clock};

    // Without fixed steps, so transcripts show only what the test is about.
    void SetUp() override { Time::SetFixedDeltaTime(1000.0f); }
    void Frame(double seconds = 0.1) { loop.Step(seconds); }
};

}  // namespace engine::testing
