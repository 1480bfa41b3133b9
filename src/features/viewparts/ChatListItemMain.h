#pragma once
#include <string>
#include <utility>

#include "engine/SceneObject.h"
#include "features/social/chat/ChatType.h"
#include "protocol/schema/records.pb.h"

// One line of a chat preview: the sender's name and the message, or a system line without a
// sender, behind the channel's mark. Names and lines come from other players, so both reach their
// labels filtered and escaped: markup in them shows as typed and only the row's own colouring
// formats the label.
class ChatListItemMain {
public:
    // Any non-zero content type is a system message; its content is the alliance event as JSON.
    static bool IsSystem(const msg::DPellioMessageInfo& message) { return message.contenttype() != 0; }
    // A system message as every alliance chat preview shows it: the event in words, behind the
    // system mark.
    static std::string SystemLine(const msg::DPellioMessageInfo& message);
    // A player's message on one line, worded by "chat_player_title_001" and cut where the message
    // begins: the sender's part goes to the row's name label and the rest to its content label, so
    // the row keeps its two colours while the language row decides the words and their order.
    static std::pair<std::string, std::string> PlayerLine(const msg::DPellioMessageInfo& message);
    // Every "<br>", in any letter case, a blank.
    static std::string OneLine(std::string text);
    // The mark of the channel the preview shows; null leaves the mark as it is.
    static const char* Mark(bool isAllianceWar, ChatType roomType);
    // Fills the row object made from the preview's row template ("Text_Name", "Text_Content",
    // "Image_Icon").
    static void Fill(engine::SceneObject& row, const msg::DPellioMessageInfo& message, int index, bool isAllianceWar);
};
