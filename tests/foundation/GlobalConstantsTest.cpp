/*
 * Checks the address, time-out and key constants of GlobalConstants against three sources: the
 * built-in values, client-setting rows and the settings store. The fixture answers
 * ConfClientSettingGet from its own map, so a test changes a row and calls the getter again to see
 * which source wins. The constants are static and outlive a test, so whatever a getter or
 * LoadSettings writes into them is saved beforehand and put back. The settings-store test works on
 * a temporary database file, which it opens before the first LoadSettings and deletes at the end.
 */
#include "foundation/GameConfigManager.h"
#include "foundation/GlobalConstants.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "engine/SettingsStore.h"
#include "foundation/LogCapture.h"

namespace {

// A client-settings table of the test's own rows, and the constants put back afterwards.
struct ClientSettings : ::testing::Test {
    // The transparent comparator lets find take the handler's string_view without building a
    // std::string for the look-up.
    std::map<std::string, std::string, std::less<>> rows;
    // Read when the fixture is constructed, so before SetUp and before a getter can overwrite the
    // statics.
    float timeOut = GlobalConstants::HttpTimeOut, connectTimeOut = GlobalConstants::HttpConnectTimeOut;
    std::string stateOnline = GlobalConstants::GameServerStateOnline;

    void SetUp() override {
        GameConfigManager::ReadText(std::string("{}"));
        // The handler holds this fixture's address and reads rows at the moment of the call.
        // TearDown has to take it out again, or a later setting look-up would go through a
        // destroyed map.
        GlobalConstants::ConfClientSettingGet.Install([this](std::string_view key) -> std::optional<std::string> {
            auto it = rows.find(key);
            return it == rows.end() ? std::nullopt : std::optional(it->second);
        });
    }
    void TearDown() override {
        GlobalConstants::ConfClientSettingGet.Install(nullptr);
        GlobalConstants::HttpTimeOut = timeOut;
        GlobalConstants::HttpConnectTimeOut = connectTimeOut;
        GlobalConstants::GameServerStateOnline = stateOnline;
        GameConfigManager::ReadText(std::string("{}"));
    }
};

TEST_F(ClientSettings, TimeOutsDefaultWithoutRowsAndKeepAParsedRow) {
    EXPECT_EQ(GlobalConstants::GetHttpTimeOut(), 10.0f);
    EXPECT_EQ(GlobalConstants::GetHttpConnectionTimeOut(), 0.0f);
    rows["HTTP_TIMEOUT"] = "7.5";
    EXPECT_EQ(GlobalConstants::GetHttpTimeOut(), 7.5f);
    rows.clear();
    // The row is gone, yet 7.5 stays: the getter stored the parsed value in HttpTimeOut and falls
    // back to that, not to the default of 10.
    EXPECT_EQ(GlobalConstants::GetHttpTimeOut(), 7.5f);
    EXPECT_EQ(GlobalConstants::HttpTimeOut, 7.5f);
    // A value that is not a plain decimal is reported and the previous value stays.
    rows["HTTP_TIMEOUT"] = "-3";
    EXPECT_EQ(GlobalConstants::GetHttpTimeOut(), 7.5f);
    // So is one whose milliseconds no int holds, and one past a float; the longest that fits is kept.
    for (const char* tooLong : {"2147484", "99999999999999999999999999999999999999999"}) {
        // 2147484 s is 2147484000 ms, above the int limit of 2147483647. The 41-digit number is
        // about 1e41, past the float limit of about 3.4e38. Both leave the connection time-out at
        // 0.
        rows["HTTP_CONNECTION_TIMEOUT"] = tooLong;
        EXPECT_EQ(GlobalConstants::GetHttpConnectionTimeOut(), 0.0f) << tooLong;
    }
    // 2147483 s is 2147483000 ms and just fits. The number is below 2^24, so a float holds it
    // exactly and EXPECT_EQ can compare it.
    rows["HTTP_CONNECTION_TIMEOUT"] = "2147483";
    EXPECT_EQ(GlobalConstants::GetHttpConnectionTimeOut(), 2147483.0f);
}

TEST_F(ClientSettings, AddressSetFollowsTheOnlineFlag) {
    // With the online flag off the getter still copies the row into GameServerStateOnline, but
    // returns the offline address.
    rows["CHECK_SERVERSTATE"] = "http://state.row/";
    EXPECT_EQ(GlobalConstants::GetGameServerStateCheckUrl(), GlobalConstants::GameServerState);
    EXPECT_EQ(GlobalConstants::GameServerStateOnline, "http://state.row/");
    EXPECT_EQ(GlobalConstants::GetUpdateUrl(), GlobalConstants::GameUpdateUrl);
    EXPECT_EQ(GlobalConstants::GetGameLobbyCheckLoginUrl(), GlobalConstants::GameLobbyCheckLogin);

    GameConfigManager::Instance().OnLineUrlLogin = true;
    EXPECT_EQ(GlobalConstants::GetGameServerStateCheckUrl(), "http://state.row/");
    EXPECT_EQ(GlobalConstants::GetUpdateUrl(), GlobalConstants::GameUpdateUrlOnline);
    // The online update address is the built-in one until this row exists; from then on the row
    // takes its place.
    rows["CLIENT_SETTING_ANDROID"] = "http://settings.row/";
    EXPECT_EQ(GlobalConstants::GetUpdateUrl(), "http://settings.row/");
    EXPECT_EQ(GlobalConstants::GetGameLobbyCheckLoginUrl(), GlobalConstants::GameLobbyCheckLoginOnline);
    EXPECT_EQ(GlobalConstants::GetAssetUrl(), GlobalConstants::AssetOnlineUrl);
}

TEST(GlobalConstants, DecimalTextsAllowOnlyDigitsAndOnePoint) {
    // A point may lead or trail, but at least one digit is needed, so ".5" and "3." parse while
    // "." does not. Signs, exponents, blanks and a decimal comma are refused.
    const std::pair<const char*, std::optional<float>> cases[] = {
        {"7.5", 7.5f}, {"10", 10.0f}, {".5", 0.5f}, {"3.", 3.0f}, {"", std::nullopt},   {".", std::nullopt},
        {"-1", std::nullopt}, {"+1", std::nullopt}, {"1e3", std::nullopt}, {" 1", std::nullopt}, {"1.2.3", std::nullopt}, {"1,5", std::nullopt},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(GlobalConstants::ParseDecimal(text), expected) << text;
}

TEST(GlobalConstants, SettingsReplaceTheBuiltInAddressesAndKey) {
    // The file name is fixed, so a file left by an interrupted run is removed first; otherwise the
    // first LoadSettings could find old values.
    const auto path = std::filesystem::temp_directory_path() / "foundation-constants-settings.sqlite";
    std::filesystem::remove(path);
    engine::SettingsStore::Open(path.string());
    const auto savedKey = GlobalConstants::Cool_key;
    const auto savedState = GlobalConstants::GameServerState;
    const int savedPort = GlobalConstants::Port;

    GlobalConstants::LoadSettings();  // nothing set: the built-in values stay
    EXPECT_EQ(GlobalConstants::Cool_key, savedKey);
    engine::SettingsStore::SetString("GlobalConstants.GameServerState", "http://127.0.0.1:1/SdkForward/zorvik/Server");
    engine::SettingsStore::SetInt("GlobalConstants.Port", 9100);
    // The key is stored as hex text, two digits a byte in either case: "0a0B0c0D" becomes 0a, 0b,
    // 0c, 0d.
    engine::SettingsStore::SetString("GlobalConstants.Cool_key", "0a0B0c0D");
    GlobalConstants::LoadSettings();
    EXPECT_EQ(GlobalConstants::GameServerState, "http://127.0.0.1:1/SdkForward/zorvik/Server");
    EXPECT_EQ(GlobalConstants::Port, 9100);
    EXPECT_EQ(GlobalConstants::Cool_key, (std::array<std::uint8_t, 4>{0x0a, 0x0b, 0x0c, 0x0d}));

    // The capture starts only now, so the single error expected below can only come from the key
    // that is not hex.
    LogCapture log;
    engine::SettingsStore::SetString("GlobalConstants.Cool_key", "secretXY");
    // The earlier load left the four-byte key in place. Going back to the saved one shows that a
    // refused text leaves the current key untouched.
    GlobalConstants::Cool_key = savedKey;
    GlobalConstants::LoadSettings();
    EXPECT_EQ(GlobalConstants::Cool_key, savedKey);
    const auto errors = log.Of(engine::LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    // The error has to report the bad key without quoting its text, since a key must not end up in
    // a log.
    EXPECT_EQ(errors[0].find("secretXY"), std::string::npos);

    GlobalConstants::GameServerState = savedState;
    GlobalConstants::Port = savedPort;
    engine::SettingsStore::DeleteAll();
    engine::SettingsStore::Close();
    std::filesystem::remove(path);
}

}  // namespace
