#include "engine/StackTrace.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace engine::StackTrace {
namespace {

constexpr int kMaxFrames = 64;

// The name alone, as the argument list is written "()" after it: the last
// bracketed list goes, with what follows it (" const", "[clone .cold]"), while
// brackets inside template arguments ("Event<void ()>::Invoke") stay.
std::string WithoutArguments(std::string name) {
    const auto close = name.rfind(')');
    if (close == std::string::npos) return name;
    int depth = 0;
    for (std::size_t i = close + 1; i-- > 0;) {
        if (name[i] == ')') {
            ++depth;
        } else if (name[i] == '(' && --depth == 0) {
            name.resize(i);
            break;
        }
    }
    return name;
}

std::string Demangled(const char* symbol) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(symbol, nullptr, nullptr, &status), std::free);
    return WithoutArguments(status == 0 && plain ? plain.get() : symbol);
}

std::string FileName(const char* path) {
    const std::string_view p(path);
    const auto slash = p.rfind('/');
    return std::string(slash == std::string_view::npos ? p : p.substr(slash + 1));
}

Frame Describe(void* address) {
    Frame frame{"?", "?", "0x0"};
    Dl_info info{};
    // A return address may lie just past the end of a call's function (a call
    // that never returns), so the symbol is that of the byte before it.
    if (!::dladdr(static_cast<char*>(address) - 1, &info)) return frame;
    if (info.dli_sname) frame.method = Demangled(info.dli_sname);
    if (info.dli_fname && *info.dli_fname) frame.file = FileName(info.dli_fname);
    const auto offset = reinterpret_cast<std::uintptr_t>(address) - reinterpret_cast<std::uintptr_t>(info.dli_fbase);
    char place[32];
    std::snprintf(place, sizeof place, "0x%zx", static_cast<std::size_t>(offset));
    frame.place = place;
    return frame;
}

}  // namespace

std::vector<Frame> Capture(int skip) {
    void* addresses[kMaxFrames];
    const int count = ::backtrace(addresses, kMaxFrames);
    // The caller asked for what lies above itself: start after the frame that
    // returns into it. Counting from the top would not do, as a sanitizer's
    // wrapper of backtrace adds a frame of its own.
    void* intoCaller = __builtin_return_address(0);
    int first = 2;
    for (int i = 0; i < count; ++i)
        if (addresses[i] == intoCaller) {
            first = i + 1;
            break;
        }
    first += skip > 0 ? skip : 0;
    std::vector<Frame> frames;
    for (int i = first; i < count; ++i) frames.push_back(Describe(addresses[i]));
    return frames;
}

std::string FrameText(const Frame& frame) { return frame.method + "() (at " + frame.file + ":" + frame.place + ")"; }

std::string Current(int skip) {
    std::string text;
    for (const Frame& frame : Capture(skip + 1)) {
        if (!text.empty()) text += '\n';
        text += FrameText(frame);
    }
    return text;
}

}  // namespace engine::StackTrace
