/*
 * Builds each chat request as a schema message and hands it to NewChatNet::Send, keeping nothing
 * between calls. The flag passed to Send is true for the login and for a chat text, and false for
 * the message, room and blacklist requests. The login is the one request that collects its own
 * data, from NetServices, and part of it travels as JSON text inside the message.
 */
#include "net/ChatNetManager.h"

#include <nlohmann/json.hpp>

#include "foundation/GlobalConstants.h"
#include "net/Net.h"
#include "net/NetServices.h"
#include "net/NewChatNetManager.h"
#include "protocol/schema/chat_server.pb.h"
#include "engine/JsonWrite.h"

using Functions::NewChatNet;

// The ordered JSON type keeps keys in the order they are assigned here; the plain nlohmann type
// would sort them by name and put avatarInfo first.
std::string ChatLoginData::ToJson() const {
    nlohmann::ordered_json card;
    card["name"] = name;
    card["imageId"] = imageId;
    card["level"] = level;
    card["medal"] = medal;
    card["avatarInfo"] = avatarInfo;
    return engine::WriteJson(card);
}

void ChatNetManager::RequestChatMsg() {
    RequestGainChatMessage(1);
    // The second request is separate from the first, so a player without a league sends type 1
    // only.
    if (NetServices::AllianceModelHasLeague()) RequestGainChatMessage(2);
}

void ChatNetManager::RequestGainChatMessage(std::uint32_t type) {
    msg::CSPellioGainMessage request;
    request.set_roomtype(type);
    NewChatNet::Send(request, false);
}

void ChatNetManager::RequestGainChatRoomList() {
    msg::CSPellioGainRoomListMessage request;
    NewChatNet::Send(request, false);
}

void ChatNetManager::RequestChangeChatRoom(const std::string& roomId) {
    if (roomId.empty()) return;
    msg::CSPellioChangeChatRoom request;
    request.set_roomid(roomId);
    NewChatNet::Send(request, false);
}

void ChatNetManager::RequestGainBlackList() {
    msg::CSPellioGainBlackList request;
    NewChatNet::Send(request, false);
}

void ChatNetManager::RequestModifyBlackList(int type, std::uint64_t userId) {
    msg::CSPellioModifyBlackList request;
    request.set_uid(userId);
    request.set_modifytype(type);
    NewChatNet::Send(request, false);
}

void ChatNetManager::RequestSendChatMessage(std::uint32_t roomType, const std::string& content) {
    if (content.empty()) return;
    msg::CSPellioSendMessage request;
    request.set_roomtype(roomType);
    request.set_content(content);
    NewChatNet::Send(request, true);
}

void ChatNetManager::RequestChatLogin() {
    // The card is filled afresh on each login, so it holds the player's values as they stand at
    // this moment.
    ChatLoginData card;
    card.name = NetServices::PlayerModelName();
    card.imageId = NetServices::PlayerModelImageId();
    card.level = NetServices::PlayerModelLevel();
    card.medal = NetServices::PlayerModelMedalNum();
    card.avatarInfo = NetServices::PlayerAvatarModelAvatarInfo();
    msg::CSPellioLogin request;
    request.set_token(NetServices::PlayerModelLoginToken());
    request.set_humanid(NetServices::PlayerModelID());
    request.set_locale(NetServices::GetLanguageFromSDK());
    request.set_clientversion(GlobalConstants::ClientVersion);
    // The card goes in as a string field, so the receiver has to parse it as JSON separately from
    // the message around it.
    request.set_extrainfo(card.ToJson());
    NewChatNet::Send(request, true);
    Game::BackendCommunication::Game::NewChatNetManager::Instance().SetHeartBeat();
}
