#include "foundation/GlobalConstants.h"

#include "engine/EngineLog.h"
#include "engine/Number.h"
#include "foundation/GameConfigManager.h"

namespace {

bool online() { return GameConfigManager::Instance().OnLineUrlLogin; }

// A time-out row that does not parse is reported and the previous value kept, rather than letting
// the update and download steps fail on a bad table value.
float readTimeOut(std::string_view key, float& field) {
    if (auto row = GlobalConstants::ConfClientSettingGet(key)) {
        if (auto v = GlobalConstants::ParseDecimal(*row))
            field = *v;
        else
            engine::EngineLog::Error("ConfClientSetting " + std::string(key) + " is not a decimal: " + *row);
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

void GlobalConstants::LoadSettings() {
    // TEMPORARY: reads the engine's settings store once it lands.
}
