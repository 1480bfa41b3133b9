#pragma once
// The chat window (2001): the room channel and the alliance channel, each a recycling list of rows
// read from NewChatModel with an arrow that calls back to the newest message when one arrives
// while the player reads older ones, the input with its cleaning, characters-left counter and emoji, and the send
// button with its one-second cool-down.
#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/InputField.h"
#include "features/viewparts/SceneHighlight.h"
#include "engine/Selectable.h"
#include "features/social/chat/ChatType.h"
#include "features/social/chat/NewChatModel.h"
#include "ui/DialogWindow.h"
#include "ui/LoopListView.h"
#include "ui/NotificationManager.h"

class Window_ChatScript : public DialogWindow {
public:
    ~Window_ChatScript() override;
    static constexpr int Id = 2001, RoomListId = 2005, AllianceNoticeId = 1816;
    static constexpr int TabSound = 2002;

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

    // The rows in sight of the current channel, oldest first.
    std::vector<engine::SceneObject*> Rows() const;
    LoopListView& RoomList() { return mLoopListView; }
    LoopListView& AllianceList() { return mAllianceListView; }
    bool ArrowShown() const;
    bool IsFlickering() const { return isFlicker; }
    // Back to the newest message: what a press of the new-message arrow does.
    void OnClickArrow();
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
    void OnAddRoomMsgInfo();
    void OnAddAllianceRoomMsgInfo();
    void OnUpdate();
    void CheckListViewAtEnd();
    void UpdateArrow(bool isNewMessage);
    void StartFlicker();
    void StopFlicker();
    void UpdateNoBlock();
    void OnRoomListGot();
    void OnCompleteTimer_HideLoading();
    void stopLoadingClock();
    void OnRoomChanged();
    void OnBlackList();
    void OnAllianceTab(bool on);
    void OnRoomTab(bool on);
    void SetTabLabels(engine::SceneObject* tab, bool on);
    void PlayTabSound();
    void OnSelectInput();
    void SetInputRichText(bool on);
    void ShowNewAllianceNotice();
    void StartInvoke(const std::string& sent);
    LoopListView* CurrentList();
    // Shows a list from its newest message, the position reset.
    void ShowNewest(LoopListView& view, const NewChatModel::MessageList& list);
    // One more row for a push; scrolled up, the list keeps its place and the arrow tells.
    void OnAdd(LoopListView& view, const NewChatModel::MessageList& list);
    // The newest message each list shows.
    NewChatModel::MessagePtr& TailOf(LoopListView& view);
    engine::Image* ArrowImage();
    static SceneHighlight& Highlight();
    // The rows in sight stacked top-down; at the end of the list the newest sits at the bottom.
    void LayOut(LoopListView& view);
    engine::SceneObject* RoomRow(LoopListView& view, int index);
    engine::SceneObject* AllianceRow(LoopListView& view, int index);

    engine::InputField* chatInput_ = nullptr;
    engine::Toggle *globalToggle_ = nullptr, *allianceToggle_ = nullptr;
    GameButton* send_ = nullptr;
    int charLength = 0;
    int sendGeneration_ = 0;
    std::string inputStr;
    LoopListView mLoopListView, mAllianceListView;
    NewChatModel::MessagePtr roomTail_, allianceTail_;
    bool isScreenfFited = false;
    bool isListViewAtEnd = true;
    bool isFlicker = false;
    float currentBlendRate = 1.0f;

    MsgCallbackForVoid onGainRoom_{this, &Window_ChatScript::OnRoomListGot};
    MsgCallbackForVoid onAddRoom_{this, &Window_ChatScript::OnAddRoomMsgInfo};
    MsgCallbackForVoid onGainAlliance_{this, &Window_ChatScript::UpdateAllianceChatMsgList};
    MsgCallbackForVoid onAddAlliance_{this, &Window_ChatScript::OnAddAllianceRoomMsgInfo};
    MsgCallbackForVoid onBlackList_{this, &Window_ChatScript::OnBlackList};
    MsgCallback onEmoji_{this, &Window_ChatScript::OnClickEmoji};
    MsgCallbackForVoid onRoomChanged_{this, &Window_ChatScript::OnRoomChanged};
    MsgCallbackForVoid onClearInput_{this, &Window_ChatScript::OnClearChatInput};
};
