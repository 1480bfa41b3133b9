#include "foundation/GlobalConstants.h"

#include <charconv>

#include "engine/EngineLog.h"
#include "engine/Number.h"
#include "engine/SettingsStore.h"
#include "foundation/GameConfigManager.h"
#include "foundation/OrbexUtil.h"

#ifndef GAME_SCRAMBLE_KEY_BYTES
#error "GAME_SCRAMBLE_KEY_BYTES comes from the build setting GAME_SCRAMBLE_KEY"
#endif
std::array<std::uint8_t, 4> GlobalConstants::Cool_key{GAME_SCRAMBLE_KEY_BYTES};

namespace {

bool online() { return GameConfigManager::Instance().OnLineUrlLogin; }

// A time-out row that does not parse is reported and the previous value kept, rather than letting
// the update and download steps fail on a bad table value.
float readTimeOut(std::string_view key, float& field) {
    if (auto row = GlobalConstants::ConfClientSettingGet(key)) {
        std::string why;
        if (auto v = GlobalConstants::ParseTimeOut(*row, why))
            field = *v;
        else
            engine::EngineLog::Error("ConfClientSetting " + std::string(key) + " " + why + ": " + *row);
    }
    return field;
}

}  // namespace

float GlobalConstants::GetHttpTimeOut() { return readTimeOut("HTTP_TIMEOUT", HttpTimeOut); }

float GlobalConstants::GetHttpConnectionTimeOut() { return readTimeOut("HTTP_CONNECTION_TIMEOUT", HttpConnectTimeOut); }

std::string GlobalConstants::GetUpdateUrl() {
    if (!online()) return GameUpdateUrl;
    if (auto row = ConfClientSettingGet("CLIENT_SETTING_ANDROID")) return *row;
    return GameUpdateUrlOnline;
}

std::string GlobalConstants::GetGameServerStateCheckUrl() {
    if (auto row = ConfClientSettingGet("CHECK_SERVERSTATE")) GameServerStateOnline = *row;
    return online() ? GameServerStateOnline : GameServerState;
}

std::string GlobalConstants::GetGameLobbyCheckLoginUrl() { return online() ? GameLobbyCheckLoginOnline : GameLobbyCheckLogin; }

std::string GlobalConstants::GetNoticeUrl() { return online() ? NoticeUrlOnline : NoticeUrl; }

std::string GlobalConstants::GetAssetUrl() { return online() ? AssetOnlineUrl : AssetTestUrl; }

// Past about 24.8 days, or past a float, the milliseconds no longer fit.
std::optional<float> GlobalConstants::ParseTimeOut(std::string_view text, std::string& why) {
    const std::optional<float> seconds = ParseDecimal(text);
    if (!seconds) {
        why = "is not a decimal";
        return std::nullopt;
    }
    if (!(*seconds * 1000.0f < 2147483648.0f)) {
        why = "is longer than a time-out can be";
        return std::nullopt;
    }
    return seconds;
}

std::optional<float> GlobalConstants::ParseDecimal(std::string_view text) {
    if (text.empty() || text == ".") return std::nullopt;
    int points = 0;
    for (char c : text) {
        if (c == '.')
            ++points;
        else if (c < '0' || c > '9')
            return std::nullopt;
    }
    if (points > 1) return std::nullopt;
    return engine::TryParseFloat(text);
}

namespace {

void readText(std::string_view field, std::string& value) {
    const std::string key = "GlobalConstants." + std::string(field);
    if (engine::SettingsStore::HasKey(key)) value = engine::SettingsStore::GetString(key, value);
}

void readInt(std::string_view field, int& value) {
    const std::string key = "GlobalConstants." + std::string(field);
    if (engine::SettingsStore::HasKey(key)) value = engine::SettingsStore::GetInt(key, value);
}

// The key as eight hexadecimal digits. A bad value is reported without itself and the built-in key
// stays.
void readKey(std::array<std::uint8_t, 4>& key) {
    const std::string name = "GlobalConstants.Cool_key";
    if (!engine::SettingsStore::HasKey(name)) return;
    const std::string hex = engine::SettingsStore::GetString(name);
    std::array<std::uint8_t, 4> parsed{};
    bool ok = hex.size() == 8;
    for (std::size_t i = 0; ok && i < 4; ++i) {
        auto [end, ec] = std::from_chars(hex.data() + 2 * i, hex.data() + 2 * i + 2, parsed[i], 16);
        ok = ec == std::errc() && end == hex.data() + 2 * i + 2;
    }
    if (ok)
        key = parsed;
    else
        engine::EngineLog::Error("setting GlobalConstants.Cool_key is not eight hexadecimal digits; the built-in key is used");
}

}  // namespace

void GlobalConstants::LoadSettings() {
    readText("songshenfu", songshenfu);
    readText("xianshang1", xianshang1);
    readText("ceshi1", ceshi1);
    readText("ceshi2", ceshi2);
    readText("ceshi3", ceshi3);
    readText("Ip", Ip);
    readInt("Port", Port);
    readText("ChatIp", ChatIp);
    readInt("ChatPort", ChatPort);
    readText("GameLobbyCheckLogin", GameLobbyCheckLogin);
    readText("GameServerState", GameServerState);
    readText("GameLobbyCheckLoginOnline", GameLobbyCheckLoginOnline);
    readText("GameServerStateOnline", GameServerStateOnline);
    readText("GameUpdateUrlOnline", GameUpdateUrlOnline);
    readText("GameUpdateUrl", GameUpdateUrl);
    readText("AssetTestUrl", AssetTestUrl);
    readText("AssetOnlineUrl", AssetOnlineUrl);
    readText("ErrorReportUrl", ErrorReportUrl);
    readKey(Cool_key);
}

engine::Camera* GlobalConstants::UICamera() {
    if (!uiCamera) uiCamera = OrbexUtil::GetCamera(std::string(UICameraName), "");
    return uiCamera.get();
}
