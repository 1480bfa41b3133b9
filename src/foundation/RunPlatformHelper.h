#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "foundation/DeviceInfo.h"

// Which platform the client runs on, how the network is reached, and the device's record in the
// built-in device table.
class RunPlatformHelper {
public:
    static bool IsAndroid();
    static bool IsIPhone();
    static bool IsEditor();
    static bool IsWindows();
    static bool IsWindowsPlayer();
    static bool IsWindowsEditor();
    // The platform folder name inside asset and table addresses.
    static constexpr std::string_view Platfrom = "android";
    static bool isWIFI();
    static bool isCarrierNet();
    static bool isNetReachable();

    // Found once in the "DeviceInfo" resource under the device model, else under the platform's
    // "Unknown..." key; "UnknownNull" with 2048 MB when neither is there.
    static const ::DeviceInfo& DeviceInfo();
    // Forgets the record, so the next read looks again (tests).
    static void ResetDeviceInfo();

private:
    inline static std::optional<::DeviceInfo> deviceInfo;
};

// The address family for a server address: always IPv4.
class IPv6Helper {
public:
    static constexpr int InterNetwork = 2;
    static void GetIPType(const std::string& serverIp, const std::string& port, std::string& newServerIp, int& addressFamily);
};
