/*
 * Draws the alliance war windows: one member's details, the attack lists, the rules and the
 * results. The windows read the war through AllianceModel's data, mostly in OnData, and then fill
 * their widgets from it by path. The member window also sends a question to the server and waits
 * for the answer as a notification while it is open. The attack and rules windows share the tab
 * handling of WarPagedWindow, and the results window hands its reward display to a
 * BoxRewardScript.
 */
#include "features/alliance/Window_AllianceWarScripts.h"

#include "config/rules/RuleMath.h"
#include "engine/Format.h"
#include "engine/Graphic.h"
#include "engine/Selectable.h"
#include "features/alliance/AllianceWarsViews.h"
#include "engine/TextGradient.h"
#include "features/FeatureText.h"
#include "features/viewparts/BoxRewardScript.h"
#include "ui/CommonUtil.h"
#include "foundation/TimeHelper.h"
#include "ui/LanguageManager.h"
#include "features/alliance/AllianceModel.h"
#include "features/alliance/AllianceParams.h"
#include "features/alliance/AllianceWarData.h"
#include "ui/ScaleBackEffect.h"
#include "ui/UITwoManager.h"
#include "ui/WindowMemoryManager.h"

namespace {

// Both pointers are set to data held by the model's singleton. The windows only borrow it and must
// not delete it.
void ReadWar(AllinaceWarData*& data, AllianceWarInfo*& war) {
    data = &AllianceModel::Instance().MyWarData();
    war = &data->GetAllianceWarInfo();
}
}  // namespace

// --- 1817: one member ---

Window_AllianceWarPlayerInfoScript::Window_AllianceWarPlayerInfoScript()
    : onCanAttack_(this, &Window_AllianceWarPlayerInfoScript::OnCanAttackTarget) {}

void Window_AllianceWarPlayerInfoScript::OnInit() {
    OnClick(Bind<GameButton>("Rect_Top/GameButton_Close"), [] { UITwoManager::HideWindow(Id); });
    OnClick(Bind<GameButton>("GameButton_Ok"), [] { UITwoManager::HideWindow(Id); });
    // Cards missing from the layout are skipped, so cards_ can hold fewer than five entries and
    // its index need not match the item number.
    for (int i = 1; i <= 5; ++i)
        if (auto* card = Bind("Rect_Content/Rect_Team/ScrollViewLoop/Content/Item" + std::to_string(i)))
            cards_.push_back(std::make_unique<AllianceWarMemberTeamItemScript2>(card));
}

void Window_AllianceWarPlayerInfoScript::OnData() {
    // The pointer form of any_cast gives null for data of another type instead of throwing. The
    // window then has no member: no request is sent and UpdateView stops early.
    const auto* member = std::any_cast<WarMemberPtr>(&Data());
    m_WarMemberInfo = member ? *member : nullptr;
    if (m_WarMemberInfo) AllianceModel::Instance().CSCanAttackTarget(m_WarMemberInfo->Id);
}

void Window_AllianceWarPlayerInfoScript::OnOpen() {
    DialogWindow::OnOpen();
    // Listening lasts from OnOpen to OnClose, with the same name and callback in both, so a reply
    // that arrives after closing does not touch the window.
    NotificationManager::Instance().Add("ApplicationCMD_AllianceWarCanAttackTarget", onCanAttack_);
    UpdateView();
}

void Window_AllianceWarPlayerInfoScript::OnClose() {
    DialogWindow::OnClose();
    NotificationManager::Instance().Remove("ApplicationCMD_AllianceWarCanAttackTarget", onCanAttack_);
}

void Window_AllianceWarPlayerInfoScript::UpdateView() {
    // The prompt is hidden before the null check, so one left by an earlier member never stays.
    // OnCanAttackTarget decides later whether it comes back.
    SetShown(Bind<engine::RectTransform>("Text_Prompt"), false);
    if (!m_WarMemberInfo) return;
    const WarMemberInfo& m = *m_WarMemberInfo;
    const std::string player = "Rect_Content/Rect_Info/Rect_Player/";
    SetText(Bind<engine::Text>(player + "PlayerName"), alliance_view::Player(m.Name()));
    const std::string head = player + "Rect_Head/Image_Head/";
    CommonUtil::SetPlayerBg(Bind<engine::Image>(head + "Image_Bg"), m.AvatarInfo);
    CommonUtil::SetPlayerPin(Bind<engine::Image>(head + "Image_Icon/Image_Pin"), m.AvatarInfo);
    if (auto* icon = Bind<engine::Image>(head + "Image_Icon")) icon->set_sprite(CommonUtil::GetPlayerIcon(m.IconId));
    CommonUtil::SetPlayerMedalImg(Bind<engine::Image>(head + "Image_Medal"), CommonUtil::CalculateMedalLv(m.Trophies));
    SetText(Bind<engine::Text>(head + "Rect_Level/Text_Level"), std::to_string(m.Level));

    const std::string alliance = "Rect_Content/Rect_Info/Rect_Alliance/";
    SetText(Bind<engine::Text>(alliance + "Name"), alliance_view::Player(m.AllianceName()));
    if (auto* bg = Bind<engine::Image>(alliance + "IconBg")) bg->set_sprite(m.AllianceIconBgSprite());
    engine::SpritePtr flag = m.AllianceIconSprite();
    auto* icon = Bind<engine::Image>(alliance + "IconBg/Icon");
    if (icon && flag) icon->set_sprite(flag);
    // Without a flag sprite the icon is hidden, since otherwise it would go on showing the
    // previous member's flag.
    SetShown(icon, flag != nullptr);
    // The order must match the numeric values of the member type, as the value is the index. With
    // no configured rank, 2 gives "CoLeader", while 7 or -1 falls back to entry 0, "None".
    static constexpr const char* kRankNames[] = {"None", "Leader", "CoLeader", "Elder", "Member"};
    const auto& rank = ConfAllianceRank::Get(static_cast<int>(m.Type));
    const int type = static_cast<int>(m.Type);
    // A number that is no rank shows as no rank, not as the raw figure the server sent.
    SetText(Bind<engine::Text>(alliance + "MemberType"),
            rank ? alliance_view::Lang(rank->name) : kRankNames[type >= 0 && type <= 4 ? type : 0]);
    // The join time is converted to the device's local time before formatting, so the date shown
    // can differ between time zones.
    const engine::DateTime joined = TimeHelper::JavaLongTimeToDateTime(m.JoinTime).ToLocalTime();
    SetText(Bind<engine::Text>(alliance + "JoinTime"),
            LanguageManager::Instance().GetLanguageText("player_info_alliance_join_desc_001", TimeHelper::GetDateText3(joined)));

    if (auto* online = Bind<engine::Image>("Rect_Content/Rect_Info/Rect_OnLine/Image_OnLine")) online->set_sprite(m.OnlineSprite());
    SetText(Bind<engine::Text>("Rect_Content/Rect_Info/Rect_OnLine/Text_OnLine"), m.OnlineDesc());
    SetText(Bind<engine::Text>("Rect_Content/Rect_Team/Rect_TeamPower/Text_Power"), std::to_string(m.TeamPower));
    SetText(Bind<engine::Text>("Rect_Content/Rect_Points/Text_AvailablePoints"),
            LanguageManager::Instance().GetLanguageText("alliance_war_player_score_001", TruncToInt64(m.CurrentPoint)));
    SetText(Bind<engine::Text>("Rect_Content/Rect_Points/Text_BonusPoints"),
            LanguageManager::Instance().GetLanguageText("alliance_war_player_score_002", TruncToInt64(m.BonusPoint)));

    const auto& heroes = m.WarHeroInfos();
    // Exactly one of the two is visible: the team list when there are heroes, the empty text when
    // there are none.
    SetShown(Bind<engine::RectTransform>("Rect_Content/Rect_Team/ScrollViewLoop"), !heroes.empty());
    SetShown(Bind<engine::RectTransform>("Rect_Content/Rect_Team/Text_Empty"), heroes.empty());
    // Each card is hidden first and then filled only if a hero exists for it; this loop never
    // shows a card itself. With three heroes and five cards, the last two stay hidden. Heroes
    // beyond the number of cards are not drawn.
    for (std::size_t i = 0; i < cards_.size(); ++i) {
        alliance_view::Show(cards_[i]->Root(), false);
        if (i < heroes.size()) cards_[i]->SetData(heroes[i]);
    }
}

void Window_AllianceWarPlayerInfoScript::OnCanAttackTarget(const std::any& reply) {
    const auto* answer = std::any_cast<msg::SCCanAttackTarget>(&reply);
    // The notification is not tied to this window's request, so an answer about another target is
    // dropped by comparing ids. Without that check, a late reply for a member viewed before could
    // set the prompt for the current one.
    if (!answer || !m_WarMemberInfo || answer->targetid() != m_WarMemberInfo->Id) return;
    SetShown(Bind<engine::RectTransform>("Text_Prompt"), !answer->result());
}

// --- the two pages ---

void WarPagedWindow::initPages(int id) {
    // Shared setup that a paged window calls from its OnInit with its own window id. The close
    // handlers capture that id by value, and the two menu items switch pages through ShowPage.
    Effect = std::make_shared<ScaleBackEffect>();
    OnClick(Bind<GameButton>("Rect_Top/GameButton_Close"), [id] { UITwoManager::HideWindow(id); });
    OnClick(Bind<GameButton>("GameButton_Ok"), [id] { UITwoManager::HideWindow(id); });
    OnClick(Bind<GameButton>("Rect_Top/Toggle_Menu/Content/Item1"), [this] { ShowPage(First); });
    OnClick(Bind<GameButton>("Rect_Top/Toggle_Menu/Content/Item2"), [this] { ShowPage(Second); });
    ShowPage(First);
}

// Sets toggles and page bodies together from one value, so exactly one page is marked and visible.
// first_ and second_ hold the paths of the two page bodies.
void WarPagedWindow::ShowPage(int page) {
    page_ = page;
    // The toggles are set without notifying, so bringing them in line with the page raises no
    // change event of their own.
    if (auto* first = Bind<engine::Toggle>("Rect_Top/Toggle_Menu/Content/Item1")) first->SetIsOnWithoutNotify(page == First);
    if (auto* second = Bind<engine::Toggle>("Rect_Top/Toggle_Menu/Content/Item2")) second->SetIsOnWithoutNotify(page == Second);
    SetShown(Bind<engine::RectTransform>(first_), page == First);
    SetShown(Bind<engine::RectTransform>(second_), page == Second);
}

// --- 1818: the attacks ---

void Window_AllianceWarAttackInfoScript::OnInit() {
    initPages(Id);
    // Both lists start with zero items because the war data is not read yet. OnData sets the real
    // counts, and the list asks for rows through these callbacks.
    logRows_.InitListView(Bind("Rect_Content/Rect_AttackHistory/Scroll View"), [this](LoopListView& v, int i) { return LogRow(v, i); }, 0);
    rankRows_.InitListView(Bind("Rect_Content/Rect_TopAttackers/Scroll View"), [this](LoopListView& v, int i) { return RankRow(v, i); }, 0);
    logRows_.DragsOn(Bind("Rect_Content/Rect_AttackHistory/Scroll View"));
    rankRows_.DragsOn(Bind("Rect_Content/Rect_TopAttackers/Scroll View"));
}

// The lists are filled once per opening; later war updates do not reach an open window.
void Window_AllianceWarAttackInfoScript::OnData() {
    ReadWar(m_AllinaceWarData, m_AllianceWarInfo);
    // Each list is stored before its count is set, because the row callbacks index the stored
    // list. With the order reversed, rows could be built from the previous opening's entries.
    m_AllianceWarAllLogs = m_AllianceWarInfo->AllianceWarAllLogs();
    logRows_.SetListItemCount(static_cast<int>(m_AllianceWarAllLogs.size()), true);
    m_WarMemberInfos = m_AllianceWarInfo->GetWarAllMemberInfos();
    rankRows_.SetListItemCount(static_cast<int>(m_WarMemberInfos.size()), true);
}

engine::SceneObject* Window_AllianceWarAttackInfoScript::LogRow(LoopListView& view, int index) {
    engine::SceneObject* row = alliance_view::ItemRow(view, index, m_AllianceWarAllLogs.size());
    // The size goes to ItemRow with the index, and the element is read only when a row comes back.
    // A null row is passed on to the list unfilled.
    if (row) alliance_view::ScriptFor(logs_, row).SetData(m_AllianceWarAllLogs[static_cast<std::size_t>(index)], nullptr);
    return row;
}

engine::SceneObject* Window_AllianceWarAttackInfoScript::RankRow(LoopListView& view, int index) {
    engine::SceneObject* row = alliance_view::ItemRow(view, index, m_WarMemberInfos.size());
    if (!row) return nullptr;
    const WarMemberPtr& member = m_WarMemberInfos[static_cast<std::size_t>(index)];
    // A missing member gives target id 0, so building the row never dereferences a null pointer
    // here.
    const std::int64_t target = member ? member->Id : 0;
    // The click handler keeps its own copies of the window's data and the target id. It does not
    // reach back into the window or the list, which may have been refilled by the time of the
    // click.
    const std::any data = Data();
    alliance_view::ScriptFor(ranking_, row).SetData(index, m_AllianceWarInfo, member, [target, data] { alliance_view::OpenPlayerFrom(Id, data, target); });
    return row;
}

// --- 1819: the rules ---

void Window_AllianceWarDescriptionScript::OnInit() { initPages(Id); }

void Window_AllianceWarDescriptionScript::OnData() { ReadWar(m_AllinaceWarData, m_AllianceWarInfo); }

// Uses the war pointer set by OnData, and reads the description at each opening. With no war the
// text is cleared rather than left from before.
void Window_AllianceWarDescriptionScript::OnOpen() {
    DialogWindow::OnOpen();
    SetText(Bind<engine::Text>("Rect_Content/Rect_EnemySupport/Scroll View/Viewport/Content/Text"),
            m_AllianceWarInfo ? m_AllianceWarInfo->SkillDesc() : std::string());
}

// --- 1820: the results ---

namespace {

using feature_text::Upper;

}  // namespace

void Window_AllianceWarResultsScript::OnInit() {
    // Widgets are numbered from 1 and result entries from 0, so Item1 opens entry 0 and Item2
    // entry 1. SetSide is called with the same pairing.
    OnClick(Bind<GameButton>("Rect_Content/Rect_Contest/Item1/IconBg"), [this] { OpenSide(0); });
    OnClick(Bind<GameButton>("Rect_Content/Rect_Contest/Item2/IconBg"), [this] { OpenSide(1); });
    OnClick(Bind<GameButton>("Rect_Content/Rect_Contest/Gamebutton_Partition"),
            [this] { war_view::ShowTugTip(Bind("Rect_Content/Rect_Contest/Gamebutton_Partition")); });
    OnClick(Bind<GameButton>("Rect_Rewards/GameButton_EffectBg"), [this] { OnAwardEffectClick(); });
    OnClick(Bind<GameButton>("GameButton_Confirm"), [this] { HideWindow(); });
}

void Window_AllianceWarResultsScript::OnData() {
    auto& model = AllianceModel::Instance();
    m_AllianceWarResultData = &model.MyWarData().GetAllianceWarResultData();
    // The drop is kept in a member because two places use it: the timed reveal in UpdateView and
    // the click on the cover in OnAwardEffectClick.
    m_DropInfo = m_AllianceWarResultData->DropInfo;
}

void Window_AllianceWarResultsScript::OnOpen() {
    DialogWindow::OnOpen();
    UpdateView();
}

// Confirming first sends the request to collect the reward and then hides the window, so closing
// by another route that skips this method sends no request.
void Window_AllianceWarResultsScript::HideWindow() {
    AllianceModel::Instance().CSObtainCountReward();
    UITwoManager::HideWindow(Id);
}

void Window_AllianceWarResultsScript::OpenSide(std::size_t entry) {
    if (!m_AllianceWarResultData) return;
    const auto& sides = m_AllianceWarResultData->AllianceWarResultInfos();
    // Both entries are needed before either can be opened. This check also keeps the index in
    // range, as entry is only ever 0 or 1 here.
    if (sides.size() < 2) return;
    war_view::OpenAlliance(sides[entry].AllianceId, sides[entry].Energy);
}

void Window_AllianceWarResultsScript::UpdateView() {
    // Everything shown only in some cases is hidden first, because the code below only turns parts
    // on. Without this, a second opening could show both a player and the "no data" text for one
    // side.
    for (const char* part : {"Rect_Content/Rect_Title/Rect_Effect", "Rect_Content/Rect_Players/Item1/Content", "Rect_Content/Rect_Players/Item1/Text_NoData",
                             "Rect_Content/Rect_Players/Item2/Content", "Rect_Content/Rect_Players/Item2/Text_NoData"})
        SetShown(Bind<engine::RectTransform>(part), false);
    if (!m_AllianceWarResultData) return;
    // Status 1 is a victory and 2 a defeat; every other value is treated as a draw, both in the
    // title and in the reward caption.
    const int win = m_AllianceWarResultData->WinStatus;
    SetText(Bind<engine::Text>("Rect_Content/Rect_Title/Text"),
            Upper(Text(win == 1 ? "alliance_war_victory_txt" : win == 2 ? "alliance_war_defeated_txt" : "alliance_war_draw_txt")));
    const auto html = [](const char* code) { return CommonUtil::GetColorFromHtml(code); };
    // These are the draw's colours: plain white with a black outline. A victory changes the
    // gradient and outline, a defeat only the base colour. All four are applied every time, so a
    // green gradient from an earlier victory is overwritten by white.
    engine::Color main = html("#FFFFFF"), top = html("#FFFFFF"), bottom = html("#FFFFFF"), outline = html("#000000");
    if (win == 1) {
        top = html("#65e52e");
        bottom = html("#d8ff50");
        outline = html("#0d2e04");
        SetShown(Bind<engine::RectTransform>("Rect_Content/Rect_Title/Rect_Effect"), true);
    } else if (win == 2) {
        main = html("#fff2bf");
    }
    if (auto* title = Bind<engine::Text>("Rect_Content/Rect_Title/Text")) {
        title->set_color(main);
        engine::TextGradient::Vertical(title->gameObject(), top, bottom);
        auto* edge = title->GetComponent<engine::Outline>();
        // The outline is added only if the title has none. Later openings find and recolour the
        // same component instead of stacking another.
        if (!edge) edge = title->gameObject().AddComponent<engine::Outline>();
        edge->effectColor = outline;
    }
    const auto& sides = m_AllianceWarResultData->AllianceWarResultInfos();
    // With fewer than two results, both sides and the tug-of-war bar are left untouched, while the
    // title and rewards are still handled.
    if (sides.size() >= 2) {
        SetSide(1, sides[0]);
        SetSide(2, sides[1]);
        war_view::SetTugOfWar(Bind("Rect_Content/Rect_Contest/Item1/Score"), Bind("Rect_Content/Rect_Contest/Item2/Score"),
                              Bind("Rect_Content/Rect_Contest/Partition"), 500.F, sides[0].AlliancePoint, sides[1].AlliancePoint);
    }
    SetText(Bind<engine::Text>("Rect_Rewards/Title/Text"),
            Text(win == 1 ? "alliance_war_victory_draw_txt" : win == 2 ? "alliance_war_defeat_draw_txt" : "alliance_war_result_draw_txt"));
    if (!m_DropInfo) return;
    SetShown(Bind<GameButton>("Rect_Rewards/GameButton_EffectBg"), true);
    // The reward script is created on first need and reused by later refreshes. Creation may give
    // null, so each use is guarded.
    if (!reward_) reward_ = BoxRewardScript::Create(Bind("Rect_Rewards/Scroll View/Content"), Bind("Rect_Rewards/GameButton_EffectBg"));
    if (reward_) {
        // Any reveal still running is stopped before a new one starts, so two routines never fill
        // the same content at once. The new handle is kept so that a click can stop it too.
        reward_->StopCoroutine(reveal_);
        reveal_ = reward_->StartCoroutine(reward_->RefreshAllContent(*m_DropInfo));
    }
}

// Fills one side of the contest and its listed player. n is 1 or 2 and picks the widgets. It
// relies on UpdateView having hidden both the player content and the "no data" text, as it shows
// just one of them.
void Window_AllianceWarResultsScript::SetSide(int n, const AllianceWarResultInfo& side) {
    const std::string item = "Rect_Content/Rect_Contest/Item" + std::to_string(n) + "/";
    if (auto* bg = Bind<engine::Image>(item + "IconBg")) bg->set_sprite(side.AllianceIconBgSprite());
    const auto icon = side.AllianceIconSprite();
    SetShown(Bind<engine::Image>(item + "IconBg/Icon"), icon != nullptr);
    if (auto* image = Bind<engine::Image>(item + "IconBg/Icon"); image && icon) image->set_sprite(icon);
    SetText(Bind<engine::Text>(item + "Name"), alliance_view::Player(side.AllianceName));
    SetText(Bind<engine::Text>(item + "Num"), engine::Format("{0}", side.AlliancePoint));
    const std::string player = "Rect_Content/Rect_Players/Item" + std::to_string(n) + "/";
    // Ids below 1 mean there is no player to list for this side. The alliance part above is
    // already drawn, and only the player part is replaced by the text.
    if (side.MemberId < 1) {
        SetShown(Bind<engine::RectTransform>(player + "Text_NoData"), true);
        return;
    }
    engine::SceneObject* content = Bind(player + "Content");
    SetShown(Bind<engine::RectTransform>(player + "Content"), true);
    alliance_view::SetText(content, "Text_Name", alliance_view::Player(side.MemberName));
    CommonUtil::SetPlayerBg(alliance_view::Find<engine::Image>(content, "Rect_Head/Image_Head/Image_Bg"), side.MemberAvatarInfo);
    CommonUtil::SetPlayerPin(alliance_view::Find<engine::Image>(content, "Rect_Head/Image_Head/Image_Icon/Image_Pin"), side.MemberAvatarInfo);
    if (auto* head = alliance_view::Find<engine::Image>(content, "Rect_Head/Image_Head/Image_Icon"))
        head->set_sprite(CommonUtil::GetPlayerIcon(side.MemberIconId));
    const int medal = CommonUtil::CalculateMedalLv(side.MemberTrophies);
    auto* medalImage = alliance_view::Find<engine::Image>(content, "Rect_Head/Image_Head/Image_Medal");
    // The medal image appears from level 2 up. At level 1 or below it is hidden and its sprite is
    // left alone.
    SetShown(medalImage, medal > 1);
    if (medal > 1) CommonUtil::SetPlayerMedalImg(medalImage, medal);
    alliance_view::SetText(content, "Rect_Head/Image_Head/Rect_Level/Text_Level", engine::Format("{0}", side.MemberLevel));
    alliance_view::SetText(content, "Rect_Points/Text_Num", engine::Format("{0}", side.MemberPoint));
}

// Lets the player skip the reveal. The cover is hidden first, then the running routine is stopped
// so it cannot go on adding content while the reward script handles the click with the same drop.
void Window_AllianceWarResultsScript::OnAwardEffectClick() {
    SetShown(Bind<GameButton>("Rect_Rewards/GameButton_EffectBg"), false);
    if (!reward_) return;
    reward_->StopCoroutine(reveal_);
    if (m_DropInfo) reward_->OnClickButtonEffectBg(*m_DropInfo);
}
