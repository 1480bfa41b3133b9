#include <map>
#include <memory>
#include <span>

#include <gtest/gtest.h>

#include "NamedRows.h"
#include "SettingsFixture.h"
#include "TableFixture.h"
#include "config/tables/ConfAllianceBossIndex.h"
#include "config/tables/ConfAllianceBossPos.h"
#include "config/tables/ConfAllianceNotice.h"
#include "engine/EngineRandom.h"
#include "engine/SettingsStore.h"
#include "foundation/TimeHelper.h"

namespace {

using table_fixture::LoadNamed;

// Localised texts that are plain composite formats, so a test reads the filled arguments.
class NoticeTexts : public ::testing::Test {
protected:
    void SetUp() override {
        LoadNamed<ConfAllianceNotice>({{{"sn", "Join"}, {"notice", "k_join"}},
                                       {{"sn", "TitanAttacker"}, {"notice", "k_titan"}},
                                       {{"sn", "WarAttacker"}, {"notice", "k_war"}}});
        TimeHelper::GetLanguageText.Install([](const std::string& key, const std::vector<engine::FormatArg>& args) {
            static const std::map<std::string, std::string> texts{{"k_join", "{0} joined {1}{2}"},
                                                                  {"k_titan", "Titan:"},
                                                                  {"k_war", "War:"},
                                                                  {"alliance_notice_damage_007", "[{0} {1} {2}]"}};
            const auto at = texts.find(key);
            return at == texts.end() ? key : engine::FormatArgs(at->second, std::span(args));
        });
    }
    void TearDown() override {
        TimeHelper::GetLanguageText.Install(nullptr);
        ConfAllianceNotice::Clear();
    }
};

TEST_F(NoticeTexts, OrdinaryKindsFillUpToThreeParameters) {
    const struct {
        const char* content;
        const char* text;
    } cases[] = {
        {R"({"type":"Join","params":["Ann","\"Red\" {1}","!"]})", "Ann joined \"Red\" {1}!"},
        {R"({"type":"Join","params":[7,"B",""]})", "7 joined B"},
        {R"({"type":"Join","params":["a","b","c","d"]})", ""},  // four parameters
        {R"({"type":"Gone","params":[]})", ""},                 // a kind without a row
    };
    for (const auto& c : cases) EXPECT_EQ(ConfAllianceNotice::FormatMessage(c.content, false), c.text) << c.content;
}

TEST_F(NoticeTexts, AttackerListsCountEveryPlaceAndSkipEmptyOnes) {
    const std::string war = R"({"type":"WarAttacker","params":[{"name":"Ann","damage":900},{},{"name":"Bo","damage":"12"}]})";
    EXPECT_EQ(ConfAllianceNotice::FormatMessage(war, true), "War:<br>[1 Ann 900]<br>[3 Bo 12]");
    EXPECT_EQ(ConfAllianceNotice::FormatMessage(war, false), "War:[1 Ann 900][3 Bo 12]");
    EXPECT_EQ(ConfAllianceNotice::FormatMessage(R"({"type":"TitanAttacker"})", true), "Titan:");
}

TEST_F(NoticeTexts, ContentThatIsNoMessageGivesNoTextAndIsLogged) {
    testconf::LogLines log;
    for (const char* bad : {"", "not json", "[1,2]", R"({"params":[]})", R"({"type":3})"})
        EXPECT_EQ(ConfAllianceNotice::FormatMessage(bad, false), "") << bad;
    EXPECT_EQ(log.Count("alliance message without a type"), 5);
}

class PickLast : public engine::RandomSource {
public:
    int Range(int, int max) override { return max - 1; }
    float Range(float min, float) override { return min; }
    double NextDouble() override { return 0; }
};

TEST(TitanMarker, OnePlacePerCycleKeptInTheSettingsStore) {
    ScratchSettings settings;
    engine::EngineRandom::Replace(std::make_unique<PickLast>());
    LoadNamed<ConfAllianceBossIndex>({{{"sn", "1"}, {"posGroup", "10|11"}}, {{"sn", "2"}, {"posGroup", "99"}}});
    LoadNamed<ConfAllianceBossPos>({{{"sn", "10"}, {"posX", "5"}, {"posY", "6"}},
                                    {{"sn", "11"}, {"posX", "-40"}, {"posY", "70"}}});
    using Place = std::pair<int, int>;

    // A chapter without a row keeps the nothing-stored place but still takes the cycle.
    EXPECT_EQ(ConfAllianceBossIndex::TakeTitanRecord(1'000'999, 7), Place(0, 0));
    EXPECT_EQ(engine::SettingsStore::GetInt("SetAllianceTitanData"), 1000);
    EXPECT_EQ(ConfAllianceBossIndex::TakeTitanRecord(1'000'500, 1), Place(0, 0));  // same cycle: no draw

    EXPECT_EQ(ConfAllianceBossIndex::TakeTitanRecord(2'000'000, 1), Place(-40, 70));
    EXPECT_EQ(engine::SettingsStore::GetInt("SetAllianceTitanDataX"), -40);
    EXPECT_EQ(engine::SettingsStore::GetInt("SetAllianceTitanDataY"), 70);

    // A reload does not move it, nor does a later cycle whose drawn place has no row.
    ConfAllianceBossPos::Clear();
    EXPECT_EQ(ConfAllianceBossIndex::TakeTitanRecord(2'000'000, 1), Place(-40, 70));
    EXPECT_EQ(ConfAllianceBossIndex::TakeTitanRecord(3'000'000, 2), Place(-40, 70));
    EXPECT_EQ(engine::SettingsStore::GetInt("SetAllianceTitanData"), 3000);

    ConfAllianceBossIndex::Clear();
    engine::EngineRandom::Replace(nullptr);
}

}  // namespace
