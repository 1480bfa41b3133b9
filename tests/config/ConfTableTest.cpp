/*
 * Follows single tables from packed bytes on disk to rows in memory and pins what is kept, logged
 * or thrown on the way. Most tests encode rows with Source or a TableWriter, place them in the
 * folders of a TableDirs, call Init and then read the table's static array, dic and Get. A
 * downloaded copy is tried before the packaged one, and several tests fix when the loader falls
 * back. Since Init does nothing on a loaded table, a test that wants a fresh read has to call
 * Clear first.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <limits>
#include <thread>

#include <zlib.h>

#include "TableFixture.h"
#include "config/CFileSytem.h"
#include "foundation/OrbexUtil.h"
#include "config/ConfFact.h"
#include "config/tables/ConfAddTeam.h"
#include "config/tables/ConfAllianceRank.h"
#include "config/tables/ConfChatRoomLanguage.h"
#include "config/tables/ConfConstants.h"
#include "config/tables/ConfCountry.h"
#include "config/tables/ConfItem.h"
#include "config/tables/ConfRaidResRatio.h"
#include "config/tables/ConfSummonGroups.h"

using testconf::LogLines;
using testconf::Source;
using testconf::TableDirs;

namespace {

// The tables a test touches start empty and unloaded.
class TableLoad : public ::testing::Test {
protected:
    // The tables are static and outlive a test, and Init skips a loaded one. A table newly used by
    // a test belongs in this list, or it may answer with rows another test left behind.
    void SetUp() override {
        ConfAddTeam::Clear();
        ConfAllianceRank::Clear();
        ConfChatRoomLanguage::Clear();
        ConfConstants::Clear();
        ConfCountry::Clear();
        ConfItem::Clear();
        ConfRaidResRatio::Clear();
        ConfSummonGroups::Clear();
    }
    TableDirs dirs;
};

// Builds the decoded bytes of a Country table in which key k is named "c" plus k. Keys are written
// as given, duplicates included. The flag column is left out and so becomes an empty text, which
// makes the last two bytes of the file its length; the tests that cut or patch the tail rely on
// this.
std::vector<std::uint8_t> countries(std::initializer_list<int> keys) {
    std::vector<std::map<std::string, std::string>> rows;
    for (int k : keys) rows.push_back({{"sn", std::to_string(k)}, {"countryName", "c" + std::to_string(k)}});
    return Source("Country", rows);
}

// Reads the keys in array order, so a comparison checks the order of the rows as well as which
// were kept. It works on a partly filled table too.
std::vector<int> countryKeys() {
    std::vector<int> keys;
    for (const auto& row : ConfCountry::array) keys.push_back(row->sn);
    return keys;
}

// One file for each group of column types. The language cell holds a backslash and an n, which
// must come out as a line feed; lists split at the bar; -9000000000 needs 64 bits; and columns the
// source leaves out read as empty.
TEST_F(TableLoad, LoadsEveryColumnTypeFromAPackedFile) {
    dirs.Package("ChatRoomLanguage.bytes", Source("ChatRoomLanguage", {{{"sn", "7"},
                                                                        {"language", "a\\nb"},
                                                                        {"localId", "en|en-GB"},
                                                                        {"chatRoomId", "3|-4"}}}));
    dirs.Package("AllianceRank.bytes", Source("AllianceRank", {{{"sn", "1"}, {"Permission", "-9000000000"}}}));
    dirs.Package("RaidResRatio.bytes", Source("RaidResRatio", {{{"sn", "2"}, {"proportion", "0.25"}}}));
    tablepack::TableWriter summon;  // one hand-made row: the bool byte is 2
    summon.WriteHeader("SummonGroups", ConfSummonGroups::ColumnCount, 1);
    // Walks the schema so that the row has a cell for each column in file order. The bool is
    // written as a raw byte because 2 must read as true: a reader that compared with 1 would fail
    // here.
    for (const auto& c : ConfSchema::Find("SummonGroups")->columns) {
        if (c.type == ColumnType::Bool) summon.WriteByte(2);
        else summon.WriteCell(c.type, c.name == "sn" ? "9" : "");
    }
    dirs.Package("SummonGroups.bytes", summon.Bytes());

    ConfChatRoomLanguage::Init();
    ConfAllianceRank::Init();
    ConfRaidResRatio::Init();
    ConfSummonGroups::Init();

    const auto& lang = ConfChatRoomLanguage::Get(7);
    ASSERT_TRUE(lang);
    EXPECT_EQ(lang->language, "a\nb");
    EXPECT_EQ(lang->flag, "");
    EXPECT_EQ(lang->localId, (std::vector<std::string>{"en", "en-GB"}));
    EXPECT_TRUE(lang->serverId.empty());
    EXPECT_EQ(lang->chatRoomId, (std::vector<std::int32_t>{3, -4}));
    EXPECT_EQ(ConfAllianceRank::Get(1)->Permission, -9000000000LL);
    EXPECT_EQ(ConfRaidResRatio::Get(2)->proportion, 0.25f);
    ASSERT_TRUE(ConfSummonGroups::Get(9));
    EXPECT_TRUE(ConfSummonGroups::Get(9)->canFree);
    EXPECT_TRUE(ConfChatRoomLanguage::resLoaded && ConfSummonGroups::resLoaded);
}

// Five rows with three distinct keys leave three rows and two warnings. The first 30 keeps its
// place at the front, and a lookup by key gives the very row object that the array holds.
TEST_F(TableLoad, RowsKeepFileOrderAndTheFirstOfADuplicateKey) {
    LogLines log;
    dirs.Package("Country.bytes", countries({30, 10, 30, 20, 30}));
    ConfCountry::Init();
    ASSERT_TRUE(ConfCountry::resLoaded);
    ASSERT_EQ(ConfCountry::array.size(), 3u);
    EXPECT_EQ(ConfCountry::dic.size(), 3u);
    EXPECT_EQ(ConfCountry::array[0]->sn, 30);
    EXPECT_EQ(ConfCountry::array[1]->sn, 10);
    EXPECT_EQ(ConfCountry::array[2]->sn, 20);
    EXPECT_EQ(ConfCountry::Get(30), ConfCountry::array[0]);
    EXPECT_EQ(log.Count("warning: duplicate key: 30 (Country.bytes)\n"), 2);
}

// A figure below 0 is a row's own to mean (an item's addNum of -1 finishes a timer at once; a cost
// of -1 is none): the row loads as written, with no warning, and only a key met before drops one.
TEST_F(TableLoad, ARowWithAFigureBelowZeroLoadsAsWritten) {
    LogLines log;
    dirs.Package("Item.bytes", Source("Item", {{{"sn", "501"}, {"addNum", "-1"}, {"carryNum", "-2147483648"}},
                                               {{"sn", "502"}, {"addNum", "0"}},
                                               {{"sn", "501"}, {"addNum", "60"}}}));
    dirs.Package("SummonGroups.bytes", Source("SummonGroups", {{{"sn", "4"}, {"diamondCost", "-1"}, {"diamond10Cost", "-5"}}}));
    ConfItem::Init();
    ConfSummonGroups::Init();
    ASSERT_EQ(ConfItem::array.size(), 2u);
    ASSERT_TRUE(ConfItem::Get(501));
    EXPECT_EQ(ConfItem::Get(501)->addNum, -1);
    // The smallest 32-bit value must survive the way from text to bytes to row unchanged.
    EXPECT_EQ(ConfItem::Get(501)->carryNum, std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(ConfItem::array[1]->sn, 502);
    ASSERT_TRUE(ConfSummonGroups::Get(4));
    EXPECT_EQ(ConfSummonGroups::Get(4)->diamondCost, -1);
    EXPECT_EQ(ConfSummonGroups::Get(4)->diamond10Cost, -5);
    EXPECT_EQ(log.Count("warning: duplicate key: 501 (Item.bytes)\n"), 1);
    // Counted over the whole log: the repeated 501 is the one warning, so no negative figure drew
    // another. The repeated row's addNum of 60 is dropped and -1 stays.
    EXPECT_EQ(log.Count("warning"), 1);
}

// Covers both kinds of lookup. A miss by key leaves the row pointer null, while a miss by column
// hands back an empty row, so a caller of the second kind has to test the returned bool, not the
// pointer.
TEST_F(TableLoad, LookupsByKeyAndByColumn) {
    dirs.Package("Country.bytes", countries({5, 12}));
    ConfCountry::RowPtr row;
    EXPECT_FALSE(ConfCountry::Get(5));  // not loaded yet
    EXPECT_FALSE(ConfCountry::GetConfig(5, row));
    ConfCountry::Init();

    EXPECT_FALSE(ConfCountry::Get(6));
    EXPECT_FALSE(ConfCountry::GetConfig(6, row));
    EXPECT_EQ(row, nullptr);
    EXPECT_TRUE(ConfCountry::GetConfig(12, row));
    EXPECT_EQ(row, ConfCountry::Get(12));

    EXPECT_TRUE(ConfCountry::GetConfig("sn", std::string("5"), row));  // a text converted to the int column
    EXPECT_EQ(row, ConfCountry::Get(5));
    EXPECT_TRUE(ConfCountry::GetConfig("countryName", "c12", row));
    EXPECT_EQ(row, ConfCountry::Get(12));
    EXPECT_TRUE(ConfCountry::GetConfig("sn", 12.0, row));  // a number converted between types
    EXPECT_EQ(row->sn, 12);

    // An unknown column is answered like a value that is not found: false, with an empty row whose
    // sn is 0.
    EXPECT_FALSE(ConfCountry::GetConfig("nosuchcolumn", 5, row));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->sn, 0);
    EXPECT_EQ(ConfCountry::array.size(), 2u);  // the empty row is not added
    EXPECT_FALSE(ConfCountry::GetConfig("sn", 99, row));
    EXPECT_EQ(row->sn, 0);
    // A text that cannot become the column's number throws instead of counting as not found.
    EXPECT_THROW(ConfCountry::GetConfig("sn", "five", row), std::invalid_argument);
}

// Arrays are compared by identity. A separate vector with the same content {3} finds nothing,
// while the array taken from the row itself finds that row.
TEST_F(TableLoad, ArrayColumnsMatchOnlyTheSameArray) {
    dirs.Package("ChatRoomLanguage.bytes", Source("ChatRoomLanguage", {{{"sn", "1"}, {"chatRoomId", "3"}}}));
    ConfChatRoomLanguage::Init();
    ConfChatRoomLanguage::RowPtr row;
    const std::vector<std::int32_t> same{3};
    EXPECT_FALSE(ConfChatRoomLanguage::GetConfig("chatRoomId", same, row));
    EXPECT_TRUE(ConfChatRoomLanguage::GetConfig("chatRoomId", ConfChatRoomLanguage::Get(1)->chatRoomId, row));
}

// Keys that differ in case alone are two separate rows, not duplicates.
TEST_F(TableLoad, TextKeysAreExact) {
    dirs.Package("Constants.bytes", Source("Constants", {{{"sn", "a"}, {"value", "1"}}, {{"sn", "A"}, {"value", "2"}}}));
    ConfConstants::Init();
    EXPECT_EQ(ConfConstants::Get("a")->value, "1");
    EXPECT_EQ(ConfConstants::Get(std::string("A"))->value, "2");
    EXPECT_FALSE(ConfConstants::Get("b"));
}

TEST_F(TableLoad, InitLoadsOnceAndClearThenInitReloadsIntoTheSameObjects) {
    dirs.Package("Country.bytes", countries({3, 1, 2}));
    ConfCountry::Init();
    // A reference, not a copy: it has to stay good across Clear and Init, which therefore must
    // refill the same array object and not put a new one in its place.
    const auto& held = ConfCountry::array;  // what a reader keeps
    // Holds a share of the row, which is what keeps it readable after the table has been cleared.
    const auto firstRow = ConfCountry::Get(3);

    dirs.Package("Country.bytes", countries({4}));
    ConfCountry::Init();  // loaded: nothing is read
    EXPECT_EQ(held.size(), 3u);

    dirs.Package("Country.bytes", countries({3, 1, 2}));
    LogLines log;
    ConfCountry::Clear();
    EXPECT_FALSE(ConfCountry::resLoaded);
    EXPECT_TRUE(held.empty());
    EXPECT_FALSE(ConfCountry::Get(3));
    EXPECT_EQ(firstRow->sn, 3);  // a held row outlives the clear
    ConfCountry::Init();
    EXPECT_EQ(&held, &ConfCountry::array);
    ASSERT_EQ(held.size(), 3u);
    EXPECT_EQ(held[0]->sn, 3);
    EXPECT_EQ(held[2]->sn, 2);
    // The file has the same three keys as before. If Clear left the old keys behind, each of them
    // would be reported as a duplicate here.
    EXPECT_EQ(log.Count("duplicate key"), 0);
}

// Guards the lifetime of the cells: a row that someone still holds, and a plain copy of a row,
// must keep their texts and arrays after the table was cleared and loaded again. Loading other
// content afterwards matters, because it would show up in the kept row if its memory had been
// reused.
TEST_F(TableLoad, TextsAndArraysOfAKeptRowOrACopyOutliveTheirTable) {
    auto language = [](const char* text, const char* ids) {
        return Source("ChatRoomLanguage", {{{"sn", "7"}, {"language", text}, {"localId", "en|en-GB"}, {"chatRoomId", ids}}});
    };
    dirs.Package("ChatRoomLanguage.bytes", language("a long text that no string keeps in place\\nsecond line", "3|-4"));
    ConfChatRoomLanguage::Init();
    const ConfChatRoomLanguage::RowPtr kept = ConfChatRoomLanguage::Get(7);
    const ConfChatRoomLanguage copy = *kept;

    ConfChatRoomLanguage::Clear();
    dirs.Package("ChatRoomLanguage.bytes", language("other", "5"));
    ConfChatRoomLanguage::Init();
    ConfChatRoomLanguage::Clear();  // the new load goes as well: only the kept row holds the first
    // A load after that may take the block the second load let go, never the kept row's.
    dirs.Package("ChatRoomLanguage.bytes", language("third", "6|7"));
    ConfChatRoomLanguage::Init();
    ASSERT_TRUE(ConfChatRoomLanguage::Get(7));
    EXPECT_EQ(ConfChatRoomLanguage::Get(7)->language, "third");
    EXPECT_EQ(ConfChatRoomLanguage::Get(7)->chatRoomId, (std::vector<std::int32_t>{6, 7}));
    for (const ConfChatRoomLanguage* row : {kept.get(), &copy}) {
        EXPECT_EQ(row->language, "a long text that no string keeps in place\nsecond line");
        // Checks the terminating zero as well. The comparison above goes by length and would not
        // notice a text whose c_str runs on past its end.
        EXPECT_STREQ(row->language.c_str(), "a long text that no string keeps in place\nsecond line");
        EXPECT_EQ(row->localId, (std::vector<std::string>{"en", "en-GB"}));
        EXPECT_EQ(row->chatRoomId, (std::vector<std::int32_t>{3, -4}));
    }
    EXPECT_NE(copy.language.data(), kept->language.data());  // the copy has cells of its own

    // A row built from values keeps copies of what it was given.
    const auto built = [] {
        std::string text = "built from a text that goes out of scope";
        std::vector<std::int32_t> ids{1, 2, 3};
        std::vector<std::string> locals{"de", "fr"};
        // The text and both vectors are destroyed when the lambda returns, so the checks below
        // read whatever the row itself stored.
        return std::make_shared<const ConfChatRoomLanguage>(1, text, "", locals, ConfTextListArg{}, ids, "v");
    }();
    EXPECT_EQ(built->language, "built from a text that goes out of scope");
    EXPECT_EQ(built->localId, (std::vector<std::string>{"de", "fr"}));
    EXPECT_TRUE(built->serverId.empty());
    EXPECT_EQ(built->chatRoomId, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(std::string(built->version) + "1", "v1");
}

// Country keys run 10001, 10004 and so on in steps of three. That lets each round test a hit and a
// sure miss, because k * 3 + 10002 lies between two keys. Constants does the same work with text
// keys.
TEST_F(TableLoad, EveryKeyOfALargeTableIsFoundByIntOrText) {
    std::vector<std::map<std::string, std::string>> countryRows, constantRows;
    for (int k = 0; k < 3000; ++k) {
        countryRows.push_back({{"sn", std::to_string(k * 3 + 10001)}, {"countryName", "c" + std::to_string(k)}});
        constantRows.push_back({{"sn", "key_" + std::to_string(k)}, {"value", std::to_string(k)}});
    }
    dirs.Package("Country.bytes", Source("Country", countryRows));
    dirs.Package("Constants.bytes", Source("Constants", constantRows));
    ConfCountry::Init();
    ConfConstants::Init();
    ASSERT_EQ(ConfCountry::dic.size(), 3000u);
    ASSERT_EQ(ConfConstants::dic.size(), 3000u);
    for (int k = 0; k < 3000; ++k) {
        ASSERT_TRUE(ConfCountry::Get(k * 3 + 10001)) << k;
        ASSERT_EQ(ConfCountry::Get(k * 3 + 10001)->countryName, "c" + std::to_string(k));
        ASSERT_TRUE(ConfConstants::Get("key_" + std::to_string(k))) << k;
        ASSERT_EQ(ConfConstants::Get("key_" + std::to_string(k))->value, std::to_string(k));
        ASSERT_FALSE(ConfCountry::Get(k * 3 + 10002));
    }
    EXPECT_FALSE(ConfConstants::Get("key_3000"));
    EXPECT_FALSE(ConfConstants::Get(""));
}

TEST_F(TableLoad, RowsAreBuiltOnceOnFirstUseWhicheverThreadAsksAndASecondLoadAppends) {
    dirs.Package("Country.bytes", countries({3, 1, 3, 2}));
    LogLines log;
    ConfCountry::Init();
    // Counting and looking keys up need no row; the duplicate was reported by the load itself.
    EXPECT_EQ(log.Count("warning: duplicate key: 3 (Country.bytes)\n"), 1);
    EXPECT_EQ(ConfCountry::array.size(), 3u);
    EXPECT_TRUE(ConfCountry::dic.contains(2));

    // Four threads ask for the same row at once, right after the load. Each writes its own slot,
    // so the vector needs no lock, and the joins come before the slots are read. Equal pointers
    // show that the row was built once and not once per thread.
    std::vector<const ConfCountry*> seen(4);
    std::vector<std::thread> readers;
    for (std::size_t t = 0; t < seen.size(); ++t)
        readers.emplace_back([&seen, t] { seen[t] = ConfCountry::Get(2).get(); });
    for (auto& r : readers) r.join();
    ASSERT_NE(seen[0], nullptr);
    for (const auto* row : seen) EXPECT_EQ(row, seen[0]);
    EXPECT_EQ(seen[0]->countryName, "c2");

    // Decoded bytes fed on top of a load (no clear between) go after its rows.
    const auto more = countries({9, 1});
    // Unlike Init, OnLoadFile is not stopped by a table that is already loaded. Of the keys 9 and
    // 1 the first is new and goes to index 3; the second is already there and brings a warning, so
    // the size goes from 3 to 4.
    ConfCountry::OnLoadFile("Country.bytes", &more);
    ASSERT_EQ(ConfCountry::array.size(), 4u);
    EXPECT_EQ(ConfCountry::array[2]->sn, 2);
    EXPECT_EQ(ConfCountry::array[3]->sn, 9);
    EXPECT_EQ(ConfCountry::Get(9), ConfCountry::array[3]);
    EXPECT_EQ(log.Count("warning: duplicate key: 1 (Country.bytes)\n"), 1);
}

// An empty table still counts as loaded, and a row count of -5 is treated like 0. An empty array
// alone therefore does not tell a failed load from a table without rows.
TEST_F(TableLoad, EmptyOrNegativeRowCountLoadsAnEmptyTableAndTrailingBytesAreIgnored) {
    for (int rows : {0, -5}) {
        ConfAddTeam::Clear();
        tablepack::TableWriter w;
        w.WriteHeader("AddTeam", 2, rows);
        w.WriteInt(1);  // bytes after the last row
        dirs.Package("AddTeam.bytes", w.Bytes());
        ConfAddTeam::Init();
        EXPECT_TRUE(ConfAddTeam::resLoaded) << rows;
        EXPECT_TRUE(ConfAddTeam::array.empty()) << rows;
    }
}

TEST_F(TableLoad, EachFileIsReadWholeAndAloneWhateverTheThreadReadBefore) {
    // One reader serves every file a thread loads: a large file, then a small one, then the large
    // one again must each come out exactly.
    tablepack::TableWriter w;
    // 20000 rows of two ints, far larger than the two-row Country file that is read after it. The
    // last price is 20000 * 7 = 140000, which the check on the last row relies on.
    w.WriteHeader("AddTeam", 2, 20000);
    for (int k = 1; k <= 20000; ++k) {
        w.WriteInt(k);
        w.WriteInt(k * 7);
    }
    dirs.Package("AddTeam.bytes", w.Bytes());
    dirs.Package("Country.bytes", countries({4, 8}));
    for (int pass = 0; pass < 2; ++pass) {
        ConfAddTeam::Clear();
        ConfCountry::Clear();
        ConfAddTeam::Init();
        ConfCountry::Init();
        ASSERT_EQ(ConfAddTeam::array.size(), 20000u) << pass;
        EXPECT_EQ(ConfAddTeam::array.back()->addPrice, 140000) << pass;
        ASSERT_EQ(ConfCountry::array.size(), 2u) << pass;
        EXPECT_EQ(ConfCountry::array[1]->countryName, "c8") << pass;
    }
    // A file cut short right after a larger one: what the larger one left past its end is not
    // read as the rest of its last row.
    auto cut = countries({4, 8});
    // Takes off the two length bytes of the empty flag and the last letter of "c8", so row 4 is
    // whole and row 8 is not.
    cut.resize(cut.size() - 3);
    dirs.Package("Country.bytes", cut);
    ConfAddTeam::Clear();
    ConfCountry::Clear();
    // The large file has to be read directly before the cut one, so that leftover bytes could be
    // there to be mistaken for the missing end.
    ConfAddTeam::Init();
    LogLines log;
    EXPECT_THROW(ConfCountry::Init(), std::out_of_range);
    EXPECT_EQ(log.Count("assert failed:\nstream read out of bound"), 1) << log.Text();
    EXPECT_FALSE(ConfCountry::resLoaded);
    EXPECT_EQ(countryKeys(), (std::vector<int>{4}));
}

TEST_F(TableLoad, RefusedFilesLogTheirMessageAndLeaveTheTableEmpty) {
    // Always writes the same three cells, so that the header alone, its table name or its column
    // count, decides the outcome.
    auto country = [](const char* flag, std::int16_t columns) {
        tablepack::TableWriter w;
        w.WriteHeader(flag, columns, 1);
        w.WriteInt(1);
        w.WriteString("x");
        w.WriteString("y");
        return w.Bytes();
    };
    struct Case {
        const char* message;
        // An empty vector stands for a missing file, for which two lines are expected: the read
        // error and the null asset.
        std::vector<std::uint8_t> decoded;  // empty: no file at all
    };
    const Case cases[] = {
        {"error: text asset is null (Country.bytes)\n", {}},
        {"warning: invalid file flagAddTeam (Country.bytes)\n", country("AddTeam", 3)},
        {"warning: col cnt invalid2 : 3 (Country.bytes)\n", country("Country", 2)},
        {"warning: col cnt invalid4 : 3 (Country.bytes)\n", country("Country", 4)},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(dirs.Packaged() / "Country.bytes");
        if (!c.decoded.empty()) dirs.Package("Country.bytes", c.decoded);
        LogLines log;
        // These refusals do not throw; Init returns and resLoaded tells the outcome. A file that
        // breaks off while it is being read throws instead.
        ConfCountry::Init();
        EXPECT_EQ(log.Count(c.message), 1) << log.Text();
        EXPECT_EQ(log.Count("error: read binary file error2 excelbyte/Country.bytes "), c.decoded.empty() ? 1 : 0);
        EXPECT_FALSE(ConfCountry::resLoaded) << c.message;
        EXPECT_FALSE(ConfCountry::Get(1)) << c.message;
    }

    LogLines log;
    const auto bytes = country("Country", 3);
    // The bytes are a good Country table, so it is the file name that gets them refused.
    ConfCountry::OnLoadFile("ActiveList.bytes", &bytes);
    EXPECT_EQ(log.Text(), "warning: invalid file: ActiveList.bytes, need: Country.bytes\n");
    EXPECT_FALSE(ConfCountry::resLoaded);
}

// The kind and size of a file must be settled before it is read. Opening a FIFO for reading
// normally waits for a writer, so a loader that just opened it would hang this test instead of
// failing it.
TEST_F(TableLoad, OnlyARegularFileOfSaneSizeIsRead) {
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
        std::string reason;
    };
    const Case cases[] = {
        {"a folder", [](const auto& at) { std::filesystem::create_directories(at); }, " is not a regular file"},
        {"a FIFO", [](const auto& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }, " is not a regular file"},
        {"an oversized file",
         [](const auto& at) {
             TableDirs::WriteFile(at, {});
             // One byte over the limit, the smallest size that has to be refused.
             std::filesystem::resize_file(at, CFileSytem::MaxFileBytes + 1);  // sparse: takes no disk
         },
         " is " + std::to_string(CFileSytem::MaxFileBytes + 1) + " bytes, more than the " +
             std::to_string(CFileSytem::MaxFileBytes) + " a table file may have"},
    };
    for (const auto& c : cases) {
        // As the downloaded copy: refused by name, and the packaged copy serves.
        ConfCountry::Clear();
        std::filesystem::create_directories(dirs.Downloaded());
        const auto downloaded = dirs.Downloaded() / "Country.bytes";
        c.make(downloaded);
        dirs.Package("Country.bytes", countries({1}));
        LogLines log;
        ConfCountry::Init();
        // In these messages error1 stands for the downloaded copy and error2 for the packaged one,
        // so the number shows which of the two was refused.
        EXPECT_EQ(log.Count("error: read binary file error1 excelbyte/Country.bytes " + downloaded.string() + c.reason),
                  1)
            << c.what << ": " << log.Text();
        EXPECT_TRUE(ConfCountry::Get(1)) << c.what;
        std::filesystem::remove(downloaded);

        // As the packaged copy: refused by name, and the table stays empty.
        ConfCountry::Clear();
        const auto packaged = dirs.Packaged() / "Country.bytes";
        // The good packaged file from the first half has to go first, because mkfifo fails on a
        // path that exists.
        std::filesystem::remove(packaged);
        c.make(packaged);
        LogLines packagedLog;
        ConfCountry::Init();
        EXPECT_EQ(packagedLog.Count("error: read binary file error2 excelbyte/Country.bytes " + packaged.string() + c.reason),
                  1)
            << c.what << ": " << packagedLog.Text();
        EXPECT_EQ(packagedLog.Count("error: text asset is null (Country.bytes)"), 1) << c.what;
        EXPECT_FALSE(ConfCountry::resLoaded) << c.what;
        // A folder or FIFO left at this path would stand in the way when the next case writes its
        // packaged file.
        std::filesystem::remove(packaged);
    }
}

// Rows read before the break stay in the table while resLoaded remains false, and the exception
// goes to the caller of Init. Code that catches it must expect a partly filled table and call
// Clear before it tries again.
TEST_F(TableLoad, AFileThatBreaksOffKeepsTheRowsBeforeItAndThrowsToTheCaller) {
    auto good = countries({1, 2, 3});
    auto cut = good;
    cut.resize(cut.size() - 3);  // inside the last row
    auto negative = countries({1, 2});
    negative[negative.size() - 2] = 0xFF;  // the last cell is an empty text: make its length -1
    negative[negative.size() - 1] = 0xFF;
    auto counted = countries({1, 2});
    // The offset is 4 bytes of header word, 2 of name length, 7 for "Country" and 2 for the column
    // count, 15 in all. That is the low byte of the row count, which turns from 2 into 5 while two
    // rows follow.
    counted[15] = 5;  // the row count (after the header word, "Country" and the column count)
    struct Case {
        const char* what;
        std::vector<std::uint8_t> decoded;
        std::vector<int> kept;
        const char* reason;
        bool assertion;  // the bound test's message
    };
    const Case cases[] = {
        {"truncated row", cut, {1, 2}, "stream read out of bound", true},
        {"truncated header", std::vector<std::uint8_t>(good.begin(), good.begin() + 6), {}, "stream read out of bound",
         true},
        {"negative text length", negative, {1}, "negative length or count -1", false},
        {"more rows counted than present", counted, {1, 2}, "stream read out of bound", true},
    };
    for (const auto& c : cases) {
        ConfCountry::Clear();
        dirs.Package("Country.bytes", c.decoded);
        LogLines log;
        // Written out instead of EXPECT_THROW because the text of the exception is compared too.
        try {
            ConfCountry::Init();
            ADD_FAILURE() << c.what << ": no error reached the caller";
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), c.reason) << c.what;
        }
        // Running past the end logs the assertion text before it throws; a negative length throws
        // without that line.
        EXPECT_EQ(log.Count("assert failed:\nstream read out of bound"), c.assertion ? 1 : 0) << c.what << log.Text();
        EXPECT_FALSE(ConfCountry::resLoaded) << c.what;
        EXPECT_EQ(countryKeys(), c.kept) << c.what;
        for (int k : c.kept) EXPECT_EQ(ConfCountry::Get(k)->countryName, "c" + std::to_string(k)) << c.what;
        EXPECT_FALSE(ConfCountry::Get(3)) << c.what;
    }

    // Init again on the partly filled table reads the file after the rows it kept: each is a
    // duplicate key, and the first attempt's rows stay.
    ConfCountry::Clear();
    dirs.Package("Country.bytes", cut);
    EXPECT_THROW(ConfCountry::Init(), std::out_of_range);
    const auto* firstRow = ConfCountry::Get(1).get();
    {
        LogLines log;
        EXPECT_THROW(ConfCountry::Init(), std::out_of_range);
        // The cut file still has rows 1 and 2 whole. Both are met again before the read breaks off
        // a second time, hence two duplicates.
        EXPECT_EQ(log.Count("warning: duplicate key: "), 2) << log.Text();
        EXPECT_EQ(countryKeys(), (std::vector<int>{1, 2}));
        EXPECT_EQ(ConfCountry::Get(1).get(), firstRow);
    }
    // Only Clear then Init reads it afresh: no duplicate is met.
    dirs.Package("Country.bytes", good);
    LogLines log;
    ConfCountry::Clear();
    ConfCountry::Init();
    EXPECT_EQ(log.Count("duplicate key"), 0) << log.Text();
    EXPECT_TRUE(ConfCountry::resLoaded);
    EXPECT_EQ(countryKeys(), (std::vector<int>{1, 2, 3}));
    // A caller that goes on without the table has the error logged with the file's name instead.
    ConfCountry::Clear();
    dirs.Package("Country.bytes", cut);
    // Meets the same error as Init but logs it instead of throwing. The rows before the break are
    // still in the table, so a caller that goes on can see them.
    ConfCountry::InitOrReport();
    EXPECT_EQ(log.Count("error: malformed table file Country.bytes: stream read out of bound"), 1) << log.Text();
    EXPECT_EQ(countryKeys(), (std::vector<int>{1, 2}));
}

// Shows three outcomes for a download: one that does not unpack is passed over by Init itself, one
// that unpacks but does not read as the table is replaced during Register, and a sound one wins.
TEST_F(TableLoad, CorruptDownloadedCopyFallsBackToThePackagedOne) {
    dirs.Package("Country.bytes", countries({1, 2}));
    dirs.Download("Country.bytes", tablepack::Pack(countries({9}), {1, 2, 3, 4}));  // another key
    LogLines log;
    ConfCountry::Init();
    EXPECT_EQ(log.Count("error: read binary file error1 excelbyte/Country.bytes "), 1) << log.Text();
    EXPECT_TRUE(ConfCountry::resLoaded);
    EXPECT_TRUE(ConfCountry::Get(1) && !ConfCountry::Get(9));

    // One that inflates but does not read as the table (its checksum matched what the server
    // listed) gives way to the packaged copy too, where the tables are loaded as a whole.
    // The rows the download gave before it broke off are not kept ahead of the packaged ones.
    auto cut = countries({1, 9, 8});
    cut.resize(cut.size() - 3);
    // The first variant gives rows 1 and 9 before it breaks; the second breaks inside the header
    // and gives none.
    for (const auto& unreadable : {cut, std::vector<std::uint8_t>(cut.begin(), cut.begin() + 6)}) {
        ConfCountry::Clear();
        dirs.Download("Country.bytes", tablepack::Pack(unreadable));
        LogLines refused;
        Game::ConfFact::Register();
        EXPECT_EQ(refused.Count("Country.bytes does not read as the table ConfCountry; the packaged copy is read"), 1)
            << refused.Text();
        EXPECT_EQ(refused.Count("error: malformed table file Country.bytes: stream read out of bound"), 1);
        // Key 1 is in both copies. Had the rows of the download not been cleared before the
        // packaged copy was read, it would be reported as a duplicate here.
        EXPECT_EQ(refused.Count("duplicate key"), 0) << refused.Text();
        EXPECT_EQ(countryKeys(), (std::vector<int>{1, 2}));
        EXPECT_TRUE(ConfCountry::resLoaded);
        EXPECT_TRUE(ConfCountry::Get(1) && ConfCountry::Get(2) && !ConfCountry::Get(9));
    }
    // The refusals must leave outerRootDir set; the sound download below still has to be found.
    EXPECT_FALSE(CPathManager::Instance().outerRootDir.empty());

    ConfCountry::Clear();  // a sound download wins over the packaged copy
    dirs.Download("Country.bytes", tablepack::Pack(countries({9})));
    ConfCountry::Init();
    EXPECT_TRUE(ConfCountry::Get(9) && !ConfCountry::Get(1));
}

// A download that inflates to a gibibyte: raw deflate blocks of a mebibyte of zeros, each flushed
// whole so that the same bytes may follow themselves, and a final empty block.
std::vector<std::uint8_t> InflatesToAGibibyte() {
    z_stream zs{};
    // A negative window size asks zlib for raw deflate, without header or checksum. EXPECT is used
    // because ASSERT returns without a value, which a function that returns a vector does not
    // allow.
    EXPECT_EQ(deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // deflateBound reckons with a plain finish, so some bytes are added for the marker that the
    // flush writes.
    std::vector<std::uint8_t> zeros(std::size_t{1} << 20), block(deflateBound(&zs, 1 << 20) + 64);
    zs.next_in = zeros.data();
    zs.avail_in = static_cast<uInt>(zeros.size());
    zs.next_out = block.data();
    zs.avail_out = static_cast<uInt>(block.size());
    // A full flush ends on a byte boundary and forgets the earlier data, so the block makes sense
    // wherever it is placed and can be repeated.
    EXPECT_EQ(deflate(&zs, Z_FULL_FLUSH), Z_OK);
    block.resize(zs.total_out);
    deflateEnd(&zs);
    std::vector<std::uint8_t> stream;
    // 1024 blocks of one mebibyte each make the gibibyte, although a single block was compressed.
    for (int i = 0; i < 1024; ++i) stream.insert(stream.end(), block.begin(), block.end());
    // Ends the stream properly, so that its size is the reason for the refusal and not a missing
    // end.
    stream.insert(stream.end(), {0x03, 0x00});
    OrbexUtil::Encypt(stream);
    return stream;
}

TEST_F(TableLoad, ADownloadThatInflatesPastTheCapIsRefusedAndThePackagedCopyRead) {
    dirs.Package("Country.bytes", countries({1, 2}));
    dirs.Download("Country.bytes", InflatesToAGibibyte());
    LogLines log;
    ConfCountry::Init();
    // The stream would give 1024 MiB against a cap of 64, so inflating has to stop on the way and
    // not after the whole output has been built.
    EXPECT_EQ(log.Count("error: read binary file error1 excelbyte/Country.bytes inflates past the 64 MiB a table may hold"),
              1)
        << log.Text();
    EXPECT_TRUE(ConfCountry::resLoaded);
    EXPECT_TRUE(ConfCountry::Get(1) && ConfCountry::Get(2));
}

// Both cuts must be noticed, even the one that lacks just the last byte, and nothing of the
// download may reach the table.
TEST_F(TableLoad, ADownloadCutShortIsRefusedAndThePackagedCopyRead) {
    std::vector<std::map<std::string, std::string>> rows;
    for (int k = 1; k <= 400; ++k) rows.push_back({{"sn", std::to_string(k)}, {"countryName", "c" + std::to_string(k)}});
    const std::vector<std::uint8_t> full = countries({1, 2});
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Cut inside the stream, then one byte short of its end.
        std::vector<std::uint8_t> cut = tablepack::Pack(Source("Country", rows));
        cut.resize(attempt == 0 ? cut.size() / 2 : cut.size() - 1);
        dirs.Package("Country.bytes", full);
        dirs.Download("Country.bytes", cut);
        LogLines log;
        ConfCountry::Clear();
        ConfCountry::Init();
        EXPECT_EQ(log.Count("error: read binary file error1 excelbyte/Country.bytes truncated deflate stream"), 1)
            << log.Text();
        // Keys 1 and 2 are in both copies, but 3 is in the download alone, so its absence proves
        // that the packaged copy was read.
        EXPECT_TRUE(ConfCountry::Get(1) && ConfCountry::Get(2) && !ConfCountry::Get(3));
    }
}

TEST_F(TableLoad, ABatchOfLoadsChoosesTheCopiesAndReportsTheErrorsOfSingleLoads) {
    // The folder handles a batch keeps must not change which copy wins or what a failure says,
    // whether the downloaded folder is missing or there, and across batches (a folder made
    // between two batches is seen by the second).
    dirs.Package("Country.bytes", countries({1}));
    const auto missing = (dirs.Packaged() / "AddTeam.bytes").string();
    // The first pass runs without a downloaded copy and the second adds one with key 9, so the
    // expected key changes from 1 to 9. AddTeam is missing in both passes and must give the same
    // full message as a single load.
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) dirs.Download("Country.bytes", tablepack::Pack(countries({9})));
        ConfCountry::Clear();
        ConfAddTeam::Clear();
        LogLines log;
        {
            // A batch lasts as long as its object. The inner braces end both before the checks,
            // and the second one shows that batches may overlap.
            CFileSytem::TableBatch batch;
            CFileSytem::TableBatch nested;
            ConfCountry::Init();
            ConfAddTeam::Init();
        }
        EXPECT_TRUE(ConfCountry::Get(pass == 0 ? 1 : 9)) << pass;
        EXPECT_EQ(ConfCountry::array.size(), 1u) << pass;
        EXPECT_EQ(log.Count("error: read binary file error2 excelbyte/AddTeam.bytes cannot open " + missing +
                            ": No such file or directory"),
                  1)
            << pass << ": " << log.Text();
        EXPECT_FALSE(ConfAddTeam::resLoaded) << pass;
    }
    // A corrupt download inside a batch falls back as it does alone.
    dirs.Download("Country.bytes", tablepack::Pack(countries({9}), {1, 2, 3, 4}));
    ConfCountry::Clear();
    LogLines log;
    {
        CFileSytem::TableBatch batch;
        ConfCountry::Init();
    }
    EXPECT_EQ(log.Count("error: read binary file error1 excelbyte/Country.bytes "), 1) << log.Text();
    // The download holds key 9, so finding 1 shows that the packaged copy was read.
    EXPECT_TRUE(ConfCountry::Get(1));
}

TEST_F(TableLoad, PackagedCopyThatDoesNotInflateLeavesTheTableEmpty) {
    // WriteFile stores the bytes as they are, without the packing that Package applies. There is
    // no further copy to fall back to, so the error reaches the caller, unlike that of a corrupt
    // download.
    TableDirs::WriteFile(dirs.Packaged() / "Country.bytes", {1, 2, 3, 4, 5});
    EXPECT_THROW(ConfCountry::Init(), std::exception);
    EXPECT_FALSE(ConfCountry::resLoaded);
    EXPECT_TRUE(ConfCountry::array.empty());
}

TEST(TableWriter, WritesTheDocumentedConstantsExample) {
    const auto bytes = Source("Constants", {{{"sn", "a"}, {"value", "1"}}});
    // Reads as the header word, the table name led by its 16-bit length, 2 columns, 1 row as a
    // 32-bit count, then each cell with its own length: 4 + 2 + 9 + 2 + 4 + 3 + 3 = 27 bytes.
    // Numbers are stored low byte first.
    const std::vector<std::uint8_t> expected{0, 0, 0, 0, 9, 0, 'C', 'o', 'n', 's', 't', 'a', 'n', 't', 's', 2, 0,
                                             1, 0, 0, 0, 1, 0, 'a', 1, 0, '1'};
    EXPECT_EQ(bytes, expected);
}

// The refused sources have, in turn, the columns in another order, a row with two cells instead of
// three, and a key that is not a number. Lines that end in a carriage return and line feed are
// accepted.
TEST(TableWriter, RefusesSourcesThatDoNotFitTheSchema) {
    const TableSchema& t = *ConfSchema::Find("Country");
    EXPECT_THROW(tablepack::EncodeSource(t, "sn\tflag\tcountryName\n"), std::invalid_argument);
    EXPECT_THROW(tablepack::EncodeSource(t, "sn\tcountryName\tflag\n1\tx\n"), std::invalid_argument);
    EXPECT_THROW(tablepack::EncodeSource(t, "sn\tcountryName\tflag\none\tx\ty\n"), std::invalid_argument);
    EXPECT_NO_THROW(tablepack::EncodeSource(t, "sn\tcountryName\tflag\r\n1\tx\ty\r\n"));
}

}  // namespace
