#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "foundation/Reflect.h"

// A monotonic stopwatch on the frame loop's clock (the virtual one in tests), or the steady clock
// when no loop runs.
class Stopwatch {
public:
    void Start();
    void Stop();
    void Reset();
    bool IsRunning() const { return running_; }
    std::int64_t ElapsedMilliseconds() const;

private:
    static std::int64_t now();
    std::int64_t elapsedNs_ = 0;
    std::int64_t startedNs_ = 0;
    bool running_ = false;
};

enum class StopwatchUseType : std::int32_t {
    OneFrame = 0,
    TwoThirdOfTheFrame = 1,
    HalfTheFrame = 2,
    OneThirdOfTheFrame = 3,
    OneFiveOfTheFrame = 4,
};

// A frame budget: work goes on until CheckTimeOver, then waits a frame and restarts.
class StopwatchItem {
public:
    static constexpr std::int64_t OneFrame = 24;
    static constexpr std::int64_t TwoThirdOfTheFrame = 16;
    static constexpr std::int64_t HalfTheFrame = 12;
    static constexpr std::int64_t OneThirdOfTheFrame = 8;
    static constexpr std::int64_t OneFiveOfTheFrame = 4;

    StopwatchItem(std::int64_t checkTime, bool isStart);
    StopwatchItem(StopwatchUseType useType, bool isStart);

    std::int64_t ElapsedMilliseconds() const { return stopwatch.ElapsedMilliseconds(); }
    bool CheckTimeOver() const { return stopwatch.IsRunning() && stopwatch.ElapsedMilliseconds() >= checkTime; }
    void Start() { stopwatch.Start(); }
    void Stop() { stopwatch.Stop(); }
    void Reset() { stopwatch.Reset(); }
    void ResetAndStart() { Reset(); Start(); }

    Stopwatch stopwatch;
    std::int64_t checkTime = std::numeric_limits<std::int64_t>::max();
};

struct StopwatchType {
    static constexpr const char* ExcelTools = "ExcelTools";
    static constexpr const char* IconToObjectDictionary = "IconToObjectDictionary";
    static constexpr const char* ExploreSceneToObjectDictionary = "ExploreSceneToObjectDictionary";
    static constexpr const char* SwitchSceneUseTime = "SwitchSceneUseTime";
};

// Named stopwatches for measurements, and the duration of single calls.
class StopwatchHelper {
public:
    using StopwatchTestFunc = std::function<void()>;
    template <class R>
    using StopwatchTestReturnObjectFunc = std::function<R()>;

    static void Start(const std::string& stopwatchType);
    static void Stop(const std::string& stopwatchType);
    static void Reset(const std::string& stopwatchType);
    static float ElapsedSeconds(const std::string& stopwatchType);
    static void ResetRun() { stopwatchDictionary.clear(); }

    // Runs func and writes its whole milliseconds; a throwing call is logged and leaves 0.
    static void StopwatchFunc(const StopwatchTestFunc& func, std::int64_t& milliseconds);
    // As above, returning the call's result (the default value for a missing or throwing call).
    template <class R>
    static R StopwatchFunc(const std::function<R()>& func, std::int64_t& milliseconds) {
        milliseconds = 0;
        if (!func) return R{};
        R result{};
        StopwatchFunc(StopwatchTestFunc([&] { result = func(); }), milliseconds);
        return result;
    }

    // Invokes the described method on objClass with the arguments and writes its whole milliseconds;
    // the arguments at the method's output and return-value parameters, in parameter order, become
    // outrefParameters. A missing method, or an invocation that throws (logged as a plain entry),
    // answers none, leaves outrefParameters none and 0 milliseconds.
    static std::any StopwatchFunc(void* objClass, const MethodInfo* mi, std::vector<std::any>& parameters,
                                  std::optional<std::vector<std::any>>& outrefParameters, std::int64_t& milliseconds);
    static std::any StopwatchFunc(void* objClass, const MethodInfo* mi, std::vector<std::any>& parameters,
                                  std::int64_t& milliseconds);

private:
    inline static std::map<std::string, Stopwatch, std::less<>> stopwatchDictionary;
};
