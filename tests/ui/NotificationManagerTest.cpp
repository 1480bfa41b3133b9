#include <gtest/gtest.h>

#include <any>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/EngineLog.h"
#include "foundation/LogCapture.h"
#include "ui/NotificationManager.h"

namespace {

// A listener whose callbacks are (object, method) pairs, so a fresh delegate removes them.
struct Listener {
    std::vector<std::string>* log;
    std::string tag;
    void OnValue(const std::any&) { log->push_back(tag); }
    void OnVoid() { log->push_back(tag); }
};

class BusTest : public ::testing::Test {
protected:
    NotificationManager bus;
    std::vector<std::string> log;
};

TEST_F(BusTest, NotifyQueuesForTheNextPassAndDropsNamesNobodyRegistered) {
    bus.Notify("Never");
    EXPECT_EQ(bus.ReadyCount(), 0u);

    Listener late{&log, "late"};
    bus.Add("Never", MsgCallbackForVoid(&late, &Listener::OnVoid));
    bus.Update();
    EXPECT_TRUE(log.empty()) << "a notification dropped before the name existed is never delivered";

    bus.Notify("Never");
    EXPECT_TRUE(log.empty());
    bus.Update();
    EXPECT_EQ(log, std::vector<std::string>{"late"});
}

// A name looked up once posts as the plain name does: dropped before anyone registers it, then
// delivered with its value, on every bus it is posted to and after a reset's new registration.
TEST_F(BusTest, ResolvedNamePostsAsThePlainNameDoes) {
    const NotificationName name{"Cached"};
    bus.Notify(name);
    EXPECT_EQ(bus.ReadyCount(), 0u);

    std::vector<std::any> seen;
    MsgCallback record{[&seen](const std::any& v) { seen.push_back(v); }};
    bus.Add("Cached", record);
    bus.Notify(name, 7);
    bus.Notify(name);
    bus.Update();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(std::any_cast<int>(seen[0]), 7);
    EXPECT_TRUE(std::any_cast<MsgValues>(seen[1]).empty()) << "no values is an empty list, as with the plain name";

    NotificationManager other;
    std::vector<std::string> otherLog;
    Listener o{&otherLog, "other"};
    other.Add("Cached", MsgCallbackForVoid(&o, &Listener::OnVoid));
    other.Notify(name);
    other.Update();
    EXPECT_EQ(otherLog, std::vector<std::string>{"other"}) << "the entry of one bus is never used on another";

    bus.ResetRun();
    bus.Notify(name);
    EXPECT_EQ(bus.ReadyCount(), 0u) << "a reset forgets the registration the name had found";
    Listener late{&log, "late"};
    bus.Add("Cached", MsgCallbackForVoid(&late, &Listener::OnVoid));
    bus.Notify(name);
    bus.Update();
    EXPECT_EQ(log, std::vector<std::string>{"late"});
    EXPECT_EQ(seen.size(), 2u);
}

// Registering through a looked-up name is registering under the plain name: the first Add makes
// the entry (a name that missed before sees it), a listener is kept once and in order with those
// added by the plain name, the kind is held, and Remove takes off only its own listener.
TEST_F(BusTest, ResolvedNameRegistersAsThePlainNameDoes) {
    const NotificationName name{"Joined"};
    bus.Notify(name);
    Listener a{&log, "a"}, b{&log, "b"};
    bus.Add(name, MsgCallbackForVoid(&a, &Listener::OnVoid));
    bus.Add("Joined", MsgCallbackForVoid(&b, &Listener::OnVoid));
    bus.Add(name, MsgCallbackForVoid(&a, &Listener::OnVoid));
    bus.Notify(name);
    bus.Notify("Joined");
    bus.Update();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a", "b"}));
    EXPECT_THROW(bus.Add(name, MsgCallback(&a, &Listener::OnValue)), NotificationKindError);

    bus.Remove(name, MsgCallback(&b, &Listener::OnValue));
    bus.Remove(name, MsgCallbackForVoid(&a, &Listener::OnVoid));
    log.clear();
    bus.NotifyImmediate("Joined");
    EXPECT_EQ(log, std::vector<std::string>{"b"}) << "a listener of the other kind is not removed";

    NotificationManager other;
    other.Add(name, MsgCallbackForVoid(&a, &Listener::OnVoid));
    other.NotifyImmediate("Joined");
    bus.Remove(name, MsgCallbackForVoid(&b, &Listener::OnVoid));
    bus.NotifyImmediate("Joined");
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a"})) << "each bus keeps its own entry for the name";
}

// A built value is made only for a registered name, and then delivered as Notify's single value.
TEST_F(BusTest, BuiltValueIsMadeOnlyForANameThatTakesListeners) {
    const NotificationName name{"Built"};
    int builds = 0;
    const auto build = [&builds] {
        ++builds;
        return std::vector<int>{1, 2};
    };
    bus.NotifyBuilt(name, build);
    EXPECT_EQ(builds, 0);
    EXPECT_EQ(bus.ReadyCount(), 0u);

    std::vector<std::any> seen;
    bus.Add("Built", MsgCallback{[&seen](const std::any& v) { seen.push_back(v); }});
    bus.NotifyBuilt(name, build);
    EXPECT_EQ(builds, 1);
    bus.Update();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(std::any_cast<std::vector<int>>(seen[0]), (std::vector<int>{1, 2}));
}

TEST_F(BusTest, NameWithNoListenersLeftStillQueuesAndKeepsItsKind) {
    Listener a{&log, "a"};
    bus.Add("N", MsgCallback(&a, &Listener::OnValue));
    bus.Remove("N", MsgCallback(&a, &Listener::OnValue));
    bus.Notify("N");
    EXPECT_EQ(bus.ReadyCount(), 1u);
    bus.Update();
    EXPECT_TRUE(log.empty());
    try {
        bus.Add("N", MsgCallbackForVoid(&a, &Listener::OnVoid));
        FAIL() << "a second kind under one name must be refused";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "重复类型注册消息");
    }
}

TEST_F(BusTest, SameObjectAndMethodRegistersOnceAndOneRemoveUnregisters) {
    Listener a{&log, "a"};
    bus.Add("N", MsgCallbackForVoid(&a, &Listener::OnVoid));
    bus.Add("N", MsgCallbackForVoid(&a, &Listener::OnVoid));
    bus.NotifyImmediate("N");
    EXPECT_EQ(log.size(), 1u);
    bus.Remove("N", MsgCallbackForVoid(&a, &Listener::OnVoid));
    bus.NotifyImmediate("N");
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(BusTest, ValueSeenByOneArgumentListeners) {
    std::any seen;
    bus.Add("V", MsgCallback([&](const std::any& v) { seen = v; }));

    bus.NotifyImmediate("V");
    ASSERT_EQ(seen.type(), typeid(MsgValues));
    EXPECT_TRUE(std::any_cast<MsgValues>(seen).empty());

    bus.NotifyImmediate("V", 7);
    EXPECT_EQ(std::any_cast<int>(seen), 7);

    bus.NotifyImmediate("V", 1, std::string("x"));
    ASSERT_EQ(seen.type(), typeid(MsgValues));
    EXPECT_EQ(std::any_cast<MsgValues>(seen).size(), 2u);

    bus.NotifyImmediateList("V", std::nullopt);
    EXPECT_FALSE(seen.has_value());
}

TEST_F(BusTest, NotifySentDuringAPassWaitsUntilAPassFindsTheReadyQueueEmpty) {
    int frame = 0;
    std::vector<int> deliveredAt;
    bus.Add("Second", MsgCallbackForVoid([&] { deliveredAt.push_back(frame); }));
    bus.Add("First", MsgCallbackForVoid([&] { bus.Notify("Second"); }));

    bus.Notify("First");
    frame = 1;
    EXPECT_TRUE(bus.Update());  // delivers First, which queues Second behind the pass
    EXPECT_EQ(bus.DelayedCount(), 1u);
    frame = 2;
    EXPECT_TRUE(bus.Update());  // only moves Second up
    EXPECT_TRUE(deliveredAt.empty());
    frame = 3;
    // A pass that leaves nothing queued says so: a driver may skip frames until something is sent.
    EXPECT_FALSE(bus.Update());
    EXPECT_EQ(deliveredAt, std::vector<int>{3});
    EXPECT_FALSE(bus.Update());
}

TEST_F(BusTest, DelayedMessagesWaitWhileEveryPassHasWork) {
    int delivered = 0;
    bus.Add("Late", MsgCallbackForVoid([&] { ++delivered; }));
    bus.Add("Tick", MsgCallbackForVoid([&] { bus.Notify("Late"); }));
    bus.Add("Other", MsgCallbackForVoid([] {}));
    bus.Notify("Tick");
    for (int i = 0; i < 5; ++i) {
        bus.Notify("Other");  // sent outside the pass: the ready queue is never empty
        bus.Update();
    }
    EXPECT_EQ(delivered, 0);
    bus.Update();
    bus.Update();
    EXPECT_EQ(delivered, 1);
}

TEST_F(BusTest, NotifyImmediateDeliversAtOnceEvenInsideAPass) {
    std::vector<std::string> order;
    bus.Add("Inner", MsgCallbackForVoid([&] { order.push_back("inner"); }));
    bus.Add("Outer", MsgCallbackForVoid([&] {
        order.push_back("outer-start");
        bus.NotifyImmediate("Inner");
        order.push_back("outer-end");
    }));
    bus.Notify("Outer");
    bus.Update();
    EXPECT_EQ(order, (std::vector<std::string>{"outer-start", "inner", "outer-end"}));
}

TEST_F(BusTest, LiveWalkSelfRemovalSkipsTheNextAndAdditionsRunInTheSameLoop) {
    Listener b{&log, "b"}, c{&log, "c"}, d{&log, "d"};
    struct SelfRemover {
        NotificationManager* bus;
        std::vector<std::string>* log;
        Listener* toAdd;
        void Run() {
            log->push_back("self");
            bus->Remove("N", MsgCallbackForVoid(this, &SelfRemover::Run));
            bus->Add("N", MsgCallbackForVoid(toAdd, &Listener::OnVoid));
        }
    } self{&bus, &log, &d};
    bus.Add("N", MsgCallbackForVoid(&self, &SelfRemover::Run));
    bus.Add("N", MsgCallbackForVoid(&b, &Listener::OnVoid));
    bus.Add("N", MsgCallbackForVoid(&c, &Listener::OnVoid));

    bus.NotifyImmediate("N");
    EXPECT_EQ(log, (std::vector<std::string>{"self", "c", "d"})) << "b moved into the removed slot and missed it";
    log.clear();
    bus.NotifyImmediate("N");
    EXPECT_EQ(log, (std::vector<std::string>{"b", "c", "d"}));
}

TEST_F(BusTest, ARunningListenerSurvivesItsOwnRemovalAndAListThatOutgrowsItsBuffer) {
    // The callable carries its state by value, so a freed or moved callable shows under the sanitizer.
    std::vector<Listener> added(20, Listener{&log, "added"});
    MsgCallbackForVoid self;
    const std::string tag(64, 's');
    self = MsgCallbackForVoid([this, tag, &self, &added] {
        bus.Remove("N", self);
        for (auto& l : added) bus.Add("N", MsgCallbackForVoid(&l, &Listener::OnVoid));
        bus.NotifyImmediate("M");  // a nested delivery of another name changes nothing here
        log.push_back(tag.substr(0, 1));
    });
    bus.Add("N", self);
    bus.Add("M", MsgCallbackForVoid([this] { log.push_back("m"); }));
    bus.NotifyImmediate("N");
    std::vector<std::string> expected{"m", "s"};
    expected.insert(expected.end(), 19, "added");  // the first one moved into the removed slot
    EXPECT_EQ(log, expected);
    log.clear();
    bus.NotifyImmediate("N");
    EXPECT_EQ(log, std::vector<std::string>(20, "added"));
}

// Callables held in the list are called through their place in it: a list that grew past its
// buffer or lost an entry before it calls each where it now lies, and an empty one is passed over.
TEST_F(BusTest, HeldCallablesRunInOrderAfterTheirListMovedAndEmptyOnesAreSkipped) {
    std::vector<MsgCallbackForVoid> held;
    for (int i = 0; i < 24; ++i) {
        const std::string tag = std::to_string(i) + std::string(40, '.');  // on the heap, so a stale callable shows
        held.emplace_back([this, tag] { log.push_back(tag.substr(0, tag.find('.'))); });
        bus.Add("N", held.back());
        if (i == 3) bus.Add("N", MsgCallbackForVoid());
    }
    bus.Remove("N", held[5]);
    bus.NotifyImmediate("N");
    std::vector<std::string> expected;
    for (int i = 0; i < 24; ++i)
        if (i != 5) expected.push_back(std::to_string(i));
    EXPECT_EQ(log, expected);
}

TEST_F(BusTest, FailingListenerIsLoggedAndTheOthersStillRun) {
    LogCapture capture;
    Listener after{&log, "after"};
    bus.Add("N", MsgCallbackForVoid([] { throw std::runtime_error("boom"); }));
    bus.Add("N", MsgCallbackForVoid(&after, &Listener::OnVoid));
    bus.Add("M", MsgCallbackForVoid([&] { log.push_back("next message"); }));
    bus.Notify("N");
    bus.Notify("M");
    bus.Update();
    EXPECT_EQ(log, (std::vector<std::string>{"after", "next message"}));
    auto errors = capture.Of(engine::LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("CallbackError:N : ", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find("boom"), std::string::npos);
}

// Posts from two threads at once all land: the lock keeps the queue whole while the other thread
// waits, and a listener's own posts during a pass re-enter it.
TEST_F(BusTest, PostsFromTwoThreadsAllQueueAndAPassReentersTheLock) {
    int heard = 0;
    bus.Add("N", MsgCallbackForVoid([&] {
        if (++heard == 1) bus.Notify("N");
    }));
    constexpr int kEach = 20000;
    auto post = [this] {
        for (int i = 0; i < kEach; ++i) bus.Notify("N");
    };
    std::thread other(post);
    post();
    other.join();
    EXPECT_EQ(bus.ReadyCount(), 2u * kEach);
    bus.Update();
    EXPECT_EQ(heard, 2 * kEach);
    EXPECT_EQ(bus.DelayedCount(), 1u) << "the post made during the pass waits for a later one";
}

}  // namespace
