#include "foundation/CustomQualitySetting.h"
#include "engine/Application.h"
#include "engine/GraphicsQuality.h"
#include "engine/HostBridge.h"
#include "engine/ScriptedHost.h"
#include "foundation/DeviceInfo.h"
#include "foundation/RunPlatformHelper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "foundation/LogCapture.h"

namespace {

// The device facts of one test, put back afterwards.
struct Device : ::testing::Test {
    engine::PlatformIdentity saved = engine::Application::identity();
    engine::PlatformIdentity facts = saved;
    void TearDown() override {
        engine::Application::SetIdentity(saved);
        CustomQualitySetting::SetLoadingTaskCnt.Install(nullptr);
        engine::HostBridge::Install(nullptr);
    }
    // The facts as the test has set them so far become the engine's.
    void apply() { engine::Application::SetIdentity(facts); }
    QualityLv rateAndroid(int mhz, int gpuMb, int ramMb, std::string cpu = "ARMv7") {
        facts.platform = engine::Platform::AndroidPlayer;
        facts.processorType = std::move(cpu);
        facts.processorFrequency = mhz;
        facts.graphicsMemorySize = gpuMb;
        facts.systemMemorySize = ramMb;
        apply();
        CustomQualitySetting::DeviceInfo d;
        d.Init();
        return d.Quality();
    }
};

TEST_F(Device, AndroidRatingTakesTheBoundsAsTheyAreWritten) {
    using enum QualityLv;
    struct Case {
        int mhz, gpu, ram;
        QualityLv expected;
    };
    const Case cases[] = {
        {1490, 1024, 1600, medium},  // cpu medium, gpu high, memory medium
        {2000, 256, 1125, medium},   // cpu high, gpu low, memory medium
        {2000, 256, 1124, low},      // memory low
        {1489, 4096, 8192, low},     // cpu low decides alone
        {1520, 1023, 1601, medium},  // cpu medium up to its upper bound inclusive
        {1521, 512, 1601, high},     // cpu high, memory high
        {1521, 511, 1600, medium},   // cpu high, nothing high
        {1500, 511, 4000, low},      // cpu medium with gpu low
    };
    for (const auto& c : cases) EXPECT_EQ(rateAndroid(c.mhz, c.gpu, c.ram), c.expected) << c.mhz << " " << c.gpu << " " << c.ram;
}

TEST_F(Device, SimulatorsPcsAndIosModels) {
    LogCapture log;
    EXPECT_EQ(rateAndroid(100, 1, 1, "Intel Atom"), QualityLv::high);
    EXPECT_EQ(log.Count("Simulator"), 1);

    facts.platform = engine::Platform::WindowsPlayer;
    apply();
    CustomQualitySetting::DeviceInfo pc;
    pc.Init();
    EXPECT_TRUE(pc.isHigh());

    EXPECT_EQ(IOSDefine::IosDeviceToQualityLv().size(), 65u);
    EXPECT_EQ(IOSDefine::GetDeviceLevel("iPhone6,2"), QualityLv::medium);
    EXPECT_EQ(IOSDefine::GetDeviceLevel("iPad3,6"), QualityLv::low);
    EXPECT_EQ(IOSDefine::GetDeviceLevel("iPhone99,1"), QualityLv::high);
    facts.platform = engine::Platform::IPhonePlayer;
    facts.deviceModel = "iPad4,9";
    apply();
    CustomQualitySetting::DeviceInfo ios;
    ios.Init();
    EXPECT_TRUE(ios.isMedium());
}

TEST_F(Device, AutoSetAppliesTheTierAndItsParallelLoads) {
    std::vector<int> loads;
    CustomQualitySetting::SetLoadingTaskCnt.Install([&](int n) { loads.push_back(n); });
    facts.platform = engine::Platform::AndroidPlayer;
    facts.processorType = "ARM";
    facts.processorFrequency = 1400;
    apply();
    LogCapture log;
    auto& q = CustomQualitySetting::Instance();
    engine::GraphicsQuality::SetLevel(2);
    q.AutoSet();
    EXPECT_EQ(q.QualityLevel(), QualityLv::low);
    EXPECT_EQ(engine::GraphicsQuality::level(), 0);
    EXPECT_FALSE(engine::GraphicsQuality::expensiveChangesApplied());
    EXPECT_TRUE(q.CanChangeTo(QualityLv::medium));
    EXPECT_FALSE(q.CanChangeTo(QualityLv::high));
    q.SetQualityLv(QualityLv::high);  // refused: nothing applied
    EXPECT_EQ(engine::GraphicsQuality::level(), 0);
    q.SetQualityLv(QualityLv::medium);
    EXPECT_EQ(q.QualityLevel(), QualityLv::medium);
    EXPECT_EQ(engine::GraphicsQuality::level(), 1);
    EXPECT_EQ(loads, (std::vector<int>{10, 20}));
    EXPECT_EQ(log.Count("set quality low"), 1);
    EXPECT_EQ(log.Count("set quality medium"), 1);

    facts.processorFrequency = 1500;
    facts.graphicsMemorySize = 600;
    facts.systemMemorySize = 1500;
    apply();
    q.AutoSet();
    EXPECT_TRUE(q.CanChangeTo(QualityLv::high));
}

TEST_F(Device, AvailableMemoryIsMinusOneWhenTheHostFails) {
    facts.platform = engine::Platform::AndroidPlayer;
    apply();
    auto host = std::make_unique<engine::ScriptedHost>();
    auto* scripted = host.get();
    engine::HostBridge::Install(std::move(host));
    scripted->SetAvailableMemory(123456);
    EXPECT_EQ(CustomQualitySetting::DeviceInfo::GetAvailMemory(), 123456);
    scripted->SetAvailableMemory(-1);  // the host fails
    EXPECT_EQ(CustomQualitySetting::DeviceInfo::GetAvailMemory(), -1);
}

TEST_F(Device, DeviceTextsAndAndroidVersions) {
    facts.internetReachability = 1;
    facts.deviceModel = "Pixel";
    facts.operatingSystem = "Android OS 9 / API-28";
    apply();
    EXPECT_EQ(DeviceInfo::netWork(), "23G");
    EXPECT_EQ(DeviceInfo::GetModelVersion(), "Pixel###23G###Android OS 9 / API-28");
    EXPECT_EQ(DeviceInfo::getOSVersion(), " 9 ");
    EXPECT_EQ(DeviceInfo::compareVersion("9"), 0);
    EXPECT_EQ(DeviceInfo::compareVersion("8.1"), 1);
    EXPECT_EQ(DeviceInfo::compareVersion(""), 1);
    EXPECT_EQ(DeviceInfo::compareVersion("x"), 1);
    facts.operatingSystem = "Android OS 9.0 / API-28";
    apply();
    EXPECT_EQ(DeviceInfo::compareVersion("9.0.1"), -1);
    EXPECT_EQ(DeviceInfo::compareVersion("10"), -1);
    facts.operatingSystem = "iOS 12";
    apply();
    EXPECT_EQ(DeviceInfo::getOSVersion(), "");
    EXPECT_EQ(DeviceInfo::PlatformType(), 4);
    for (int code : {0, 2, 7}) {
        facts.internetReachability = code;
        apply();
        EXPECT_EQ(DeviceInfo::netWork(), code == 2 ? "WIFI" : "None");
    }
}

TEST_F(Device, DeviceRecordFallsBackWithoutTheTable) {
    RunPlatformHelper::ResetDeviceInfo();
    const auto& d = RunPlatformHelper::DeviceInfo();
    EXPECT_EQ(d.DeviceModel, "UnknownNull");
    EXPECT_EQ(d.RAMSize, 2048);
    std::string ip;
    int family = 0;
    IPv6Helper::GetIPType("10.1.2.3", "8780", ip, family);
    EXPECT_EQ(ip, "10.1.2.3");
    EXPECT_EQ(family, 2);
}

// A device table whose record has a member of another type is read as if the record were not
// there: the next record in the search, then the fallback, held for the run.
TEST_F(Device, ABrokenDeviceRecordCountsAsNone) {
    const std::filesystem::path dir = ::testing::TempDir() + "device-table";
    std::filesystem::create_directories(dir);
    const std::string savedPackaged = engine::Application::packagedDataPath();
    engine::Application::SetPackagedDataPath(dir.string());
    struct Case {
        const char* table;
        const char* model;
        int ram;
        const char* warning;  // the refused member, empty for none
    };
    const Case cases[] = {
        {R"({"Pixel":{"DeviceModel":"Pixel","RAMSize":"big"},"Unknown_Android":{"DeviceModel":"A","RAMSize":3072}})", "A",
         3072, R"(DeviceInfo record Pixel is refused: its RAMSize is "big")"},
        {R"({"Pixel":{"DeviceModel":"Pixel","RAMSize":null}})", "UnknownNull", 2048,
         "DeviceInfo record Pixel is refused: its RAMSize is null"},
        {R"({"Pixel":{"DeviceModel":7,"RAMSize":4096}})", "UnknownNull", 2048,
         "DeviceInfo record Pixel is refused: its DeviceModel is 7"},
        {R"({"Pixel":{"RAMSize":3000000000}})", "UnknownNull", 2048,
         "DeviceInfo record Pixel is refused: its RAMSize is 3000000000"},
        {R"({"Pixel":{"DeviceModel":"Pixel","RAMSize":4096}})", "Pixel", 4096, ""},
    };
    facts.platform = engine::Platform::AndroidPlayer;
    facts.deviceModel = "Pixel";
    apply();
    for (const Case& c : cases) {
        std::ofstream(dir / "DeviceInfo.json") << c.table;
        RunPlatformHelper::ResetDeviceInfo();
        LogCapture log;
        const ::DeviceInfo* first = nullptr;
        ASSERT_NO_THROW(first = &RunPlatformHelper::DeviceInfo()) << c.table;
        EXPECT_EQ(first->DeviceModel, c.model) << c.table;
        EXPECT_EQ(first->RAMSize, c.ram) << c.table;
        if (*c.warning) EXPECT_EQ(log.Count(c.warning), 1) << c.table;
        else EXPECT_TRUE(log.Of(engine::LogType::Warning).empty()) << c.table;
        EXPECT_EQ(&RunPlatformHelper::DeviceInfo(), first);  // held, not looked up again
        EXPECT_EQ(log.Entries().size(), *c.warning ? 1u : 0u) << c.table;
    }
    engine::Application::SetPackagedDataPath(savedPackaged);
    RunPlatformHelper::ResetDeviceInfo();
    std::filesystem::remove_all(dir);
}

}  // namespace
