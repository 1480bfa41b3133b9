#include "foundation/EventHelper.h"
#include "foundation/FoundationFixture.h"
#include "foundation/Result.h"
#include "foundation/Singleton.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

// Installs a recording sink for one test and takes it away afterwards.
struct SinkFixture : ::testing::Test {
    std::vector<std::string> caught;
    void SetUp() override {
        EventHelper::OnException = [this](std::exception_ptr e) { caught.push_back(EventHelper::ExceptionText(e)); };
    }
    void TearDown() override { EventHelper::OnException = nullptr; }
};

using EventHelperTest = SinkFixture;

TEST_F(EventHelperTest, EmptyCallbacksDoNothing) {
    std::function<void(int)> empty;
    void (*none)() = nullptr;
    EventHelper::Instance.Do(empty, 1);
    EventHelper::Instance.Do(none);
    EXPECT_TRUE(caught.empty());
}

TEST_F(EventHelperTest, AThrowingListenerEndsTheCallAndReachesTheSinkOnce) {
    std::vector<int> ran;
    std::vector<std::function<void(int, const char*)>> listeners{
        [&](int, const char*) { ran.push_back(1); },
        [&](int v, const char* s) { throw std::runtime_error(std::string(s) + std::to_string(v)); },
        [&](int, const char*) { ran.push_back(3); },
    };
    auto multicast = [&](int v, const char* s) {
        for (auto& l : listeners) l(v, s);
    };
    EventHelper::Instance.Do(multicast, 7, "boom");
    EXPECT_EQ(ran, std::vector<int>{1});
    ASSERT_EQ(caught.size(), 1u);
    EXPECT_EQ(caught[0], "std::runtime_error: boom7");
    // Not derived from std::exception: still caught, named by its type.
    EventHelper::Instance.Do([] { throw 42; });
    EXPECT_EQ(caught.back(), "int");
}

TEST_F(EventHelperTest, TextReportsCarryTheExactMessage) {
    EventHelper::DoException("abc");
    EXPECT_EQ(caught, std::vector<std::string>{"std::runtime_error: abc"});
}

TEST(EventHelperNoSink, ExceptionsBeforeTheSinkAreDroppedAndAThrowingSinkEndsTheChain) {
    EventHelper::DoException("abc");
    EventHelper::Instance.Do([] { throw std::logic_error("x"); });
    int calls = 0;
    EventHelper::OnException = [&](std::exception_ptr) {
        ++calls;
        throw std::runtime_error("sink failed");
    };
    EventHelper::Instance.Do([] { throw std::logic_error("x"); });
    EventHelper::OnException = nullptr;
    EXPECT_EQ(calls, 1);
}

TEST(SafeInvoke, EmptyGivesTheDefaultAndExceptionsPropagate) {
    std::function<int(int)> empty;
    EXPECT_EQ(Utils::EventsExtension::SafeInvoke(empty, 3), 0);
    std::function<int(int)> twice = [](int v) { return v * 2; };
    EXPECT_EQ(Utils::EventsExtension::SafeInvoke(twice, 3), 6);
    std::function<void()> throws = [] { throw std::runtime_error("x"); };
    EXPECT_THROW(Utils::EventsExtension::SafeInvoke(throws), std::runtime_error);
}

struct Counted : Singleton<Counted> {
    inline static int constructed = 0;
    Counted() { ++constructed; }
};

TEST(Singleton, CreatedOnceOnFirstAccess) {
    auto& a = Counted::Instance();
    auto& b = Counted::Instance();
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(Counted::constructed, 1);
}

TEST(Result, SuccessIsSharedAndErrorsPrintTheirText) {
    EXPECT_EQ(&Result::Success(), &Result::Success());
    EXPECT_EQ(Result::Success().ToString(), "true");
    EXPECT_TRUE(Result::Error("").IsError());
    EXPECT_EQ(Result::Error("").ToString(), "");
    EXPECT_EQ(Result::Error("bad").ErrorText(), "bad");
}

struct Touch : SingletonMonoBehaviour<Touch> {};
struct Forgetful : orbex_util::Singleton<Forgetful> {};

using ComponentSingleton = FoundationTest;

TEST_F(ComponentSingleton, RegisteredByTheComponentNeverCreatedByTheAccessor) {
    EXPECT_EQ(Touch::Instance(), nullptr);
    auto* touch = engine::SceneObject::Create("Touch")->AddComponent<Touch>();
    EXPECT_EQ(Touch::Instance(), touch);
    auto* forgetful = engine::SceneObject::Create("F")->AddComponent<Forgetful>();
    EXPECT_EQ(Forgetful::Instance(), forgetful);
    engine::Object::DestroyImmediate(&forgetful->gameObject());
    EXPECT_EQ(Forgetful::Instance(), nullptr);
    engine::Object::DestroyImmediate(&touch->gameObject());
    EXPECT_EQ(Touch::Instance(), nullptr);
}

}  // namespace
