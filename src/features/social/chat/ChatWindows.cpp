#include "features/social/chat/ChatFeature.h"

#include "features/ViewTour.h"
#include "features/social/chat/NewChatModel.h"
#include "features/social/chat/Window_ChatScript.h"
#include "net/ChatNetManager.h"
#include "shell/ViewClasses.h"
#include "ui/UITwoManager.h"

void ChatFeature::addWindows() { ViewClasses::Add<Window_ChatScript>("Window_ChatScript"); }

void ChatFeature::addTourStops() {
    const auto open = [](ChatType channel) {
        return [channel] {
            NewChatModel::Instance().roomType = channel;
            UITwoManager::ShowWindow(Window_ChatScript::Id, {}, nullptr, -1, AlignType::None);
        };
    };
    // The histories are asked for first, so the pictures show the loopback server's rooms.
    ViewTour::Add({Window_ChatScript::Id, "Window_ChatScript-World",
                   [open] {
                       ChatNetManager::Instance().RequestGainChatMessage(1);
                       ChatNetManager::Instance().RequestGainChatMessage(2);
                       open(ChatType::ROOMCHAT)();
                   },
                   {}, 20});
    ViewTour::Add({Window_ChatScript::Id, "Window_ChatScript-Alliance", open(ChatType::ALLIANCECHAT), {}, 12});
}
