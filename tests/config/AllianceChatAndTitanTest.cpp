/*
 * Checks how alliance chat messages, given as JSON, become display text. The message type selects
 * a table row, the row names a text key, and the installed text hook turns that key and its
 * arguments into the final string. Ordinary kinds fill placeholders, attacker kinds append one
 * entry per attacker, and malformed content gives an empty string.
 */
#include <map>
#include <memory>
#include <span>

#include <gtest/gtest.h>

#include "NamedRows.h"
#include "TableFixture.h"
#include "config/tables/ConfAllianceNotice.h"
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
            // An unknown key comes back unchanged, so a wrong lookup shows up in the compared
            // text.
            return at == texts.end() ? key : engine::FormatArgs(at->second, std::span(args));
        });
    }
    // The hook and the table are both global, so they are emptied to keep these texts out of later
    // tests.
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
    // Numbering follows the position in the list. The empty second entry prints nothing but still
    // uses up number 2, so Bo is 3. Damage may be a number or a string.
    const std::string war = R"({"type":"WarAttacker","params":[{"name":"Ann","damage":900},{},{"name":"Bo","damage":"12"}]})";
    EXPECT_EQ(ConfAllianceNotice::FormatMessage(war, true), "War:<br>[1 Ann 900]<br>[3 Bo 12]");
    EXPECT_EQ(ConfAllianceNotice::FormatMessage(war, false), "War:[1 Ann 900][3 Bo 12]");
    EXPECT_EQ(ConfAllianceNotice::FormatMessage(R"({"type":"TitanAttacker"})", true), "Titan:");
}

TEST_F(NoticeTexts, ContentThatIsNoMessageGivesNoTextAndIsLogged) {
    // Must exist before the calls, as it counts the lines they write: one for each of the five
    // inputs.
    testconf::LogLines log;
    for (const char* bad : {"", "not json", "[1,2]", R"({"params":[]})", R"({"type":3})"})
        EXPECT_EQ(ConfAllianceNotice::FormatMessage(bad, false), "") << bad;
    EXPECT_EQ(log.Count("alliance message without a type"), 5);
}

}  // namespace
