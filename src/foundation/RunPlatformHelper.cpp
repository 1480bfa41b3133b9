#include "foundation/RunPlatformHelper.h"

#include <cstdint>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/EngineLog.h"
#include "engine/JsonParse.h"
#include "foundation/TextResources.h"

namespace {
engine::Platform platform() { return engine::Application::identity().platform; }

// The record under key; none when there is none, or when a member is of another type than the
// table's (a text model, a whole number of megabytes within the int), which is logged: a broken
// record counts as no record, as a broken table counts as no table.
std::optional<::DeviceInfo> recordOf(const nlohmann::json& table, const std::string& key) {
    auto it = table.find(key);
    if (it == table.end() || !it->is_object()) return std::nullopt;
    auto broken = [&](const char* member) {
        engine::EngineLog::Warning("DeviceInfo record " + key + " is refused: its " + member + " is " +
                                   it->at(member).dump());
        return std::nullopt;
    };
    ::DeviceInfo d;
    if (auto model = it->find("DeviceModel"); model != it->end()) {
        if (!model->is_string()) return broken("DeviceModel");
        d.DeviceModel = model->get<std::string>();
    }
    if (auto ram = it->find("RAMSize"); ram != it->end()) {
        const std::optional<std::int32_t> size = engine::JsonInt32(*ram);
        if (!size) return broken("RAMSize");
        d.RAMSize = *size;
    }
    return d;
}
}  // namespace

bool RunPlatformHelper::IsAndroid() { return platform() == engine::Platform::AndroidPlayer; }
bool RunPlatformHelper::IsIPhone() { return platform() == engine::Platform::IPhonePlayer; }
bool RunPlatformHelper::IsEditor() {
    // The engine knows no Mac editor, so the Windows editor is the only editor here.
    return platform() == engine::Platform::WindowsEditor;
}
bool RunPlatformHelper::IsWindows() { return IsWindowsEditor() || IsWindowsPlayer(); }
bool RunPlatformHelper::IsWindowsPlayer() { return platform() == engine::Platform::WindowsPlayer; }
bool RunPlatformHelper::IsWindowsEditor() { return platform() == engine::Platform::WindowsEditor; }
bool RunPlatformHelper::isWIFI() { return engine::Application::identity().internetReachability == 2; }
bool RunPlatformHelper::isCarrierNet() { return engine::Application::identity().internetReachability == 1; }
bool RunPlatformHelper::isNetReachable() { return engine::Application::identity().internetReachability != 0; }

const ::DeviceInfo& RunPlatformHelper::DeviceInfo() {
    if (!deviceInfo) {
        if (auto text = TextResources::Load("DeviceInfo")) {
            // A broken table counts as no table: the fallback record below.
            std::string error;
            const auto table = engine::ParseJson(*text, &error);
            if (table.is_discarded()) engine::EngineLog::Error("DeviceInfo is refused: " + error);
            if (table.is_object()) {
                deviceInfo = recordOf(table, engine::Application::identity().deviceModel);
                if (!deviceInfo)
                    deviceInfo = recordOf(table, IsAndroid() ? "Unknown_Android" : IsIPhone() ? "Unknown_iPhone" : "Unknown");
            }
        }
        if (!deviceInfo) deviceInfo = ::DeviceInfo{"UnknownNull", 2048};
    }
    return *deviceInfo;
}

void RunPlatformHelper::ResetDeviceInfo() { deviceInfo.reset(); }

void IPv6Helper::GetIPType(const std::string& serverIp, const std::string&, std::string& newServerIp, int& addressFamily) {
    newServerIp = serverIp;
    addressFamily = InterNetwork;
}
