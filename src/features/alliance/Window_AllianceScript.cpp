/*
 * Runs the alliance window: it builds an inline view for each content area, passes the window's
 * hooks on to them and switches between the tabs. A tab change goes through SetMenuState, which
 * shows the right areas, brings the toggles into line without events and refreshes what is
 * visible; m_MenuType is the state that the toggles, the energy counter and the views' refresh all
 * follow. Notifications redraw just their own part, or close the window when the alliance is left.
 * OnInit has to run first, because the other hooks use the views without a null test.
 */
#include "features/alliance/Window_AllianceScript.h"

#include <array>

#include "engine/Format.h"
#include "engine/RectTransform.h"
#include "engine/Selectable.h"
#include "features/alliance/AllianceModel.h"
#include "features/alliance/AllianceNotificationModel.h"
#include "features/alliance/AllianceParams.h"
#include "features/viewparts/PanelWidgets.h"
#include "features/hud/HudWindowParams.h"
#include "features/viewparts/ChatListItemMain.h"
#include "features/social/chat/NewChatModel.h"
#include "state/PlayerModel.h"
#include "ui/HongDian.h"
#include "ui/HongDianManager.h"
#include "ui/LanguageManager.h"
#include "ui/MessageQueueManager.h"
#include "ui/TipManager.h"
#include "ui/UITwoManager.h"
#include "ui/WindowMemoryManager.h"

using namespace alliance_view;

namespace {

// The toggle path is also the prefix of the tab's Label, Label1 and GameButton_Tab children, so a
// renamed scene object has to be renamed here too.
struct Tab {
    int menu;
    const char* toggle;
    const char* caption;
};
constexpr std::array<Tab, 4> kTabs{{{Window_AllianceScript::Members, "Rect_Menu/Toggle_Members", "alliance_main_panel_pag_001"},
                                    {Window_AllianceScript::Titans, "Rect_Menu/Toggle_Titans", "alliance_main_panel_pag_002"},
                                    {Window_AllianceScript::War, "Rect_Menu/Toggle_War", "alliance_main_panel_pag_003"},
                                    {Window_AllianceScript::Alliances, "Rect_Menu/Toggle_Alliances", "alliance_main_panel_pag_004"}}};

using alliance_param::kChatWindow;
using alliance_param::kWarRed;
constexpr int kOptionWindow = 1804, kRankWindow = 2201, kChatRed = 602;
constexpr int kAllianceRank = 3;
constexpr const char* kWarRedDot = "Rect_Menu/Toggle_War/RedDotItem";

}  // namespace

// Gives f the views in a fixed order, each as its base class. It dereferences them unchecked, so
// it may run only once OnInit has built them all. The banner is not among them, which is why
// OnOpen fills it by hand. The template is defined here and not in the header, so it can be used
// in this source file alone.
template <class F>
void Window_AllianceScript::eachView(F&& f) {
    f(static_cast<UIInlineView&>(*info_));
    f(static_cast<UIInlineView&>(*members_));
    f(static_cast<UIInlineView&>(*titans_));
    f(static_cast<UIInlineView&>(*wars_));
    f(static_cast<UIInlineView&>(*search_));
}

// Builds the views before anything is wired, since the listeners and buttons below reach them
// through this window. Their own OnInit runs at the very end, when all of them exist.
void Window_AllianceScript::OnInit() {
    info_ = std::make_unique<AllianceInfoScript>(Bind("Rect_Info/AllianceInfo"), Id);
    members_ = std::make_unique<AllianceMemberListScript>(Bind("Rect_Members"), Id);
    search_ = std::make_unique<AllianceSearchScript>(Bind("Rect_AllianceList/AllianceSearch"), Id);
    titans_ = std::make_unique<AllianceTitansScript>(Bind("Rect_Titans"), Id);
    wars_ = std::make_unique<AllianceWarsScript>(Bind("Rect_Wars"), Id);
    banner_ = std::make_unique<AllianceMeeage>(Bind("Rect_Info/AllianceMeeage"));
    if (auto* dot = Bind<HongDian>("Rect_Chat/RedDotItem")) {
        dot->SetData(kChatRed);
        HongDianManager::Instance().AddDian(kChatRed, dot);
    }
    onLeave_ = MsgCallback(this, 1, [this](const std::any&) { HideWindowAndReset(); });
    onUpdate_ = MsgCallback(this, 2, [this](const std::any&) { UpdateButtonView(); });
    onChat_ = MsgCallbackForVoid(this, 3, [this] { UpdateChatItemList(); });
    onToken_ = MsgCallbackForVoid(this, 4, [this] { UpdateTokenView(); });

    for (const Tab& tab : kTabs) {
        if (auto* toggle = Bind<engine::Toggle>(tab.toggle)) {
            // Copies for the listener, which runs long after this pass of the loop; as a
            // std::string the path can have the child names added to it.
            const int menu = tab.menu;
            const std::string path = tab.toggle;
            // A toggle going off just swaps its two labels. The menu changes on the toggle going
            // on, so one tab change leads to one SetMenuState call.
            toggle->onValueChanged.AddListener([this, menu, path](bool on) {
                alliance_view::Show(Bind(path + "/Label"), !on);
                alliance_view::Show(Bind(path + "/Label1"), on);
                if (on) SetMenuState(menu);
            });
            SetText(Bind<engine::Text>(std::string(tab.toggle) + "/Label"), Lang(tab.caption));
            SetText(Bind<engine::Text>(std::string(tab.toggle) + "/Label1"), Lang(tab.caption));
        }
        // Each tab's button lies over its toggle: the War tab asks before it opens.
        OnClick(Bind<GameButton>(std::string(tab.toggle) + "/GameButton_Tab"), [this, tab] {
            if (tab.menu == War) return OnMenuWarButtonClick();
            // Nothing is shown from here: set_isOn raises onValueChanged, and the listener above
            // then calls SetMenuState. A toggle that is already on is left alone.
            if (auto* toggle = Bind<engine::Toggle>(tab.toggle); toggle && !toggle->isOn()) toggle->set_isOn(true);
        });
    }
    OnClick(Bind<GameButton>("Rect_Top/GameButton_Close"), [this] { HideWindowAndReset(); });
    OnClick(Bind<GameButton>("Rect_Top/Rect_Energy/GameButton_Energy"), [this] {
        engine::SceneObject* counter = Bind("Rect_Top/Rect_Energy");
        // Read at the tap, so the tip follows the counter wherever the layout has put it. With the
        // counter at (1, 4) the tip stands at (1.7, 2.9) on the War tab and at (1.7, 3.3) on the
        // others; a missing counter counts as the origin.
        const engine::Vector3 p = counter ? counter->transform().position() : engine::Vector3{};
        const bool war = m_MenuType == War;
        TipManager::Instance().ShowCommonTip(Lang(war ? "alliance_war_energy_title" : "ui_tips_title_TitanEnergy"),
                                             Lang(war ? "alliance_war_energy_desc" : "ui_tips_content_TitanEnergy"),
                                             {p.x + 0.7f, p.y + (war ? -1.1f : -0.7f)}, 0.5f);
    });
    // The option menu is opened through UITwoManager with no data. The chat and rank windows below
    // go through WindowMemoryManager, which is also handed this window's Id and Data().
    OnClick(Bind<GameButton>("Rect_Info/GameButton_Option"), [] { UITwoManager::ShowWindow(kOptionWindow, {}, nullptr, -1, AlignType::None); });
    OnClick(Bind<GameButton>("Rect_Info/GameButton_Leave"), [this] { OnLevaveClick(); });
    OnClick(Bind<GameButton>("Rect_Chat/GameButton_Chat"), [this] {
        auto& chat = NewChatModel::Instance();
        // Without a room there is nothing to open, so the tap does nothing. The room type is set
        // before the window is shown, so that the chat finds it in place.
        if (!chat.roomInfo) return;
        chat.roomType = ChatType::ALLIANCECHAT;
        WindowMemoryManager::ShowWindow(Id, Data(), kChatWindow, {});
    });
    OnClick(Bind<GameButton>("Rect_AllianceList/GameButton_Rank"), [this] {
        WindowMemoryManager::ShowWindow(Id, Data(), kRankWindow, std::any(param::Window_RankScript{kAllianceRank}));
    });
    // Starts with no rows. UpdateChatItemList sets the count later and the list asks
    // OnChatItemByIndex for the rows it needs.
    chatRows_.InitListView(Bind("Rect_Chat/Scroll View"), [this](LoopListView& view, int index) { return OnChatItemByIndex(view, index); }, 0);
    eachView([](UIInlineView& v) { v.OnInit(); });
}

// The pointer form of any_cast gives null when the data is of another type, so the window then
// keeps the tab it last had. The value is not checked here: SetMenuState does that. The views get
// the data whole, whatever its type.
void Window_AllianceScript::OnData() {
    MessageQueueManager::Instance().CheckMessageQueue(MessageQueueType::AllianceJoin);
    if (const auto* p = std::any_cast<Param>(&Data())) m_MenuType = p->MenuType;
    eachView([this](UIInlineView& v) { v.OnData(Data()); });
}

void Window_AllianceScript::OnOpen() {
    DialogWindow::OnOpen();
    auto& bus = NotificationManager::Instance();
    // Every Add here needs its Remove in OnClose under the same name and with the same member;
    // onChat_ and onToken_ are each added under two names and so have to be removed twice.
    bus.Add("ApplicationCMD_ALLIANCE_LEAVE", onLeave_);
    bus.Add("ApplicationCMD_ALLIANCE_UPDATE", onUpdate_);
    bus.Add("ApplicationCMD_CHAT_ROOM_ALLIANCE_GAIN_MESSAGE_LIST", onChat_);
    bus.Add("ApplicationCMD_CHAT_ROOM_ALLIANCE_ADD_MESSAGE", onChat_);
    bus.Add("ApplicationCMD_REFRESH_TOKEN", onToken_);
    // The war's energy comes in the war's updates, not the player's: an attack or a cover's end
    // left the counter at its old figure beside the war map's new one.
    bus.Add("ApplicationCMD_AllianceWarUpdate", onToken_);
    if (auto* dot = Bind<HongDian>(kWarRedDot)) HongDianManager::Instance().AddDian(kWarRed, dot);
    eachView([](UIInlineView& v) { v.OnOpen(); });
    banner_->SetData();
    // Comes after the views' own OnOpen, because it ends in UpdateView, which draws the views of
    // the chosen tab.
    SetMenuState(m_MenuType);
    // For tabs 1 to 4 this repeats what SetMenuState has just done. For a value outside them
    // SetMenuState returns early, and this call is what turns the toggles off.
    SetMenuToggle();
}

void Window_AllianceScript::OnLaterOpen() {
    DialogWindow::OnLaterOpen();
    // The resizing below subtracts from the present size, so it may run only once: with a notch of
    // 80 a height of -20 becomes -100, and a second pass would make it -180.
    if (notchFitted_) return;
    notchFitted_ = true;
    const float notch = hud::NotchHeight();
    for (const std::string area : {"Rect_Members/Scroll View", "Rect_AllianceList/AllianceSearch/Rect_Search/Scroll View"})
        for (const std::string& part : {area, area + "/Viewport"})
            if (auto* rect = Bind<engine::RectTransform>(part)) rect->SetSizeDelta({rect->sizeDelta().x, rect->sizeDelta().y - notch});
    // The lists fill only the rows their shorter views hold.
    if (members_) members_->Refit();
    if (search_) search_->Refit();
}

void Window_AllianceScript::OnClose() {
    DialogWindow::OnClose();
    auto& bus = NotificationManager::Instance();
    bus.Remove("ApplicationCMD_ALLIANCE_LEAVE", onLeave_);
    bus.Remove("ApplicationCMD_ALLIANCE_UPDATE", onUpdate_);
    bus.Remove("ApplicationCMD_CHAT_ROOM_ALLIANCE_GAIN_MESSAGE_LIST", onChat_);
    bus.Remove("ApplicationCMD_CHAT_ROOM_ALLIANCE_ADD_MESSAGE", onChat_);
    bus.Remove("ApplicationCMD_REFRESH_TOKEN", onToken_);
    bus.Remove("ApplicationCMD_AllianceWarUpdate", onToken_);
    if (auto* dot = Bind<HongDian>(kWarRedDot)) HongDianManager::Instance().RemoveDian(kWarRed, dot);
    eachView([](UIInlineView& v) { v.OnClose(); });
    // Checked last, when the listeners are off and the views are closed.
    MessageQueueManager::Instance().CheckMessageQueue(Id);
}

// The single place where the visible areas change. The information panel and the chat preview are
// shared by the first three tabs, and the alliance list replaces them both. A menu outside the
// enum is stored, but the screen stays as it was.
void Window_AllianceScript::SetMenuState(int menu) {
    m_MenuType = menu;
    if (menu < Members || menu > Alliances) return;
    const bool list = menu == Alliances;
    alliance_view::Show(Bind("Rect_Info"), !list);
    alliance_view::Show(Bind("Rect_Chat"), !list);
    alliance_view::Show(Bind("Rect_Members"), menu == Members);
    alliance_view::Show(Bind("Rect_Titans"), menu == Titans);
    alliance_view::Show(Bind("Rect_Wars"), menu == War);
    alliance_view::Show(Bind("Rect_AllianceList"), list);
    SetMenuToggle();
    UpdateView();
}

void Window_AllianceScript::SetMenuToggle() {
    for (const Tab& tab : kTabs)
        if (auto* toggle = Bind<engine::Toggle>(tab.toggle)) {
            // Set silently, because the toggle's listener calls SetMenuState, which calls this
            // method: a change with notice would come round again.
            toggle->SetIsOnWithoutNotify(tab.menu == m_MenuType);
            // The listener that swaps the labels does not run on a silent change, so they are
            // swapped here as well.
            alliance_view::Show(Bind(std::string(tab.toggle) + "/Label"), tab.menu != m_MenuType);
            alliance_view::Show(Bind(std::string(tab.toggle) + "/Label1"), tab.menu == m_MenuType);
            // The chosen tab's button has nothing to open: it takes no tap until another is chosen.
            if (auto* button = Bind<GameButton>(std::string(tab.toggle) + "/GameButton_Tab")) button->SetEnabled(tab.menu != m_MenuType);
        }
}

// Redraws only what the chosen tab shows; the hidden tabs are redrawn when SetMenuState reaches
// them. The energy counter comes last and on every tab, since its icon and source depend on
// m_MenuType.
void Window_AllianceScript::UpdateView() {
    if (m_MenuType == Alliances) {
        search_->OnUpdateView();
    } else if (m_MenuType >= Members && m_MenuType <= War) {
        info_->OnUpdateView();
        UpdateButtonView();
        if (m_MenuType == Members) members_->OnUpdateView();
        if (m_MenuType == Titans) titans_->OnUpdateView();
        if (m_MenuType == War) wars_->OnUpdateView();
        if (auto* dot = Bind<HongDian>("Rect_Chat/RedDotItem")) dot->ShuaXinDian(HongDianManager::Instance().GetDianShu(kChatRed));
        UpdateChatItemList();
    }
    UpdateTokenView();
}

// The options are an officer's: a plain member sees neither them nor the request count.
void Window_AllianceScript::UpdateButtonView() {
    auto& model = AllianceModel::Instance();
    const auto self = model.MyAllianceMemberInfo();
    // Only the three officer ranks: a rank of 0 (no member record yet) or an unknown one is no officer.
    const bool officer = self && (self->Type == AllianceMemberType::Leader || self->Type == AllianceMemberType::CoLeader ||
                                  self->Type == AllianceMemberType::Elder);
    alliance_view::Show(Bind("Rect_Info/GameButton_Option"), officer);
    // The dot is a child of the option button, so hiding the button hides it too, whatever the
    // count. A count of 0 is still written, but the dot is then off.
    const int requests = model.MyAllianceData().GetMemberRequestCount();
    SetText(Bind<engine::Text>("Rect_Info/GameButton_Option/RedDot/Text_Num"), engine::Format("{0}", requests));
    alliance_view::Show(Bind("Rect_Info/GameButton_Option/RedDot"), requests > 0);
}

// Sets the count before moving, so that the move works on the new rows. As the target is the count
// itself, each refresh brings the preview back to its end.
void Window_AllianceScript::UpdateChatItemList() {
    const int count = static_cast<int>(NewChatModel::Instance().allianceChatList.size());
    chatRows_.SetListItemCount(count, false);
    chatRows_.MovePanelToItemIndex(count);
}

engine::SceneObject* Window_AllianceScript::OnChatItemByIndex(LoopListView& view, int index) {
    const auto& list = NewChatModel::Instance().allianceChatList;
    // Rejects an index outside the list and an empty entry before a row is taken, so the
    // dereference below always has a message.
    if (index < 0 || index >= static_cast<int>(list.size()) || !list[static_cast<std::size_t>(index)]) return nullptr;
    engine::SceneObject* row = ItemRow(view, index, list.size());
    if (!row) return nullptr;
    const auto& message = *list[static_cast<std::size_t>(index)];
    std::string line;
    if (ChatListItemMain::IsSystem(message)) {
        line = ChatListItemMain::SystemLine(message);
    } else {
        // A player's message is put together from the name and the text, with its line breaks
        // replaced first to suit the short preview. A system message brings its own finished line.
        line = LanguageManager::Instance().GetLanguageText("chat_player_title_001", Player(message.uidinfo().name()),
                                                           Player(AllianceMeeage::BreaksToBlanks(message.content())));
    }
    alliance_view::SetText(row, "Text", line);
    hud::SetIcon(Find<engine::Image>(row, "Image_Icon"), IconType::Chat, "Ui_chat_frame_007");
    return row;
}

// The tests run in order and each can end the tap: the tab is already open, this client gets the
// tip that the war is not open, or ShowAllianceWarTwiceNotarize answers true. Only past all three
// is the toggle turned on, and its listener then does the switch.
void Window_AllianceScript::OnMenuWarButtonClick() {
    auto* toggle = Bind<engine::Toggle>("Rect_Menu/Toggle_War");
    if (toggle && toggle->isOn()) return;
    auto& model = AllianceModel::Instance();
    if (AllianceModel::IsWarNoticeVersion()) {
        engine::SceneObject* tab = Bind("Rect_Menu/Toggle_War");
        const engine::Vector3 p = tab ? tab->transform().position() : engine::Vector3{};
        TipManager::Instance().ShowCommonTip(Lang("alliance_main_panel_pag_003"), Lang("alliance_war_not_open_tips_001"), {p.x, p.y - 0.7f},
                                             0.5f);
        return;
    }
    if (model.ShowAllianceWarTwiceNotarize()) return;
    if (toggle) toggle->set_isOn(true);
}

// The counter shows one of two energies: the war's, taken from the war view, or the player's own
// titan energy. Icon and figures have to change together, so both are chosen from the same flag.
void Window_AllianceScript::UpdateTokenView() {
    const auto& player = PlayerModel::Instance();
    const bool war = m_MenuType == War;
    hud::SetIcon(Bind<engine::Image>("Rect_Top/Rect_Energy/Image_Icon"), IconType::Token,
                 war ? "Ui_alliance war_frame_018" : "icon_token_alliance_boss");
    // Null outside the War tab and while the war view has no data; on the War tab the text is then
    // 0/0.
    AllinaceWarData* data = war && wars_ ? wars_->AllianceWarData() : nullptr;
    if (war)
        SetText(Bind<engine::Text>("Rect_Top/Rect_Energy/Text_Num"),
                data ? engine::Format("{0}/{1}", data->GetAllianceWarInfo().CurEnergy, data->GetAllianceWarInfo().MaxEnergy()) : std::string("0/0"));
    else
        SetText(Bind<engine::Text>("Rect_Top/Rect_Energy/Text_Num"), engine::Format("{0}/{1}", player.BossEnergy, player.Max_BossEnergy));
}

// Goes back to Members before hiding, so the next opening without a tab in its data starts there.
// The toggles change silently, so no view is redrawn for a window that is about to go.
void Window_AllianceScript::HideWindowAndReset() {
    m_MenuType = Members;
    SetMenuToggle();
    UITwoManager::HideWindow(Id);
}

// Picks one of three dialogs. A leader with other members gets a notice with one button, and no
// request is sent. A leader alone (CurMemberNum of 1) and everyone else get a question, each with
// its own text. A player with no member record is treated as not the leader.
void Window_AllianceScript::OnLevaveClick() {
    auto& model = AllianceModel::Instance();
    auto& notices = AllianceNotificationModel::Instance();
    const AllianceInfo& info = model.MyAllianceInfo();
    const auto self = model.MyAllianceMemberInfo();
    const std::string title = Lang("player_info_panel_desc_005");
    const std::string name = Player(info.Name);
    std::string key = "alliance_leave_panel_desc_001";
    if (self && self->Type == AllianceMemberType::Leader) {
        if (info.CurMemberNum > 1) {
            notices.ShowAllianceTwiceNotarizeOneOK(title, LanguageManager::Instance().GetLanguageText("alliance_leave_panel_desc_003", name),
                                                   "UI_Window_HeroLevelUpResult_04");
            return;
        }
        key = "alliance_leave_panel_desc_002";
    }
    // Copied for the confirm handler, which runs later: it leaves the alliance the dialog named,
    // even if the model's record has changed by then.
    const std::int64_t id = info.Id;
    notices.ShowAllianceTwiceNotarizeOneTwoButton(title, LanguageManager::Instance().GetLanguageText(key, name), "alliance_main_panel_btn_002",
                                                  "UI_Window_TwiceNotarize_04", [id] { AllianceModel::Instance().CSLeagueLeave(id); }, nullptr);
}
