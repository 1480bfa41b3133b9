/*
 * Connects incoming chat messages to the models that hold the chat's state. Each handler's
 * constructor binds message ids to its methods, and nearly all of these pass the message straight
 * on: SCPellioHandler to NewChatModel, SCChatHandler to ChatModel. The login result is the
 * exception, handled here by a flag and a log line.
 */
#include "features/social/chat/SCPellioHandler.h"

#include <string>

#include "engine/EngineLog.h"
#include "features/social/chat/ChatModel.h"
#include "features/social/chat/NewChatModel.h"
#include "protocol/MsgDef.h"
#include "ui/ShellConstants.h"
#include "ui/TipManager.h"
#include "ui/UITwoManager.h"

namespace {
using D = msg::MsgDef;
}  // namespace

// Each id is paired with the method taking that message's type; a new message needs both a method
// and a line here, or it does not reach the model through this handler.
SCPellioHandler::SCPellioHandler() {
    bind(D::SCPellioGainMessage, &SCPellioHandler::OnSCPellioGainMessage);
    bind(D::SCPellioSendMessage, &SCPellioHandler::OnSCPellioSendMessage);
    bind(D::SCPellioBlackList, &SCPellioHandler::OnSCPellioBlackList);
    bind(D::SCPellioGainRoomListMessage, &SCPellioHandler::OnSCPellioGainRoomListMessage);
    bind(D::SCPellioLoginResult, &SCPellioHandler::OnSCPellioLoginResult);
    bind(D::SCPellioChangeChatRoom, &SCPellioHandler::OnSCPellioChangeChatRoom);
}

// The model takes a pointer, but the address of a reference is passed, so its null checks do not
// come into play on this path.
void SCPellioHandler::OnSCPellioGainMessage(const msg::SCPellioGainMessage& msg) {
    NewChatModel::Instance().OnSCGainChatMessage(&msg);
}
void SCPellioHandler::OnSCPellioSendMessage(const msg::SCPellioSendMessage& msg) {
    NewChatModel::Instance().SCSendChatMessage(&msg);
}
void SCPellioHandler::OnSCPellioBlackList(const msg::SCPellioBlackList& msg) { NewChatModel::Instance().SCBlackList(&msg); }
void SCPellioHandler::OnSCPellioGainRoomListMessage(const msg::SCPellioGainRoomListMessage& msg) {
    NewChatModel::Instance().SCGainRoomListMessage(&msg);
}
void SCPellioHandler::OnSCPellioChangeChatRoom(const msg::SCPellioChangeChatRoom& msg) {
    NewChatModel::Instance().OnSCChatChangeChatRoom(&msg);
}

// A code below 1 is logged and leaves isChatLoginResult as it was; a later success can still set
// it.
void SCPellioHandler::OnSCPellioLoginResult(const msg::SCPellioLoginResult& msg) {
    if (msg.resultcode() < 1)
        engine::EngineLog::Error("OnSCPellioLoginResult resultCode===" + std::to_string(msg.resultcode()));
    else
        NewChatModel::Instance().isChatLoginResult = true;
    // The waiting tip is hidden after failure as well as success, or a failed login would leave
    // the open chat waiting. Navigator is tested first because IsOpen is asked only once it
    // exists.
    if (UITwoManager::Navigator && UITwoManager::IsOpen(WindowType::Window_Chat)) TipManager::Instance().HideWaitTips();
}

// This table has no entry for a login result or a room change; those two are bound in
// SCPellioHandler alone.
SCChatHandler::SCChatHandler() {
    bind(D::SCGainChatMessage, &SCChatHandler::OnSCGainChatMessage);
    bind(D::SCSendChatMessage, &SCChatHandler::OnSCSendChatMessage);
    bind(D::SCBlackList, &SCChatHandler::OnSCBlackList);
    bind(D::SCGainRoomListMessage, &SCChatHandler::OnSCGainRoomListMessage);
}

void SCChatHandler::OnSCGainChatMessage(const msg::SCGainChatMessage& msg) { ChatModel::Instance().OnSCGainChatMessage(&msg); }
void SCChatHandler::OnSCSendChatMessage(const msg::SCSendChatMessage& msg) { ChatModel::Instance().SCSendChatMessage(&msg); }
void SCChatHandler::OnSCBlackList(const msg::SCBlackList& msg) { ChatModel::Instance().SCBlackList(&msg); }
void SCChatHandler::OnSCGainRoomListMessage(const msg::SCGainRoomListMessage& msg) {
    ChatModel::Instance().SCGainRoomListMessage(&msg);
}
