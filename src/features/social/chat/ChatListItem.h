#pragma once
#include <string>
#include <string_view>

#include "engine/SceneObject.h"
#include "features/social/chat/ChatType.h"
#include "protocol/schema/records.pb.h"

// The chat window's rows, filled each time a list shows them at an index; a row object is reused
// for other messages, so each fill sets everything the row shows. Names and texts come from other
// players: they reach the labels with their markup shown as typed, except the emoji sprite codes
// and the client's own line breaks.
struct ChatListItem {
    // A player's message: name, picture, frame, pin, alliance label, level, medal, time, text, and
    // the bubble sized to the text. A press on another player's message opens its menu.
    static void SetItemData(engine::SceneObject& row, const msg::DPellioMessageInfo& message, int index, ChatType channel);
    // The notice row: a press opens the chat rules.
    static void SetNoticeData(engine::SceneObject& row);
    // An alliance system message: time and the notice's text.
    static void SetSystemData(engine::SceneObject& row, const msg::DPellioMessageInfo& message);

    // A player's text as a label shows it: the filter words starred, markup escaped but for the
    // emoji codes, "<br>" a line break.
    static std::string ShownText(std::string_view playerText);
    // An alliance system message's text: its notice filled in, one line per entry of a damage
    // list; the names the server puts in show as typed.
    static std::string SystemText(std::string_view content);
    // "How long ago" of a message's server time.
    static std::string TimeText(const msg::DPellioMessageInfo& message);
};
