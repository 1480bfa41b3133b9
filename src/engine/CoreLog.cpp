#include "engine/CoreLog.h"

#include <string>

#include "engine/EngineLog.h"

namespace engine::detail {

void CoreLogWarning(std::string_view message) { EngineLog::Warning(message); }
void CoreLogError(std::string_view message) { EngineLog::Error(message); }

// The exception's own text is the message; where it was caught stands in for
// the stack trace, which C++ does not keep.
void CoreLogException(std::exception_ptr error, std::string_view where) {
    std::string text = "unknown exception";
    try {
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        text = e.what();
    } catch (...) {
    }
    EngineLog::Write(LogType::Exception, text, where);
}

}  // namespace engine::detail
