/*
 * Collects device facts into static fields, picks the target frame rate from them, and keeps the
 * list of storeable models that are loaded from and saved to settings records. Initialize fills
 * the fields and ends in EazyQuality, which decides the rate. Pause saves every listed model and
 * drops the engine to one frame per second, and Resume puts the stored rate back. The remaining
 * functions answer queries about the device, the clock, the network and the storage path.
 */
#include "ui/AppManager.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <ctime>
#include <exception>

#include "engine/Application.h"
#include "engine/EngineLog.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "foundation/RunPlatformHelper.h"

namespace {
// Removes spaces but no other white space, then lowers the case: "Ab C1" becomes "abc1". The
// lambda takes unsigned char because tolower is undefined for negative char values.
std::string squeezedLower(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}
}  // namespace

void AppManager::Initialize(int frameRate) {
    mFrameRate = frameRate;
    engine::Input::SetMultiTouchEnabled(true);
    const auto& id = engine::Application::identity();
    DeviceModel = squeezedLower(id.deviceModel);
    DeviceName = squeezedLower(id.deviceName);
    GraphicsDeviceName = squeezedLower(id.graphicsDeviceType);
    // A reported size below 1 is raised by 4096, so 0 is stored as 4096; sizes from 1 up are kept
    // as they are.
    MemSize = id.systemMemorySize < 1 ? id.systemMemorySize + 4096 : id.systemMemorySize;
    AvailableMemSize = -1;
    EazyQuality();
}

void AppManager::EazyQuality() {
    if (!RunPlatformHelper::IsAndroid() || RunPlatformHelper::IsEditor()) {
        mFrameRate = 60;
    } else {
        const auto& id = engine::Application::identity();
        // Either a high clock alone or eight cores with a moderate clock earns 60: 4 cores at 2600
        // or 8 at 1900 pass, while 4 cores at 2500 get 45 because the first comparison is strict.
        bool fast = id.processorFrequency > 2500 || (id.processorCount >= 8 && id.processorFrequency >= 1900);
        mFrameRate = fast ? 60 : 45;
    }
    // The rate is both stored and applied, since Resume later reads only the stored value.
    engine::Time::SetTargetFrameRate(mFrameRate);
}

void AppManager::PrintGlobalSetting() {
    auto line = [](const std::string& text) { engine::EngineLog::Log(text); };
    line("---global setting---");
    line("device model: " + DeviceModel);
    line("device type: " + DeviceTypeString());
    line("graphics device name: " + GraphicsDeviceName);
    line("screenWidth: " + std::to_string(engine::Screen::width()));
    line("screenHeight: " + std::to_string(engine::Screen::height()));
    line("ref dpi: " + std::to_string(RefDpi));
    line("processor count: " + std::to_string(ProcessorCount));
    line("mem size: " + std::to_string(MemSize));
    line("available mem size: " + std::to_string(AvailableMemSize));
    line("gfx mode:" + std::to_string(static_cast<int>(GfxMode)));
    line("mem mode: " + std::to_string(static_cast<int>(MemMode)));
}

std::string AppManager::DeviceID() {
    std::string id = DeviceTypeString() + DeviceUniqueIdentifier;
    if (id.size() <= 5) {
        // Local time, as the identifier it stands in for was made on the device.
        auto now = std::chrono::system_clock::now();
        std::time_t seconds = std::chrono::system_clock::to_time_t(now);
        std::tm local{};
        localtime_r(&seconds, &local);
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() +
                  static_cast<long long>(local.tm_gmtoff) * 1000;
        id = "_" + std::to_string(ms);
    }
    // Dashes go and the case is lowered after the type prefix is joined on, so an identifier of
    // "AB-12" gives "androidab12".
    id.erase(std::remove(id.begin(), id.end(), '-'), id.end());
    std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return id;
}

int AppManager::ClientTimeSec() {
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
}

// Unlike ClientTimeSec this keeps the fraction of a millisecond. Both read the wall clock, so a
// change of the device's time can make successive values jump or run backwards.
double AppManager::ClientTimeMSec() {
    return std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch()).count();
}

bool AppManager::HasNetwork() { return engine::Application::identity().internetReachability != 0; }
// A reachability of 1 means carrier data; any other nonzero value counts as a network but not as
// carrier data.
bool AppManager::IsCarrierData() { return engine::Application::identity().internetReachability == 1; }

// The trailing slash lets callers append a name directly, as ClientDataStoragePath does.
std::string AppManager::ClientStoragePath() { return engine::Application::persistentDataPath() + "/"; }

void AppManager::Pause() {
    // Saving goes first, while mFrameRate stays untouched by the rate of 1 so that Resume can
    // return to it.
    SaveStoreables();
    engine::Time::SetTargetFrameRate(1);
}

void AppManager::Resume() { engine::Time::SetTargetFrameRate(mFrameRate); }

void AppManager::AddStoreable(IStoreable* store, bool autoLoad) {
    // The list holds a plain pointer and does not own the model, so the model must be removed
    // before it is destroyed. Duplicates are not filtered: a model added twice is saved twice.
    storeables.push_back(store);
    if (autoLoad) LoadStoreable(store);
}

void AppManager::RemoveStoreable(IStoreable* store) {
    auto it = std::find(storeables.begin(), storeables.end(), store);
    // Erases the first match only, and an unknown model is ignored. Nothing is saved on removal.
    if (it != storeables.end()) storeables.erase(it);
}

// A damaged settings record must not take the app down at start or at every pause: the model keeps
// its defaults and the record is left for whoever can repair it.
void AppManager::LoadStoreable(IStoreable* store) {
    try {
        auto& record = Framework::Util::ShareObject::GetLocal(store->Path());
        // An empty record skips Load, so a first run keeps the model's defaults.
        if (record.Size() > 0) store->Load(record.Data());
    } catch (const std::exception& e) {
        engine::EngineLog::Warning("storeable " + store->Path() + " not loaded: " + e.what());
    }
}

void AppManager::SaveStoreable(IStoreable* store) {
    try {
        auto& record = Framework::Util::ShareObject::GetLocal(store->Path());
        store->Save(record.Data());
        // Flush comes after Save has filled the record; if Save throws, the flush is skipped and
        // the failure is only logged.
        record.Flush();
    } catch (const std::exception& e) {
        engine::EngineLog::Warning("storeable " + store->Path() + " not saved: " + e.what());
    }
}

void AppManager::SaveStoreables() {
    // Iterates over a copy, because a Save that adds or removes a storeable would invalidate
    // iterators into the live list. SaveStoreable catches standard exceptions itself, so one
    // failing model does not stop the others.
    std::vector<IStoreable*> all = storeables;
    for (IStoreable* store : all) SaveStoreable(store);
}

void AppManager::ResetRun() {
    storeables.clear();
    // Returns only the stored rate to its initial value; the engine's current target and the
    // device fields are left alone.
    mFrameRate = 60;
}
