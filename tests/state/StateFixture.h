/*
 * Gives tests of the player state a shared base. Before each test it resets the managers, points
 * the hooks at lambdas that append text lines to calls, and adds a delegate that appends outgoing
 * network messages to sent. A test then acts on the models and compares those two lists.
 * Notifications wait in a queue, so a test that uses Listen has to call Deliver before it looks
 * for their lines. What Install and SetTip put in place leaves an undo step in installed, and
 * TearDown runs those steps.
 */
#pragma once
// The player state on the packed sample game, with recording hooks and a clock the test moves.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "foundation/LogCapture.h"
#include "config/SampleGame.h"
#include "config/SettingsFixture.h"
#include "engine/Format.h"
#include "google/protobuf/message.h"
#include "net/Net.h"
#include "net/NetServices.h"
#include "protocol/schema/records.pb.h"
#include "state/AccountSwitch.h"
#include "state/ApplicationModel.h"
#include "state/PlayerInfoModel.h"
#include "state/StateHooks.h"
#include "ui/NotificationManager.h"

// A hero record of the server at rank 1, level 1.
inline msg::DHero Hero(int id, int confId, bool isNew = false) {
    msg::DHero h;
    h.set_id(id);
    h.set_confid(confId);
    h.set_level(1);
    h.set_rank(1);
    // Set only when true, so an ordinary hero's record carries no isnew in its text form.
    if (isNew) h.set_isnew(true);
    return h;
}

class StateTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(sample_game::Loaded()); }

    void SetUp() override {
        NotificationManager::Instance().ResetRun();
        AccountSwitch::Reset();
        SetSwitch("talent_system_open", "0");
        // The lambda reads the field at each call, so a test moves the clock just by assigning
        // realtime. It holds this, which is why TearDown clears it.
        PlayerInfoModel::RealtimeClock = [this] { return realtime; };
        PlayerInfoModel::Instance().LoadServerTime(0);
        calls.clear();
        sent.clear();
        Install(StateHooks::ZorvikAllEventSend, [this](const std::string& e) { calls.push_back("event " + e); });
        Install(StateHooks::SetRoleInfo, [this](const std::string& sid, const std::string& sname, const std::string& id,
                                               const std::string& name, int level) {
            calls.push_back(engine::Format("role {0} {1} {2} {3} {4}", sid, sname, id, name, level));
        });
        Install(StateHooks::LoadInviteCollection, [this](int id, const std::string&, const std::string&,
                                                        const std::string&) { calls.push_back("invite " + std::to_string(id)); });
        // Writes the type and only the first data value: type 7 with data {5, 6} becomes "queue 7
        // 5", and with no data "queue 7".
        Install(StateHooks::AddMessage, [this](int type, const std::vector<std::int64_t>& data, bool) {
            calls.push_back("queue " + std::to_string(type) + (data.empty() ? "" : " " + std::to_string(data[0])));
        });
        // Gives a fixed answer and leaves no line in calls, so tests that compare the whole list
        // are not disturbed by it.
        Install(StateHooks::IsContainKey, [](int) { return false; });
        Install(StateHooks::InviteIntroducer, [] { return std::int64_t{0}; });
        Install(StateHooks::SetDianShu, [this](int type, int count, int mode) {
            calls.push_back(engine::Format("badge {0} {1} {2}", type, count, mode));
        });
        Install(StateHooks::StorageOfBuildings, [](int) { return std::int64_t{0}; });
        Functions::Net::SendWait.Add(recordSend);
    }

    void TearDown() override {
        Functions::Net::SendWait.Remove(recordSend);
        PlayerInfoModel::RealtimeClock = nullptr;
        // The recording hooks write into this test: none may outlive it.
        for (auto& uninstall : installed) uninstall();
        installed.clear();
    }

    // A tip or dialog call of the connection layer, put back to the tip manager's after the test.
    template <class Slot, class F>
    void SetTip(Slot& slot, F&& f) {
        slot = std::forward<F>(f);
        // The undo step names no slot, so setting two tips simply runs the same reset twice.
        installed.push_back([] { NetServices::ResetTips(); });
    }

    template <class Sig, class F>
    void Install(Hook<Sig>& hook, F&& f) {
        hook.Install(std::forward<F>(f));
        // Keeps a reference to the hook, which must therefore outlive the test. The undo leaves
        // the hook empty; it does not bring back a callable that was there before.
        installed.push_back([&hook] { hook.Install(nullptr); });
    }

    static void SetSwitch(const std::string& key, const std::string& value) {
        google::protobuf::RepeatedPtrField<msg::DGameSwitch> list;
        msg::DGameSwitch* entry = list.Add();
        entry->set_switchkey(key);
        entry->set_switchvalue(value);
        ApplicationModel::Instance().SetSwitch(list);
    }

    // Records the notifications of these names, in delivery order, as "<name>" or "<name> <bool/int>".
    void Listen(const std::vector<std::string>& names) {
        for (const auto& name : names)
            NotificationManager::Instance().Add(name, MsgCallback([this, name](const std::any& v) {
                std::string text = name;
                // The pointer form of any_cast gives null on another type instead of throwing, so
                // a payload that is neither bool nor int leaves the bare name.
                if (const bool* b = std::any_cast<bool>(&v)) text += *b ? " true" : " false";
                if (const int* i = std::any_cast<int>(&v)) text += " " + std::to_string(*i);
                calls.push_back(text);
            }));
    }
    void Deliver() { NotificationManager::Instance().Update(); }

    std::vector<std::function<void()>> installed;
    ScratchSettings settings;
    LogCapture log;
    float realtime = 0.0f;
    std::vector<std::string> calls;
    std::vector<std::string> sent;
    // The type name comes first, as in "msg.CSSaveTeam defendTeam: 2", so tests can tell messages
    // apart by text alone.
    engine::Delegate<void(Utils::msg_base&, bool)> recordSend{this, 1, [this](Utils::msg_base& m, bool) {
        sent.push_back(m.GetTypeName() + " " + m.ShortDebugString());
    }};
};
