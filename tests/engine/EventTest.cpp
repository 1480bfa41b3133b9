/*
 * Checks that an event calls its handlers in the order they were added, that a handler can be
 * found again for removal, and that handlers may change the event while it runs. Delegates compare
 * by what they call, so a test removes one by building an equal one or by keeping a copy. The log
 * test adds its delegates to static events and takes them off again at its end.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/EngineLog.h"
#include "engine/EngineServices.h"
#include "engine/Event.h"

namespace engine {
namespace {

struct Listener {
    std::vector<std::string>* calls;
    std::string name;
    Event<void(int)>* event = nullptr;

    void OnValue(int v) { calls->push_back(name + std::to_string(v)); }
    // Finds itself by building an equal delegate from the same object and method, so no handle has
    // to be kept. `event` must be set first: it is null by default and is dereferenced here.
    void RemoveSelf(int v) {
        calls->push_back(name + std::to_string(v));
        *event -= Delegate<void(int)>(this, &Listener::RemoveSelf);
    }
};

TEST(Event, HandlersCompareByObjectAndMethod) {
    std::vector<std::string> calls;
    Listener a{&calls, "a"}, b{&calls, "b"};
    Event<void(int)> event;
    event += {&a, &Listener::OnValue};
    event += {&b, &Listener::OnValue};
    event += {&a, &Listener::OnValue};
    EXPECT_TRUE(event.Remove({&a, &Listener::OnValue}));  // the later copy goes
    event(1);
    // The order shows which copy went: had the first been removed, the calls would read b1, a1.
    EXPECT_EQ((std::vector<std::string>{"a1", "b1"}), calls);

    // A lambda is its own identity: a copy removes it, an identical new one does not.
    int hits = 0;
    Delegate<void(int)> counter = [&hits](int) { ++hits; };
    event += counter;
    EXPECT_FALSE(event.Remove([&hits](int) { ++hits; }));
    EXPECT_TRUE(event.Remove(counter));
    EXPECT_FALSE(event.Remove(counter));
    event(2);
    EXPECT_EQ(0, hits);
}

// A function or a method is called straight through the identity the delegate holds: arguments by
// reference reach the method, const methods run on const objects, copies call and compare alike.
struct Tally {
    int total = 0;
    void Add(int& into, int v) {
        total += v;
        into += v;
    }
    int Total(int plus) const { return total + plus; }
    static int Twice(int v) { return 2 * v; }
};

TEST(Event, FunctionAndMethodDelegatesCallWhatTheirKeyNames) {
    Tally tally;
    int into = 1;
    Delegate<void(int&, int)> add(&tally, &Tally::Add);
    const Delegate<void(int&, int)> copy = add;
    add(into, 2);
    copy(into, 3);
    // `into` starts at 1 and both calls add to that one variable, 1 + 2 + 3 = 6; the copy works on
    // the same tally too, so `total` is 2 + 3 = 5.
    EXPECT_EQ(tally.total, 5);
    EXPECT_EQ(into, 6);
    EXPECT_TRUE(copy == Delegate<void(int&, int)>(&tally, &Tally::Add));

    const Tally& view = tally;
    Delegate<int(int)> total(&view, &Tally::Total);
    EXPECT_EQ(total(10), 15);
    Delegate<int(int)> twice(&Tally::Twice);
    EXPECT_EQ(twice(4), 8);
    EXPECT_TRUE(twice == Delegate<int(int)>(&Tally::Twice));
    EXPECT_FALSE(twice == total);

    // The cast gives the null a function pointer type; the delegate built from it is empty, tests
    // false and throws when called.
    Delegate<int(int)> none(static_cast<int (*)(int)>(nullptr));
    EXPECT_FALSE(none);
    EXPECT_THROW(none(1), std::bad_function_call);
    EXPECT_TRUE(total && twice);
}

TEST(Event, ChangesDuringACallAreSafe) {
    std::vector<std::string> calls;
    Event<void(int)> event;
    Listener self{&calls, "self", &event}, later{&calls, "later"};
    Listener added{&calls, "added"};
    event += {&self, &Listener::RemoveSelf};
    event += Delegate<void(int)>([&](int) {
        calls.push_back("adder");
        event += {&added, &Listener::OnValue};  // waits for the next call
        event -= {&later, &Listener::OnValue};  // not called after its removal
    });
    event += {&later, &Listener::OnValue};
    // In the first call self leaves, which must not make the adder be skipped; then the adder
    // drops `later` before its turn comes.
    event(1);
    EXPECT_EQ((std::vector<std::string>{"self1", "adder"}), calls);
    calls.clear();
    event(2);
    EXPECT_EQ((std::vector<std::string>{"adder", "added2"}), calls);
}

TEST(EngineLog, MainThreadListenersGetOtherThreadsEntriesOnDrain) {
    std::vector<std::string> main, any;
    Delegate<void(const std::string&, const std::string&, LogType)> onMain =
        [&](const std::string& m, const std::string&, LogType t) { main.push_back(LogTypeName(t) + (":" + m)); };
    // This handler runs on whichever thread logs, so its vector is locked.
    std::mutex anyMutex;
    Delegate<void(const std::string&, const std::string&, LogType)> onAny =
        [&](const std::string& m, const std::string&, LogType) {
            std::lock_guard lock(anyMutex);
            any.push_back(m);
        };
    EngineLog::MainThreadMessage() += onMain;
    EngineLog::AnyThreadMessage() += onAny;
    EngineLog::SetStderrLevel("none");

    EngineLog::Warning("here");
    // The join ends the other thread before `any` is read without the lock.
    std::thread([] { EngineLog::Error("there"); }).join();
    EXPECT_EQ((std::vector<std::string>{"Warning:here"}), main);
    EXPECT_EQ((std::vector<std::string>{"here", "there"}), any);
    PumpMainThreadServices();
    EXPECT_EQ((std::vector<std::string>{"Warning:here", "Error:there"}), main);

    EngineLog::SetEnabled(false);
    EngineLog::Log("dropped");
    EngineLog::SetEnabled(true);
    EngineLog::Exception(std::runtime_error("boom"));
    EXPECT_EQ("Exception:std::runtime_error: boom", main.back());

    // Both events outlive the test, while the delegates hold references to its locals.
    EngineLog::MainThreadMessage() -= onMain;
    EngineLog::AnyThreadMessage() -= onAny;
    EngineLog::SetStderrLevel("warning");
}

}  // namespace
}  // namespace engine
