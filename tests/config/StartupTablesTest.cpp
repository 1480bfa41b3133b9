#include <gtest/gtest.h>

#include "foundation/LogCapture.h"
#include "config/SampleTableFixture.h"
#include "config/tables/ConfClientSetting.h"
#include "config/tables/ConfGameFunction.h"
#include "config/tables/ConfGameLanguage.h"
#include "config/tables/ConfKey.h"
#include "foundation/GlobalConstants.h"

namespace {

TEST(ConfKey, LanguageSettingPicksAFilledColumnOnlyWhenSpelledExactly) {
    table_fixture::Load<ConfKey>({{"hello", "你好", "Hello", "Hallo", "", "", "", "", "", "Hola"}});
    const std::pair<const char*, const char*> cases[] = {
        {"German", "Hallo"}, {"Chinese", "你好"}, {"Spanish", "Hola"},
        {"English", "Hello"}, {"en", "Hello"},    {"german", "Hello"}, {"de", "Hello"}, {"", "Hello"},
        {"French", "Hello"},  // a language the row has no text for reads English
    };
    for (auto [language, text] : cases) EXPECT_EQ(ConfKey::GetText("hello", language), text) << language;
    EXPECT_EQ(ConfKey::GetText("missing_key", "German"), "missing_key");
}

TEST(ConfKey, EmptySettingFallsBackToTheSavedOneThenEnglish) {
    EXPECT_EQ(ConfKey::ResolveLanguageSetting("German", "French"), "German");
    EXPECT_EQ(ConfKey::ResolveLanguageSetting("", "French"), "French");
    EXPECT_EQ(ConfKey::ResolveLanguageSetting("", ""), "en");
}

TEST(ConfGameLanguage, CodesAndNamesMapThroughTheFirstMatchingRow) {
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
    EXPECT_FALSE(ConfGameFunction::IsOpen("quests", 99));
    EXPECT_EQ(ConfGameFunction::AllianceOpenLevel(), 1);
}

// Every key the built code names has English and German, and the sample language list maps back.
TEST(ConfKeySample, KeysTheCodeUsesAreTranslated) {
    table_fixture::LoadSample<ConfKey>();
    for (const char* key : {"special_team_condition_001", "special_team_condition_002", "special_team_condition_006",
                            "sell_error_001", "sell_error_002", "sell_error_003", "shop_recharge_not_open"}) {
        const auto& row = ConfKey::Get(key);
        ASSERT_NE(row, nullptr) << key;
        EXPECT_FALSE(row->English.empty()) << key;
        EXPECT_FALSE(row->German.empty()) << key;
        EXPECT_NE(row->English, row->German) << key;
    }
    table_fixture::LoadSample<ConfGameLanguage>();
    for (const auto& language : ConfGameLanguage::array) {
        EXPECT_EQ(ConfGameLanguage::serverLanguage(language->serverId), language->sn);
        ASSERT_NE(ConfKey::Get(language->language), nullptr) << language->language;
    }
}

}  // namespace

namespace {

TEST(ConfClientSetting, TimeOutsKeepTheLastValueReadAndReconnectDefaultsToTen) {
    ConfClientSetting::InstallGlobalConstantsHook();
    table_fixture::Load<ConfClientSetting>({{"HTTP_TIMEOUT", "7.5"}, {"RECONNECT_CHAT_SERVER", "4"}});
    EXPECT_EQ(GlobalConstants::GetHttpTimeOut(), 7.5f);
    EXPECT_EQ(ConfClientSetting::ReconnectChatServerSeconds(), 4.0f);
    // The login reload lacks the rows: the time-out stays, the reconnect delay falls back.
    table_fixture::Load<ConfClientSetting>({{"RECONNECT_CHAT_SERVER", "-1"}});
    LogCapture log;
    EXPECT_EQ(GlobalConstants::GetHttpTimeOut(), 7.5f);
    EXPECT_EQ(ConfClientSetting::ReconnectChatServerSeconds(), 10.0f);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"ConfClientSetting RECONNECT_CHAT_SERVER is not a decimal: -1"});
    GlobalConstants::ConfClientSettingGet.Install(nullptr);
}

}  // namespace
