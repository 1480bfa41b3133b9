/*
 * Fills one row of a chat preview with a sender label and a single-row message. Fill asks IsSystem
 * which of two paths applies: a system message goes through SystemLine and leaves the name empty,
 * while a player's text is flattened, word-checked and escaped, in that order.
 */
#include "features/social/ChatListItemMain.h"

#include <string>

#include "engine/Graphic.h"
#include "engine/Transform.h"
#include "ui/CommonUtil.h"
#include "ui/LanguageManager.h"
#include "ui/RichTextEscape.h"

namespace {
// A player's line keeps to one row: every "<br>", in any letter case, becomes a blank.
std::string OneLine(std::string text) {
    // The length test comes first, so the three characters after '<' are read only when they
    // exist. "a<BR>b" becomes "a b"; a '<' that starts no such tag stays, and the search goes on
    // one character later.
    for (std::size_t at = 0; (at = text.find('<', at)) != std::string::npos;) {
        const bool br = text.size() - at >= 4 && (text[at + 1] == 'b' || text[at + 1] == 'B') &&
                        (text[at + 2] == 'r' || text[at + 2] == 'R') && text[at + 3] == '>';
        if (br) text.replace(at, 4, " ");
        ++at;
    }
    return text;
}

engine::Text* Label(engine::SceneObject& row, const char* path) {
    engine::Transform* t = row.transform().Find(path);
    return t ? t->gameObject().GetComponent<engine::Text>() : nullptr;
}
}  // namespace

std::string ChatListItemMain::SystemLine(const msg::DPellioMessageInfo& message) {
    return LanguageManager::Instance().GetLanguageText("chat_system_title_001",
                                                       CommonUtil::CreateAllianceChatSysMsg(message.content(), false));
}

void ChatListItemMain::Fill(engine::SceneObject& row, const msg::DPellioMessageInfo& message, int, bool) {
    const bool system = IsSystem(message);
    // The colon is added after escaping, and only behind a real sender's name.
    if (engine::Text* name = Label(row, "Text_Name"))
        name->set_text(system || !message.has_uidinfo() ? std::string() : RichTextEscape::Escape(message.uidinfo().name()) + ":");
    if (engine::Text* content = Label(row, "Text_Content"))
        content->set_text(system ? SystemLine(message)
                                 : RichTextEscape::Escape(CommonUtil::SentiWordsCheck(OneLine(message.content()))));
}
