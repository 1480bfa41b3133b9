#pragma once

#include <string_view>

#include "ui/DialogWindow.h"

// The red warning the level-up and break-up windows ask before consuming something dear (a three-star
// material, a member of the alliance-war defence): the title and the message by key, Yes runs the
// action, No only closes.
void AskBeforeConsuming(std::string_view titleKey, std::string_view infoKey, DialogAction onYes);
