/*
 * Runs the chat window: two tabs, each with its own recycled list, over the messages held in
 * NewChatModel. The model's roomType says which channel is shown, and the update methods return
 * early when it names the other one. Model notifications reach the window between OnOpen and
 * OnClose; they refill a list through ShowNewest or extend it through OnAdd, and LayOut then
 * places the rows. A frame tick tracks whether the reader is at the end, which decides between
 * following new messages and showing the arrow. Sending leaves the text in place until the model
 * reports the player's own message.
 */
#include "features/social/chat/Window_ChatScript.h"

#include "assets/media/SoundManager.h"
#include "config/tables/ConfChatRoom.h"
#include "config/tables/ConfChatRoomLanguage.h"
#include "config/tables/ConfConstants.h"
#include "config/tables/ConfEmoji.h"
#include "config/tables/ConfFilterWord.h"
#include "engine/Canvas.h"
#include "engine/FrameLoop.h"
#include "engine/Number.h"
#include "engine/RectTransform.h"
#include "engine/SettingsStore.h"
#include "features/alliance/AllianceModel.h"
#include "features/viewparts/SceneHighlight.h"
#include "features/social/SocialViews.h"
#include "features/social/chat/ChatListItem.h"
#include "foundation/RunTimer.h"
#include "state/PlayerModel.h"
#include "ui/UIEventListener.h"
#include "ui/UIItemListAdaption.h"
#include "foundation/OrbexUtil.h"
#include "net/ChatNetManager.h"
#include "net/NetServices.h"
#include "ui/LayerManager.h"
#include "ui/TimerManager.h"
#include "ui/CommonUtil.h"
#include "ui/HongDianManager.h"
#include "ui/LanguageManager.h"
#include "ui/TipManager.h"
#include "ui/UGUIHelper.h"
#include "ui/UITwoManager.h"
#include "ui/WindowMemoryManager.h"

namespace {

// An object without a rect counts as 0 high, so the sums in LayOut simply pass over it.
float Height(engine::SceneObject* o) {
    engine::RectTransform* r = social_views::Rect(o);
    return r ? r->rect().height : 0.0f;
}
// OnRoomListGot starts the clock under this number and stopLoadingClock finds it by the same one.
constexpr int kLoadingClock = 9;
// The answer comes through an installable hook; until that is installed the player counts as
// having no alliance.
bool HasLeague() { return NetServices::AllianceModelHasLeague.IsInstalled() && NetServices::AllianceModelHasLeague(); }
engine::Vector2 WorldOf(engine::SceneObject* o, float dx, float dy) {
    const engine::Vector3 p = o ? o->transform().position() : engine::Vector3{};
    return {p.x + dx, p.y + dy};
}
}  // namespace

// At exit the timer's statics may already be gone; a window dropped while the loop runs lets go of
// the loading clock and the frame tick.
Window_ChatScript::~Window_ChatScript() {
    if (!engine::FrameLoop::Current()) return;
    stopLoadingClock();
    if (RunTimer* timer = RunTimer::Instance()) timer->OnUpdate.Remove({this, &Window_ChatScript::OnUpdate});
}

void Window_ChatScript::OnInit() {
    chatInput_ = Bind<engine::InputField>("bottom/inputField");
    globalToggle_ = Bind<engine::Toggle>("Toggle_Group_Top/Toggle_Global");
    allianceToggle_ = Bind<engine::Toggle>("Toggle_Group_Top/Toggle_Alliance");
    send_ = Bind<GameButton>("bottom/gameButton_Send");
    if (auto* none = Bind<engine::Text>("text_NoBlock")) none->set_color(engine::Color{161 / 255.0f, 202 / 255.0f, 236 / 255.0f, 1});
    SetShown(Bind<engine::Text>("bottom/char_left"), false);
    SetShown(Bind<engine::Text>("Rect_Loading"), false);
    SetShown(Bind<GameButton>("arrow"), false);
    UIItemListAdaption::FitToCanvasHeight(Bind<engine::RectTransform>("ScrollView_Chat"), Bind<engine::RectTransform>("room_Reference"));
    UIItemListAdaption::FitToCanvasHeight(Bind<engine::RectTransform>("Alliance_ScrollView_Chat"),
                                          Bind<engine::RectTransform>("alliance_Reference"));
    // Brings the canvases up to date with the heights just fitted, before the lists are set up on
    // them further down.
    engine::Canvas::ForceUpdateCanvases();
    OnClick(Bind<GameButton>("arrow"), [this] { OnClickArrow(); });
    OnClick(Bind<GameButton>("GameButton_Close"), [] { WindowMemoryManager::HideWindow(Id); });
    OnClick(send_, [this] { onSendChatMsg(); });
    OnClick(Bind<GameButton>("gameButton_Setting"), [this] {
        engine::SceneObject* setting = Bind("gameButton_Setting");
        if (NewChatModel::Instance().roomType == ChatType::ROOMCHAT)
            TipManager::Instance().ShowChatSetTip(WorldOf(setting, 1, -1));
        else
            TipManager::Instance().ShowAllianceChatSetTip(WorldOf(setting, 1, -0.6f));
    });
    // The alliance tab carries a button beside its toggle. The toggle is not interactable without
    // an alliance, so the button's click is what explains why.
    if (auto* tab = Bind<GameButton>("Toggle_Group_Top/Toggle_Alliance")) {
        tab->IsPlayAnim = false;
        OnClick(tab, [this] { onHandleAllianceTab(); });
    }
    if (auto* room = Bind<GameButton>("select/room")) room->IsPlayAnim = false;
    OnClick(Bind<GameButton>("select/room"), [] {
        // Before the model knows a current room the click does nothing.
        if (NewChatModel::Instance().roomInfo) UITwoManager::ShowWindow(RoomListId, {}, nullptr, -1, AlignType::None);
    });
    OnClick(Bind<GameButton>("bottom/emoji"), [this] {
        // Only the height follows the emoji button; the panel's x stays 0.
        TipManager::Instance().ShowChatEmoji({0, WorldOf(Bind("bottom/emoji"), 0, 1.65f).y});
    });
    // These listeners do the actual channel switch, also when OnOpen turns a tab on from code.
    if (globalToggle_) globalToggle_->onValueChanged.AddListener([this](bool on) { OnRoomTab(on); });
    if (allianceToggle_) allianceToggle_->onValueChanged.AddListener([this](bool on) { OnAllianceTab(on); });
    if (chatInput_) {
        chatInput_->onValueChanged.AddListener([this](const std::string& text) { OnInputChanged(text); });
        chatInput_->onEndEdit.AddListener([this](const std::string& text) { OnEndEdit(text); });
        UIEventListener* focus = UIEventListener::Get(chatInput_->gameObject());
        focus->onSelect = [this](engine::SceneObject*) { OnSelectInput(); };
        focus->onDeSelect = [this](engine::SceneObject*) { SetInputRichText(true); };
    }
    const std::pair<const char*, LoopListView*> lists[] = {{"ScrollView_Chat", &mLoopListView},
                                                           {"Alliance_ScrollView_Chat", &mAllianceListView}};
    for (const auto& [path, list] : lists) {
        LoopListView* view = list;  // clang 14 cannot capture a structured binding
        // A drag can bring other rows into view, so they are placed again after it.
        view->DragsOn(Bind(path), [this, view] { LayOut(*view); });
    }
    // Both lists begin with 0 items; rows are made on demand by the callbacks once a count is set.
    mLoopListView.InitListView(Bind("ScrollView_Chat"), [this](LoopListView& v, int i) { return RoomRow(v, i); }, 0);
    mAllianceListView.InitListView(Bind("Alliance_ScrollView_Chat"), [this](LoopListView& v, int i) { return AllianceRow(v, i); }, 0);
}

// The tab comes last: showing a channel fills its list and may open the alliance notice, so the
// listeners, the input limit and the buttons are set up before it.
void Window_ChatScript::OnOpen() {
    DialogWindow::OnOpen();
    if (RunTimer* timer = RunTimer::Instance()) timer->OnUpdate.Add({this, &Window_ChatScript::OnUpdate});
    Listen(true);
    const auto& row = ConfConstants::Get("CHAT_CHARACTER_NUMBER");
    charLength = row ? engine::TryParseInt(row->value).value_or(0) : 0;
    if (chatInput_) chatInput_->characterLimit = charLength;
    if (send_) send_->SetButtonEnable(chatInput_ && !chatInput_->text().empty());
    if (allianceToggle_) allianceToggle_->set_interactable(HasLeague());
    const bool alliance = NewChatModel::Instance().roomType == ChatType::ALLIANCECHAT;
    engine::Toggle* tab = alliance ? allianceToggle_ : globalToggle_;
    // Turning the tab on raises its change listener, which shows the channel. A tab that is
    // already on, or missing, would raise nothing, so the channel is then shown directly.
    if (tab && !tab->isOn()) tab->set_isOn(true);
    else if (alliance) ShowAllianceChatInfo();
    else ShowRoomChatInfo();
}

// The alliance list stands clear of a notch; the correction is made once per window object.
void Window_ChatScript::OnLaterOpen() {
    DialogWindow::OnLaterOpen();
    if (isScreenfFited) return;
    // The mark is set before the checks because the correction is subtracted from the current
    // size: with a notch of 80, a size of 1500 becomes 1420, and a second pass would make it 1340.
    isScreenfFited = true;
    const AspectRatioInfo* info = LayerManager::Instance().UIAspectRatioInfo();
    auto* list = Bind<engine::RectTransform>("Alliance_ScrollView_Chat");
    if (!info || !list || info->NotchHeight <= 0) return;
    list->SetSizeDelta({list->sizeDelta().x, list->sizeDelta().y - info->NotchHeight});
}

void Window_ChatScript::onHandleAllianceTab() {
    if (HasLeague()) return;
    TipManager::Instance().ShowCommonTip(Text("player_info_panel_desc_005"), Text("alliance_chat_error_desc_001"),
                                         WorldOf(Bind("Toggle_Group_Top/Toggle_Alliance"), 0, -0.8f), 0.5f);
}

// Undoes what OnOpen set up: the notification callbacks and the frame tick are removed, and the
// loading clock loses its callback, so a closed window is not refilled. The channel is stored
// through CommonUtil before that.
void Window_ChatScript::OnClose() {
    DialogWindow::OnClose();
    stopLoadingClock();
    CommonUtil::SetPreChatType(static_cast<int>(NewChatModel::Instance().roomType));
    SetShown(Bind<GameButton>("arrow"), false);
    StopFlicker();
    mLoopListView.SetListItemCount(0);
    Listen(false);
    auto& bus = NotificationManager::Instance();
    bus.Notify("ApplicationCMD_CHAT_UPDATE_MAIN_MSG");
    if (RunTimer* timer = RunTimer::Instance()) timer->OnUpdate.Remove({this, &Window_ChatScript::OnUpdate});
    // 602 and 603 are the alliance message and notice dots that NewChatModel raises; closing the
    // window clears both, whichever tab was in front.
    HongDianManager::Instance().SetDianShu(602, 0, 0);
    HongDianManager::Instance().SetDianShu(603, 0, 0);
    bus.Notify("ApplicationCMD_ALLIANCE_CHAT_RED", std::int32_t{0});
    TipManager::Instance().HideWifiTips();
}

// Adding and removing walk the same table, so an entry put here is also taken out on close. The
// callbacks are members, which gives Remove the very one that Add was given.
void Window_ChatScript::Listen(bool on) {
    const std::pair<const char*, const MsgCallbackForVoid*> listened[] = {
        {"ApplicationCMD_CHAT_ROOM_GAIN_MESSAGE_LIST", &onGainRoom_},
        {"ApplicationCMD_CHAT_ROOM_ADD_MESSAGE", &onAddRoom_},
        {"ApplicationCMD_CHAT_ROOM_ALLIANCE_GAIN_MESSAGE_LIST", &onGainAlliance_},
        {"ApplicationCMD_CHAT_ROOM_ALLIANCE_ADD_MESSAGE", &onAddAlliance_},
        {"ApplicationCMD_CHAT_ROOM_BLACK_LIST", &onBlackList_},
        {"ApplicationCMD_CHAT_ROOM_CHANGED", &onRoomChanged_},
        {"ApplicationCMD_CHAT_CLEAR_INPUT_MESSAGE", &onClearInput_},
    };
    auto& bus = NotificationManager::Instance();
    for (const auto& [name, callback] : listened) {
        if (on) bus.Add(name, *callback);
        else bus.Remove(name, *callback);
    }
    // Kept out of the table because this callback has another type: it receives the emoji's id as
    // an argument.
    if (on) bus.Add("ApplicationCMD_CHAT_CLICK_EMOJI", onEmoji_);
    else bus.Remove("ApplicationCMD_CHAT_CLICK_EMOJI", onEmoji_);
}

void Window_ChatScript::SetTabLabels(engine::SceneObject* tab, bool on) {
    if (!tab) return;
    if (engine::Transform* off = tab->transform().Find("Label")) off->gameObject().SetActive(!on);
    if (engine::Transform* lit = tab->transform().Find("Label (1)")) lit->gameObject().SetActive(on);
}

// The toggle reports going off as well as on. Going off changes the labels only; the tab that
// comes on does the switching and plays the sound.
void Window_ChatScript::OnRoomTab(bool on) {
    SetTabLabels(globalToggle_ ? &globalToggle_->gameObject() : nullptr, on);
    if (!on) return;
    PlayTabSound();
    ShowRoomChatInfo();
}

void Window_ChatScript::OnAllianceTab(bool on) {
    SetTabLabels(allianceToggle_ ? &allianceToggle_->gameObject() : nullptr, on);
    if (!on) return;
    PlayTabSound();
    ShowAllianceChatInfo();
}

void Window_ChatScript::PlayTabSound() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(TabSound);
}

// The player edits the plain form: emoji codes back to their texts, rich text off.
void Window_ChatScript::OnSelectInput() {
    if (!chatInput_) return;
    // Set without notifying, so this change of form does not run OnInputChanged as if the player
    // had typed.
    chatInput_->SetTextWithoutNotify(ConfEmoji::ToEditText(chatInput_->text()));
    SetInputRichText(false);
}

void Window_ChatScript::SetInputRichText(bool on) {
    if (chatInput_ && chatInput_->textComponent()) chatInput_->textComponent()->supportRichText = on;
}

// A notice the alliance has posted opens once, until a newer one resets the mark.
void Window_ChatScript::ShowNewAllianceNotice() {
    AllianceModel& alliance = AllianceModel::Instance();
    if (!alliance.HasLeague() || !alliance.MyAllianceInfo().IsNewNotice()) return;
    // The key includes the player's ID, so each player on a device has a separate mark.
    // NewChatModel puts it back to 0 when a notice is set or removed.
    const std::string key = NewChatModel::AllianceMeeageChatKey();
    if (engine::SettingsStore::GetInt(key, 0) != 0) return;
    engine::SettingsStore::SetInt(key, 1);
    UITwoManager::ShowWindow(AllianceNoticeId, {}, nullptr, -1, AlignType::None);
}

void Window_ChatScript::ShowRoomChatInfo() {
    SetShown(Bind<GameButton>("arrow"), false);
    StopFlicker();
    SetShown(Bind<engine::RectTransform>("ScrollView_Chat"), true);
    SetShown(Bind<engine::RectTransform>("Alliance_ScrollView_Chat"), false);
    SetShown(Bind<engine::RectTransform>("select"), true);
    // Must come before the update call, which returns at once while roomType still names the other
    // channel.
    NewChatModel::Instance().roomType = ChatType::ROOMCHAT;
    UpdateChatMsgList();
}

void Window_ChatScript::ShowAllianceChatInfo() {
    SetShown(Bind<GameButton>("arrow"), false);
    StopFlicker();
    SetShown(Bind<engine::RectTransform>("ScrollView_Chat"), false);
    SetShown(Bind<engine::RectTransform>("Alliance_ScrollView_Chat"), true);
    SetShown(Bind<engine::RectTransform>("select"), false);
    NewChatModel::Instance().roomType = ChatType::ALLIANCECHAT;
    UpdateAllianceChatMsgList();
    // Comes after the list is filled, so the notice opens over a finished chat.
    ShowNewAllianceNotice();
}

// Without a room the title is empty. A language or room kind missing from its table leaves an
// empty string in its place, while the rest of the title is still built.
std::string Window_ChatScript::RoomTitle() const {
    const auto& room = NewChatModel::Instance().roomInfo;
    if (!room) return {};
    LanguageManager& lang = LanguageManager::Instance();
    const auto& language = ConfChatRoomLanguage::Get(static_cast<std::int32_t>(room->roomtype()));
    const auto& kind = ConfChatRoom::Get(static_cast<std::int32_t>(room->roomsubtype()));
    const std::string title = lang.GetLanguageText("chat_main_panel_room_title_001",
                                                   language ? lang.GetLanguageText(language->language) : std::string(),
                                                   kind ? lang.GetLanguageText(kind->chatRoomName) : std::string());
    return title + ConfChatRoom::RoomNumberSuffix(room->roomid());
}

void Window_ChatScript::UpdateNoBlock() {
    const NewChatModel& model = NewChatModel::Instance();
    // A channel that is neither of the two counts as empty.
    const bool empty = model.roomType == ChatType::ROOMCHAT     ? model.chatRoomMessageInfoList.empty()
                       : model.roomType == ChatType::ALLIANCECHAT ? model.allianceChatList.empty()
                                                                  : true;
    SetShown(Bind<engine::Text>("text_NoBlock"), empty);
}

void Window_ChatScript::UpdateChatMsgList() {
    NewChatModel& model = NewChatModel::Instance();
    if (model.roomType != ChatType::ROOMCHAT) return;
    // The rules notice is a made-up message, marked by the room id that RoomRow looks for and with
    // sender 0. It goes into both the full and the shown list. The flag lives in the model, so
    // reopening the window does not add a second one.
    if (model.isFirstInChat) {
        auto notice = std::make_shared<msg::DPellioMessageInfo>();
        notice->set_roomid(NewChatModel::NoticeMsgId);
        notice->mutable_uidinfo()->set_uid(0);
        model.oriRoomChatList.push_back(notice);
        model.chatRoomMessageInfoList.push_back(notice);
        model.isFirstInChat = false;
    }
    UpdateNoBlock();
    SetText(Bind<engine::Text>("select/room"), RoomTitle());
    ShowNewest(mLoopListView, model.chatRoomMessageInfoList);
}

void Window_ChatScript::UpdateAllianceChatMsgList() {
    if (NewChatModel::Instance().roomType != ChatType::ALLIANCECHAT) return;
    UpdateNoBlock();
    ShowNewest(mAllianceListView, NewChatModel::Instance().allianceChatList);
}

void Window_ChatScript::OnAddRoomMsgInfo() {
    // A message for the channel not in front is left alone here; ShowNewest picks it up from the
    // model when the player changes tabs.
    if (NewChatModel::Instance().roomType == ChatType::ROOMCHAT)
        OnAdd(mLoopListView, NewChatModel::Instance().chatRoomMessageInfoList);
}

void Window_ChatScript::OnAddAllianceRoomMsgInfo() {
    if (NewChatModel::Instance().roomType == ChatType::ALLIANCECHAT)
        OnAdd(mAllianceListView, NewChatModel::Instance().allianceChatList);
}

// A new room's history shows once the loading clock has run, so the list lays out behind the
// loading view first.
void Window_ChatScript::OnRoomListGot() {
    TimerClock* clock = TimerManager::Add(kLoadingClock, 0.1f, 0.3f, 1, 1000);
    if (!clock) return;
    // Removed before it is added, so a second history arriving while the clock runs does not make
    // the completion run twice.
    clock->OnComplete.Remove({this, &Window_ChatScript::OnCompleteTimer_HideLoading});
    clock->OnComplete.Add({this, &Window_ChatScript::OnCompleteTimer_HideLoading});
}

void Window_ChatScript::OnCompleteTimer_HideLoading() {
    // The callback is detached first, then the loading view goes and the list is filled with
    // whatever the model holds by now.
    stopLoadingClock();
    SetShown(Bind<engine::Text>("Rect_Loading"), false);
    UpdateChatMsgList();
}

// The clock itself may run on; only this window's callback is taken off it.
void Window_ChatScript::stopLoadingClock() {
    if (TimerClock* clock = TimerManager::Get(kLoadingClock))
        clock->OnComplete.Remove({this, &Window_ChatScript::OnCompleteTimer_HideLoading});
}

void Window_ChatScript::OnRoomChanged() {
    // The old room's rows go at once and the loading view stands in until
    // OnCompleteTimer_HideLoading hides it.
    mLoopListView.SetListItemCount(0);
    SetShown(Bind<engine::Text>("Rect_Loading"), true);
}

// A changed block list can remove messages from the middle, so the channel in front is filled
// anew, which also moves it to the newest message.
void Window_ChatScript::OnBlackList() {
    if (NewChatModel::Instance().roomType == ChatType::ROOMCHAT) UpdateChatMsgList();
    else UpdateAllianceChatMsgList();
}

std::vector<engine::SceneObject*> Window_ChatScript::Rows() const {
    const ChatType channel = NewChatModel::Instance().roomType;
    if (channel == ChatType::ROOMCHAT) return mLoopListView.ShownRows();
    if (channel == ChatType::ALLIANCECHAT) return mAllianceListView.ShownRows();
    return {};
}

// Returns a reference, since ShowNewest and OnAdd write the new last message through it. Each list
// has its own, so the two channels do not disturb each other.
NewChatModel::MessagePtr& Window_ChatScript::TailOf(LoopListView& view) {
    return &view == &mLoopListView ? roomTail_ : allianceTail_;
}

LoopListView* Window_ChatScript::CurrentList() {
    const ChatType channel = NewChatModel::Instance().roomType;
    return channel == ChatType::ROOMCHAT ? &mLoopListView : channel == ChatType::ALLIANCECHAT ? &mAllianceListView : nullptr;
}

engine::SceneObject* Window_ChatScript::RoomRow(LoopListView& view, int index) {
    const auto& list = NewChatModel::Instance().chatRoomMessageInfoList;
    // The list asks by index, and an index outside the model's current messages gets no row.
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    const msg::DPellioMessageInfo& m = *list[static_cast<std::size_t>(index)];
    // The notice has its own prefab and no sender data, so it is told apart before SetItemData is
    // reached.
    if (m.roomid() == NewChatModel::NoticeMsgId) {
        engine::SceneObject* row = view.NewListViewItem("ItemPrefab2");
        if (row) ChatListItem::SetNoticeData(*row);
        return row;
    }
    engine::SceneObject* row = view.NewListViewItem("ChatListItem");
    if (row) ChatListItem::SetItemData(*row, m, index, ChatType::ROOMCHAT);
    return row;
}

engine::SceneObject* Window_ChatScript::AllianceRow(LoopListView& view, int index) {
    const auto& list = NewChatModel::Instance().allianceChatList;
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    const msg::DPellioMessageInfo& m = *list[static_cast<std::size_t>(index)];
    // Content type 0 is a player's message and uses the ordinary row; any other, such as the 2 of
    // alliance system messages, uses the system row. The same test must pick both the prefab and
    // the method that fills it.
    engine::SceneObject* row = view.NewListViewItem(m.contenttype() != 0 ? "ItemPrefab3" : "ChatListItem");
    if (!row) return nullptr;
    if (m.contenttype() != 0) ChatListItem::SetSystemData(*row, m);
    else ChatListItem::SetItemData(*row, m, index, ChatType::ALLIANCECHAT);
    return row;
}

void Window_ChatScript::ShowNewest(LoopListView& view, const NewChatModel::MessageList& list) {
    const int count = static_cast<int>(list.size());
    // The last message is remembered as already shown, so OnAdd does not treat it as new.
    TailOf(view) = list.empty() ? nullptr : list.back();
    view.SetListItemCount(count, true);
    view.MovePanelToItemIndex(count);
    // Comes after the move, because LayOut works from the rows that are in view by then.
    LayOut(view);
}

// A full room drops its oldest message as the newest comes, so a new row shows as a new last
// message rather than as a longer list.
void Window_ChatScript::OnAdd(LoopListView& view, const NewChatModel::MessageList& list) {
    UpdateNoBlock();
    NewChatModel::MessagePtr& tail = TailOf(view);
    // The shared pointers are compared, not the texts: two messages with equal words still count
    // as different, and a repeated notification for the same message does nothing.
    if (list.empty() || list.back() == tail) return;
    tail = list.back();
    const int count = static_cast<int>(list.size());
    view.SetListItemCount(count, false);
    // A message without sender details gets 0 and is compared with the player's ID like any other.
    const std::uint64_t sender = list.back()->has_uidinfo() ? list.back()->uidinfo().uid() : 0;
    const bool own = sender == static_cast<std::uint64_t>(PlayerModel::Instance().ID);
    // isListViewAtEnd still holds the state of the last tick, before this message came. A reader
    // who has scrolled up stays there and gets the arrow; the player's own message moves to the
    // end regardless.
    if (!isListViewAtEnd && !own) {
        LayOut(view);
        UpdateArrow(true);
        return;
    }
    view.MovePanelToItemIndex(count);
    LayOut(view);
}

// Stacks the shown rows downwards, with y falling as it goes. At the end of the list they are
// aligned to the bottom of the view: in a view of 1000, rows of 300 and 200 start at -500 and -800
// and end at -1000. Anywhere else they start at 0.
void Window_ChatScript::LayOut(LoopListView& view) {
    const std::vector<engine::SceneObject*> rows = view.ShownRows();
    if (rows.empty()) return;
    engine::Transform* content = rows.front()->transform().parent();
    engine::Transform* port = content ? content->parent() : nullptr;
    const float room = port ? Height(&port->gameObject()) : 0.0f;
    float used = 0;
    for (engine::SceneObject* row : rows) used += Height(row);
    // With 20 items, a first shown index of 15 and 5 rows reach the last item, so this is the end.
    const bool atEnd = view.FirstShownIndex() + static_cast<int>(rows.size()) >= view.ItemTotalCount();
    float y = atEnd ? -std::max(0.0f, room - used) : 0.0f;
    // Rows taller than the view are pushed up by the excess: 1200 in a view of 1000 starts at 200,
    // and the last row again ends at -1000.
    if (atEnd && used > room) y = room - used;
    for (engine::SceneObject* row : rows) {
        if (engine::RectTransform* r = social_views::Rect(row)) r->SetAnchoredPosition({0, y});
        y -= Height(row);
    }
}

void Window_ChatScript::OnUpdate() {
    if (isFlicker) Highlight().Flicker(ArrowImage(), isFlicker, currentBlendRate);
    // Checked on each tick, so the arrow goes away as soon as the reader scrolls back to the end.
    CheckListViewAtEnd();
}

// A list shorter than its view keeps the state it had: nothing can have scrolled it.
void Window_ChatScript::CheckListViewAtEnd() {
    LoopListView* view = CurrentList();
    // Position 0 is the bottom, and up to 0.05 counts as there: 0.04 is at the end, 0.2 is not.
    if (!view) isListViewAtEnd = true;
    else if (!view->ContentFitsView()) isListViewAtEnd = view->VerticalNormalizedPosition() <= 0.05f;
    UpdateArrow(false);
}

bool Window_ChatScript::ArrowShown() const {
    // Bind is not a const method, hence the cast in this const query.
    const auto* arrow = const_cast<Window_ChatScript*>(this)->Bind("arrow");
    return arrow && arrow->activeSelf();
}

// At the end the arrow and its flicker both go. Away from it the arrow shows on every call, but
// flickers only from a new message on; the tick passes false, so scrolling up alone does not start
// it.
void Window_ChatScript::UpdateArrow(bool isNewMessage) {
    if (isListViewAtEnd) {
        if (ArrowShown()) SetShown(Bind<GameButton>("arrow"), false);
        StopFlicker();
        return;
    }
    if (!ArrowShown()) SetShown(Bind<GameButton>("arrow"), true);
    if (isNewMessage && !isFlicker) StartFlicker();
}

void Window_ChatScript::OnClickArrow() {
    StopFlicker();
    SetShown(Bind<GameButton>("arrow"), false);
    LoopListView* view = CurrentList();
    if (!view) return;
    const auto& model = NewChatModel::Instance();
    const auto& list = view == &mLoopListView ? model.chatRoomMessageInfoList : model.allianceChatList;
    ShowNewest(*view, list);
    // Set by hand, so a message arriving before the next tick is followed instead of bringing the
    // arrow back.
    isListViewAtEnd = true;
}

engine::Image* Window_ChatScript::ArrowImage() { return Bind<engine::Image>("arrow"); }

// One flicker material for every opening of the chat, driven by the arrow.
SceneHighlight& Window_ChatScript::Highlight() {
    static SceneHighlight highlight;
    return highlight;
}

void Window_ChatScript::StartFlicker() { Highlight().SetFlicker(ArrowImage(), isFlicker, currentBlendRate); }

void Window_ChatScript::StopFlicker() {
    isFlicker = false;
    // Without a material of its own the arrow no longer shows the shared flicker material.
    if (engine::Image* arrow = ArrowImage()) arrow->set_material(nullptr);
}

bool Window_ChatScript::sendEnabled() const { return send_ && send_->IsButtonEnable; }

void Window_ChatScript::OnInputChanged(const std::string& text) {
    SetInputRichText(false);
    // Counted in UTF-16 units, so a character outside the basic plane takes two. With a limit of
    // 100, a length of 97 leaves 3 and shows the counter; 96 leaves 4 and hides it.
    const int left = charLength - static_cast<int>(ConfFilterWord::Utf16Length(text));
    auto* counter = Bind<engine::Text>("bottom/char_left");
    SetShown(counter, left < 4);
    if (left < 4) SetText(counter, LanguageManager::Instance().GetLanguageText("alliance_creat_panel_desc_001", left));
}

void Window_ChatScript::OnEndEdit(const std::string& text) {
    if (!chatInput_) return;
    SetInputRichText(true);
    // The text is put into its cleaned form when editing ends, and the send button follows that
    // form: input that cleans to nothing leaves it off.
    const std::string cleaned = ConfEmoji::RegexContent(text);
    chatInput_->SetTextWithoutNotify(cleaned);
    if (send_) send_->SetButtonEnable(!cleaned.empty());
}

void Window_ChatScript::OnClickEmoji(const std::any& id) {
    // The pointer form of any_cast gives null for another type instead of throwing, so such an
    // argument is ignored, as is an id without a table row.
    const auto* sn = std::any_cast<std::int32_t>(&id);
    const auto& row = sn ? ConfEmoji::Get(*sn) : nullptr;
    if (!row || !chatInput_) return;
    SetInputRichText(true);
    chatInput_->SetTextWithoutNotify(chatInput_->text() + row->spriteCode);
    // The silent change above raises no event, so the button is enabled here.
    if (send_) send_->SetButtonEnable(true);
}

void Window_ChatScript::onSendChatMsg() {
    if (!chatInput_ || chatInput_->text().empty()) return;
    // Cleaned again because the field may hold the edit form or an emoji added since the last end
    // of editing.
    const std::string cleaned = ConfEmoji::RegexContent(chatInput_->text());
    // The channel's number goes out as the room type: 1 for the room, 2 for the alliance. The
    // field is emptied later, by OnClearChatInput, when the model announces the player's own
    // message.
    ChatNetManager::Instance().RequestSendChatMessage(static_cast<std::uint32_t>(NewChatModel::Instance().roomType), cleaned);
    StartInvoke(cleaned);
}

// Blocks a second send for one second. If no clearing has come by then, the button returns with
// the text still in the field, so the player can try again.
void Window_ChatScript::StartInvoke(const std::string& sent) {
    inputStr = sent;
    if (send_) send_->SetButtonEnable(false);
    const int generation = ++sendGeneration_;
    OrbexUtil::SetTimeOut(1.0f, [this, generation] {
        // Only the latest wait may enable the button: if a send with generation 5 is followed by
        // one with 6, the first timer finds 6 and does nothing.
        if (generation == sendGeneration_ && send_ && !inputStr.empty()) send_->SetButtonEnable(true);
    });
}

void Window_ChatScript::OnClearChatInput() {
    ++sendGeneration_;  // the pending re-enable is dropped
    // Cleared without notifying, so the button is turned off by hand below.
    if (chatInput_) chatInput_->SetTextWithoutNotify("");
    if (send_) send_->SetButtonEnable(false);
}
