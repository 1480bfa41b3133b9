#include "foundation/EngineLog.h"

#include <iostream>

// TEMPORARY: the engine log lands with the engine layer; until then entries go to standard error.
namespace foundation_detail {
void engineLogPlain(std::string_view text) { std::clog << text << '\n'; }
void engineLogWarning(std::string_view text) { std::clog << "[warning] " << text << '\n'; }
void engineLogError(std::string_view text) { std::clog << "[error] " << text << '\n'; }
}  // namespace foundation_detail
