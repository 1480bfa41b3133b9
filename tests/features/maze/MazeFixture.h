#pragma once
// The maze's tests share the dialog fixture on the sample tables, a fresh maze model and a
// recorder of the requests sent and the notifications raised.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "config/SampleGame.h"
#include "engine/Canvas.h"
#include "engine/EngineRandom.h"
#include "engine/RectTransform.h"
#include "engine/RenderTarget.h"
#include "engine/SceneRenderer.h"
#include "engine/Screen.h"
#include "foundation/GlobalConstants.h"
#include "features/maze/MazeModel.h"
#include "foundation/GameObject_DonotDestroyOnLoadScript.h"
#include "foundation/RunTimer.h"
#include "net/Net.h"
#include "protocol/schema/maze.pb.h"
#include "ui/TimerManager.h"
#include "ui/BlackTransitionsManager.h"
#include "ui/DialogFixture.h"
#include "ui/NotificationManager.h"

class MazeTest : public DialogTest {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(sample_game::Loaded()); }
    // The maze's own windows stand as recording ones unless the test opens the real ones.
    explicit MazeTest(bool fakeMazeWindows = true) {
        RunTimer::ResetRun();
        GameObject_DonotDestroyOnLoadScript::ResetRun();
        MazeModel::Instance().Reset();
        engine::EngineRandom::Seed(7);
        for (int id : {1114, 1121, 1210, 1304, 2302}) Window(id, 1);
        if (fakeMazeWindows)
            for (int id : {3202, 3203, 3204, 3205, 3206}) Window(id, 1);
        Functions::Net::SendWait.Add(onSend);
        for (std::size_t i = 0; i < kHeard.size(); ++i) {
            const std::string name = kHeard[i];
            listeners.emplace_back(this, 100 + i, [this, name](const std::any& v) {
                heardNames.push_back(name);
                heardValues.push_back(v);
            });
            NotificationManager::Instance().Add(name, listeners.back());
        }
        // The token's and the screen's names take listeners without a value.
        for (std::size_t i = 0; i < kHeardVoid.size(); ++i) {
            const std::string name = kHeardVoid[i];
            voidListeners.emplace_back(this, 200 + i, [this, name] { heardNames.push_back(name); });
            NotificationManager::Instance().Add(name, voidListeners.back());
        }
    }
    ~MazeTest() override {
        Functions::Net::SendWait.Remove(onSend);
        for (std::size_t i = 0; i < kHeard.size(); ++i) NotificationManager::Instance().Remove(kHeard[i], listeners[i]);
        for (std::size_t i = 0; i < kHeardVoid.size(); ++i) NotificationManager::Instance().Remove(kHeardVoid[i], voidListeners[i]);
        MazeModel::Instance().Reset();
        RunTimer::ResetRun();
        GameObject_DonotDestroyOnLoadScript::ResetRun();
        engine::EngineRandom::Replace(nullptr);
    }

    // A maze info of `count` server cells of one type, the team of three alive.
    static msg::DMazeInfo Info(int count, int type = 0) {
        msg::DMazeInfo info;
        info.set_layernum(1);
        info.set_cellindex(0);
        info.set_cellmax(count);
        info.set_starttime(1'000'000);
        info.set_endtime(4'000'000'000'000);
        info.set_mazesn(1);
        info.set_teamid(1);
        for (int i = 1; i <= count; ++i) {
            msg::DMazeCellInfo& c = *info.add_cellinfo();
            c.set_cellindex(i);
            c.set_celltype(type);
            c.set_cellstatus(false);
        }
        for (int i = 0; i < 3; ++i) info.add_herosstatus(0);
        return info;
    }
    static msg::SCMazeEnter Enter(const msg::DMazeInfo& info, int status = 1) {
        msg::SCMazeEnter enter;
        enter.set_result(true);
        enter.set_freenum(2);
        enter.set_mazestatus(status);
        *enter.mutable_mazeinfo() = info;
        return enter;
    }
    static msg::DMazeSkill Skill(int sn, int type, int skillId = 0, int steps = 5) {
        msg::DMazeSkill s;
        s.set_skillid(skillId);
        s.set_skilllv(1);
        s.set_steps(steps);
        s.set_skilltype(type);
        s.set_mazeskillsn(sn);
        return s;
    }
    // Enters a run of `count` plain cells and lets the build and the announcement finish.
    void EnterRun(int count = 8, int type = 0) {
        Model().EnterMaze(Enter(Info(count, type)));
        for (int i = 0; i < 5; ++i) Frame(0.02);
    }
    // The screen's pixel at the object's centre differs from the one drawn with the object hidden.
    static bool DrawnOverWhatLiesBehind(engine::SceneObject* o) {
        auto sample = [o] {
            engine::Canvas::ForceUpdateCanvases();
            engine::RenderTexture picture(engine::Screen::width(), engine::Screen::height());
            engine::SceneRenderer::RenderScreen(picture);
            const engine::Vector2 p = engine::RectTransformUtility::WorldToScreenPoint(GlobalConstants::UICamera(), o->transform().position());
            return picture.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
        };
        const engine::Color32 shown = sample();
        o->SetActive(false);
        const engine::Color32 behind = sample();
        o->SetActive(true);
        return std::abs(shown.r - behind.r) + std::abs(shown.g - behind.g) + std::abs(shown.b - behind.b) > 24;
    }
    static MazeModel& Model() { return MazeModel::Instance(); }
    // A frame as the client runs it: the bus delivers what was queued and the interface's clocks
    // tick (the black cover of an entry lifts on one).
    void Frame(double seconds = 0.1) {
        DialogTest::Frame(seconds);
        NotificationManager::Instance().Update();
        TimerManager::Update();
    }
    int Heard(const std::string& name) const {
        int n = 0;
        for (const auto& h : heardNames) n += h == name;
        return n;
    }

    std::vector<std::string> heardNames;
    std::vector<std::any> heardValues;
    std::vector<std::shared_ptr<google::protobuf::Message>> sent;

private:
    inline static const std::vector<std::string> kHeard{"ApplicationCMD_maze_move_buff_change", "ApplicationCMD_maze_move"};
    inline static const std::vector<std::string> kHeardVoid{"ApplicationCMD_maze_can_jump", "ApplicationCMD_maze_enter"};
    // One recorder per name: the bus removes listeners by identity.
    std::vector<MsgCallback> listeners;
    std::vector<MsgCallbackForVoid> voidListeners;
    engine::Delegate<void(Utils::msg_base&, bool)> onSend{this, 1, [this](Utils::msg_base& m, bool) {
        std::shared_ptr<google::protobuf::Message> copy(m.New());
        copy->CopyFrom(m);
        sent.push_back(copy);
    }};
};
