#include "features/social/chat/ChatFeature.h"

#include "engine/SettingsStore.h"
#include "engine/Tweens.h"
#include "features/ViewTour.h"
#include "foundation/OrbexUtil.h"
#include "features/social/chat/ChatMenus.h"
#include "features/social/chat/ChatSideWindows.h"
#include "features/social/chat/NewChatModel.h"
#include "features/social/chat/Window_ChatScript.h"
#include "net/ChatNetManager.h"
#include "shell/ViewClasses.h"
#include "ui/GameButton.h"
#include "ui/TipManager.h"
#include "ui/UITwoManager.h"

void ChatFeature::addWindows() {
    ViewClasses::Add<Window_ChatScript>("Window_ChatScript");
    ViewClasses::Add<Window_ChatRoomListScript>("Window_ChatRoomListScript");
    ViewClasses::Add<Window_ChatBlockListScript>("Window_ChatBlockListScript");
    ViewClasses::Add<Window_ChatRuleScript>("Window_ChatRuleScript");
    ViewClasses::Add<Window_ChatReportScript>("Window_ChatReportScript");
    ChatMenus::Install();
    NotificationManager::Instance().Add("ApplicationCMD_CHAT_REPORT_RESULT", MsgCallback(&Window_ChatReportScript::OnReportResult));
}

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
    // A player who has read the alliance's notice meets the room itself: the notice has its own stop.
    ViewTour::Add({Window_ChatScript::Id, "Window_ChatScript-Alliance",
                   [open] {
                       engine::SettingsStore::SetInt(NewChatModel::AllianceMeeageChatKey(), 1);
                       open(ChatType::ALLIANCECHAT)();
                   },
                   {}, 12});
    ViewTour::Add({Window_ChatScript::Id, "Window_ChatScript-Emoji",
                   [open] {
                       open(ChatType::ROOMCHAT)();
                       TipManager::Instance().ShowChatEmoji({0, 0});
                   },
                   [] {
                       TipManager::Instance().HideChatEmoji();
                       UITwoManager::HideWindow(Window_ChatScript::Id);
                   },
                   12});
    // The chat's menus: the settings menu of each room as its setting button opens it, by the
    // button, and the menu of another player's message as a tap on the message opens it.
    const auto menu = [open](const char* name, std::function<void()> show, std::function<void()> hide,
                             ChatType room = ChatType::ROOMCHAT) {
        ViewTour::Add({Window_ChatScript::Id, name,
                       [open, show, room] {
                           open(room)();
                           ViewTour::WhenOpen(show);
                       },
                       [hide] {
                           hide();
                           UITwoManager::HideWindow(Window_ChatScript::Id);
                       },
                       12});
    };
    const auto tapSetting = [] { ViewTour::Tap(Window_ChatScript::Id, "gameButton_Setting"); };
    menu("Window_ChatScript-SetMenu", tapSetting, [] { TipManager::Instance().HideChatSetTip(); });
    menu("Window_ChatScript-AllianceSetMenu", tapSetting, [] { TipManager::Instance().HideAllianceChatSetTip(); },
         ChatType::ALLIANCECHAT);
    // A press on the first message in sight that another player sent: its row's button opens the
    // menu by the message, as for a player (the player's own messages open none).
    menu("Window_ChatScript-MessageMenu",
         [] {
             auto* chat = dynamic_cast<Window_ChatScript*>(UITwoManager::GetWindow(Window_ChatScript::Id));
             if (!chat) return;
             for (engine::SceneObject* row : chat->Rows()) {
                 engine::Transform* at = row ? row->transform().Find("showBtn") : nullptr;
                 auto* press = at ? at->gameObject().GetComponent<GameButton>() : nullptr;
                 if (!press) continue;
                 press->ExecuteClickEvent();
                 if (TipManager::IsShowing(TipElement::ChatTips)) return;
             }
         },
         [] { TipManager::Instance().HideChatTip(); });
    const auto window = [](int id, const char* name, std::function<std::any()> data = {}) {
        ViewTour::Add({id, name,
                       [id, data] {
                           UITwoManager::ShowWindow(id, data ? data() : std::any{}, nullptr, -1, AlignType::None);
                           // The picture shows the window grown in, as it stands once its effect ends.
                           OrbexUtil::SetFrameOut(3, [id] {
                               UIWindow* w = UITwoManager::GetWindow(id);
                               if (w && w->ViewRoot()) engine::Tweens::Complete(&w->ViewRoot()->transform());
                           });
                       },
                       {}, 12});
    };
    window(Window_ChatRoomListScript::Id, "Window_ChatRoomListScript");
    window(Window_ChatBlockListScript::Id, "Window_ChatBlockListScript");
    window(Window_ChatRuleScript::Id, "Window_ChatRuleScript");
    // The report opens on another player's message, as the message menu opens it.
    window(Window_ChatReportScript::Id, "Window_ChatReportScript", [] {
        for (const auto& m : NewChatModel::Instance().chatRoomMessageInfoList)
            if (m->has_uidinfo() && m->uidinfo().uid() != 0) return std::any(*m);
        return std::any{};
    });
}
