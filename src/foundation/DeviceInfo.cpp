#include "foundation/DeviceInfo.h"

#include <algorithm>
#include <vector>

#include "engine/Number.h"
#include "engine/Screen.h"
#include "engine/Application.h"

namespace {

std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const auto at = s.find(sep, start);
        parts.push_back(s.substr(start, at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

}  // namespace

DeviceInfo& DeviceInfo::instance() {
    static DeviceInfo inst;
    return inst;
}

std::string DeviceInfo::deviceModel() { return engine::Application::identity().deviceModel; }
std::string DeviceInfo::generation() { return engine::Application::identity().deviceModel; }
std::string DeviceInfo::operatingSystem() { return engine::Application::identity().operatingSystem; }
int DeviceInfo::internetReachability() { return engine::Application::identity().internetReachability; }

std::string DeviceInfo::netWork() {
    switch (internetReachability()) {
        case 1: return "23G";
        case 2: return "WIFI";
        default: return "None";
    }
}

std::string DeviceInfo::GetModelVersion() { return deviceModel() + "###" + netWork() + "###" + operatingSystem(); }
std::string DeviceInfo::GetSystemInfo() { return generation() + "-" + netWork() + "-" + operatingSystem(); }

std::string DeviceInfo::resolution() { return std::to_string(engine::Screen::width()) + "_" + std::to_string(engine::Screen::height()); }

bool DeviceInfo::IsAndroidOS() {
    std::string lower = operatingSystem();
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find("android os") != std::string::npos;
}

std::string DeviceInfo::getOSVersion() {
    const std::string os = operatingSystem();
    if (!IsAndroidOS() || os.size() < 10) return {};
    // The slash is looked for after the cut so that a text with an early slash cannot underflow it.
    const auto slash = os.find('/', 10);
    return os.substr(10, slash == std::string::npos ? std::string::npos : slash - 10);
}

int DeviceInfo::compareVersion(const std::string& version) {
    const std::string device = getOSVersion();
    if (version.empty() || device.empty()) return 1;
    if (version == device) return 0;
    const auto mine = split(device, '.'), theirs = split(version, '.');
    for (std::size_t i = 0; i < std::min(mine.size(), theirs.size()); ++i) {
        const auto a = engine::TryParseInt(mine[i]), b = engine::TryParseInt(theirs[i]);
        if (!a || !b) return 1;
        if (*a != *b) return *a > *b ? 1 : -1;
    }
    if (mine.size() == theirs.size()) return 0;
    return mine.size() > theirs.size() ? 1 : -1;
}

std::string DeviceInfo::DisplayTypeAndAddress() { return {}; }
std::string DeviceInfo::GetMacAddress() { return engine::Application::identity().deviceUniqueIdentifier; }
const std::string& DeviceInfo::PlatformName() { return _platformName; }

int DeviceInfo::PlatformType() {
    if (_platformName == "ios") return 1;
    if (_platformName == "android") return 2;
    return 4;
}
