#pragma once
#include <string>

// The device described in texts for the login requests and the error reports; also one record of
// the built-in device table.
class DeviceInfo {
public:
    std::string DeviceModel;
    int RAMSize = 0;

    static DeviceInfo& instance();

    static std::string deviceModel();
    static std::string generation();
    static std::string operatingSystem();
    static int internetReachability();
    static std::string netWork();
    static std::string GetModelVersion();
    static std::string GetSystemInfo();
    static std::string resolution();
    // Whether the operating-system text names Android ("android os" in any case).
    static bool IsAndroidOS();
    // The Android version cut out of the operating-system text, spaces kept; empty elsewhere.
    static std::string getOSVersion();
    // 1, 0 or -1 as the device's Android version is above, equal to or below `version`, part by part.
    static int compareVersion(const std::string& version);
    static std::string DisplayTypeAndAddress();
    // The engine's device identifier (not a network hardware address).
    static std::string GetMacAddress();
    static const std::string& PlatformName();
    static int PlatformType();

private:
    inline static std::string _platformName;
};
