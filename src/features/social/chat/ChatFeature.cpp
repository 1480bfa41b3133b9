#include "features/social/chat/ChatFeature.h"

#include <memory>

#include "features/hud/HudSources.h"
#include "features/social/chat/NewChatModel.h"
#include "features/social/chat/SCPellioHandler.h"
#include "features/social/chat/TextCustomPreferredSize.h"
#include "net/MessageManger.h"
#include "net/NetServices.h"

// The HUD's preview reads the chat through its own record of values. Until it reads NewChatModel
// itself, this keeps that record in step: what the HUD wrote since the last read (the channel,
// the login flag it takes, the alliance it left) goes into the model first, then the record is
// filled again from the model.
HudSources::Chat& ChatFeature::HudChat() {
    static HudSources::Chat view;
    static HudSources::Chat given;
    NewChatModel& model = NewChatModel::Instance();
    if (view.roomType != given.roomType) model.roomType = static_cast<ChatType>(view.roomType);
    if (given.isChatLoginResult && !view.isChatLoginResult) model.isChatLoginResult = false;
    if (view.allianceLeft) {
        model.allianceOriChatList.clear();
        model.allianceChatList.clear();
        view.allianceLeft = false;
    }
    view.roomType = static_cast<int>(model.roomType);
    view.isChatLoginResult = model.isChatLoginResult;
    view.isNeedRequest = model.isNeedRequest;
    view.mainUIChatMsgList.clear();
    for (const auto& m : model.mainUIChatMsgList) view.mainUIChatMsgList.push_back(*m);
    view.allianceChatList.clear();
    for (const auto& m : model.allianceChatList) view.allianceChatList.push_back(*m);
    given = view;
    return view;
}

void ChatFeature::Start() {
    MessageManger::Add(std::make_unique<SCPellioHandler>());
    MessageManger::Add(std::make_unique<SCChatHandler>());
    NetServices::NewChatModelClearAllData.Install([] { NewChatModel::Instance().ClearAllData(); });
    HudSources::ChatModel = HudChat;
    TextCustomPreferredSize::Register();
    addWindows();
    addTourStops();
}
