/*
 * Reads the client's settings by name as text or as a decimal, and lends the text reader to
 * GlobalConstants. GetDecimal in turn uses the parser of GlobalConstants, so both sides accept the
 * same decimal form.
 */
#include "config/tables/ConfClientSetting.h"

#include "engine/EngineLog.h"
#include "foundation/GlobalConstants.h"

std::optional<std::string> ConfClientSetting::GetText(std::string_view name) {
    const RowPtr& row = Get(name);
    if (row == nullptr) return std::nullopt;
    return row->value;
}

std::optional<float> ConfClientSetting::GetDecimal(std::string_view name) {
    const RowPtr& row = Get(name);
    if (row == nullptr) return std::nullopt;
    const auto value = GlobalConstants::ParseDecimal(row->value);
    if (!value) engine::EngineLog::Error("ConfClientSetting " + std::string(name) + " is not a decimal: " + row->value);
    return value;
}

float ConfClientSetting::ReconnectChatServerSeconds() {
    // A malformed row also ends at 10, after GetDecimal has logged it.
    return GetDecimal("RECONNECT_CHAT_SERVER").value_or(10.0f);
}

void ConfClientSetting::InstallGlobalConstantsHook() {
    GlobalConstants::ConfClientSettingGet.Install(&ConfClientSetting::GetText);
}
