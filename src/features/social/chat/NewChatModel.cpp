/*
 * Turns the chat server's replies into the message lists the chat screens read, and tells those
 * screens by notification what changed. A push is split by room type: room messages go to the base
 * class, alliance messages through TakeAlliancePush, which keeps a full and a block-filtered list
 * and counts the unread ones. Alliance notice changes arrive as system messages in the same push;
 * they set the notice's red dot and the shown marks instead of counting as unread.
 */
#include "features/social/chat/NewChatModel.h"

#include <nlohmann/json.hpp>

#include "engine/SettingsStore.h"
#include "ui/HongDianManager.h"
#include "ui/ShellConstants.h"
#include "ui/TipManager.h"
#include "ui/UITwoManager.h"

namespace {
constexpr int kAllianceNoticeWindow = 1816;
constexpr int kAllianceChatRed = 602, kAllianceNoticeRed = 603;
// The content type the chat server gives its own alliance messages; a player's message never
// carries it, so only these are read as notices.
constexpr std::uint32_t kAllianceSystemMessage = 2;

bool WindowOpen(int id) { return UITwoManager::Navigator && UITwoManager::IsOpen(id); }

void HideWaitingInChat() {
    if (WindowOpen(WindowType::Window_Chat)) TipManager::Instance().HideWaitTips();
}

// Both marks fall together; ShowNewAllianceNotice in the chat window opens the notice again once
// the second one reads 0.
void ResetNoticeShown() {
    engine::SettingsStore::SetInt(NewChatModel::AllianceMeeageKey(), 0);
    engine::SettingsStore::SetInt(NewChatModel::AllianceMeeageChatKey(), 0);
}
}  // namespace

NewChatModel::NewChatModel() {
    currentSelectRoomType = 101;
    isNeedRequest = true;
}

std::string NewChatModel::AllianceMeeageKey() { return "AllianceMeeage_" + std::to_string(PlayerModel::Instance().ID); }
std::string NewChatModel::AllianceMeeageChatKey() {
    return "AllianceMeeageChat_" + std::to_string(PlayerModel::Instance().ID);
}

void NewChatModel::OnSCGainChatMessage(const msg::SCPellioGainMessage* reply) {
    if (!reply || !TakeHistory(*reply)) return;
    Notify("ApplicationCMD_CHAT_UPDATE_MAIN_MSG");
}

void NewChatModel::SCSendChatMessage(const msg::SCPellioSendMessage* push) {
    if (!push) return;
    if (push->chatroom().roomtype() == AllianceChat) TakeAlliancePush(*push);
    else TakeRoomPush(*push, [] { Notify("ApplicationCMD_CHAT_CLEAR_INPUT_MESSAGE"); });
    // Runs after either branch, so the waiting tip goes away for room and alliance pushes alike,
    // provided the chat window is open.
    HideWaitingInChat();
}

bool NewChatModel::CountsAsUnread(const msg::DPellioMessageInfo& m) const {
    if (m.contenttype() != kAllianceSystemMessage) return true;
    // Parsing runs with exceptions off: broken JSON gives a discarded value, which fails the
    // object test below and counts as not unread.
    const nlohmann::json content = nlohmann::json::parse(m.content(), nullptr, false);
    if (!content.is_object()) return false;
    const auto type = content.find("type");
    if (type == content.end() || !type->is_string() || type->get_ref<const std::string&>().empty()) return false;
    const std::string& name = type->get_ref<const std::string&>();
    if (name == "SetNewNotice") {
        // A player already looking at the notice window keeps the marks, so the change on screen
        // is not announced again.
        if (!UITwoManager::Navigator || UITwoManager::CurrentWindow() != kAllianceNoticeWindow) ResetNoticeShown();
        HongDianManager::Instance().SetDianShu(kAllianceNoticeRed, 1, 0);
        return false;
    }
    if (name == "RemoveNotice") {
        ResetNoticeShown();
        HongDianManager::Instance().SetDianShu(kAllianceNoticeRed, 0, 0);
        return false;
    }
    return true;
}

// The full list takes every message, the shown list those of unblocked senders. When Cap reports a
// change to the full list, the shown one is filtered from it anew before the screens are told.
void NewChatModel::TakeAlliancePush(const msg::SCPellioSendMessage& push) {
    const MessageList messages = Records(push.chatmessage());
    allianceOriChatList.insert(allianceOriChatList.end(), messages.begin(), messages.end());
    std::int32_t unread = 0;
    for (const MessagePtr& m : messages) {
        if (IsOwn(*m)) Notify("ApplicationCMD_CHAT_CLEAR_INPUT_MESSAGE");
        if (!IsBlocked(*m)) allianceChatList.push_back(m);
        if (CountsAsUnread(*m)) ++unread;
    }
    if (Cap(allianceOriChatList)) FilterAllianceChatMsg();
    Notify("ApplicationCMD_CHAT_ROOM_ALLIANCE_ADD_MESSAGE");
    HongDianManager::Instance().SetDianShu(kAllianceChatRed, unread, 1);
    NotificationManager::Instance().Notify("ApplicationCMD_ALLIANCE_CHAT_RED", unread);
}

void NewChatModel::OnSCChatChangeChatRoom(const msg::SCPellioChangeChatRoom* reply) {
    if (!reply) return;
    // Result codes from 1 up mean the move succeeded; 0 and below show the tip and leave the room
    // as it is on screen.
    if (reply->resultcode() < 1) TipManager::Instance().ShowErrorTip("already full", 0, true, 1);
    else Notify("ApplicationCMD_CHAT_ROOM_CHANGED");
}
