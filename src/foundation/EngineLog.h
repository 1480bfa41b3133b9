#pragma once
#include <string_view>

// The foundation's one way into the engine log, by the engine's log types.
namespace foundation_detail {
void engineLogPlain(std::string_view text);
void engineLogWarning(std::string_view text);
void engineLogError(std::string_view text);
}  // namespace foundation_detail
