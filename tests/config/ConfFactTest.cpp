/*
 * Loads the whole set of tables through ConfFact and checks the pass as one: what counts as
 * loaded, what is logged, and how a broken table is kept from stopping the others. Each test works
 * on its own copy of the packed sample files, so it may overwrite or delete them.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "TableFixture.h"
#include "config/ConfFact.h"
#include "config/tables/ConfAdmobVideoAd.h"
#include "config/tables/ConfCountry.h"
#include "config/tables/ConfSpeedCard.h"

using Game::ConfFact;

namespace {

// Falls back to the working directory when GAME_BINARY_DIR is not set.
std::filesystem::path sampleData() {
    const char* bin = std::getenv("GAME_BINARY_DIR");
    return std::filesystem::path(bin ? bin : ".") / "data" / "excelbyte";
}

// The packed sample tables, copied so that a test may spoil one of them.
class Registry : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(sampleData() / "Hero.bytes")) << sampleData();
        for (const auto& f : std::filesystem::directory_iterator(sampleData()))
            std::filesystem::copy_file(f.path(), dirs.Packaged() / f.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing);
    }
    testconf::TableDirs dirs;
};

TEST_F(Registry, ReloadLoadsEveryTableFromThePackedSampleData) {
    testconf::LogLines log;
    ConfFact::ReloadConfig();
    EXPECT_TRUE(ConfFact::ResLoaded());
    EXPECT_EQ(log.Text(), "");
    // The first call answers true and uses the answer up; the second is false until another reload
    // completes.
    EXPECT_TRUE(ConfFact::IsReloadCompleted());
    EXPECT_FALSE(ConfFact::IsReloadCompleted());

    std::filesystem::remove_all(dirs.Packaged());  // Register on loaded tables reads nothing
    ConfFact::Register();
    EXPECT_TRUE(ConfFact::ResLoaded());
    // These two tables stay unloaded and empty although ResLoaded is true, so it does not vouch
    // for them.
    EXPECT_FALSE(ConfAdmobVideoAd::resLoaded);
    EXPECT_FALSE(ConfSpeedCard::resLoaded);
    EXPECT_TRUE(ConfAdmobVideoAd::array.empty() && ConfSpeedCard::array.empty());
}

// Country fails on its header, 2 columns where 3 are needed, and is refused with a warning.
// AddTeam passes its header but promises three rows and holds a single int, so reading it breaks
// off.
TEST_F(Registry, ABadTableDoesNotStopThePass) {
    tablepack::TableWriter wrongCount;
    wrongCount.WriteHeader("Country", 2, 0);
    dirs.Package("Country.bytes", wrongCount.Bytes());
    tablepack::TableWriter truncated;
    truncated.WriteHeader("AddTeam", 2, 3);
    truncated.WriteInt(1);
    dirs.Package("AddTeam.bytes", truncated.Bytes());

    testconf::LogLines log;
    std::size_t seen = 0, loaded = 0;
    // The callback also runs for tables that failed, which is why 198 are seen and 198 - 2 = 196
    // add a one.
    ConfFact::ReloadConfig([&](const ConfFact::Entry& t) {
        ++seen;
        loaded += *t.resLoaded;
    });
    EXPECT_EQ(seen, 198u);
    EXPECT_EQ(loaded, 196u);
    EXPECT_EQ(log.Count("warning: col cnt invalid2 : 3 (Country.bytes)"), 1);
    EXPECT_EQ(log.Count("error: malformed table file AddTeam.bytes: stream read out of bound"), 1);
    EXPECT_FALSE(ConfCountry::resLoaded);
    EXPECT_FALSE(ConfFact::ResLoaded());
    EXPECT_FALSE(ConfFact::IsReloadCompleted());

    std::filesystem::copy_file(sampleData() / "Country.bytes", dirs.Packaged() / "Country.bytes",
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(sampleData() / "AddTeam.bytes", dirs.Packaged() / "AddTeam.bytes",
                               std::filesystem::copy_options::overwrite_existing);
    ConfFact::ReloadConfig();
    EXPECT_TRUE(ConfFact::IsReloadCompleted());
}

}  // namespace
