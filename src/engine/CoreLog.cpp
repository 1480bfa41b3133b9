#include "engine/CoreLog.h"

#include <cstdio>
#include <string>

namespace engine::detail {

namespace {
void Write(const char* type, std::string_view message) {
    std::fprintf(stderr, "%s: %.*s\n", type, static_cast<int>(message.size()), message.data());
}
}  // namespace

void CoreLogWarning(std::string_view message) { Write("Warning", message); }
void CoreLogError(std::string_view message) { Write("Error", message); }

void CoreLogException(std::exception_ptr error, std::string_view where) {
    std::string text(where);
    try {
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        text += ": ";
        text += e.what();
    } catch (...) {
        text += ": unknown exception";
    }
    Write("Exception", text);
}

}  // namespace engine::detail
