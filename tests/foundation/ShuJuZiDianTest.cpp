/*
 * Tests a keyed store that raises events on every change and refuses keyed work until it has been
 * loaded. The fixture subscribes a recorder to the events, so tests can compare the exact order of
 * what was raised as one list of strings. Most tests load three entries, drop the load events and
 * then check result codes, contents and transcript together. Keys and values are listed
 * separately, and after an update their orders can differ.
 */
#include "foundation/ShuJuZiDian.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

using Store = ShuJuZiDian<int, std::string>;
using R = ShuJuCaoZuoJieGuo;
using Strings = std::vector<std::string>;

// The comma depends on whether anything has been written yet, so leading empty strings leave no
// trace: {"", "a"} gives "a". The samples therefore use non-empty values.
std::string join(const Strings& v) {
    std::string s;
    for (const auto& x : v) s += (s.empty() ? "" : ",") + x;
    return s;
}

// A store with every event written into one transcript, in the order raised.
struct Recorded : ::testing::Test {
    Store store;
    Strings events;
    // The listeners capture the fixture, which also owns the store, and they are attached before
    // the test body runs, so the first load is recorded too.
    void SetUp() override {
        store.OnJiazai += [this](const Strings& v) { events.push_back("jiazai:" + join(v)); };
        store.OnTianjia += [this](const std::string& v) { events.push_back("tianjia:" + v); };
        store.OnGengxin += [this](const std::string& v) { events.push_back("gengxin:" + v); };
        store.OnGengxinYaoshi += [this](int k, const std::string& v) { events.push_back("yaoshi:" + std::to_string(k) + "=" + v); };
        store.OnShanChu += [this](const std::string& v) { events.push_back("shanchu:" + v); };
        store.OnQingChu += [this] { events.push_back("qingchu"); };
        store.OnGaiBianShu += [this](int n) { events.push_back("count:" + std::to_string(n)); };
    }
    // Clearing the events afterwards lets a transcript begin with the change under test. A failed
    // ASSERT here leaves only this helper, not the calling test.
    void loadAbc() {
        ASSERT_EQ(store.JiaZai({1, 2, 3}, {"a", "b", "c"}), R::Success);
        events.clear();
    }
};

TEST_F(Recorded, ANewStoreRefusesKeyedWorkButClears) {
    EXPECT_EQ(store.Length(), 0);
    EXPECT_FALSE(store.IsInit());
    // Reads are refused as well as writes. Each call is wrapped so that the loop can try them one
    // by one and name the failing one by its index.
    const std::vector<std::function<void()>> keyed{
        [&] { store.IsBaoHanKey(1); },       [&] { store.KeyChaData(1); },   [&] { (void)store[1]; },
        [&] { store.Zengjia(1, "a"); },      [&] { store.Shanchu(1); },      [&] { store.Gengxin1ShuJu(1, "a"); },
        [&] { store.Set(1, "a"); },          [&] { store.GetSYKey(); },      [&] { store.GetSYValue(); },
    };
    for (std::size_t i = 0; i < keyed.size(); ++i) {
        try {
            keyed[i]();
            // Reached only if the call did not throw. The failure is recorded without ending the
            // test, so the remaining operations are still tried.
            ADD_FAILURE() << "operation " << i << " did not fail";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "this dictionary has not init.") << i;
        }
    }
    EXPECT_TRUE(events.empty());
    // Clearing is allowed on a store that was never loaded, and it still raises both of its
    // events.
    EXPECT_EQ(store.Qingchu(), R::Success);
    EXPECT_EQ(events, (Strings{"qingchu", "count:0"}));
}

TEST_F(Recorded, LoadKeepsTheFirstOfARepeatedKeyAndReportsThePassedArray) {
    // Of the repeated key the first value stays, so the store holds one entry. The load event
    // nevertheless carries the array as passed, while the count event gives the real size, 1.
    EXPECT_EQ(store.JiaZai({1, 1}, {"a", "b"}), R::Success);
    EXPECT_EQ(store.Length(), 1);
    EXPECT_EQ(store[1], "a");
    EXPECT_EQ(events, (Strings{"jiazai:a,b", "count:1"}));

    events.clear();
    // Two keys and three values do not match. The load is rejected before anything changes, so the
    // old entry remains and no event is raised.
    EXPECT_EQ(store.JiaZai({1, 2}, {"a", "b", "c"}), R::Error);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(store.GetSYValue(), Strings{"a"});

    // An empty load is a valid one: it replaces the contents and leaves the store initialised with
    // zero entries.
    EXPECT_EQ(store.JiaZai({}, {}), R::Success);
    EXPECT_TRUE(store.IsInit());
    EXPECT_EQ(events, (Strings{"jiazai:", "count:0"}));
}

TEST_F(Recorded, TableLoadReportsTheStoredValues) {
    // std::map iterates in key order whatever the order in the braces, so "a" comes before "b".
    const std::map<int, std::string> table{{2, "b"}, {1, "a"}};
    EXPECT_EQ(store.JiaZai(table), R::Success);
    EXPECT_EQ(store.GetSYKey(), (std::vector<int>{1, 2}));
    EXPECT_EQ(events, (Strings{"jiazai:a,b", "count:2"}));
}

TEST_F(Recorded, ChangesAnswerWithTheirCodesAndEvents) {
    loadAbc();
    EXPECT_EQ(store.Zengjia(2, "x"), R::HasItem);
    EXPECT_EQ(store[2], "b");
    EXPECT_EQ(store.Shanchu(9), R::NoFind);
    EXPECT_EQ(store.Gengxin1ShuJu(9, "x"), R::NoFind);
    // Set returns no code, so on an unknown key it simply does nothing: it neither adds an entry
    // nor raises an event.
    store.Set(9, "x");
    EXPECT_EQ(store.Length(), 3);
    EXPECT_TRUE(events.empty());

    EXPECT_EQ(store.Zengjia(4, "d"), R::Success);
    EXPECT_EQ(store.Gengxin1ShuJu(1, "a2"), R::Success);
    EXPECT_EQ(store.Shanchu(2), R::Success);
    // The value event comes before the count event. An update raises the keyed event before the
    // plain one and no count, since the size stays the same.
    EXPECT_EQ(events, (Strings{"tianjia:d", "count:4", "yaoshi:1=a2", "gengxin:a2", "shanchu:b", "count:3"}));
    // Traced from a, b, c: adding gives a, b, c, d; the update moves its value to the end, b, c,
    // d, a2; the removal leaves c, d, a2.
    EXPECT_EQ(store.GetSYValue(), (Strings{"c", "d", "a2"}));
    EXPECT_EQ(store.GetSYKey(), (std::vector<int>{1, 3, 4}));
}

TEST_F(Recorded, AnUpdateMovesTheValueButNotTheKey) {
    loadAbc();
    store.Gengxin1ShuJu(1, "a2");
    EXPECT_EQ(store.GetSYValue(), (Strings{"b", "c", "a2"}));
    // After an update an index into the values no longer matches the same index into the keys:
    // index 0 is "b", whose key is 2, while the first key is 1.
    EXPECT_EQ(store.XiaBiaoChaData(0), "b");
    EXPECT_EQ(store.GetSYKey(), (std::vector<int>{1, 2, 3}));
    EXPECT_THROW(store.XiaBiaoChaData(3), std::out_of_range);
}

TEST_F(Recorded, AThrowingListenerNeitherStopsTheChangeNorItsLaterEvents) {
    loadAbc();
    int reported = 0;
    // The handler is shared by the whole process and captures a local variable by reference, so it
    // has to be reset before this test returns.
    EventHelper::OnException = [&](std::exception_ptr) { ++reported; };
    // This listener is added after the recording one, so the entry is logged first. The exception
    // goes to the handler, and the count event still follows.
    store.OnTianjia += [](const std::string&) { throw std::runtime_error("window failed"); };
    EXPECT_EQ(store.Zengjia(4, "d"), R::Success);
    EventHelper::OnException = nullptr;
    EXPECT_EQ(reported, 1);
    EXPECT_EQ(store[4], "d");
    EXPECT_EQ(events, (Strings{"tianjia:d", "count:4"}));
}

TEST(ShuJuZiDian, AbsentRecordsReadAsNothingAndClearUnloads) {
    struct Hero {};
    ShuJuZiDian<int, std::shared_ptr<Hero>> heroes;
    auto h = std::make_shared<Hero>();
    heroes.JiaZai({7}, {h});
    EXPECT_EQ(heroes.KeyChaData(7), h);
    // A key without a record reads as a default value, here a null pointer, while the same lookup
    // after clearing throws because the store counts as not loaded.
    EXPECT_EQ(heroes.KeyChaData(8), nullptr);
    heroes.Qingchu();
    EXPECT_FALSE(heroes.IsInit());
    EXPECT_THROW(heroes.KeyChaData(7), std::runtime_error);
}

}  // namespace
