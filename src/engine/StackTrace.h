#pragma once
// The calling frames of the current thread, as the engine log and the log
// writers show them: one frame a line, "name() (at file:place)". Names come
// from the dynamic symbol table (executables export theirs); a build without
// a line table gives the code offset within the file as the place.

#include <string>
#include <vector>

namespace engine::StackTrace {

struct Frame {
    std::string method;  // "?" when the symbol is unknown
    std::string file;    // the file name without its folders, "?" when unknown
    std::string place;   // the code offset in the file, "0x…"
};

// The frames above the caller: `skip` further frames of the caller's own
// machinery are left out.
std::vector<Frame> Capture(int skip = 0);

// "name() (at file:place)".
std::string FrameText(const Frame& frame);

// The frames above the caller, one line each, without a trailing line feed.
std::string Current(int skip = 0);

}  // namespace engine::StackTrace
