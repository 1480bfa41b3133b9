/*
 * Checks how values travel between properties of plain objects and models, and how some models
 * keep their state in the settings store. Sheet and Counter publish members in a property table;
 * ModelProperty reads and writes one of them by name, Binder pushes changes of a source to bound
 * targets, and Model goes through a binder where one exists and writes directly otherwise. The
 * storeable tests follow a record from the store through ShareObject into Load, and back through
 * Save when AppManager pauses. That state is process-wide, so their fixture clears it around each
 * test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/SettingsStore.h"
#include "foundation/ShareObject.h"
#include "ui/AppManager.h"
#include "ui/Model.h"

using Framework::Util::ShareObject;

namespace {

// A plain object with the member kinds a source or target can have.
struct Sheet : PropertySource {
    int count = 0;
    std::string label;
    bool flag = false;
    float ratio = 0;
    int Doubled() const { return count * 2; }
    void SetOnly(int v) { count = v; }
    inline static int shared = 0;

    const PropertyTable& Properties() const override {
        // The table is built on the first call and shared by all Sheets. A null setter or getter
        // makes a property one-way: doubled can only be read and setOnly only written.
        static const auto table = PropertyTableOf<Sheet>()
                                      .Field("count", &Sheet::count)
                                      .Field("label", &Sheet::label)
                                      .Field("flag", &Sheet::flag)
                                      .Field("ratio", &Sheet::ratio)
                                      .ClassField("shared", &Sheet::shared)
                                      .Property<int>("doubled", &Sheet::Doubled, nullptr)
                                      .Property<int>("setOnly", nullptr, &Sheet::SetOnly);
        return table;
    }
};

// A model that is its own bind source.
struct Counter : Model {
    int count = 0;
    std::string label;
    int changes = 0;
    // The callback captures this, so it is valid only while the Counter stays at its address.
    Counter() { onChange = [this] { ++changes; }; }
    const PropertyTable& Properties() const override {
        static const auto table = PropertyTableOf<Counter>().Field("count", &Counter::count).Field("label", &Counter::label);
        return table;
    }
};

// Keeps an absent value apart from an empty string, which would otherwise look alike in a failed
// expectation.
std::string shown(const std::any& v) { return v.has_value() ? PropertyValue::ToText(v) : "<none>"; }

TEST(ModelPropertyTest, WritesConvertToTheMemberKind) {
    struct Case {
        const char* name;
        std::any value;
        bool answer;
        std::string after;  // the member read back
    };
    // The range rows sit on the edges: 4294967301 is 2^32 + 5 and would wrap to 5, while 3e9
    // exceeds the int maximum of 2147483647. -2147483648.5 is accepted because truncation comes
    // first and lands exactly on the int minimum. 1e300 is finite but too large for a float,
    // whereas infinity has a float form and passes through.
    const std::vector<Case> cases = {
        {"label", 5, true, "5"},
        {"label", 2.5f, true, "2.5"},
        {"flag", 1, true, "True"},
        {"flag", std::string("true"), true, "True"},
        {"count", 7, true, "7"},
        {"count", 3.9, true, "3"},  // numbers truncate into an int member
        {"ratio", 2, true, "2"},
        {"count", std::string("x"), false, "0"},  // a value the member cannot take leaves it
        // nor does one past its range: it would come in wrapped
        {"count", std::int64_t{4294967301}, false, "0"},
        {"count", std::numeric_limits<double>::quiet_NaN(), false, "0"},
        {"count", std::numeric_limits<double>::infinity(), false, "0"},
        {"count", 3e9, false, "0"},
        {"count", -2147483648.5, true, "-2147483648"},
        {"ratio", 1e300, false, "0"},
        {"ratio", std::numeric_limits<double>::infinity(), true, "inf"},
        {"doubled", 4, false, "0"},               // read-only property
        {"setOnly", 4, true, "<none>"},           // write-only property reads as none
        {"missing", 4, false, "<none>"},
        {"shared", 9, true, "9"},
    };
    for (const Case& c : cases) {
        Sheet sheet;
        // The static member outlives each Sheet, so without this reset the 9 written by one row
        // would still be there for a later one.
        Sheet::shared = 0;
        ModelProperty property(&sheet, c.name);
        EXPECT_EQ(property.Set(c.value), c.answer) << c.name;
        EXPECT_EQ(shown(property.Get()), c.after) << c.name;
    }
    Sheet sheet;
    sheet.count = 3;
    sheet.label = "x";
    // False does not mean untouched here: an empty value is answered with false, yet the member
    // goes back to its default, as the 3 and "x" set above show.
    EXPECT_FALSE(ModelProperty(&sheet, "count").Set({}));
    EXPECT_FALSE(ModelProperty(&sheet, "label").Set({}));
    EXPECT_EQ(sheet.count, 0);  // writing none resets the member
    EXPECT_EQ(sheet.label, "");
    EXPECT_EQ(shown(ModelProperty(&sheet, "").Get()), "<none>");
    EXPECT_FALSE(ModelProperty(nullptr, "count").Set(1));
}

TEST(BinderTest, PushesChangesOnlyAndForcedRefreshes) {
    Sheet source, target;
    source.count = 4;
    int changes = 0;
    // Counts pushes, not deliveries: two targets hear the 6 below, but the count rises by one.
    Binder binder(&source, [&] { ++changes; });
    std::vector<std::string> seen;
    // Only the address of key matters; it identifies the callback's target for the later Bind and
    // UnBind calls.
    int key = 0;
    binder.Bind("count", &target, "label");
    binder.Bind("count", &key, [&](const std::any& v) { seen.push_back(shown(v)); });
    EXPECT_EQ(target.label, "4");  // the current value goes out at binding
    EXPECT_EQ(seen, (std::vector<std::string>{"4"}));

    EXPECT_TRUE(binder.SetProperty("count", 6, false));
    EXPECT_EQ(source.count, 6);
    EXPECT_EQ(target.label, "6");
    EXPECT_TRUE(binder.SetProperty("count", 6, false));  // unchanged: answered, not pushed
    EXPECT_EQ(seen, (std::vector<std::string>{"4", "6"}));
    EXPECT_EQ(changes, 1);
    // The forced flag skips the comparison with the old value, so an equal 6 is delivered again
    // and also counts as a change.
    EXPECT_TRUE(binder.SetProperty("count", 6, true));
    EXPECT_EQ(seen, (std::vector<std::string>{"4", "6", "6"}));
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(binder.SetProperty("label", "x", false));  // not bound

    // A second callback for a bound target is ignored, but the value is pushed to the first again.
    binder.Bind("count", &key, [&](const std::any&) { seen.push_back("second"); });
    EXPECT_EQ(seen, (std::vector<std::string>{"4", "6", "6", "6"}));

    binder.UnBind(&changes, "count");  // not bound: nothing changes
    binder.UnBind(&key, "nothing");
    EXPECT_TRUE(binder.SetProperty("count", 8, false));
    EXPECT_EQ(seen.back(), "8");
    // Without a property name, UnBind drops this target's binding to count, which leaves target as
    // the last one.
    binder.UnBind(&key);
    binder.UnBind(&target, "count");  // the last target: the name is no longer bound
    EXPECT_FALSE(binder.SetProperty("count", 9, false));
    EXPECT_EQ(seen.back(), "8");
    EXPECT_EQ(target.label, "8");
}

// Sheet has no "alert", so there is no member to compare with, yet the repeated true is not
// pushed: the last value is remembered apart from the source. Binding delivers an empty value
// first because nothing has been set.
TEST(BinderTest, NameWithoutMemberIsAChangeChannel) {
    Sheet source;
    Binder binder(&source, nullptr);
    std::vector<std::string> seen;
    binder.Bind("alert", &seen, [&](const std::any& v) { seen.push_back(shown(v)); });
    EXPECT_TRUE(binder.SetProperty("alert", true, false));
    EXPECT_TRUE(binder.SetProperty("alert", true, false));
    EXPECT_TRUE(binder.SetProperty("alert", false, false));
    EXPECT_EQ(seen, (std::vector<std::string>{"<none>", "True", "False"}));
}

TEST(ModelTest, UnboundWritesGoStraightToTheSource) {
    Counter model;
    model.SetProperty("count", 3);
    model.SetProperty("count", 3);
    EXPECT_EQ(model.count, 3);
    // With nothing bound there is no push, so onChange stays silent even though the first write
    // altered the member.
    EXPECT_EQ(model.changes, 0);

    std::vector<std::string> seen;
    model.Bind("count", &seen, [&](const std::any& v) { seen.push_back(shown(v)); });
    Sheet data;
    data.count = 5;
    data.label = "injected";
    model.Inject(data);  // fields only; names the model lacks are ignored
    EXPECT_EQ(model.count, 5);
    EXPECT_EQ(model.label, "injected");
    EXPECT_EQ(seen, (std::vector<std::string>{"3", "5"}));
    // Only count was bound, so only its write went through the binder; label was set directly and
    // did not add to the count.
    EXPECT_EQ(model.changes, 1);

    model.UnBind(&seen);
    model.SetProperty("count", 6);
    EXPECT_EQ(model.count, 6);
    EXPECT_EQ(seen.size(), 2u);

    // A separate bind source takes the writes instead of the model.
    Sheet other;
    // The second argument is the object written to; its property table then does the conversion,
    // turning 12 into "12".
    Model onOther(nullptr, &other);
    onOther.SetProperty("label", 12);
    EXPECT_EQ(other.label, "12");
}

TEST(ModelTest, TargetMayDisposeTheModelWhileAChangeRuns) {
    Counter model;
    int first = 0, second = 0, calls = 0;
    model.Bind("count", &first, [&](const std::any& v) {
        // Binding already delivers the initial 0, so the callback disposes only on 1. The check
        // for a value must come first, since any_cast throws on an empty any.
        if (v.has_value() && std::any_cast<int>(v) == 1) model.Dispose();
        ++calls;
    });
    model.Bind("count", &second, [&](const std::any&) { ++calls; });
    // Discards the deliveries made while binding, so that only those of the next write are
    // counted.
    calls = 0;
    model.SetProperty("count", 1);
    EXPECT_EQ(calls, 1);  // the second target was disposed before its turn
    model.SetProperty("count", 2);  // no binder now: written directly
    EXPECT_EQ(model.count, 2);
}

struct Alerts : ModelStoreable {
    int level = 0;
    explicit Alerts(std::string path) : ModelStoreable(std::move(path)) {}
    void Load(Record& data) override {
        // A record without "level" leaves the default in place; std::get would throw if the entry
        // held another type than the int32 that Save writes.
        if (auto v = data.Find("level")) level = std::get<std::int32_t>(*v);
    }
    void Save(Record& data) override { data.Set("level", std::int32_t{level}); }
};

class StoreableTest : public ::testing::Test {
protected:
    // The store must be open before it can be emptied, and the caches are reset after that so no
    // record or model from an earlier test is carried in.
    StoreableTest() {
        std::filesystem::create_directories(dir);
        engine::SettingsStore::Open((dir / "settings.db").string());
        engine::SettingsStore::DeleteAll();
        ShareObject::ResetRun();
        AppManager::ResetRun();
    }
    // Caches are dropped while the store is still open, and the store is closed before its
    // directory is deleted.
    ~StoreableTest() override {
        AppManager::ResetRun();
        ShareObject::ResetRun();
        engine::SettingsStore::DeleteAll();
        engine::SettingsStore::Close();
        std::filesystem::remove_all(dir);
    }
    // The process id keeps test processes running at the same time from sharing one database.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("storeable_" + std::to_string(::getpid()));
};

TEST_F(StoreableTest, LoadedWhenMadeSavedAtPauseUntilDisposed) {
    // The record has to be stored under the model's path before Create, because loading happens
    // there and not at a later call.
    engine::SettingsStore::SetString("alerts", ShareObject::Encode([] {
        ShareObject::Entries e;
        e.Set("level", std::int32_t{3});
        return e;
    }()));
    auto alerts = ModelStoreable::Create<Alerts>("alerts");
    EXPECT_EQ(alerts->level, 3);

    alerts->level = 4;
    AppManager::Pause();
    ShareObject::ResetRun();  // read back from the store, not the cached object
    EXPECT_EQ(*ShareObject::GetLocal("alerts").Data().Find("level"), ShareObject::Value(std::int32_t{4}));

    alerts->Dispose();
    alerts->level = 5;
    // The model object is still alive with level 5, but Dispose took it off the list that Pause
    // saves, so the record keeps 4.
    AppManager::Pause();
    EXPECT_EQ(*ShareObject::GetLocal("alerts").Data().Find("level"), ShareObject::Value(std::int32_t{4}));

    // Dropped without Dispose, it leaves the list too: the next pause must not reach it.
    auto dropped = ModelStoreable::Create<Alerts>("other");
    dropped.reset();
    AppManager::Pause();
    // A save of the dropped model would have written "level" here, so an empty record shows that
    // Pause passed it by.
    EXPECT_EQ(ShareObject::GetLocal("other").Size(), 0);
}

TEST_F(StoreableTest, DamagedRecordKeepsTheDefaults) {
    // The entry has the right shape and type name but a value that is no number, so reading it
    // fails on the value itself.
    engine::SettingsStore::SetString("broken", "level|Int32|notanumber");
    auto alerts = ModelStoreable::Create<Alerts>("broken");
    EXPECT_EQ(alerts->level, 0);
    AppManager::Pause();  // must not throw
}

TEST_F(StoreableTest, EmptyRecordIsNotLoaded) {
    // Counts the calls because level cannot tell the cases apart: it is 0 both when Load is
    // skipped and when it finds nothing.
    struct Counting : Alerts {
        using Alerts::Alerts;
        int loads = 0;
        void Load(Record& data) override {
            ++loads;
            Alerts::Load(data);
        }
    };
    auto model = ModelStoreable::Create<Counting>("fresh");
    EXPECT_EQ(model->loads, 0);
}

}  // namespace
