/*
 * Checks the small tables behind texts, languages, feature levels and client settings, mostly with
 * rows written in the test. Rows live in static table storage, so a test that reads them loads its
 * own first, and a later load replaces the earlier one. One test walks the sample tables instead
 * and proves that the language list and the text columns agree.
 */
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/LogCapture.h"
#include "config/SampleTableFixture.h"
#include "config/tables/ConfClientSetting.h"
#include "config/tables/ConfGameFunction.h"
#include "config/tables/ConfGameLanguage.h"
#include "config/tables/ConfKey.h"
#include "foundation/GlobalConstants.h"

namespace {

TEST(ConfKey, LanguageSettingPicksAFilledColumnOnlyWhenSpelledExactly) {
    // Cells follow the column order: the key, then Chinese, English and German, with Spanish in
    // the tenth cell. The empty cells between them are what sends French to the English text.
    table_fixture::Load<ConfKey>({{"hello", "你好", "Hello", "Hallo", "", "", "", "", "", "Hola"}});
    const std::pair<const char*, const char*> cases[] = {
        {"German", "Hallo"}, {"Chinese", "你好"}, {"Spanish", "Hola"},
        {"English", "Hello"}, {"en", "Hello"},    {"german", "Hello"}, {"de", "Hello"}, {"", "Hello"},
        {"French", "Hello"},  // a language the row has no text for reads English
    };
    for (auto [language, text] : cases) EXPECT_EQ(ConfKey::GetText("hello", language), text) << language;
    // An unknown key comes back as its own text, so a missing row shows up on screen rather than
    // as a blank.
    EXPECT_EQ(ConfKey::GetText("missing_key", "German"), "missing_key");
}

TEST(ConfKey, EmptySettingFallsBackToTheSavedOneThenEnglish) {
    EXPECT_EQ(ConfKey::ResolveLanguageSetting("German", "French"), "German");
    EXPECT_EQ(ConfKey::ResolveLanguageSetting("", "French"), "French");
    // The last resort is the code "en", not a column name; GetText matches no column for it and so
    // reads English.
    EXPECT_EQ(ConfKey::ResolveLanguageSetting("", ""), "en");
}

TEST(ConfGameLanguage, CodesAndNamesMapThroughTheFirstMatchingRow) {
    // The name is the first cell and the server code the last. Two rows share "de", so the first
    // one, German, wins. The nameless "xx" row and the codeless "Silent" row both count as no
    // match and give the English defaults.
    table_fixture::Load<ConfGameLanguage>({{"English", "lang_en", "flag_en", "", "en"},
                                           {"German", "lang_de", "flag_de", "", "de"},
                                           {"Deutsch", "lang_de2", "flag_de", "", "de"},
                                           {"", "lang_x", "", "", "xx"},
                                           {"Silent", "lang_s", "", "", ""}});
    EXPECT_EQ(ConfGameLanguage::serverLanguage("de"), "German");
    EXPECT_EQ(ConfGameLanguage::serverLanguage("fr"), "English");
    EXPECT_EQ(ConfGameLanguage::serverLanguage("xx"), "English");
    EXPECT_EQ(ConfGameLanguage::serverLanguageId("German"), "de");
    EXPECT_EQ(ConfGameLanguage::serverLanguageId("Klingon"), "en");
    EXPECT_EQ(ConfGameLanguage::serverLanguageId("Silent"), "en");
    // An unknown code: the name falls back to "English", whose code is stored.
    EXPECT_EQ(ConfGameLanguage::serverLanguageId(ConfGameLanguage::serverLanguage("pt")), "en");
}

TEST(ConfGameFunction, FeatureOpensAtItsLevel) {
    table_fixture::Load<ConfGameFunction>({{"chat", "5"}});
    EXPECT_FALSE(ConfGameFunction::IsOpen("chat", 4));
    EXPECT_TRUE(ConfGameFunction::IsOpen("chat", 5));
    // A feature without a row stays closed at whatever level, here 99.
    EXPECT_FALSE(ConfGameFunction::IsOpen("quests", 99));
    // The only row is chat at level 5, so the 1 is a default.
    EXPECT_EQ(ConfGameFunction::AllianceOpenLevel(), 1);
}

// A player who picks a language the settings offer reads every text in it: each key row has a text in
// the column that the language's name chooses, and the sample language list maps back.
TEST(ConfKeySample, EveryKeyHasATextInEachOfferedLanguage) {
    table_fixture::LoadSample<ConfKey>();
    table_fixture::LoadSample<ConfGameLanguage>();
    ASSERT_FALSE(ConfGameLanguage::array.empty());
    for (const auto& language : ConfGameLanguage::array) {
        // A pointer to member lets the loop below read whichever column carries the language's
        // name.
        const ConfText ConfKey::*column = nullptr;
        ConfKey::VisitColumns([&](std::string_view name, const ConfText ConfKey::*member) {
            if (name != language->sn) return false;
            column = member;
            return true;
        });
        // This must stop the test before the column pointer is used on a row.
        ASSERT_NE(column, nullptr) << "no key column is spelled " << language->sn;
        std::vector<std::string> untranslated;
        for (const auto& row : ConfKey::array) {
            if (((*row).*column).empty()) untranslated.push_back(std::string(row->sn));
        }
        // The streamed message is evaluated only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(untranslated.empty()) << language->sn << " lacks " << untranslated.size() << " texts, first "
                                          << untranslated.front();
        // The first row with a code wins, so two languages sharing one serverId would fail here.
        EXPECT_EQ(ConfGameLanguage::serverLanguage(language->serverId), language->sn);
        ASSERT_NE(ConfKey::Get(language->language), nullptr) << language->language;
    }
}

}  // namespace

namespace {

TEST(ConfClientSetting, TimeOutsKeepTheLastValueReadAndReconnectDefaultsToTen) {
    ConfClientSetting::InstallGlobalConstantsHook();
    table_fixture::Load<ConfClientSetting>({{"HTTP_TIMEOUT", "7.5"}, {"RECONNECT_CHAT_SERVER", "4"}});
    // This read also stores the value, which is what the later read falls back on.
    EXPECT_EQ(GlobalConstants::GetHttpTimeOut(), 7.5f);
    EXPECT_EQ(ConfClientSetting::ReconnectChatServerSeconds(), 4.0f);
    // The login reload lacks the rows: the time-out stays, the reconnect delay falls back.
    table_fixture::Load<ConfClientSetting>({{"RECONNECT_CHAT_SERVER", "-1"}});
    LogCapture log;
    EXPECT_EQ(GlobalConstants::GetHttpTimeOut(), 7.5f);
    EXPECT_EQ(ConfClientSetting::ReconnectChatServerSeconds(), 10.0f);
    // One message in total: the unusable delay is logged, the absent time-out row is not.
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"ConfClientSetting RECONNECT_CHAT_SERVER is not a decimal: -1"});
    // The hook is global, so it is taken out again before other tests run.
    GlobalConstants::ConfClientSettingGet.Install(nullptr);
}

}  // namespace
