/*
 * Turns one chat message into the texts of a preview row's two labels and picks the row's icon.
 * Fill is the entry: it sends the message through SystemLine or PlayerLine, writes the resulting
 * pair to the labels, then asks Mark for an icon by the room type held in NewChatModel. Nothing is
 * kept between calls, and a label the row lacks is skipped.
 */
#include "features/viewparts/ChatListItemMain.h"

#include <string>
#include <vector>

#include "engine/Graphic.h"
#include "engine/Transform.h"
#include "features/social/chat/NewChatModel.h"
#include "ui/CommonUtil.h"
#include "ui/DialogServices.h"
#include "ui/LanguageManager.h"
#include "ui/RichTextEscape.h"

namespace {
constexpr std::string_view kSender = "{0}", kMessage = "{1}";

engine::SceneObject* Part(engine::SceneObject& row, const char* path) {
    engine::Transform* t = row.transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

engine::Text* Label(engine::SceneObject& row, const char* path) {
    engine::SceneObject* o = Part(row, path);
    return o ? o->GetComponent<engine::Text>() : nullptr;
}

// The language row's words with the sender put in; the message's place is cut out before.
std::string WithSender(std::string words, const std::string& sender) {
    // The search resumes behind the inserted name, so a sender whose own name contains "{0}" is
    // not expanded again and the loop ends.
    for (std::size_t at = 0; (at = words.find(kSender, at)) != std::string::npos; at += sender.size()) words.replace(at, kSender.size(), sender);
    return words;
}

// The word check sees the text as typed; escaping comes last so that it covers whatever the check
// returns.
std::string Player(std::string_view text) { return RichTextEscape::Escape(CommonUtil::SentiWordsCheck(text)); }
}  // namespace

std::string ChatListItemMain::OneLine(std::string text) {
    for (std::size_t at = 0; (at = text.find('<', at)) != std::string::npos;) {
        // The length test comes first and keeps the reads up to at + 3 inside the text when a '<'
        // stands near its end.
        const bool br = text.size() - at >= 4 && (text[at + 1] == 'b' || text[at + 1] == 'B') &&
                        (text[at + 2] == 'r' || text[at + 2] == 'R') && text[at + 3] == '>';
        if (br) text.replace(at, 4, " ");
        // Steps past the new blank or past a '<' that began no "<br>": "a<br>b" becomes "a b" and
        // the search goes on at 'b'.
        ++at;
    }
    return text;
}

std::string ChatListItemMain::SystemLine(const msg::DPellioMessageInfo& message) {
    // The notice carries players' names: they show as typed on the rich-text line.
    return LanguageManager::Instance().GetLanguageText(
        "chat_system_title_001", RichTextEscape::Escape(CommonUtil::CreateAllianceChatSysMsg(message.content(), false)));
}

std::pair<std::string, std::string> ChatListItemMain::PlayerLine(const msg::DPellioMessageInfo& message) {
    // The row's words with both places kept, read once as they stand.
    const std::string words = LanguageManager::Instance().GetLanguageText(
        "chat_player_title_001", std::vector<std::string>{std::string(kSender), std::string(kMessage)});
    const std::string sender = Player(message.has_uidinfo() ? message.uidinfo().name() : std::string());
    // Breaks are blanked before escaping, while "<br>" can still be recognised as typed.
    const std::string content = RichTextEscape::EscapeKeepingEmoji(CommonUtil::SentiWordsCheck(OneLine(message.content())));
    // Words without the message's place still show the message, after them.
    const std::size_t at = words.find(kMessage);
    if (at == std::string::npos) return {WithSender(words, sender), content};
    // With the words "{0}: {1}", the sender Wolf and the message "hi", the pair is "Wolf: " and
    // "hi". The message is joined on rather than substituted, so a "{0}" typed in it stays as it
    // is.
    return {WithSender(words.substr(0, at), sender), content + WithSender(words.substr(at + kMessage.size()), sender)};
}

const char* ChatListItemMain::Mark(bool isAllianceWar, ChatType roomType) {
    // The alliance war flag wins over the room type.
    if (isAllianceWar || roomType == ChatType::ALLIANCECHAT) return "Ui_chat_frame_007";
    if (roomType == ChatType::ROOMCHAT) return "Ui_chat_frame_006";
    return nullptr;
}

void ChatListItemMain::Fill(engine::SceneObject& row, const msg::DPellioMessageInfo& message, int, bool isAllianceWar) {
    // A system message gives an empty name, which also wipes a sender left in the label by an
    // earlier fill.
    const auto [name, content] = IsSystem(message) ? std::pair{std::string(), SystemLine(message)} : PlayerLine(message);
    if (engine::Text* label = Label(row, "Text_Name")) label->set_text(name);
    if (engine::Text* label = Label(row, "Text_Content")) label->set_text(content);
    if (const char* mark = Mark(isAllianceWar, NewChatModel::Instance().roomType))
        DialogServices::SetIcon(Part(row, "Image_Icon"), IconType::Chat, mark);
}
