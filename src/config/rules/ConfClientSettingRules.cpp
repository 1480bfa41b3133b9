#include "config/tables/ConfClientSetting.h"

#include "config/tables/ConfConstants.h"
#include "engine/EngineLog.h"

namespace {

float StoredDecimal(std::string_view name, float& stored) {
    if (const auto value = ConfClientSetting::GetDecimal(name)) stored = *value;
    return stored;
}

}  // namespace

std::optional<std::string> ConfClientSetting::GetText(std::string_view name) {
    const RowPtr& row = Get(name);
    if (row == nullptr) return std::nullopt;
    return row->value;
}

std::optional<float> ConfClientSetting::GetDecimal(std::string_view name) {
    const RowPtr& row = Get(name);
    if (row == nullptr) return std::nullopt;
    const auto value = ConfConstants::ParseDecimal(row->value);
    if (!value) engine::EngineLog::Error("ConfClientSetting: " + std::string(name) + " is not a decimal: '" + row->value + "'");
    return value;
}

float ConfClientSetting::HttpTimeOut() {
    static float stored = 10.0f;
    return StoredDecimal("HTTP_TIMEOUT", stored);
}

float ConfClientSetting::HttpConnectionTimeOut() {
    static float stored = 0.0f;
    return StoredDecimal("HTTP_CONNECTION_TIMEOUT", stored);
}

float ConfClientSetting::ReconnectChatServerSeconds() {
    return GetDecimal("RECONNECT_CHAT_SERVER").value_or(10.0f);
}
