#pragma once
#include <string>

#include "engine/SceneObject.h"
#include "protocol/schema/records.pb.h"

// One line of a chat preview: the sender's name and the message, or a system line without a
// sender. Names and lines come from other players, so both reach their labels escaped: markup in
// them shows as typed and only the row's own colouring formats the label.
class ChatListItemMain {
public:
    // Any non-zero content type is a system message; its content is the alliance event as JSON.
    static bool IsSystem(const msg::DPellioMessageInfo& message) { return message.contenttype() != 0; }
    // A system message as every alliance chat preview shows it: the event in words, behind the
    // system mark.
    static std::string SystemLine(const msg::DPellioMessageInfo& message);
    // Fills the row object made from the preview's row template ("Text_Name", "Text_Content").
    static void Fill(engine::SceneObject& row, const msg::DPellioMessageInfo& message, int index, bool isAllianceWar);
};
