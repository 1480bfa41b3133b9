#pragma once
#include <string>
#include <vector>

#include "foundation/ShareObject.h"

// A model persisted in the settings store under a record name.
class IStoreable {
public:
    using Record = Framework::Util::ShareObject::Entries;
    virtual ~IStoreable() = default;
    virtual std::string Path() const = 0;
    virtual void Load(Record& data) = 0;
    virtual void Save(Record& data) = 0;
};

// Device facts and app-wide settings: the frame-rate tier, the device's model and memory, the client
// clock, the storage folders and the storeable models saved when the app goes to the background.
class AppManager {
public:
    enum class QualityType : int { AUTO = 0, LOW = 1, MEDIUM = 2, HIGH = 3, ULTRA = 4 };
    enum class OSType : int { NONE = 0, WIN32 = 1, MAC = 2, ANDROID = 3, IOS = 4, WP = 5 };
    enum class AppDeviceType : int { PC = 1, ANDROID = 2, IOS = 3, WINPHONE = 4 };

    static void Initialize(int frameRate);
    // The quality tier is the target frame rate.
    static void EazyQuality();
    static void PrintGlobalSetting();
    static AppDeviceType DeviceType() { return AppDeviceType::ANDROID; }
    static std::string DeviceTypeString() { return "ANDROID"; }
    static std::string DeviceID();
    static int ClientTimeSec();
    static double ClientTimeMSec();
    static bool HasNetwork();
    static bool IsCarrierData();
    static std::string ClientStoragePath();
    static std::string ClientDataStoragePath() { return ClientStoragePath() + "Data//"; }

    static void Pause();
    static void Resume();
    static void Quit() { Pause(); }

    static void AddStoreable(IStoreable* store, bool autoLoad);
    static void RemoveStoreable(IStoreable* store);
    static void LoadStoreable(IStoreable* store);
    static void SaveStoreable(IStoreable* store);
    static void SaveStoreables();

    inline static int mFrameRate = 60;
    inline static std::string DeviceToken;
    inline static std::string DeviceModel;
    inline static std::string DeviceName;
    inline static std::string DeviceUniqueIdentifier;
    inline static std::string OperatingSystem;
    inline static std::string GraphicsDeviceName;
    inline static int MemSize = 0;
    inline static int AvailableMemSize = -1;
    inline static int ProcessorCount = 0;
    inline static float RefDpi = 0;
    inline static QualityType GfxMode = QualityType::AUTO;
    inline static QualityType MemMode = QualityType::AUTO;

    // Forgets the storeables, for a new engine run (tests, tools).
    static void ResetRun();

private:
    inline static std::vector<IStoreable*> storeables;
};
