#include "foundation/CustomQualitySetting.h"

#include <exception>

#include "engine/Application.h"
#include "engine/GraphicsQuality.h"
#include "engine/HostBridge.h"
#include "engine/Time.h"
#include "engine/EngineLog.h"

namespace {
const engine::PlatformIdentity& facts() { return engine::Application::identity(); }

// A partial rating from two bounds, each inclusive or not as the rating of that part wants.
QualityLv rate(int value, int lower, bool lowerInclusive, int upper, bool upperInclusive) {
    if (lowerInclusive ? value <= lower : value < lower) return QualityLv::low;
    if (upperInclusive ? value <= upper : value < upper) return QualityLv::medium;
    return QualityLv::high;
}

QualityLv combine(QualityLv cpu, QualityLv gpu, QualityLv memory) {
    using enum QualityLv;
    if (cpu == low) return low;
    if (cpu == medium) return memory == low || gpu == low ? low : medium;
    if (memory == low) return low;
    return memory == high || gpu == high ? high : medium;
}
}  // namespace

std::string_view QualityLvName(QualityLv lv) {
    switch (lv) {
        case QualityLv::low: return "low";
        case QualityLv::medium: return "medium";
        case QualityLv::high: return "high";
    }
    return "";
}

bool CustomQualitySetting::DeviceInfo::isAndroidPlatform() { return facts().platform == engine::Platform::AndroidPlayer; }
bool CustomQualitySetting::DeviceInfo::isIOSPlatform() { return facts().platform == engine::Platform::IPhonePlayer; }
bool CustomQualitySetting::DeviceInfo::isPCPlatform() {
    return facts().platform == engine::Platform::WindowsPlayer || facts().platform == engine::Platform::WindowsEditor;
}
bool CustomQualitySetting::DeviceInfo::IsSimulator() { return facts().processorType.find("Intel") != std::string::npos; }

QualityLv CustomQualitySetting::DeviceInfo::GetAndoridCpuQuality() {
    if (!isAndroidPlatform()) return QualityLv::high;
    return rate(facts().processorFrequency, mCpuQuality_Levelone, false, mCpuQuality_Leveltwo, true);
}

QualityLv CustomQualitySetting::DeviceInfo::GetAndoridGpuQuality() {
    if (!isAndroidPlatform()) return QualityLv::high;
    return rate(facts().graphicsMemorySize, mGpuQuality_Levelone, false, mGpuQuality_Leveltwo, false);
}

QualityLv CustomQualitySetting::DeviceInfo::GetAndoridMemoryQuality() {
    if (!isAndroidPlatform()) return QualityLv::high;
    return rate(facts().systemMemorySize, mMemoryQuality_Levelone, true, mMemoryQuality_Leveltwo, true);
}

std::int64_t CustomQualitySetting::DeviceInfo::GetAvailMemory() {
    if (!isAndroidPlatform()) return -1;
    try {
        return engine::HostBridge::AvailableMemory();
    } catch (...) {
        return -1;
    }
}

void CustomQualitySetting::DeviceInfo::PrintDeviceInfo() {
    const auto& f = facts();
    std::string text;
    auto line = [&](std::string_view label, const std::string& value) {
        text += label;
        text += ' ';
        text += value;
        text += '\n';
    };
    line("processorType", f.processorType);
    line("processors cnt", std::to_string(f.processorCount));
    line("processorFrequency", std::to_string(f.processorFrequency));
    line("memorySize", std::to_string(f.systemMemorySize));
    line("shaderLevel", std::to_string(f.graphicsShaderLevel));
    line("videoMemory", std::to_string(f.graphicsMemorySize));
    line("graphicsDeviceType", f.graphicsDeviceType);
    if (isAndroidPlatform()) line("AvailMemory", std::to_string(GetAvailMemory()));
    engine::EngineLog::Log(text);
}

void CustomQualitySetting::DeviceInfo::Init() {
    PrintDeviceInfo();
    ComputeHardwarePerformance();
}

void CustomQualitySetting::DeviceInfo::ComputeHardwarePerformance() {
    if (isPCPlatform()) {
        m_currentHardWareLv = QualityLv::high;
    } else if (isAndroidPlatform()) {
        if (IsSimulator()) {
            engine::EngineLog::Log("Simulator");
            m_currentHardWareLv = QualityLv::high;
        } else {
            m_currentHardWareLv = combine(GetAndoridCpuQuality(), GetAndoridGpuQuality(), GetAndoridMemoryQuality());
        }
    } else {
        const auto lv = IOSDefine::GetDeviceLevel(facts().deviceModel);
        m_currentHardWareLv = combine(lv, lv, lv);
    }
}

void CustomQualitySetting::AutoSet() {
    deviceInfo.Init();
    systemQualityLv = deviceInfo.Quality();
    SetQualityLv(systemQualityLv);
}

bool CustomQualitySetting::CanChangeTo(QualityLv lv) const {
    return !(deviceInfo.Quality() == QualityLv::low && lv == QualityLv::high);
}

void CustomQualitySetting::SetQualityLv(QualityLv lv) {
    if (!CanChangeTo(lv)) return;
    SetGraphicLv(lv);
    systemQualityLv = lv;
    SetLoadingTaskCnt(loadingTaskCnt[static_cast<int>(lv)]);
    engine::EngineLog::Log("set quality " + std::string(QualityLvName(lv)));
}

void CustomQualitySetting::SetGraphicLv(QualityLv lv) {
    // The expensive changes wait, so the switch does not stall the frame it happens in.
    engine::GraphicsQuality::SetLevel(static_cast<int>(lv), false);
}

void CustomQualitySetting::SetBatteryMode(bool battery) { engine::Time::SetTargetFrameRate(battery ? 30 : 60); }

const std::map<std::string, QualityLv, std::less<>>& IOSDefine::IosDeviceToQualityLv() {
    static const auto table = [] {
        std::map<std::string, QualityLv, std::less<>> t;
        auto put = [&](QualityLv lv, std::initializer_list<const char*> models) {
            for (auto m : models) t.emplace(m, lv);
        };
        auto range = [&](QualityLv lv, const std::string& family, int from, int to) {
            for (int i = from; i <= to; ++i) t.emplace(family + "," + std::to_string(i), lv);
        };
        using enum QualityLv;
        put(low, {"iPhone1,1", "iPhone1,2", "iPhone3,1", "iPhone3,3", "iPhone4,1", "iPhone5,1", "iPhone5,2", "iPhone5,3", "iPhone5,4"});
        put(medium, {"iPhone6,1", "iPhone6,2"});
        put(high, {"iPhone7,1", "iPhone7,2", "iPhone8,1", "iPhone8,2", "iPhone8,4", "iPhone9,1", "iPhone9,2", "iPhone9,3",
                   "iPhone9,4", "iPhone10,1", "iPhone10,2", "iPhone10,3", "iPhone10,4", "iPhone10,5", "iPhone10,6"});
        put(low, {"iPad1,1"});
        range(low, "iPad2", 1, 7);
        range(low, "iPad3", 1, 6);
        range(medium, "iPad4", 1, 9);
        put(high, {"iPad5,1", "iPad5,2", "iPad5,3", "iPad5,4", "iPad6,3", "iPad6,4", "iPad6,7", "iPad6,8", "iPad6,11", "iPad6,12"});
        range(high, "iPad7", 1, 6);
        return t;
    }();
    return table;
}

QualityLv IOSDefine::GetDeviceLevel(std::string_view model) {
    const auto& t = IosDeviceToQualityLv();
    auto it = t.find(model);
    return it == t.end() ? QualityLv::high : it->second;
}
