#include "features/social/chat/Window_ChatScript.h"

#include "config/tables/ConfChatRoom.h"
#include "config/tables/ConfChatRoomLanguage.h"
#include "config/tables/ConfConstants.h"
#include "config/tables/ConfEmoji.h"
#include "config/tables/ConfFilterWord.h"
#include "engine/FrameLoop.h"
#include "engine/Number.h"
#include "engine/RectTransform.h"
#include "engine/SettingsStore.h"
#include "features/social/chat/ChatListItem.h"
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

engine::RectTransform* Rect(engine::SceneObject* o) { return o ? dynamic_cast<engine::RectTransform*>(&o->transform()) : nullptr; }
float Height(engine::SceneObject* o) {
    engine::RectTransform* r = Rect(o);
    return r ? r->rect().height : 0.0f;
}
constexpr int kLoadingClock = 9;
bool HasLeague() { return NetServices::AllianceModelHasLeague.IsInstalled() && NetServices::AllianceModelHasLeague(); }
engine::Vector2 WorldOf(engine::SceneObject* o, float dx, float dy) {
    const engine::Vector3 p = o ? o->transform().position() : engine::Vector3{};
    return {p.x + dx, p.y + dy};
}
}  // namespace

// At exit the timer's statics may already be gone; a window dropped while the loop runs lets go of
// the loading clock.
Window_ChatScript::~Window_ChatScript() {
    if (engine::FrameLoop::Current()) stopLoadingClock();
}

void Window_ChatScript::OnInit() {
    chatInput_ = Bind<engine::InputField>("bottom/inputField");
    globalToggle_ = Bind<engine::Toggle>("Toggle_Group_Top/Toggle_Global");
    allianceToggle_ = Bind<engine::Toggle>("Toggle_Group_Top/Toggle_Alliance");
    send_ = Bind<GameButton>("bottom/gameButton_Send");
    roomContent_ = Bind("ScrollView_Chat/Viewport/Content");
    allianceContent_ = Bind("Alliance_ScrollView_Chat/Viewport/Content");
    if (auto* none = Bind<engine::Text>("text_NoBlock")) none->set_color(engine::Color{161 / 255.0f, 202 / 255.0f, 236 / 255.0f, 1});
    SetShown(Bind<engine::Text>("bottom/char_left"), false);
    SetShown(Bind<engine::Text>("Rect_Loading"), false);
    SetShown(Bind<GameButton>("arrow"), false);
    OnClick(Bind<GameButton>("GameButton_Close"), [] { WindowMemoryManager::HideWindow(Id); });
    OnClick(send_, [this] { onSendChatMsg(); });
    OnClick(Bind<GameButton>("gameButton_Setting"), [this] {
        engine::SceneObject* setting = Bind("gameButton_Setting");
        if (NewChatModel::Instance().roomType == ChatType::ROOMCHAT)
            TipManager::Instance().ShowChatSetTip(WorldOf(setting, 1, -1));
        else
            TipManager::Instance().ShowAllianceChatSetTip(WorldOf(setting, 1, -0.6f));
    });
    if (auto* tab = Bind<GameButton>("Toggle_Group_Top/Toggle_Alliance")) {
        tab->IsPlayAnim = false;
        OnClick(tab, [this] { onHandleAllianceTab(); });
    }
    if (auto* room = Bind<GameButton>("select/room")) room->IsPlayAnim = false;
    OnClick(Bind<GameButton>("select/room"), [] {
        if (NewChatModel::Instance().roomInfo) UITwoManager::ShowWindow(RoomListId, {}, nullptr, -1, AlignType::None);
    });
    OnClick(Bind<GameButton>("bottom/emoji"), [this] {
        TipManager::Instance().ShowChatEmoji({0, WorldOf(Bind("bottom/emoji"), 0, 1.65f).y});
    });
    if (globalToggle_) globalToggle_->onValueChanged.AddListener([this](bool on) { OnRoomTab(on); });
    if (allianceToggle_) allianceToggle_->onValueChanged.AddListener([this](bool on) { OnAllianceTab(on); });
    if (chatInput_) {
        chatInput_->onValueChanged.AddListener([this](const std::string& text) { OnInputChanged(text); });
        chatInput_->onEndEdit.AddListener([this](const std::string& text) { OnEndEdit(text); });
    }
}

void Window_ChatScript::OnOpen() {
    DialogWindow::OnOpen();
    Listen(true);
    const auto& row = ConfConstants::Get("CHAT_CHARACTER_NUMBER");
    charLength = row ? engine::TryParseInt(row->value).value_or(0) : 0;
    if (chatInput_) chatInput_->characterLimit = charLength;
    if (send_) send_->SetButtonEnable(chatInput_ && !chatInput_->text().empty());
    if (allianceToggle_) allianceToggle_->set_interactable(HasLeague());
    const bool alliance = NewChatModel::Instance().roomType == ChatType::ALLIANCECHAT;
    engine::Toggle* tab = alliance ? allianceToggle_ : globalToggle_;
    if (tab && !tab->isOn()) tab->set_isOn(true);
    else if (alliance) ShowAllianceChatInfo();
    else ShowRoomChatInfo();
}

// The alliance list stands clear of a notch; the correction is made once per window object.
void Window_ChatScript::OnLaterOpen() {
    DialogWindow::OnLaterOpen();
    if (isScreenfFited) return;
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

void Window_ChatScript::OnClose() {
    DialogWindow::OnClose();
    stopLoadingClock();
    CommonUtil::SetPreChatType(static_cast<int>(NewChatModel::Instance().roomType));
    SetShown(Bind<GameButton>("arrow"), false);
    ClearRows();
    Listen(false);
    auto& bus = NotificationManager::Instance();
    bus.Notify("ApplicationCMD_CHAT_UPDATE_MAIN_MSG");
    HongDianManager::Instance().SetDianShu(602, 0, 0);
    HongDianManager::Instance().SetDianShu(603, 0, 0);
    bus.Notify("ApplicationCMD_ALLIANCE_CHAT_RED", std::int32_t{0});
    TipManager::Instance().HideWifiTips();
}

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
    if (on) bus.Add("ApplicationCMD_CHAT_CLICK_EMOJI", onEmoji_);
    else bus.Remove("ApplicationCMD_CHAT_CLICK_EMOJI", onEmoji_);
}

void Window_ChatScript::SetTabLabels(engine::SceneObject* tab, bool on) {
    if (!tab) return;
    if (engine::Transform* off = tab->transform().Find("Label")) off->gameObject().SetActive(!on);
    if (engine::Transform* lit = tab->transform().Find("Label (1)")) lit->gameObject().SetActive(on);
}

void Window_ChatScript::OnRoomTab(bool on) {
    SetTabLabels(globalToggle_ ? &globalToggle_->gameObject() : nullptr, on);
    if (on) ShowRoomChatInfo();
}

void Window_ChatScript::OnAllianceTab(bool on) {
    SetTabLabels(allianceToggle_ ? &allianceToggle_->gameObject() : nullptr, on);
    if (on) ShowAllianceChatInfo();
}

void Window_ChatScript::ShowRoomChatInfo() {
    SetShown(Bind<GameButton>("arrow"), false);
    SetShown(Bind<engine::RectTransform>("ScrollView_Chat"), true);
    SetShown(Bind<engine::RectTransform>("Alliance_ScrollView_Chat"), false);
    SetShown(Bind<engine::RectTransform>("select"), true);
    NewChatModel::Instance().roomType = ChatType::ROOMCHAT;
    UpdateChatMsgList();
}

void Window_ChatScript::ShowAllianceChatInfo() {
    SetShown(Bind<GameButton>("arrow"), false);
    SetShown(Bind<engine::RectTransform>("ScrollView_Chat"), false);
    SetShown(Bind<engine::RectTransform>("Alliance_ScrollView_Chat"), true);
    SetShown(Bind<engine::RectTransform>("select"), false);
    NewChatModel::Instance().roomType = ChatType::ALLIANCECHAT;
    UpdateAllianceChatMsgList();
}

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
    const bool empty = model.roomType == ChatType::ROOMCHAT     ? model.chatRoomMessageInfoList.empty()
                       : model.roomType == ChatType::ALLIANCECHAT ? model.allianceChatList.empty()
                                                                  : true;
    SetShown(Bind<engine::Text>("text_NoBlock"), empty);
}

void Window_ChatScript::UpdateChatMsgList() {
    NewChatModel& model = NewChatModel::Instance();
    if (model.roomType != ChatType::ROOMCHAT) return;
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
    Rebuild(roomContent_, model.chatRoomMessageInfoList, ChatType::ROOMCHAT);
}

void Window_ChatScript::UpdateAllianceChatMsgList() {
    if (NewChatModel::Instance().roomType != ChatType::ALLIANCECHAT) return;
    UpdateNoBlock();
    Rebuild(allianceContent_, NewChatModel::Instance().allianceChatList, ChatType::ALLIANCECHAT);
}

// A new room's history shows once the loading clock has run, so the list lays out behind the
// loading view first.
void Window_ChatScript::OnRoomListGot() {
    TimerClock* clock = TimerManager::Add(kLoadingClock, 0.1f, 0.3f, 1, 1000);
    if (!clock) return;
    clock->OnComplete.Remove({this, &Window_ChatScript::OnCompleteTimer_HideLoading});
    clock->OnComplete.Add({this, &Window_ChatScript::OnCompleteTimer_HideLoading});
}

void Window_ChatScript::OnCompleteTimer_HideLoading() {
    stopLoadingClock();
    SetShown(Bind<engine::Text>("Rect_Loading"), false);
    UpdateChatMsgList();
}

void Window_ChatScript::stopLoadingClock() {
    if (TimerClock* clock = TimerManager::Get(kLoadingClock))
        clock->OnComplete.Remove({this, &Window_ChatScript::OnCompleteTimer_HideLoading});
}

void Window_ChatScript::OnRoomChanged() {
    ClearRows();
    SetShown(Bind<engine::Text>("Rect_Loading"), true);
}

void Window_ChatScript::OnBlackList() {
    if (NewChatModel::Instance().roomType == ChatType::ROOMCHAT) UpdateChatMsgList();
    else UpdateAllianceChatMsgList();
}

void Window_ChatScript::ClearRows() {
    for (engine::SceneObject* row : rows_) engine::Object::DestroyImmediate(row);
    rows_.clear();
}

void Window_ChatScript::Rebuild(engine::SceneObject* content, const NewChatModel::MessageList& list, ChatType channel) {
    ClearRows();
    if (!content) return;
    engine::SceneObject* player = Bind("Templates/ChatListItem");
    engine::SceneObject* notice = Bind("Templates/ItemPrefab2");
    engine::SceneObject* system = Bind("Templates/ItemPrefab3");
    const float view = Height(content->transform().parent() ? &content->transform().parent()->gameObject() : nullptr);
    // Filled from the newest upwards until the view is full, then laid out top-down.
    std::vector<engine::SceneObject*> made;
    float used = 0;
    for (std::size_t i = list.size(); i-- > 0 && used < view;) {
        const msg::DPellioMessageInfo& m = *list[i];
        const bool isNotice = m.roomid() == NewChatModel::NoticeMsgId;
        const bool isSystem = channel == ChatType::ALLIANCECHAT && m.contenttype() != 0;
        engine::SceneObject* row = UGUIHelper::AddChild(content, isNotice ? notice : isSystem ? system : player, true);
        if (!row) continue;
        row->SetActive(true);
        if (isNotice) ChatListItem::SetNoticeData(*row);
        else if (isSystem) ChatListItem::SetSystemData(*row, m);
        else ChatListItem::SetItemData(*row, m, static_cast<int>(i), channel);
        used += Height(row);
        made.push_back(row);
    }
    float y = -std::max(0.0f, view - used);
    for (auto it = made.rbegin(); it != made.rend(); ++it) {
        if (engine::RectTransform* r = Rect(*it)) r->SetAnchoredPosition({0, y});
        y -= Height(*it);
        rows_.push_back(*it);
    }
}

bool Window_ChatScript::sendEnabled() const { return send_ && send_->IsButtonEnable; }

void Window_ChatScript::OnInputChanged(const std::string& text) {
    if (chatInput_ && chatInput_->textComponent()) chatInput_->textComponent()->supportRichText = false;
    const int left = charLength - static_cast<int>(ConfFilterWord::Utf16Length(text));
    auto* counter = Bind<engine::Text>("bottom/char_left");
    SetShown(counter, left < 4);
    if (left < 4) SetText(counter, LanguageManager::Instance().GetLanguageText("alliance_creat_panel_desc_001", left));
}

void Window_ChatScript::OnEndEdit(const std::string& text) {
    if (!chatInput_) return;
    if (chatInput_->textComponent()) chatInput_->textComponent()->supportRichText = true;
    const std::string cleaned = ConfEmoji::RegexContent(text);
    chatInput_->SetTextWithoutNotify(cleaned);
    if (send_) send_->SetButtonEnable(!cleaned.empty());
}

void Window_ChatScript::OnClickEmoji(const std::any& id) {
    const auto* sn = std::any_cast<std::int32_t>(&id);
    const auto& row = sn ? ConfEmoji::Get(*sn) : nullptr;
    if (!row || !chatInput_) return;
    if (chatInput_->textComponent()) chatInput_->textComponent()->supportRichText = true;
    chatInput_->SetTextWithoutNotify(chatInput_->text() + row->spriteCode);
    if (send_) send_->SetButtonEnable(true);
}

void Window_ChatScript::onSendChatMsg() {
    if (!chatInput_ || chatInput_->text().empty()) return;
    const std::string cleaned = ConfEmoji::RegexContent(chatInput_->text());
    ChatNetManager::Instance().RequestSendChatMessage(static_cast<std::uint32_t>(NewChatModel::Instance().roomType), cleaned);
    StartInvoke(cleaned);
}

void Window_ChatScript::StartInvoke(const std::string& sent) {
    inputStr = sent;
    if (send_) send_->SetButtonEnable(false);
    const int generation = ++sendGeneration_;
    OrbexUtil::SetTimeOut(1.0f, [this, generation] {
        if (generation == sendGeneration_ && send_ && !inputStr.empty()) send_->SetButtonEnable(true);
    });
}

void Window_ChatScript::OnClearChatInput() {
    ++sendGeneration_;  // the pending re-enable is dropped
    if (chatInput_) chatInput_->SetTextWithoutNotify("");
    if (send_) send_->SetButtonEnable(false);
}
