/*
 * Runs the chat's side windows: room list, block list, rules and report. The two lists draw
 * nothing when opened; they subscribe to a notification, send a request, and build their rows from
 * NewChatModel when the notification comes. A refresh destroys the old rows and makes new ones
 * from a template. Choices in the room list go into the model at once, but the room itself is
 * changed only by the OK button. Block and unblock pass through one confirm dialog, except the
 * block that goes out with a report.
 */
#include "features/social/SocialViews.h"
#include "features/social/chat/ChatSideWindows.h"

#include "config/tables/ConfChatRoom.h"
#include "config/tables/ConfChatRoomLanguage.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"
#include "features/social/chat/ChatListItem.h"
#include "features/social/chat/NewChatModel.h"
#include "net/ChatNetManager.h"
#include "net/Net.h"
#include "protocol/schema/account.pb.h"
#include "ui/LanguageManager.h"
#include "ui/RichTextEscape.h"
#include "ui/ScaleBackEffect.h"
#include "ui/TipManager.h"
#include "ui/UGUIHelper.h"
#include "ui/UITwoManager.h"
#include "ui/Window_TwiceNotarizeScript.h"

namespace {
constexpr int kConfirmDialog = 1114;
// The modify types handed to RequestModifyBlackList.
constexpr int kBlock = 0, kUnblock = 1;
const engine::Color kBlue1{161 / 255.0f, 202 / 255.0f, 236 / 255.0f, 1};
const engine::Color kRed2{1, 141 / 255.0f, 142 / 255.0f, 1};
const engine::Color kWhite1{1, 1, 1, 1};
// The order is part of the protocol: a reason is sent as its position plus one, so moving an entry
// changes what is reported.
constexpr const char* kReasons[] = {"content/GameObject/Spam", "content/GameObject/Harassment",
                                    "content/GameObject/Inappropriate", "content/GameObject/SeriousViolation"};
// Reports sent and not yet answered: only their replies show a toast.
int pendingReports = 0;

template <class T>
T* In(engine::SceneObject* row, const char* path) {
    // A null row, a missing path and a missing component all give null, so one test at the caller
    // covers the three.
    engine::Transform* t = row ? row->transform().Find(path) : nullptr;
    return t ? t->gameObject().GetComponent<T>() : nullptr;
}

void Colour(engine::Text* text, engine::Color c) {
    if (text) text->set_color(c);
}

void DestroyRows(std::vector<engine::SceneObject*>& rows) {
    // Destroyed at once, so the old rows are out of the content before the caller adds new ones.
    // The list is then emptied, as its pointers no longer lead anywhere.
    for (engine::SceneObject* row : rows) engine::Object::DestroyImmediate(row);
    rows.clear();
}

// A list's row from its template, stacked below the rows before it.
engine::SceneObject* AddRow(engine::SceneObject* content, engine::SceneObject* rowTemplate, std::size_t index) {
    if (!content || !rowTemplate) return nullptr;
    engine::SceneObject* row = UGUIHelper::AddChild(content, rowTemplate, true);
    if (!row) return nullptr;
    row->SetActive(true);
    engine::RectTransform* r = social_views::Rect(row);
    // Stacked from the content's top edge, whatever the template's pivot.
    if (r) {
        const float h = r->rect().height;
        r->SetAnchorMin({0.5f, 1});
        r->SetAnchorMax({0.5f, 1});
        // The pivot term moves the row's top edge, not its pivot, onto the stack line. Row 2 at
        // height 100 with pivot 0.5 gets -200 - 50 = -250, so it covers -200 to -300.
        r->SetAnchoredPosition({0, -static_cast<float>(index) * h - (1 - r->pivot().y) * h});
        // The content reaches down to its last row, so its scroll area can bring that row into view.
        if (engine::RectTransform* area = social_views::Rect(content))
            area->SetSizeDelta({area->sizeDelta().x, static_cast<float>(index + 1) * h});
    }
    return row;
}

// Brings row `index` of the rows under a scroll view to the view's top, as far as the list reaches,
// so the selected room is in sight however long the list.
void ScrollRowToTop(engine::SceneObject* scrollView, const std::vector<engine::SceneObject*>& rows, int index) {
    auto* scroll = scrollView ? scrollView->GetComponent<engine::ScrollRect>() : nullptr;
    // A negative index means that no row is selected; the list then stays where it is.
    if (!scroll || !scroll->content() || !scroll->viewport() || rows.empty() || index < 0) return;
    engine::RectTransform* row = social_views::Rect(rows.front());
    // The first row's height stands for the whole list, which holds because the rows come from one
    // template.
    const float height = row ? row->rect().height : 0.0f;
    const float overflow = static_cast<float>(rows.size()) * height - scroll->viewport()->rect().height;
    // Rows that all fit need no scrolling, and this also keeps the division below from a zero
    // divisor.
    if (overflow <= 0) return;
    // Movement left over from a drag would carry the list away from the position set next.
    scroll->StopMovement();
    // Position 1 is the top and 0 the bottom. With 20 rows of 100 in a view of 600 the overflow is
    // 1400: row 7 gives 1 - 700 / 1400 = 0.5, while row 18 would pass the end and is held at 0.
    scroll->set_verticalNormalizedPosition(1 - std::clamp(static_cast<float>(index) * height / overflow, 0.0f, 1.0f));
}

// The two images are switched against each other, so a row shows one look at a time.
void Mark(engine::SceneObject* row, bool selected) {
    if (engine::Transform* on = row ? row->transform().Find("Image_Select") : nullptr) on->gameObject().SetActive(selected);
    if (engine::Transform* off = row ? row->transform().Find("Image_Normal") : nullptr) off->gameObject().SetActive(!selected);
}

void OnRowPress(engine::SceneObject* row, std::function<void()> press) {
    auto* button = row ? row->GetComponent<GameButton>() : nullptr;
    if (!button) return;
    button->onEnableClick().RemoveAllListeners();
    DialogWindow::OnClick(button, std::move(press));
}

// The confirm dialog of a block-list change; its confirm sends the change and closes it.
void ConfirmBlockChange(const char* title, const char* text, const std::string& name, int modifyType, std::uint64_t uid) {
    Window_TwiceNotarizeScript::Param p;
    p.TitleID = DialogWindow::Text(title);
    // The name was typed by a player, so its markup is escaped before it goes into the dialog's
    // text. Callers pass it raw.
    p.InfoID = LanguageManager::Instance().GetLanguageText(text, RichTextEscape::Escape(name));
    p.NotarizeID = "block_player_panel_btn_002";
    p.CancelID = "block_player_panel_btn_001";
    // Type and uid are captured by value, since the press comes long after this function has
    // returned.
    p.NotarizeAc = [modifyType, uid] {
        ChatNetManager::Instance().RequestModifyBlackList(modifyType, uid);
        UITwoManager::HideWindow(kConfirmDialog);
    };
    p.OpenType = OpenTwiceNotarizeType::TwoButtonNormal;
    UITwoManager::ShowWindow(kConfirmDialog, std::any(p), nullptr, -1, AlignType::None);
}
}  // namespace

// ---- room list

std::string Window_ChatRoomListScript::SubRoomKey(const std::string& roomId) {
    // Takes the part between the first and second '#': "5#1_2#77" gives "1_2". Without a second
    // '#' the rest of the id is taken, and without any the key is empty.
    const std::size_t hash = roomId.find('#');
    if (hash == std::string::npos) return {};
    const std::string rest = roomId.substr(hash + 1);
    return rest.substr(0, rest.find('#'));
}

void Window_ChatRoomListScript::OnInit() {
    Effect = std::make_shared<ScaleBackEffect>();
    Colour(Bind<engine::Text>("content/title1"), kBlue1);
    Colour(Bind<engine::Text>("content/title2"), kBlue1);
    OnClick(Bind<GameButton>("content/Rect_Top/gameButton_Close"), [this] { CloseList(); });
    OnClick(Bind<GameButton>("content/gameButton_OK"), [this] { OnSelectChatRoom(); });
}

void Window_ChatRoomListScript::OnOpen() {
    DialogWindow::OnOpen();
    NewChatModel& model = NewChatModel::Instance();
    // The selection starts at the room the player is in. An id without a key leaves the sub-type
    // chosen earlier.
    if (model.roomInfo) {
        model.currentSelectRoomType = static_cast<std::int32_t>(model.roomInfo->roomtype());
        if (const std::string key = SubRoomKey(model.roomInfo->roomid()); !key.empty()) model.currentSelectRoomSubType = key;
    }
    // Subscribed before the request goes out, so its answer cannot be missed.
    NotificationManager::Instance().Add("ApplicationCMD_CHAT_ROOM_LIST", onRoomList_);
    ChatNetManager::Instance().RequestGainChatRoomList();
}

void Window_ChatRoomListScript::OnClose() {
    DialogWindow::OnClose();
    NotificationManager::Instance().Remove("ApplicationCMD_CHAT_ROOM_LIST", onRoomList_);
}

void Window_ChatRoomListScript::CloseList() {
    UITwoManager::HideWindow(Id);
    DestroyRows(typeRows_);
    // typeRowTypes_ runs parallel to typeRows_, entry for entry, so the two are cleared and filled
    // together.
    typeRowTypes_.clear();
    DestroyRows(subRows_);
}

void Window_ChatRoomListScript::OnRoomList() {
    const NewChatModel& model = NewChatModel::Instance();
    for (std::size_t i = 0; i < model.roomIds.size(); ++i)
        if (model.roomIds[i] == model.currentSelectRoomType) currentLanguageIndex = static_cast<int>(i);
    DestroyRows(typeRows_);
    typeRowTypes_.clear();
    for (std::size_t i = 0; i < model.roomIds.size(); ++i) {
        const std::int32_t type = model.roomIds[i];
        // Type 0 gets no row but keeps its place in roomIds.
        if (type == 0) continue;
        // Placed by the number of rows made so far, not by i, so a skipped type leaves no gap.
        engine::SceneObject* row = AddRow(Bind("ScrollView_Room/Viewport/Content"), Bind("ScrollView_Room/ItemPrefab1"), typeRows_.size());
        if (!row) continue;
        // A type missing from the language table shows its number as its name.
        const auto& language = ConfChatRoomLanguage::Get(type);
        SetText(In<engine::Text>(row, "Text_Name"), language ? Text(language->language) : std::to_string(type));
        Mark(row, type == model.currentSelectRoomType);
        // The press carries the index into roomIds, not the row's number. With roomIds 0, 3, 7 the
        // first row shows type 3 and sends index 1.
        const int index = static_cast<int>(i);
        OnRowPress(row, [this, index] { SelectRoomType(index); });
        typeRows_.push_back(row);
        typeRowTypes_.push_back(type);
    }
    // The rows skip the types without one, so the selected type's row is found by its type.
    int selectedRow = -1;
    // Stays -1 when the selected type has no row, and the list is then not scrolled.
    for (std::size_t i = 0; i < typeRowTypes_.size(); ++i)
        if (typeRowTypes_[i] == model.currentSelectRoomType) selectedRow = static_cast<int>(i);
    ScrollRowToTop(Bind("ScrollView_Room"), typeRows_, selectedRow);
    OnUpdateSubTypeList();
}

void Window_ChatRoomListScript::SelectRoomType(int index) {
    NewChatModel& model = NewChatModel::Instance();
    // The index was fixed when the row was made, so it is checked against the list as it is now.
    if (index < 0 || static_cast<std::size_t>(index) >= model.roomIds.size()) return;
    model.currentSelectRoomType = model.roomIds[static_cast<std::size_t>(index)];
    // A room type without a row (0) leaves the rows and the list's indices apart: rows go by type.
    for (std::size_t i = 0; i < typeRows_.size(); ++i) Mark(typeRows_[i], typeRowTypes_[i] == model.currentSelectRoomType);
    // Only the sub-type list is rebuilt. The type rows are just marked anew, because the press
    // being handled came from one of them.
    OnUpdateSubTypeList();
}

void Window_ChatRoomListScript::OnUpdateSubTypeList() {
    NewChatModel& model = NewChatModel::Instance();
    const auto rooms = model.GetSubChatRoom();
    // The keys are compared whole: a key that only ends like the selected one is another room.
    const auto selected = [&](const msg::DPellioRoomInfo& r) { return SubRoomKey(r.roomid()) == model.currentSelectRoomSubType; };
    // A key chosen under one language may not exist under the next: with "1_3" selected and only
    // "1_1" and "1_2" offered, the choice falls back to "1_1". The lambda reads the model on each
    // call, so the loop below already compares with the new key.
    if (std::none_of(rooms.begin(), rooms.end(), selected)) model.currentSelectRoomSubType = "1_1";
    DestroyRows(subRows_);
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        const msg::DPellioRoomInfo& room = rooms[i];
        engine::SceneObject* row = AddRow(Bind("ScrollView_RoomType/Viewport/Content"), Bind("ScrollView_RoomType/ItemPrefab1"), i);
        if (!row) continue;
        const bool isSelected = selected(room);
        // The id is noted here too, so OK has a room to ask for even if the player presses no row.
        if (isSelected) {
            currentRoomIndex = static_cast<int>(i);
            currentSelectRoomId_ = room.roomid();
        }
        // Without a table entry for the sub-type the label is the room number suffix alone.
        const auto& kind = ConfChatRoom::Get(static_cast<std::int32_t>(room.roomsubtype()));
        SetText(In<engine::Text>(row, "Text_Name"),
                (kind ? Text(kind->chatRoomName) : std::string()) + ConfChatRoom::RoomNumberSuffix(room.roomid()));
        Mark(row, isSelected);
        const int index = static_cast<int>(i);
        OnRowPress(row, [this, index] { SelectSubRoom(index); });
        subRows_.push_back(row);
    }
    ScrollRowToTop(Bind("ScrollView_RoomType"), subRows_, currentRoomIndex);
}

void Window_ChatRoomListScript::SelectSubRoom(int index) {
    // Fetched again through the call that built the rows, so the row's index fits as long as the
    // room list and the player's level are unchanged.
    const auto rooms = NewChatModel::Instance().GetSubChatRoom();
    if (index < 0 || static_cast<std::size_t>(index) >= rooms.size()) return;
    const msg::DPellioRoomInfo& room = rooms[static_cast<std::size_t>(index)];
    NewChatModel::Instance().currentSelectRoomSubType = SubRoomKey(room.roomid());
    currentSelectRoomId_ = room.roomid();
    // Marks the rows in place; a rebuild would destroy the pressed row while its own press is
    // still running.
    for (std::size_t i = 0; i < subRows_.size(); ++i) Mark(subRows_[i], static_cast<int>(i) == index);
}

void Window_ChatRoomListScript::OnSelectChatRoom() {
    const auto& current = NewChatModel::Instance().roomInfo;
    // Choosing the room the player is already in sends nothing and only closes the list.
    if (!currentSelectRoomId_.empty() && (!current || current->roomid() != currentSelectRoomId_))
        ChatNetManager::Instance().RequestChangeChatRoom(currentSelectRoomId_);
    CloseList();
}

// ---- block list

void Window_ChatBlockListScript::OnInit() {
    Effect = std::make_shared<ScaleBackEffect>();
    Colour(Bind<engine::Text>("content/ScrollView_Block/text_NoBlock"), kBlue1);
    const auto close = [this] {
        SetShown(Bind<engine::Text>("content/ScrollView_Block/text_NoBlock"), false);
        UITwoManager::HideWindow(Id);
    };
    OnClick(Bind<GameButton>("content/Rect_Top/gameButton_Close"), close);
    OnClick(Bind<GameButton>("content/gameButton_OK"), close);
}

void Window_ChatBlockListScript::OnOpen() {
    DialogWindow::OnOpen();
    // Subscribed ahead of the request, as in the room list. The rows are made by OnBlackList, so
    // none show until the notification arrives.
    NotificationManager::Instance().Add("ApplicationCMD_CHAT_ROOM_BLACK_LIST", onBlackList_);
    NewChatModel::Instance().blackUserList.clear();
    ChatNetManager::Instance().RequestGainBlackList();
}

void Window_ChatBlockListScript::OnClose() {
    ClearRows();
    DialogWindow::OnClose();
    NotificationManager::Instance().Remove("ApplicationCMD_CHAT_ROOM_BLACK_LIST", onBlackList_);
}

void Window_ChatBlockListScript::ClearRows() { DestroyRows(rows_); }

// Each notification redraws the whole list, so a change that arrives while the window is open
// shows without reopening it. An empty list shows the label instead of rows.
void Window_ChatBlockListScript::OnBlackList() {
    const auto& users = NewChatModel::Instance().blackUserList;
    SetShown(Bind<engine::Text>("content/ScrollView_Block/text_NoBlock"), users.empty());
    ClearRows();
    for (std::size_t i = 0; i < users.size(); ++i) {
        // A copy, because the unblock handler needs the name and uid later, when blackUserList may
        // have been replaced.
        const msg::DPellioUserInfo user = users[i];
        engine::SceneObject* row =
            AddRow(Bind("content/ScrollView_Block/Viewport/Content"), Bind("content/ScrollView_Block/ItemPrefab1"), i);
        if (!row) continue;
        SetText(In<engine::Text>(row, "Text_Name"), RichTextEscape::Escape(user.name()));
        auto* unblock = In<GameButton>(row, "GameButton_Unblock");
        if (unblock) unblock->onEnableClick().RemoveAllListeners();
        OnClick(unblock, [user] {
            // The raw name is passed on, as ConfirmBlockChange escapes it; escaping here as well
            // would show the escape marks.
            ConfirmBlockChange("unblock_player_panel_title_001", "unblock_player_panel_desc_001", user.name(), kUnblock, user.uid());
        });
        rows_.push_back(row);
    }
}

// ---- rules

void Window_ChatRuleScript::OnInit() {
    Effect = std::make_shared<ScaleBackEffect>();
    Colour(Bind<engine::Text>("content/rule_title"), kWhite1);
    Colour(Bind<engine::Text>("content/rule"), kWhite1);
    OnClick(Bind<GameButton>("content/gameButton_OK"), [] { UITwoManager::HideWindow(Id); });
}

void Window_ChatRuleScript::OnOpen() {
    UIWindow::OnOpen();
    social_views::ShowHeroFigure(Bind("content"), HeroSn);
}

// ---- report

void Window_ChatReportScript::OnInit() {
    Effect = std::make_shared<ScaleBackEffect>();
    Colour(Bind<engine::Text>("content/name"), kRed2);
    Colour(Bind<engine::Text>("content/warning"), kRed2);
    for (const char* path : kReasons) {
        engine::Toggle* reason = Bind<engine::Toggle>(path);
        // A toggle that is not found is kept as null, so positions here still match kReasons and
        // the number sent.
        reasons_.push_back(reason);
        if (reason) reason->onValueChanged.AddListener([this](bool) { UpdateReportStatus(); });
    }
    OnClick(Bind<GameButton>("content/Rect_Top/gameButton_Close"), [] { UITwoManager::HideWindow(Id); });
    OnClick(Bind<GameButton>("content/gameButton_Cancel"), [] { UITwoManager::HideWindow(Id); });
    OnClick(Bind<GameButton>("content/gameButton_Report"), [this] { OnReport(); });
    OnClick(Bind<GameButton>("content/info_btn"), [this] {
        engine::SceneObject* info = Bind("content/info_btn");
        const engine::Vector3 p = info ? info->transform().position() : engine::Vector3{};
        // The tip is placed 0.3 below the info button's world position.
        TipManager::Instance().ShowCommonTip(Text("report_user_panel_desc_001"), Text("report_user_panel_tips_000"),
                                             {p.x, p.y - 0.3f}, 0.5f);
    });
    // Brings the button and the warning into line with the toggles before any of them has been
    // touched.
    UpdateReportStatus();
}

// Data of another type clears the message, so the one from an earlier opening cannot be reported
// by mistake. OnOpen and OnReport both work from this copy.
void Window_ChatReportScript::OnData() {
    const auto* m = std::any_cast<msg::DPellioMessageInfo>(&Data());
    message_ = m ? std::optional<msg::DPellioMessageInfo>(*m) : std::nullopt;
}

void Window_ChatReportScript::OnOpen() {
    DialogWindow::OnOpen();
    if (!message_) return;
    // Shown as in a chat row, with filter words starred and markup escaped.
    SetText(Bind<engine::Text>("content/Image/msg"), ChatListItem::ShownText(message_->content()));
    SetText(Bind<engine::Text>("content/name"), RichTextEscape::Escape(message_->uidinfo().name()));
}

void Window_ChatReportScript::OnClose() {
    DialogWindow::OnClose();
    // Clears the choice, so the next report starts without a reason picked.
    for (engine::Toggle* reason : reasons_)
        if (reason) reason->set_isOn(false);
}

// The first toggle that is on, counted from 1: the second reason gives 2. With none on it gives 1,
// though UpdateReportStatus enables the report button only while a reason is picked.
int Window_ChatReportScript::GetReportIndex() const {
    for (std::size_t i = 0; i < reasons_.size(); ++i)
        if (reasons_[i] && reasons_[i]->isOn()) return static_cast<int>(i) + 1;
    return 1;
}

void Window_ChatReportScript::UpdateReportStatus() {
    const bool any = std::any_of(reasons_.begin(), reasons_.end(), [](engine::Toggle* t) { return t && t->isOn(); });
    if (auto* report = Bind<GameButton>("content/gameButton_Report")) report->SetButtonEnable(any);
    SetShown(Bind<engine::Text>("content/warning"), !any);
}

void Window_ChatReportScript::OnReport() {
    // Without a message or its sender there is nobody to report, and the press only closes the
    // window.
    if (message_ && message_->has_uidinfo()) {
        msg::CSReportChat report;
        report.set_targetid(static_cast<std::int64_t>(message_->uidinfo().uid()));
        report.set_reporttype(GetReportIndex());
        // The text goes out as received, not in the starred form the window shows.
        report.set_chatcontent(message_->content());
        Functions::Net::Send(report, false);
        // Counted at sending, because OnReportResult ignores a reply when nothing is pending.
        ++pendingReports;
        // A report also blocks the sender at once, with no confirm dialog.
        ChatNetManager::Instance().RequestModifyBlackList(kBlock, message_->uidinfo().uid());
    }
    UITwoManager::HideWindow(Id);
}

void Window_ChatReportScript::OnReportResult(const std::any& ret) {
    // With no report waiting the reply is dropped without a toast. Replies are matched by count
    // only, not to a particular report.
    if (pendingReports == 0) return;
    --pendingReports;
    const auto* code = std::any_cast<std::int32_t>(&ret);
    // Only a 32-bit integer 0 counts as success; a value of another type makes the cast give null
    // and shows the failure text.
    const bool ok = code && *code == 0;
    TipManager::Instance().ShowErrorTip(ok ? "report_user_tips_desc_001" : "report_user_failed_tips_001", 0, true, 1);
}

// The message menu's block, kept here beside the other block-list change.
void ChatConfirmBlock(const msg::DPellioMessageInfo& message) {
    // A message without a sender has no uid to block, so no dialog opens.
    if (!message.has_uidinfo()) return;
    ConfirmBlockChange("block_player_panel_title_001", "block_player_panel_desc_001", message.uidinfo().name(), kBlock,
                       message.uidinfo().uid());
}
