// The composite formatter with a format from outside (language texts, server notices) over a fixed
// set of arguments of every kind, and one value in an untrusted number format.
#include <cstdint>
#include <limits>

#include "FuzzTarget.h"
#include "engine/Format.h"

namespace {

bool Run(fuzz::Input input) {
    const std::uint32_t pick = fuzz::TakeNumber(input, 1);
    const std::string_view format = fuzz::AsText(input);
    static const engine::FormatArg args[] = {
        std::int32_t{-42}, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::uint64_t>::max(),
        1.5f, -0.0f, std::numeric_limits<float>::infinity(), 2.675, std::numeric_limits<double>::quiet_NaN(),
        1e300, true, "text", std::string(1, '\0'), std::int32_t{0}};
    try {
        if (pick % 2 == 0)
            (void)engine::FormatArgs(format, args);
        else
            (void)engine::FormatValue(args[(pick / 2) % std::size(args)], format);
    } catch (const engine::FormatError&) {
        // refused: a malformed item, an index past the arguments, a format that does not apply
    }
    return true;
}

const fuzz::Registration registration{"composite_format", &fuzz::QuietLog, &Run};

}  // namespace
