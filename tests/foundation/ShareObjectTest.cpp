/*
 * Tests typed key-value records kept as text in the settings store, written as key|type|value and
 * joined by commas. Decode and Encode are checked directly; the other tests go through GetLocal,
 * which loads a record once and then hands out the same object, and Flush, which writes it back.
 * ResetRun drops the loaded objects, so the next GetLocal has to read the store. Each test works
 * on its own emptied store in a temporary directory that is removed afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <unistd.h>

#include "engine/SettingsStore.h"
#include "foundation/ShareObject.h"

using Framework::Util::ShareObject;

namespace {

class ShareObjectTest : public ::testing::Test {
protected:
    // The directory must exist before the store is opened in it. Clearing the store and the loaded
    // objects keeps a test from seeing entries of an earlier one.
    ShareObjectTest() {
        std::filesystem::create_directories(dir);
        engine::SettingsStore::Open((dir / "settings.db").string());
        engine::SettingsStore::DeleteAll();
        ShareObject::ResetRun();
    }
    // The store is closed before its directory is deleted, so the file is not removed while still
    // open.
    ~ShareObjectTest() override {
        ShareObject::ResetRun();
        engine::SettingsStore::DeleteAll();
        engine::SettingsStore::Close();
        std::filesystem::remove_all(dir);
    }
    // The process id in the name keeps test processes that run at the same time out of each
    // other's store. As a member initializer it is ready before the constructor body uses it.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("shareobject_" + std::to_string(::getpid()));
};

TEST_F(ShareObjectTest, PlainRecordsLoad) {
    struct Case {
        const char* record;
        const char* key;
        ShareObject::Value value;
    };
    // The rows pin the lenient side of reading: the text Null becomes an empty value, a type that
    // is not known (Int64) is kept as text, a repeated key keeps its last value in a single entry,
    // and booleans ignore case.
    const Case cases[] = {
        {"a|Int32|5", "a", std::int32_t{5}},
        {"a|Int32|-7", "a", std::int32_t{-7}},
        {"a|String|Null", "a", std::monostate{}},
        {"a|Int64|5", "a", std::string("5")},
        {"a|Int32|1,a|Int32|2", "a", std::int32_t{2}},
        {"m|Boolean|tRUE", "m", true},
        {"f|Single|0.25", "f", 0.25f},
        {"p|String|C:\\dir", "p", std::string("C:\\dir")},  // a lone backslash stays as it was
    };
    for (const auto& c : cases) {
        const auto entries = ShareObject::Decode(c.record);
        ASSERT_EQ(entries.Count(), 1) << c.record;
        ASSERT_NE(entries.Find(c.key), nullptr) << c.record;
        EXPECT_EQ(*entries.Find(c.key), c.value) << c.record;
    }
    // A record with too few parts throws out_of_range, a number that cannot be read throws
    // invalid_argument. Exponents are refused, so floats have to be written in plain decimals.
    EXPECT_THROW(ShareObject::Decode("a|Int32"), std::out_of_range);
    EXPECT_THROW(ShareObject::Decode("a|Int32|x"), std::invalid_argument);
    EXPECT_THROW(ShareObject::Decode("a|Single|1e5"), std::invalid_argument);
}

TEST_F(ShareObjectTest, EveryValueRoundTripsThroughTheStore) {
    auto& share = ShareObject::GetLocal("model");
    EXPECT_EQ(&share, &ShareObject::GetLocal("model"));
    share.Data().Set("music", true);
    share.Data().Set("level", std::int32_t{7});
    share.Data().Set("name", std::monostate{});
    EXPECT_EQ(ShareObject::Encode(share.Data()), "music|Boolean|True,level|Int32|7,name|String|Null");

    // The key and the value contain both separators and the escape character itself. The key even
    // ends in a backslash, directly before the separator, where careless escaping would swallow
    // the bar.
    share.Data().Set("k,e|y\\", std::string("a,b|c\\,d"));
    share.Data().Set("ratio", -12.5f);
    // 0.1 has no exact binary form, so enough digits must be written for the very same float to
    // come back.
    share.Data().Set("tiny", 0.1f);
    // An empty string and the empty value set for "name" are different things and must stay
    // different after loading.
    share.Data().Set("empty", std::string());
    share.Flush();
    // This is a copy and not a reference, because ResetRun drops the loaded object before the
    // comparison.
    const ShareObject::Entries written = share.Data();

    ShareObject::ResetRun();
    auto& back = ShareObject::GetLocal("model");
    ASSERT_EQ(back.Size(), written.Count());
    for (const auto& [key, value] : written) {
        ASSERT_NE(back.Data().Find(key), nullptr) << key;
        EXPECT_EQ(*back.Data().Find(key), value) << key;
    }

    // A float that is not a number, or infinite, is kept as none rather than losing the record.
    for (float odd : {NAN, INFINITY, -INFINITY}) {
        auto& share = ShareObject::GetLocal("model");
        share.Data().Set("odd", odd);
        share.Flush();
        ShareObject::ResetRun();
        auto& again = ShareObject::GetLocal("model");
        ASSERT_EQ(again.Size(), written.Count() + 1) << odd;
        EXPECT_EQ(*again.Data().Find("odd"), ShareObject::Value{0.0f}) << odd;
        EXPECT_EQ(*again.Data().Find("level"), ShareObject::Value{std::int32_t{7}}) << odd;
    }
}

TEST_F(ShareObjectTest, EmptyFlushKeepsTheRecordAndClearKeepsTheEntries) {
    engine::SettingsStore::SetString("m", "a|Int32|5");
    auto& share = ShareObject::GetLocal("m");
    // Flushing an object without entries leaves the stored text alone, so emptying an object in
    // memory does not delete the record.
    share.Data().Clear();
    share.Flush();
    EXPECT_EQ(engine::SettingsStore::GetString("m"), "a|Int32|5");

    share.Data().Set("b", std::int32_t{1});
    // Clear removes the stored text but not the entries in memory, so the later Flush writes the
    // record again.
    ShareObject::Clear(std::string("m"));
    EXPECT_FALSE(engine::SettingsStore::HasKey("m"));
    EXPECT_EQ(share.Size(), 1);
    share.Flush();
    EXPECT_EQ(engine::SettingsStore::GetString("m"), "b|Int32|1");

    engine::SettingsStore::SetString("bad", "x|Int32|y");
    // The load throws and no half-filled object stays behind, so a corrected record is read on the
    // next call.
    EXPECT_THROW(ShareObject::GetLocal("bad"), std::invalid_argument);
    engine::SettingsStore::SetString("bad", "x|Int32|3");
    EXPECT_EQ(ShareObject::GetLocal("bad").Size(), 1);  // a failed load is not remembered
}

}  // namespace
