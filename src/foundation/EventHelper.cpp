/*
 * Hands exceptions to the installed sink and turns them into readable text. A per-thread flag
 * spans each sink call, so a report made from inside the sink returns at once instead of
 * recursing.
 */
#include "foundation/EventHelper.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <typeinfo>

namespace {
// Set while the sink runs on this thread, so that an exception it throws is not handed back to it.
thread_local bool inSink = false;

}  // namespace

void EventHelper::DoException(std::exception_ptr exception) {
    if (inSink || !OnException) return;
    inSink = true;
    try {
        OnException(exception);
    } catch (...) {
    }
    // Reached even when the sink throws, because the catch above swallows it; otherwise this
    // thread would report nothing more.
    inSink = false;
}

void EventHelper::DoException(std::string_view message) {
    DoException(std::make_exception_ptr(std::runtime_error(std::string(message))));
}

std::string EventHelper::ExceptionText(const std::exception_ptr& exception) {
    if (!exception) return {};
    try {
        // Rethrowing is how the object behind the pointer gets a type: a thrown int ends in the
        // second handler and reads "int".
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        return TypeName(typeid(e)) + ": " + e.what();
    } catch (...) {
        const std::type_info* t = abi::__cxa_current_exception_type();
        return t ? TypeName(*t) : std::string("unknown exception");
    }
}

std::string EventHelper::TypeName(const std::type_info& type) {
    int status = 0;
    // The demangled name is allocated with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && out ? std::string(out.get()) : std::string(type.name());
}
