#pragma once
#include <cstdint>
#include <functional>
#include <string>

// The run-time platform as the engine reports it.
enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, WindowsEditor, OSXEditor, Android, IPhonePlayer };

// What the system tells about the device; the quality rating and the device texts read it.
struct DeviceFacts {
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    std::string processorType;
    int processorCount = 0;
    int processorFrequency = 0;  // MHz
    int systemMemorySize = 0;    // MB
    int graphicsShaderLevel = 0;
    int graphicsMemorySize = 0;  // MB
    std::string graphicsDeviceType;
    std::string deviceModel;
    std::string operatingSystem;
    std::string deviceUniqueIdentifier;
    int internetReachability = 0;  // 0 none, 1 carrier data network, 2 local area network
    int screenWidth = 0;
    int screenHeight = 0;
    // Available system memory in bytes from the Android host; may throw.
    std::function<std::int64_t()> androidAvailMem;

    // The facts of this run; tests replace them.
    static DeviceFacts& Current();
};
