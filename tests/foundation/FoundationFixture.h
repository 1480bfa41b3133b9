#pragma once
#include <gtest/gtest.h>

#include "engine/FrameLoop.h"
#include "engine/Time.h"
#include "foundation/CoolTimeManager.h"
#include "foundation/EventHelper.h"
#include "foundation/GameLoop.h"
#include "foundation/GameObject_DonotDestroyOnLoadScript.h"
#include "foundation/RunTimer.h"
#include "foundation/ThreadRun.h"

// A frame loop on a virtual clock with the foundation's run-wide state started afresh, so that
// each test sees a first run of the client.
class FoundationTest : public ::testing::Test {
protected:
    FoundationTest() { resetRun(); }
    ~FoundationTest() override {
        EventHelper::OnException = nullptr;
        resetRun();
    }

    engine::VirtualClock clock;
    engine::FrameLoop loop{clock};

    void Frame(double seconds = 0.1, int frames = 1) { loop.Step(seconds, frames); }

private:
    static void resetRun() {
        ThreadRun::ResetRun();
        GameLoop::Instance.ResetRun();
        CoolTimeManager::ResetRun();
        RunTimer::ResetRun();
        GameObject_DonotDestroyOnLoadScript::ResetRun();
    }
};
