#pragma once
#include <any>
#include <map>
#include <memory>
#include <vector>

#include "engine/SceneObject.h"
#include "features/hud/MainUI_BottomMenu.h"
#include "features/hud/MainUI_GiftButton.h"
#include "foundation/UTweener.h"
#include "protocol/schema/records.pb.h"
#include "ui/GameButton.h"
#include "ui/LoopListView.h"

// The right gift row (newbie, diamond, hero, talent, seven-day, first-recharge and other packs):
// at most three pack types take part outside test mode.
class MainUI_RightLowerButtonList : public GiftButtonRow {
public:
    explicit MainUI_RightLowerButtonList(engine::SceneObject* row);
    ~MainUI_RightLowerButtonList();
    MainUI_RightLowerButtonList(const MainUI_RightLowerButtonList&) = delete;
    MainUI_RightLowerButtonList& operator=(const MainUI_RightLowerButtonList&) = delete;

    void Show();
    void Hide();
    void UpdateGift();
    void UpdateGiftWithHuman(const std::any&);
    void SetSevendaysGiftBtns(ActivityType type);
    void OnUpdate();
    void UpdateGiftText();
    void SetFaceBookShow() {}
    void Dispose() {}

    GameButton* GameButton_FaceBook = nullptr;

private:
    void onHandleClickFaceBook();
    void updateGiftVoid() { UpdateGift(); }

    engine::SceneObject* row_;
    bool listening_ = false;
};

// The lower-right panel: the chat preview with its chat button, the menu button of the bottom
// menu (which it owns) and the right gift row. Other players' names and lines reach the preview's
// labels escaped, so their markup shows as typed.
class MainUI_RightLower {
public:
    explicit MainUI_RightLower(engine::SceneObject* root);
    ~MainUI_RightLower();
    MainUI_RightLower(const MainUI_RightLower&) = delete;
    MainUI_RightLower& operator=(const MainUI_RightLower&) = delete;

    void Init() { RequestChatData(); }
    void Show();
    void Hide();
    void CheckFunctionBtnOpen();
    void OnUpdate();
    void PlayTween(bool show);
    void ResetPosition(bool isFrom);
    void RequestChatData();
    void RequestChatDataAfterAllianceMsg();
    void GetChatMsg();
    void OnPlayerLeaveAlliance();
    void OnAddRoomMsgInfo();
    void onChatNotOpen();
    void SetInviteDediva();
    void Dispose();

    void onHandleMenu();
    void onHandleClickChat();
    void onHandleUnEnableClickChat();
    void onHandleClickChatContent();

    static constexpr const char* PrefChatContent = "chat_content";
    static constexpr const char* PreChatType = "chat_type";

    std::unique_ptr<MainUI_BottomMenu> bottomMenu;
    std::unique_ptr<MainUI_RightLowerButtonList> buttonList;
    UTweenPosition* uTweenPositionRightLower = nullptr;
    GameButton* GameButton_Menu = nullptr;
    engine::SceneObject* menuFront = nullptr;
    GameButton* GameButton_Chat = nullptr;
    engine::SceneObject* mChatObject = nullptr;
    GameButton* GameButton_ChatContent = nullptr;
    engine::SceneObject *mNoMsg = nullptr, *mLoading = nullptr, *mChatContent = nullptr;
    bool isClickChat = false;
    std::vector<msg::DPellioMessageInfo> messageInfos;

    // The preview's row source: no row outside the messages.
    engine::SceneObject* OnGetItemByIndex(LoopListView& listView, int index);
    // The rows the preview shows now, newest last.
    std::vector<engine::SceneObject*> Rows() const { return mLoopListView.ShownRows(); }

    LoopListView mLoopListView;

private:
    void loading();

    engine::SceneObject* root_;
};
