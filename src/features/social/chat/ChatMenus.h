#pragma once
#include <optional>

#include "protocol/schema/records.pb.h"

// The chat's tip pop-ups: the message menu, the two chat settings menus and the emoji pager.
// TipManager makes their views and shows them; these fills place and bind them.
struct ChatMenus {
    // Installs the fills into TipManager.
    static void Install();
    // The message the message menu was last opened for.
    static const std::optional<msg::DPellioMessageInfo>& MenuMessage();
    // Adds the menu's sender to the block list at once (no control of the menu is bound to it).
    static void OnAddBlock();
    // The emoji pager's pages, each of the page template's slots.
    static constexpr int mPageCount = 3;
};

// Asks to block the message's sender.
void ChatConfirmBlock(const msg::DPellioMessageInfo& message);
