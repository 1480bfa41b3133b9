/*
 * Checks how the game configuration is read from JSON text: which documents give the defaults, how
 * single keys override them, and how values of a wrong type or range are reported. ReadText
 * replaces what Instance() returns, and that state is shared by the tests, so a test reads its own
 * document before it checks a field. Read errors are counted with a LogCapture, while the refused
 * Save reports through EventHelper's exception hook.
 */
#include "foundation/EventHelper.h"
#include "foundation/GameConfigManager.h"

#include <gtest/gtest.h>

#include "foundation/LogCapture.h"

namespace {
// Spells out the whole default state, so a field added to the configuration goes unchecked by
// these tests until it is listed here too.
bool isDefault(const GameConfigManager::GameConfig& c) {
    return c.ServerPathValue == ServerPathType::Trunk && c.DefaultLoadMode == LoadAssetMode::Editor &&
           c.LanguageType == LanguageType::Chinese && !c.CloseHotfix && !c.IsCheckUpdate && !c.HideSDKLogin &&
           !c.OnLineUrlLogin && !c.TestPattern && !c.CrashReportDebugMode && !c.IsFightingMsg &&
           !c.IsFightingMsgLog && c.remoteDownLoadServerAddr.empty() && !c.FightPveTest &&
           c.CurrentServerPath.empty() && c.CurrentServerDownloadPath.empty() && c.PlatformType() == 8;
}
}  // namespace

TEST(GameConfigManager, MissingEmptyMalformedOrBareDocumentsGiveTheDefaults) {
    for (const std::optional<std::string>& doc : {std::optional<std::string>{}, std::optional<std::string>{""},
                                                  std::optional<std::string>{"{"}, std::optional<std::string>{"[1]"},
                                                  std::optional<std::string>{"{}"}}) {
        // Dirties the shared instance first, so that finding the defaults afterwards proves
        // ReadText reset it and did not just leave it alone.
        GameConfigManager::Instance().TestPattern = true;
        LogCapture log;
        GameConfigManager::ReadText(doc);
        EXPECT_TRUE(isDefault(GameConfigManager::Instance())) << (doc ? *doc : "(none)");
        // Every one of them but the bare object is reported as an error.
        EXPECT_EQ(log.Of(engine::LogType::Error).size(), doc == "{}" ? 0u : 1u) << (doc ? *doc : "(none)");
    }
}

TEST(GameConfigManager, SetKeysOverrideOnlyThemselves) {
    GameConfigManager::ReadText(R"({"TestPattern": true, "platformType": 2, "Unlisted": 5})");
    // Takes a copy, so TestPattern can be put back below and the remaining fields compared with
    // the defaults without touching the shared instance.
    auto c = GameConfigManager::Instance();
    EXPECT_TRUE(c.TestPattern);
    // The "platformType" key in the document has no effect on this value, and the unknown key
    // beside it is ignored.
    EXPECT_EQ(c.PlatformType(), 8);
    c.TestPattern = false;
    EXPECT_TRUE(isDefault(c));

    GameConfigManager::ReadText(R"({"DefaultLoadMode": 4, "LanguageType": 2, "OnLineUrlLogin": true,
                                    "CurrentServerPath": "p", "IsCheckUpdate": "yes"})");
    const auto& d = GameConfigManager::Instance();
    EXPECT_EQ(d.DefaultLoadMode, LoadAssetMode::LocalAssetBundle);
    EXPECT_EQ(d.LanguageType, LanguageType::English);
    EXPECT_TRUE(d.OnLineUrlLogin);
    EXPECT_EQ(d.CurrentServerPath, "p");
    EXPECT_FALSE(d.IsCheckUpdate);  // wrong type: reported, default kept
}

// A number no member of its field has, one past the int's range above all, is no value to narrow:
// the default stays and the key is named once.
TEST(GameConfigManager, AnIntegerFieldOutOfItsMembersKeepsItsDefault) {
    // The numbers are picked to look valid after a careless narrowing. 4294967298 is 2^32 + 2, so
    // its low 32 bits are 2, which is English; the range therefore has to be checked on the wide
    // value. Zero is refused for ServerPathValue but accepted for LanguageType further down, so
    // the valid members differ by field.
    for (const char* doc : {R"({"LanguageType": 3000000000})", R"({"LanguageType": 4294967298})", R"({"LanguageType": -1})",
                            R"({"DefaultLoadMode": 9})", R"({"DefaultLoadMode": -9223372036854775808})",
                            R"({"ServerPathValue": 18446744073709551615})", R"({"ServerPathValue": 0})"}) {
        LogCapture log;
        GameConfigManager::ReadText(std::string(doc));
        EXPECT_TRUE(isDefault(GameConfigManager::Instance())) << doc;
        const auto errors = log.Of(engine::LogType::Error);
        // Stops here on a wrong count, because the next line reads errors[0].
        ASSERT_EQ(errors.size(), 1u) << doc;
        EXPECT_NE(errors[0].find("its default is kept"), std::string::npos) << errors[0];
    }
    GameConfigManager::ReadText(std::string(R"({"LanguageType": 0, "ServerPathValue": 1})"));
    EXPECT_EQ(GameConfigManager::Instance().LanguageType, LanguageType::None);
}

TEST(GameConfigManager, SaveIsRefusedWithAReport) {
    std::vector<std::string> reports;
    EventHelper::OnException = [&](std::exception_ptr e) { reports.push_back(EventHelper::ExceptionText(e)); };
    GameConfigManager::Save();
    // The handler refers to a local vector, so it has to be removed before the test returns.
    EventHelper::OnException = nullptr;
    EXPECT_EQ(reports, std::vector<std::string>{"std::runtime_error: 写入游戏配置环境错误"});
}

TEST(GameConfigManager, InstanceIsStableUntilReadReplacesIt) {
    GameConfigManager::ReadText(std::string("{}"));
    auto* first = &GameConfigManager::Instance();
    first->IsFightingMsg = true;
    EXPECT_TRUE(GameConfigManager::Instance().IsFightingMsg);
    // The pointer taken earlier is not used after this call, so the test does not depend on where
    // the new configuration is stored.
    GameConfigManager::ReadText(std::string("{}"));
    EXPECT_FALSE(GameConfigManager::Instance().IsFightingMsg);
}
