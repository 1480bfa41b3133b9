#include "foundation/RunPlatformHelper.h"

#include <nlohmann/json.hpp>

#include "foundation/DeviceFacts.h"
#include "foundation/TextResources.h"

namespace {
RuntimePlatform platform() { return DeviceFacts::Current().platform; }

std::optional<::DeviceInfo> recordOf(const nlohmann::json& table, const std::string& key) {
    auto it = table.find(key);
    if (it == table.end() || !it->is_object()) return std::nullopt;
    ::DeviceInfo d;
    d.DeviceModel = it->value("DeviceModel", std::string());
    d.RAMSize = it->value("RAMSize", 0);
    return d;
}
}  // namespace

bool RunPlatformHelper::IsAndroid() { return platform() == RuntimePlatform::Android; }
bool RunPlatformHelper::IsIPhone() { return platform() == RuntimePlatform::IPhonePlayer; }
bool RunPlatformHelper::IsEditor() {
    return platform() == RuntimePlatform::WindowsEditor || platform() == RuntimePlatform::OSXEditor;
}
bool RunPlatformHelper::IsWindows() { return IsWindowsEditor() || IsWindowsPlayer(); }
bool RunPlatformHelper::IsWindowsPlayer() { return platform() == RuntimePlatform::WindowsPlayer; }
bool RunPlatformHelper::IsWindowsEditor() { return platform() == RuntimePlatform::WindowsEditor; }
bool RunPlatformHelper::isWIFI() { return DeviceFacts::Current().internetReachability == 2; }
bool RunPlatformHelper::isCarrierNet() { return DeviceFacts::Current().internetReachability == 1; }
bool RunPlatformHelper::isNetReachable() { return DeviceFacts::Current().internetReachability != 0; }

const ::DeviceInfo& RunPlatformHelper::DeviceInfo() {
    if (!deviceInfo) {
        if (auto text = TextResources::Load("DeviceInfo")) {
            // A broken table counts as no table: the fallback record below.
            const auto table = nlohmann::json::parse(*text, nullptr, false);
            if (table.is_object()) {
                deviceInfo = recordOf(table, DeviceFacts::Current().deviceModel);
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
