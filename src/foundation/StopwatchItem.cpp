/*
 * Measures time in nanoseconds and reports it in whole milliseconds. A stopwatch adds up the spans
 * between start and stop; a budget item wraps one and compares it with checkTime. Named
 * stopwatches live in one static map shared by all callers, while the timed-call functions use a
 * local stopwatch and write 0 milliseconds first, so an early return leaves 0.
 */
#include "foundation/StopwatchItem.h"

#include <exception>
#include <stdexcept>

#include "engine/EngineLog.h"
#include "engine/Format.h"
#include "engine/FrameLoop.h"
#include "foundation/EventHelper.h"

// The clock is chosen on each call, and only the difference between two readings of the same clock
// has a meaning.
std::int64_t Stopwatch::now() {
    if (const auto* loop = engine::FrameLoop::Current()) return loop->clock().NowNanoseconds();
    static const engine::RealClock real;
    return real.NowNanoseconds();
}

// Starting a running watch keeps its first start time. Starting a stopped one resumes it: 5 ms, a
// stop and 7 ms more read as 12.
void Stopwatch::Start() {
    if (running_) return;
    startedNs_ = now();
    running_ = true;
}

void Stopwatch::Stop() {
    if (!running_) return;
    elapsedNs_ += now() - startedNs_;
    running_ = false;
}

// Also stops the watch, so measuring again needs another Start.
void Stopwatch::Reset() {
    elapsedNs_ = 0;
    running_ = false;
}

std::int64_t Stopwatch::ElapsedMilliseconds() const {
    // The open span is added without being stored, so a running watch can be polled. Nanoseconds
    // are summed before the division: two spans of 0.6 ms give 1, not 0.
    const std::int64_t ns = elapsedNs_ + (running_ ? now() - startedNs_ : 0);
    return ns / 1000000;
}

StopwatchItem::StopwatchItem(std::int64_t checkTime_, bool isStart) : checkTime(checkTime_) {
    if (isStart) Start();
}

StopwatchItem::StopwatchItem(StopwatchUseType useType, bool isStart) {
    switch (useType) {
        case StopwatchUseType::OneFrame: checkTime = OneFrame; break;
        case StopwatchUseType::TwoThirdOfTheFrame: checkTime = TwoThirdOfTheFrame; break;
        case StopwatchUseType::HalfTheFrame: checkTime = HalfTheFrame; break;
        case StopwatchUseType::OneThirdOfTheFrame: checkTime = OneThirdOfTheFrame; break;
        case StopwatchUseType::OneFiveOfTheFrame: checkTime = OneFiveOfTheFrame; break;
        default:
            // If this call returns, checkTime keeps its initial maximum, a budget that practically
            // never runs out.
            EventHelper::DoException(engine::Format("未找到使用类型:{0}", static_cast<std::int32_t>(useType)));
    }
    if (isStart) Start();
}

void StopwatchHelper::Start(const std::string& stopwatchType) {
    Stopwatch& s = stopwatchDictionary[stopwatchType];
    // Start ignores a running watch, so without the reset a second call under the same name would
    // carry on the old measurement.
    s.Reset();
    s.Start();
}

void StopwatchHelper::Stop(const std::string& stopwatchType) {
    if (const auto it = stopwatchDictionary.find(stopwatchType); it != stopwatchDictionary.end()) it->second.Stop();
}

void StopwatchHelper::Reset(const std::string& stopwatchType) {
    if (const auto it = stopwatchDictionary.find(stopwatchType); it != stopwatchDictionary.end()) it->second.Reset();
}

float StopwatchHelper::ElapsedSeconds(const std::string& stopwatchType) {
    const auto it = stopwatchDictionary.find(stopwatchType);
    // An unknown name reads as 0 and is not added to the map; 1500 ms gives 1.5.
    return it == stopwatchDictionary.end() ? 0.0f : static_cast<float>(it->second.ElapsedMilliseconds()) / 1000.0f;
}

void StopwatchHelper::StopwatchFunc(const StopwatchTestFunc& func, std::int64_t& milliseconds) {
    milliseconds = 0;
    if (!func) return;
    Stopwatch watch;
    watch.Start();
    try {
        func();
    } catch (...) {
        engine::EngineLog::Exception(std::current_exception());
        return;
    }
    watch.Stop();
    milliseconds = watch.ElapsedMilliseconds();
}

std::any StopwatchHelper::StopwatchFunc(void* objClass, const MethodInfo* mi, std::vector<std::any>& parameters,
                                        std::optional<std::vector<std::any>>& outrefParameters,
                                        std::int64_t& milliseconds) {
    milliseconds = 0;
    outrefParameters.reset();
    if (!mi) return {};
    Stopwatch watch;
    watch.Start();
    std::any result;
    try {
        // Thrown inside the try, so a wrong argument count is logged and answered like a failing
        // invocation.
        if (parameters.size() != mi->Parameters.size()) throw std::invalid_argument("Parameter count mismatch.");
        result = mi->Invoke(objClass, parameters);
    } catch (...) {
        engine::EngineLog::Log(EventHelper::ExceptionText(std::current_exception()));
        return {};
    }
    watch.Stop();
    milliseconds = watch.ElapsedMilliseconds();
    std::vector<std::any> written;
    // Read after the call, so these are the values it left in the vector. A method without such
    // parameters yields an empty list, not nullopt.
    for (std::size_t i = 0; i < mi->Parameters.size(); ++i)
        if (mi->Parameters[i].IsOut || mi->Parameters[i].IsRetval) written.push_back(parameters[i]);
    outrefParameters = std::move(written);
    return result;
}

std::any StopwatchHelper::StopwatchFunc(void* objClass, const MethodInfo* mi, std::vector<std::any>& parameters,
                                        std::int64_t& milliseconds) {
    std::optional<std::vector<std::any>> unused;
    return StopwatchFunc(objClass, mi, parameters, unused, milliseconds);
}
