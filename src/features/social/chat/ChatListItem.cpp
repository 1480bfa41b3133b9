/*
 * Fills the rows of the full chat window: player messages, the notice row and system messages.
 * Text is prepared first, by ShownText for players and SystemText for events, both of which split
 * it at "<br>" and escape the pieces. It is then written to the row, and FitBubble sizes the
 * bubble and row from the written label, so it has to run after the text is set. Rows are reused
 * for other messages, so a fill replaces the press binding and resets the parts that depend on the
 * sender.
 */
#include "features/social/chat/ChatListItem.h"

#include "config/tables/ConfAllianceRank.h"
#include "config/tables/ConfEmoji.h"
#include "config/tables/ConfFilterWord.h"
#include "config/tables/ConfRaidRank.h"
#include "engine/Graphic.h"
#include "engine/LayoutRebuilder.h"
#include "engine/RectTransform.h"
#include "features/social/SocialViews.h"
#include "foundation/TimeHelper.h"
#include "state/PlayerModel.h"
#include "ui/CommonUtil.h"
#include "ui/DialogWindow.h"
#include "ui/GameButton.h"
#include "ui/LanguageManager.h"
#include "ui/RichTextEscape.h"
#include "ui/TipManager.h"
#include "ui/UITwoManager.h"

namespace {
constexpr int kRulesWindow = 2003;

// Null when either the path or the component is missing, so callers test one result for both
// cases.
template <class T>
T* At(engine::SceneObject& row, const char* path) {
    engine::Transform* t = row.transform().Find(path);
    return t ? t->gameObject().GetComponent<T>() : nullptr;
}
engine::SceneObject* Child(engine::SceneObject& row, const char* path) {
    engine::Transform* t = row.transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

void SetText(engine::SceneObject& row, const char* path, const std::string& text) {
    if (auto* label = At<engine::Text>(row, path)) label->set_text(text);
}

// One press binding, the last fill's.
void OnPress(engine::SceneObject& row, std::function<void()> press) {
    auto* button = At<GameButton>(row, "showBtn");
    if (!button) return;
    // Clearing the listeners before binding matters on reused rows: without it one tap would also
    // open the tip for the message shown earlier.
    button->IsPlayAnim = false;
    button->onEnableClick().RemoveAllListeners();
    DialogWindow::OnClick(button, std::move(press));
}

// The bubble and the row grow with the text: the text's height plus the bubble's margin, plus the
// row's.
void FitBubble(engine::SceneObject& row, float bubbleMargin, float rowMargin) {
    auto* label = At<engine::Text>(row, "content/Text_Content");
    engine::RectTransform* bubble = social_views::Rect(Child(row, "content"));
    if (!label || !bubble) return;
    // The layout is rebuilt before the height is read, because the preferred height depends on the
    // width at which the text wraps. Reading it first could give the height for the previous
    // layout.
    if (engine::RectTransform* r = social_views::Rect(&row)) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*r);
    const float textHeight = label->preferredHeight();
    if (auto* text = social_views::Rect(&label->gameObject())) text->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, textHeight);
    // Margins add up outwards. With a text height of 30 and the player margins 130 and 40, the
    // label gets 30, the bubble 160 and the row 200.
    bubble->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, textHeight + bubbleMargin);
    if (auto* r = social_views::Rect(&row)) r->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, textHeight + bubbleMargin + rowMargin);
}

}  // namespace

namespace {
// Each "<br>" of the text is a line break; what lies between is escaped.
template <class Escape>
std::string EscapedLines(std::string_view text, Escape escape) {
    // Splitting happens before escaping, while the tags are still in their raw form. Only the
    // lower-case "<br>" counts here; other spellings go to the escape function as ordinary text.
    std::string out;
    out.reserve(text.size());
    // The bound includes text.size() so that a trailing tag still yields its empty last piece:
    // "a<br>" gives "a" and a line break. The break below ends the loop once no further tag is
    // found.
    for (std::size_t at = 0; at <= text.size();) {
        std::size_t br = text.find("<br>", at);
        if (br == std::string::npos) br = text.size();
        out += escape(text.substr(at, br - at));
        if (br == text.size()) break;
        out += '\n';
        at = br + 4;
    }
    return out;
}
}  // namespace

std::string ChatListItem::ShownText(std::string_view playerText) {
    // The word filter sees the whole message before it is cut into lines. The escape used here
    // keeps emoji codes working, unlike the one for system text.
    return EscapedLines(ConfFilterWord::SentiWordsCheck(playerText), RichTextEscape::EscapeKeepingEmoji);
}

std::string ChatListItem::SystemText(std::string_view content) {
    return EscapedLines(CommonUtil::CreateAllianceChatSysMsg(content, true), RichTextEscape::Escape);
}

std::string ChatListItem::TimeText(const msg::DPellioMessageInfo& message) {
    return TimeHelper::GetDateText3(TimeHelper::JavaLongTimeToDateTime(static_cast<std::int64_t>(message.receivedtime())));
}

// Fills a player's row from top to bottom: sender, time, text, size and press. The channel decides
// what the alliance label holds: the alliance's name in the room chat, the sender's rank within it
// in the alliance chat.
void ChatListItem::SetItemData(engine::SceneObject& row, const msg::DPellioMessageInfo& message, int, ChatType channel) {
    if (message.has_uidinfo()) {
        const msg::DPellioUserInfo& sender = message.uidinfo();
        SetText(row, "Rect_Head/Text_Name", RichTextEscape::Escape(sender.name()));
        CommonUtil::SetPlayerBg(At<engine::Image>(row, "Image_Bg"), sender.avatarinfo());
        CommonUtil::SetPlayerPin(At<engine::Image>(row, "Image_Pin"), sender.avatarinfo());
        if (auto* icon = At<engine::Image>(row, "Image_Icon")) icon->set_sprite(CommonUtil::GetPlayerIcon(sender.imageid()));
        auto* alliance = At<engine::Text>(row, "Rect_Head/Text_Alliance");
        if (alliance && channel == ChatType::ROOMCHAT) alliance->set_text(RichTextEscape::Escape(sender.leaguename()));
        // A rank the table lacks shows none: the recycled row must not keep the previous sender's.
        if (alliance && channel == ChatType::ALLIANCECHAT) {
            const auto& rank = ConfAllianceRank::Get(sender.leaguerank());
            alliance->set_text(rank ? LanguageManager::Instance().GetLanguageText(rank->name) : std::string());
        }
        // Read from the label after it was filled, so one test covers both channels. An empty
        // label is hidden.
        const bool hasAlliance = alliance && !alliance->text().empty();
        if (alliance) alliance->gameObject().SetActive(hasAlliance);
        if (engine::RectTransform* name = social_views::Rect(Child(row, "Rect_Head/Text_Name"))) {
            const engine::Vector3 p = name->localPosition();
            // The name moves up to 27 to make room for the alliance label and returns to 0 without
            // one. It is set both ways because a reused row may still hold the other position.
            name->SetLocalPosition({p.x, hasAlliance ? 27.0f : 0.0f, 0.0f});
        }
        SetText(row, "Text_Lv", std::to_string(sender.level()));
        const int medalLv = CommonUtil::CalculateMedalLv(sender.medal());
        if (auto* medal = At<engine::Image>(row, "Image_Medal")) {
            // Medal level 1 shows no medal; the image is switched back on for other levels, since
            // an earlier fill may have hidden it.
            medal->gameObject().SetActive(medalLv != 1);
            if (medalLv != 1) CommonUtil::SetPlayerMedalImg(medal, medalLv);
        }
    }
    SetText(row, "Text_Time", TimeText(message));
    SetText(row, "content/Text_Content", ShownText(message.content()));
    FitBubble(row, 130, 40);
    // The press happens long after this call, so it keeps its own copy of the message and not the
    // caller's reference.
    const msg::DPellioMessageInfo copy = message;
    engine::SceneObject* self = &row;
    OnPress(row, [copy, self] {
        // A tap on the player's own message, or on one without a sender, opens no tip.
        if (!copy.has_uidinfo() || copy.uidinfo().uid() == static_cast<std::uint64_t>(PlayerModel::Instance().ID)) return;
        // The position is read at the tap and not at the fill, because the row moves when the list
        // scrolls.
        const engine::Vector3 p = self->transform().position();
        TipManager::Instance().ShowChatTip({p.x - 1.5f, p.y - 1.5f}, copy);
    });
}

void ChatListItem::SetNoticeData(engine::SceneObject& row) {
    // The notice row gets only a press that opens the rules window; its text is left as it is.
    OnPress(row, [] { UITwoManager::ShowWindow(kRulesWindow, {}, nullptr, -1, AlignType::None); });
}

void ChatListItem::SetSystemData(engine::SceneObject& row, const msg::DPellioMessageInfo& message) {
    if (auto* time = At<engine::Text>(row, "Text_Time")) time->set_color(engine::Color{155 / 255.0f, 155 / 255.0f, 156 / 255.0f, 1});
    SetText(row, "Text_Time", TimeText(message));
    // Content type 2 is turned into words; a different type clears the label, so no text of an
    // earlier message remains.
    SetText(row, "content/Text_Content",
            message.contenttype() == 2 ? SystemText(message.content()) : std::string());
    // System rows use a smaller bubble margin than player rows: a text height of 30 gives a bubble
    // of 90 and a row of 130.
    FitBubble(row, 60, 40);
}
