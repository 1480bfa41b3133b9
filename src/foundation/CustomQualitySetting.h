#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "foundation/Hook.h"
#include "foundation/Singleton.h"

enum class QualityLv : int { low = 0, medium = 1, high = 2 };

std::string_view QualityLvName(QualityLv lv);

// Rates the device's hardware as a quality tier and applies it: the engine quality level and the
// number of asset loads that run in parallel.
class CustomQualitySetting : public Singleton<CustomQualitySetting> {
public:
    class DeviceInfo {
    public:
        static constexpr int mMemoryQuality_Levelone = 1124;
        static constexpr int mMemoryQuality_Leveltwo = 1600;
        static constexpr int mCpuQuality_Levelone = 1490;
        static constexpr int mCpuQuality_Leveltwo = 1520;
        static constexpr int mGpuQuality_Levelone = 512;
        static constexpr int mGpuQuality_Leveltwo = 1024;

        void Init();
        QualityLv Quality() const { return m_currentHardWareLv; }
        bool isLow() const { return m_currentHardWareLv == QualityLv::low; }
        bool isMedium() const { return m_currentHardWareLv == QualityLv::medium; }
        bool isHigh() const { return m_currentHardWareLv == QualityLv::high; }

        static bool isAndroidPlatform();
        static bool isIOSPlatform();
        static bool isPCPlatform();
        static bool IsSimulator();
        static QualityLv GetAndoridCpuQuality();
        static QualityLv GetAndoridGpuQuality();
        static QualityLv GetAndoridMemoryQuality();
        static std::int64_t GetAvailMemory();
        static void PrintDeviceInfo();

    private:
        void ComputeHardwarePerformance();
        QualityLv m_currentHardWareLv = QualityLv::medium;
    };

    void AutoSet();
    void SetQualityLv(QualityLv lv);
    bool CanChangeTo(QualityLv lv) const;
    void SetGraphicLv(QualityLv lv);
    void SetBatteryMode(bool battery);
    QualityLv QualityLevel() const { return systemQualityLv; }
    const DeviceInfo& Device() const { return deviceInfo; }

    // ResourcesManager.SetLoadingTaskCnt of the asset layer: parallel asset loads.
    inline static Hook<void(int count)> SetLoadingTaskCnt{"ResourcesManager.SetLoadingTaskCnt"};

private:
    DeviceInfo deviceInfo;
    QualityLv systemQualityLv = QualityLv::medium;
    std::array<int, 3> loadingTaskCnt{10, 20, 30};
};

// Quality tiers of iPhone and iPad model identifiers.
class IOSDefine {
public:
    static const std::map<std::string, QualityLv, std::less<>>& IosDeviceToQualityLv();
    // Unlisted models rate high.
    static QualityLv GetDeviceLevel(std::string_view model);
};
