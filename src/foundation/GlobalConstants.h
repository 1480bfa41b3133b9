#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Camera.h"
#include "engine/Object.h"
#include "foundation/Hook.h"

// Progress of the start-up sequence, one byte.
enum class InitializeState : std::uint8_t {
    None = 60,
    StartUpdateRes = 65,
    StartUpdateExcelData = 70,
    UpdateComplete = 75,
    GetNoticeComplete = 80,
    SDKLoginSucceed = 85,
    GetIP = 90,
    GetIPWait = 93,
    GetNotch = 96,
    GetNotchWait = 98,
    LobbyLoginSucceed = 100,
};

// Constants and the few pieces of global run-time state the client shares between screens. The
// endpoint addresses and the scramble key are settings whose defaults are the values below
// (LoadSettings); everything here runs on the main thread.
class GlobalConstants {
public:
    static constexpr std::string_view UICameraName = "UICamera";
    // The scene camera named UICameraName, looked up on first use and again once it is destroyed.
    static engine::Camera* UICamera();
    static constexpr std::string_view ZoneId = "1";
    static constexpr std::string_view ZoneName = "1";

    // Lobby login-check addresses: a review host, the online host, three test hosts.
    inline static std::string songshenfu = "http://review.lobby.example.com/api?type=login";
    inline static std::string xianshang1 = "https://lobby.example.com/api?type=login";
    inline static std::string ceshi1 = "http://test1.lobby.example.com/api?type=login";
    inline static std::string ceshi2 = "http://test2.lobby.example.com/api?type=login";
    inline static std::string ceshi3 = "http://test3.lobby.example.com/api?type=login";

    // Game and chat server of the current login; the start window sets them from the login reply.
    inline static std::string Ip = "127.0.0.1";
    inline static int Port = 8780;
    inline static std::string ChatIp = "127.0.0.1";
    inline static int ChatPort = 8781;
    inline static std::string ServerID = "1";
    inline static std::string ServerName = "测试服";
    inline static std::string ServerType = "Globle";

    // Key of the scramble routine of packed archives and table files: the build's GAME_SCRAMBLE_KEY,
    // which the packers are given too. Obfuscation only; never logged.
    static std::array<std::uint8_t, 4> Cool_key;

    inline static bool IsGetSever = false;
    inline static float HttpConnectTimeOut = 0.0f;
    inline static float HttpTimeOut = 10.0f;

    // Test set and online set of the lobby, server-state, notice, update and asset endpoints.
    inline static std::string GameLobbyCheckLogin = songshenfu;
    inline static std::string GameServerState = "http://state-test.example.com:27856/SdkForward/zorvik/Server";
    inline static std::string NoticeUrl;
    inline static std::string GameLobbyCheckLoginOnline = ceshi1;
    inline static std::string GameServerStateOnline = "http://state.example.com:27856/SdkForward/zorvik/Server";
    inline static std::string NoticeUrlOnline;
    inline static std::string GameUpdateUrlOnline = "http://update.example.com:8099/heros/client/ClientSetting.xml";
    inline static std::string GameUpdateUrl = "http://update-test.example.com:8099/heros/client/ClientSetting.xml";
    inline static std::string AssetTestUrl = "http://127.0.0.1:8099/";
    inline static std::string AssetOnlineUrl;

    // Base address (scheme, host, port) of the error reports of test mode; empty sends none.
    inline static std::string ErrorReportUrl;

    inline static std::string GloablPurchaseGUid = "0";
    // Settings-store key names.
    inline static std::string HasGetRewardVideo = "HasGetRewardVideo";
    inline static std::string CurrentRewardVideoType = "CurrentRewardVideoType";
    inline static std::string HttpMethod = "HttpMethod";

    inline static std::string GameStoreUrl;
    inline static bool isGameFinish = false;
    inline static bool isBeforLoadGuideBattle = false;
    inline static std::string ClientVersion;
    inline static int AssetVersion = 1;
    inline static int ExcelDataVersion = 1;
    inline static int FileListVersion = 1;
    inline static InitializeState initializeState = static_cast<InitializeState>(0);
    inline static bool isReload = false;
    inline static int inviteType = 1;

    struct Position {
        float x, y, z;
    };
    inline static Position MainGemPos{1.7f, 4.7f, 0.0f};

    // A row of the client-settings table by key (nullopt: no such row, or the table is not loaded).
    // Installed by the config layer.
    inline static Hook<std::optional<std::string>(std::string_view key)> ConfClientSettingGet{"ConfClientSetting.Get"};

    static float GetHttpTimeOut();
    static float GetHttpConnectionTimeOut();
    static std::string GetUpdateUrl();
    static std::string GetGameServerStateCheckUrl();
    static std::string GetGameLobbyCheckLoginUrl();
    static std::string GetNoticeUrl();
    static std::string GetAssetUrl();

    // A decimal text with a decimal point only: digits with at most one '.', no sign, no exponent,
    // no white space. nullopt for anything else.
    static std::optional<float> ParseDecimal(std::string_view text);
    // A time-out in seconds as a table writes it: a decimal whose milliseconds an int holds (the
    // requests take their time-outs in int ms). nullopt, with `why` set, for anything else.
    static std::optional<float> ParseTimeOut(std::string_view text, std::string& why);

    // Replaces the endpoint addresses, the error-report address and the scramble key by the
    // settings-store values where set: keys "GlobalConstants.<field>", the key as eight hex digits.
    static void LoadSettings();

private:
    inline static engine::WeakRef<engine::Camera> uiCamera;
};
