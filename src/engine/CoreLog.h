#pragma once
// The scene core's own messages (refused operations, failing hooks) go to the
// engine log through these, so the core does not depend on its listeners.

#include <exception>
#include <string_view>

namespace engine::detail {

void CoreLogWarning(std::string_view message);
void CoreLogError(std::string_view message);
void CoreLogException(std::exception_ptr error, std::string_view where);

}  // namespace engine::detail
