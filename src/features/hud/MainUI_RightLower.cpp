/*
 * Drives the lower-right corner of the main screen: a row of gift buttons with countdowns, a
 * toggled chat preview and the button that works the bottom menu. MainUI_RightLower looks its
 * widgets up by path, owns the gift row and the bottom menu, and passes Show and Hide on to both.
 * Gift data flows from GiftModel through GiftRows into the row's buttons, at Show and on the
 * notifications heard until Hide. Chat lines are copied from the shared chat model into
 * messageInfos, which the loop list then reads back by index. Whether the preview is open is kept
 * in the settings store, so the choice outlives the panel.
 */
#include "features/hud/MainUI_RightLower.h"

#include <array>

#include "config/tables/ConfGameFunction.h"
#include "config/tables/ConfSell.h"
#include "engine/LayoutRebuilder.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/SettingsStore.h"
#include "engine/Time.h"
#include "features/gifts/GiftModel.h"
#include "features/hud/GiftRows.h"
#include "features/hud/HudSources.h"
#include "features/viewparts/PanelWidgets.h"
#include "features/viewparts/ChatListItemMain.h"
#include "foundation/GameConfigManager.h"
#include "net/ChatNetManager.h"
#include "state/PlayerModel.h"
#include "ui/CommonUtil.h"
#include "ui/DialogServices.h"
#include "ui/LanguageManager.h"
#include "ui/MessageQueueManager.h"
#include "ui/NotificationManager.h"
#include "ui/UITwoManager.h"
#include "ui/Window_FunctionOpenTip.h"
#include "ui/Window_TwiceNotarizeScript.h"

namespace {

// Pairs a child name under the row with the gift type its button serves; Bind takes the whole
// table. The size is written out, so a twentieth entry fails to compile until the 19 is raised.
// UpdateGift passes over a placed type for which Button returns null.
constexpr std::array<GiftButtonRow::Slot, 19> kRightGiftSlots{{
    {"Rect_NewbieGift", GiftType::NewbieGift},
    {"Rect_VipGift", GiftType::VipGift},
    {"Rect_Diamond1Gift", GiftType::Diamond1Gift},
    {"Rect_Diamond2Gift", GiftType::Diamond2Gift},
    {"Rect_Diamond3Gift", GiftType::Diamond3Gift},
    {"Rect_Diamond4Gift", GiftType::Diamond4Gift},
    {"Rect_ScouringCouponGift", GiftType::MopItemGift},
    {"Rect_HeroAscendedGift", GiftType::HeroAscendedGift},
    {"Rect_GiftPacks", GiftType::CollectionGift},
    {"Rect_HeroTrainGift", GiftType::HeroTrainGift},
    {"Rect_HeroGift", GiftType::HeroGift},
    {"Rect_TalentGift", GiftType::TalentGift},
    {"Rect_ElementGift", GiftType::ElementGift},
    {"Rect_MonthlyGift", GiftType::MonthlyGift},
    {"Rect_DuplexGift", GiftType::DuplexGift},
    {"Rect_SevenDaysGift", GiftType::SenvenDaysGift},
    {"Rect_NewLoginGift", GiftType::NewLoginGift},
    {"Rect_AllianceShareGift", GiftType::AllianceShareGift},
    {"Rect_FirstRechargeGift", GiftType::FirstRechargeGift},
}};

// Show registers the login gift's node with the guide under this id and Hide removes it by the
// same id, so both must use this constant.
constexpr int kNewLoginGuideStep = 80001;

}  // namespace

// ---- the right gift row

MainUI_RightLowerButtonList::MainUI_RightLowerButtonList(engine::SceneObject* row) : row_(row) {
    GameButton_FaceBook = hud::Get<GameButton>(row, "Rect_FaceBook/GameButton_FaceBook");
    hud::OnClick(GameButton_FaceBook, {this, &MainUI_RightLowerButtonList::onHandleClickFaceBook});
    Bind(row, kRightGiftSlots);
}

// The notification bus was handed callbacks bound to this object, so a row destroyed while shown
// must take them off first. After an earlier Hide this does nothing.
MainUI_RightLowerButtonList::~MainUI_RightLowerButtonList() { Hide(); }

void MainUI_RightLowerButtonList::Show() {
    // Show may come again without a Hide between. The flag keeps the three callbacks registered
    // once, while the refresh below still runs on each call.
    if (!listening_) {
        listening_ = true;
        auto& bus = NotificationManager::Instance();
        bus.Add("ApplicationCMD_SDK_BIND_USER_SUCCESS", MsgCallbackForVoid(this, &MainUI_RightLowerButtonList::SetFaceBookShow));
        bus.Add("ApplicationCMD_MAIN_UI_GIFT_UPDATE", MsgCallbackForVoid(this, &MainUI_RightLowerButtonList::updateGiftVoid));
        bus.Add("ApplicationCMD_SCHumanUpdate", MsgCallback(this, &MainUI_RightLowerButtonList::UpdateGiftWithHuman));
    }
    SetFaceBookShow();
    UpdateGift();
}

void MainUI_RightLowerButtonList::Hide() {
    // The Remove calls below must mirror the Add calls in Show, with the same notification name,
    // object and method. A listener added there needs its partner here.
    if (!listening_) return;
    listening_ = false;
    auto& bus = NotificationManager::Instance();
    bus.Remove("ApplicationCMD_SDK_BIND_USER_SUCCESS", MsgCallbackForVoid(this, &MainUI_RightLowerButtonList::SetFaceBookShow));
    bus.Remove("ApplicationCMD_MAIN_UI_GIFT_UPDATE", MsgCallbackForVoid(this, &MainUI_RightLowerButtonList::updateGiftVoid));
    bus.Remove("ApplicationCMD_SCHumanUpdate", MsgCallback(this, &MainUI_RightLowerButtonList::UpdateGiftWithHuman));
}

// A player update can carry a level that passes the AllianceShareGift gate in UpdateGift, so the
// row is rebuilt before the gift tips are checked and the message queue is looked at.
void MainUI_RightLowerButtonList::UpdateGiftWithHuman(const std::any&) {
    UpdateGift();
    HudSources::CheckAllGiftMessageTip();
    MessageQueueManager::Instance().CheckMessageQueue(0);
}

// Rebuilds the row from nothing: all buttons are hidden first, then those with a placement are
// shown again. A gift that has ended therefore disappears because nothing turns it back on.
void MainUI_RightLowerButtonList::UpdateGift() {
    HideAllButton();
    std::vector<GiftType> types;
    for (const GiftRows::Placement& p : GiftRows::Right(GiftModel::Instance().GetRightGift(), GameConfigManager::Instance().TestPattern)) {
        MainUI_GiftButton* button = Button(p.type);
        // A second pack shares the button of its type, so it is added to that button and does not
        // count as another type below.
        if (p.second) {
            if (button) button->AddData(p.pack, *p.row, p.remaining);
            continue;
        }
        types.push_back(p.type);
        if (!button) continue;
        // Below level 4 the alliance share button stays hidden, though its type has already been
        // counted.
        if (p.type == GiftType::AllianceShareGift && PlayerModel::Instance().Level < 4) continue;
        button->SetActive(true);
        button->SetData(&p.pack, *p.row, p.remaining);
    }
    // Three placed types hide the Facebook button's slot; two leave it as it is. The count covers
    // placements without a button or held back by level, and leaves out the activity gifts handled
    // next.
    if (types.size() > 2) hud::SetActive(hud::Parent(GameButton_FaceBook), false);
    // These three gifts run on activity end times rather than GiftModel's packs. They come after
    // HideAllButton, which would hide them again, and before Relayout, which needs the final set
    // of buttons.
    for (ActivityType type : {ActivityType::SevenDaysGift, ActivityType::NewLoginGift, ActivityType::FirstRechargeGift})
        SetSevendaysGiftBtns(type);
    hud::Relayout(row_);
}

// Shows one activity gift while its time runs. The login and first-recharge gifts must also have a
// grid left that is not done; the seven-day gift skips that test.
void MainUI_RightLowerButtonList::SetSevendaysGiftBtns(ActivityType type) {
    const std::int32_t remaining = hud::SecondsUntil(HudSources::GiftEndTime(static_cast<int>(type)));
    if (remaining > 0 && (type == ActivityType::NewLoginGift || type == ActivityType::FirstRechargeGift)) {
        const std::vector<int> grids = HudSources::GridStatuses(static_cast<int>(type));
        std::size_t done = 0;
        // Statuses 3 and 5 count as done, each comparison adding 1 or 0. Grids {3, 5, 1} give 2 of
        // 3 and the gift goes on; {3, 5, 3} give 3 of 3 and it stops. An empty list also stops
        // here, since 0 >= 0.
        for (int status : grids) done += status == 3 || status == 5;
        if (done >= grids.size()) {
            if (type == ActivityType::FirstRechargeGift)
                if (MainUI_GiftButton* b = Button(GiftType::FirstRechargeGift)) hud::SetActive(b->slot(), false);
            return;
        }
    }
    if (remaining < 1) return;
    MainUI_GiftButton* button = Button(GetActivityGiftType(type));
    if (!button) return;
    button->SetActive(true);
    // With a sale row for today's grid the button gets full data, with null for the pack because
    // an activity has none. Without a row it gets just the remaining seconds.
    const auto& row = ConfSell::Get(HudSources::TodayGridSn(static_cast<int>(type)));
    if (row) button->SetData(nullptr, *row, remaining);
    else button->SetAcitvity(remaining);
}

void MainUI_RightLowerButtonList::OnUpdate() {
    // Counted in frames, not seconds: at 60 frames a second the texts refresh twice a second, at
    // 30 once.
    if (engine::Time::frameCount() % 30 == 0) UpdateGiftText();
}

void MainUI_RightLowerButtonList::UpdateGiftText() {
    for (const auto& [type, remaining] : GiftRows::CountDowns(GiftModel::Instance().GetRightGift(), false))
        if (MainUI_GiftButton* button = Button(type)) button->UpdateText(remaining);
}

void MainUI_RightLowerButtonList::onHandleClickFaceBook() {
    // The window opens while no Facebook name is stored; once there is one, a tap does nothing.
    if (PlayerModel::Instance().FBName.empty()) UITwoManager::ShowWindow(1132, {}, nullptr, -1, AlignType::None);
}

// ---- the panel

MainUI_RightLower::MainUI_RightLower(engine::SceneObject* root) : root_(root) {
    uTweenPositionRightLower = hud::Get<UTweenPosition>(root, "Anim");
    GameButton_Menu = hud::Get<GameButton>(root, "Anim/Rect_Menu/GameButton_Menu");
    menuFront = hud::Child(root, "Anim/Rect_Menu/GameButton_Menu/Menu_Front");
    GameButton_Chat = hud::Get<GameButton>(root, "Anim/Rect_Chat/GameButton_Chat");
    mChatObject = hud::Child(root, "Anim/chat_content");
    GameButton_ChatContent = hud::Get<GameButton>(root, "Anim/chat_content");
    if (GameButton_ChatContent) GameButton_ChatContent->IsPlayAnim = false;
    mNoMsg = hud::Child(root, "Anim/chat_content/no_msg");
    mLoading = hud::Child(root, "Anim/chat_content/Rect_Ut");
    mChatContent = hud::Child(root, "Anim/chat_content/Viewport");
    // The list asks this lambda for rows and it keeps the panel's address. That holds because the
    // panel owns the list and cannot be copied.
    mLoopListView.InitListView(mChatObject, [this](LoopListView& view, int index) { return OnGetItemByIndex(view, index); });
    bottomMenu = std::make_unique<MainUI_BottomMenu>(root);
    buttonList = std::make_unique<MainUI_RightLowerButtonList>(hud::Child(root, "Anim/LayoutButtonList"));
    if (menuFront) menuFront->transform().SetLocalEulerAngles({0, 0, -60.0f});
    hud::OnClick(GameButton_Menu, {this, &MainUI_RightLower::onHandleMenu});
    hud::OnClick(GameButton_Chat, {this, &MainUI_RightLower::onHandleClickChat});
    hud::OnDisabledClick(GameButton_Chat, {this, &MainUI_RightLower::onHandleUnEnableClickChat});
    hud::OnClick(GameButton_ChatContent, {this, &MainUI_RightLower::onHandleClickChatContent});
    // Has to stay last: Init runs RequestChatData, which switches the preview's nodes on and off
    // and needs the lookups above done.
    Init();
}

MainUI_RightLower::~MainUI_RightLower() = default;

// Frees both owned parts early; the row's destructor takes its listeners off the bus. The other
// methods test these pointers before use, so they may still be called afterwards, and a second
// Dispose changes nothing.
void MainUI_RightLower::Dispose() {
    bottomMenu.reset();
    buttonList.reset();
}

// Puts the preview into its waiting state. The active indicator also serves as a flag:
// onHandleClickChatContent ignores taps while it shows. OnAddRoomMsgInfo ends the state with
// either the rows or the empty notice.
void MainUI_RightLower::loading() {
    hud::SetActive(mChatObject, true);
    hud::SetActive(mLoading, true);
    hud::SetActive(mChatContent, false);
    hud::SetActive(mNoMsg, false);
}

void MainUI_RightLower::RequestChatData() {
    HudSources::Chat& chat = HudSources::ChatModel();
    // The stored room is restored first, since OnAddRoomMsgInfo picks its message list by
    // roomType.
    chat.roomType = CommonUtil::GetPreChatType();
    // A preview the player left open shows its loading indicator until the histories come, so it
    // asks for them while none came: the chat login's refresh may have come and gone before this
    // show, and the preview takes no tap while it is loading.
    if (engine::SettingsStore::GetInt(PrefChatContent, 0) == 1) {
        loading();
        if (chat.isNeedRequest) GetChatMsg();
    } else {
        hud::SetActive(mChatObject, false);
    }
    // A chat login that finished earlier is announced once here; clearing the flag keeps the next
    // call from announcing it again.
    if (chat.isChatLoginResult) {
        NotificationManager::Instance().Notify("ApplicationCMD_CHAT_UPDATE_MAIN_MSG");
        chat.isChatLoginResult = false;
    }
}

void MainUI_RightLower::Show() {
    if (bottomMenu) bottomMenu->Show();
    if (buttonList) buttonList->Show();
    // While histories are still wanted, the full request path runs. Otherwise the messages already
    // held just need the update notification.
    if (HudSources::ChatModel().isNeedRequest) RequestChatData();
    else NotificationManager::Instance().Notify("ApplicationCMD_CHAT_UPDATE_MAIN_MSG");
    hud::SetActive(hud::Parent(GameButton_Chat), !HudSources::IsGuide());
    hud::SetActive(hud::Parent(GameButton_Menu), !HudSources::IsGuide());
    DialogServices::GuideManagerAdd(kNewLoginGuideStep, hud::FindByName(root_, "Rect_NewLoginGift"));
}

void MainUI_RightLower::Hide() {
    if (bottomMenu) bottomMenu->Hide();
    if (buttonList) buttonList->Hide();
    DialogServices::GuideManagerRemove(kNewLoginGuideStep);
}

// Applies the level gate for chat. A disabled chat button still answers taps, through
// onHandleUnEnableClickChat, which names the level needed. The preview is closed but its stored
// setting is left alone, unlike in onChatNotOpen.
void MainUI_RightLower::CheckFunctionBtnOpen() {
    if (bottomMenu) bottomMenu->CheckFunctionBtnOpen();
    const bool open = ConfGameFunction::IsOpen("chat", PlayerModel::Instance().Level);
    if (GameButton_Chat) GameButton_Chat->SetButtonEnable(open);
    if (!open) hud::SetActive(mChatObject, false);
}

void MainUI_RightLower::OnUpdate() {
    if (buttonList) buttonList->OnUpdate();
}

void MainUI_RightLower::PlayTween(bool show) { hud::PlayTween(uTweenPositionRightLower, show); }
void MainUI_RightLower::ResetPosition(bool isFrom) { hud::ResetPosition(uTweenPositionRightLower, isFrom); }

void MainUI_RightLower::RequestChatDataAfterAllianceMsg() {
    // Room type 1 is also the default when nothing is stored, so a player who never chose a room
    // leaves here.
    if (engine::SettingsStore::GetInt(PreChatType, 1) == 1) return;
    HudSources::ChatModel().roomType = CommonUtil::GetPreChatType();
    if (engine::SettingsStore::GetInt(PrefChatContent, 0) != 1) {
        hud::SetActive(mChatObject, false);
        return;
    }
    loading();
    NotificationManager::Instance().Notify("ApplicationCMD_CHAT_UPDATE_MAIN_MSG");
}

void MainUI_RightLower::GetChatMsg() { ChatNetManager::Instance().RequestChatMsg(); }

void MainUI_RightLower::OnPlayerLeaveAlliance() {
    HudSources::Chat& chat = HudSources::ChatModel();
    // The room is switched both in memory and in the settings before the refresh. With the old
    // memory value OnAddRoomMsgInfo would pick the alliance list, and with the old setting the
    // next RequestChatData would bring that room back.
    chat.roomType = 1;
    CommonUtil::SetPreChatType(1);
    chat.allianceChatList.clear();
    chat.allianceLeft = true;
    OnAddRoomMsgInfo();
}

void MainUI_RightLower::OnAddRoomMsgInfo() {
    HudSources::Chat& chat = HudSources::ChatModel();
    chat.isChatLoginResult = false;
    // A closed preview keeps its old messageInfos; onHandleClickChat calls this method again when
    // it opens with lines in hand.
    if (!hud::IsActive(mChatObject)) return;
    if (chat.roomType == 1) messageInfos = chat.mainUIChatMsgList;
    else if (chat.roomType == 2) messageInfos = chat.allianceChatList;
    if (messageInfos.empty()) {
        mLoopListView.SetListItemCount(0, true);
        hud::SetActive(mLoading, false);
        hud::SetActive(mChatContent, false);
        hud::SetActive(mNoMsg, true);
        return;
    }
    hud::SetActive(mLoading, false);
    hud::SetActive(mNoMsg, false);
    hud::SetActive(mChatContent, true);
    const int count = static_cast<int>(messageInfos.size());
    mLoopListView.SetListItemCount(count, false);
    // The newest message is the last one, so the list is moved to its end after it has learned the
    // new count.
    mLoopListView.MovePanelToItemIndex(count);
}

engine::SceneObject* MainUI_RightLower::OnGetItemByIndex(LoopListView& listView, int index) {
    // messageInfos is replaced before the list is told the new count, so an index from a longer,
    // earlier set must not reach the vector: with 2 messages left, index 4 yields null.
    if (index < 0 || index >= static_cast<int>(messageInfos.size())) return nullptr;
    engine::SceneObject* row = listView.NewListViewItem("ItemPrefab1");
    if (row) ChatListItemMain::Fill(*row, messageInfos[static_cast<std::size_t>(index)], index, false);
    return row;
}

void MainUI_RightLower::onHandleClickChat() {
    // Remembers that the player asked for the chat, so that onChatNotOpen explains a refusal with
    // a dialog.
    isClickChat = true;
    const bool visible = !hud::IsActive(mChatObject);
    hud::SetActive(mChatObject, visible);
    if (visible) {
        // Lines already held are shown at once; with none, they are requested and the indicator
        // appears. The preview was activated above because OnAddRoomMsgInfo returns early on an
        // inactive one.
        if (!messageInfos.empty()) {
            OnAddRoomMsgInfo();
        } else {
            GetChatMsg();
            loading();
        }
    }
    engine::SettingsStore::SetInt(PrefChatContent, visible ? 1 : 0);
}

void MainUI_RightLower::onChatNotOpen() {
    hud::SetActive(mChatObject, false);
    engine::SettingsStore::SetInt(PrefChatContent, 0);
    // The preview closes and is stored as closed in either case, but the dialog follows a tap
    // alone. Clearing the flag afterwards limits it to one dialog per tap.
    if (!isClickChat) return;
    hud::OneButtonDialog(hud::Lang("Function_close_title"), hud::Lang("Function_close_text_tips"));
    isClickChat = false;
}

void MainUI_RightLower::onHandleClickChatContent() {
    if (!hud::IsActive(mLoading)) UITwoManager::ShowWindow(2001, {}, nullptr, -1, AlignType::None);
}

void MainUI_RightLower::onHandleUnEnableClickChat() {
    Window_FunctionOpenTip::Param tip;
    tip.TitleID = "chat_unlock_panel_title_001";
    // The title is passed as a language key, while this text is resolved here because the needed
    // level has to be put into it.
    tip.InfoID = LanguageManager::Instance().GetLanguageText("chat_unlock_panel_desc_001", ConfGameFunction::NeedLevel("chat", 0));
    tip.IconType = IconType::MainUI;
    tip.Icon = "Ui_chat_frame_008";
    UITwoManager::ShowWindow(1130, tip, nullptr, -1, AlignType::None);
}

void MainUI_RightLower::onHandleMenu() {
    if (bottomMenu) bottomMenu->OnHandleMenu(menuFront);
}

void MainUI_RightLower::SetInviteDediva() {
    if (bottomMenu) bottomMenu->SetInviteDediva(menuFront);
}
