#pragma once
// The chat window (2001): the room channel and the alliance channel, each a list of rows read
// from NewChatModel, the input with its cleaning, characters-left counter and emoji, and the send
// button with its one-second cool-down.
#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/InputField.h"
#include "engine/Selectable.h"
#include "features/social/chat/ChatType.h"
#include "features/social/chat/NewChatModel.h"
#include "ui/DialogWindow.h"
#include "ui/NotificationManager.h"

class Window_ChatScript : public DialogWindow {
public:
    ~Window_ChatScript() override;
    static constexpr int Id = 2001, RoomListId = 2005, AllianceNoticeId = 1816;

    bool IsFullScreen() override { return true; }
    bool isScreenfFit() override { return true; }

    void ShowRoomChatInfo();
    void ShowAllianceChatInfo();
    void onSendChatMsg();
    void OnClickEmoji(const std::any& id);
    void OnClearChatInput();
    void OnInputChanged(const std::string& text);
    void OnEndEdit(const std::string& text);
    // The room title: the language and the room's names, and its number from the second on.
    std::string RoomTitle() const;

    const std::vector<engine::SceneObject*>& Rows() const { return rows_; }
    engine::InputField* input() const { return chatInput_; }
    GameButton* sendButton() const { return send_; }
    bool sendEnabled() const;

    // Pressing the alliance tab without an alliance tells why it is closed.
    void onHandleAllianceTab();

protected:
    void OnInit() override;
    void OnLaterOpen() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void Listen(bool on);
    void UpdateChatMsgList();
    void UpdateAllianceChatMsgList();
    void UpdateNoBlock();
    void OnRoomListGot();
    void OnCompleteTimer_HideLoading();
    void stopLoadingClock();
    void OnRoomChanged();
    void OnBlackList();
    void OnAllianceTab(bool on);
    void OnRoomTab(bool on);
    void SetTabLabels(engine::SceneObject* tab, bool on);
    void StartInvoke(const std::string& sent);
    // The newest rows of a list that fit its view, the newest at the bottom.
    void Rebuild(engine::SceneObject* content, const NewChatModel::MessageList& list, ChatType channel);
    void ClearRows();

    engine::InputField* chatInput_ = nullptr;
    engine::Toggle *globalToggle_ = nullptr, *allianceToggle_ = nullptr;
    GameButton* send_ = nullptr;
    engine::SceneObject *roomContent_ = nullptr, *allianceContent_ = nullptr;
    int charLength = 0;
    int sendGeneration_ = 0;
    std::string inputStr;
    std::vector<engine::SceneObject*> rows_;
    bool isScreenfFited = false;

    MsgCallbackForVoid onGainRoom_{this, &Window_ChatScript::OnRoomListGot};
    MsgCallbackForVoid onAddRoom_{this, &Window_ChatScript::UpdateChatMsgList};
    MsgCallbackForVoid onGainAlliance_{this, &Window_ChatScript::UpdateAllianceChatMsgList};
    MsgCallbackForVoid onAddAlliance_{this, &Window_ChatScript::UpdateAllianceChatMsgList};
    MsgCallbackForVoid onBlackList_{this, &Window_ChatScript::OnBlackList};
    MsgCallback onEmoji_{this, &Window_ChatScript::OnClickEmoji};
    MsgCallbackForVoid onRoomChanged_{this, &Window_ChatScript::OnRoomChanged};
    MsgCallbackForVoid onClearInput_{this, &Window_ChatScript::OnClearChatInput};
};
