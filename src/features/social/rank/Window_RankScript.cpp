/*
 * Shows the global, local and alliance leaderboards with the player's own entry below them.
 * curRankType_ names the board on show, and the tab handlers set it before drawing, because the
 * panels choose their data and texts by it. A board that has not arrived is requested behind a
 * loading indicator; RankModel's notification then starts a short clock, and its completion fills
 * the board and hides the indicator. Player rows are drawn from the window's copy, curRankList,
 * while alliance rows read the model directly. Numbered waits keep an old time limit from ending a
 * newer wait.
 */
#include "features/social/rank/Window_RankScript.h"

#include <any>

#include "engine/Format.h"
#include "engine/FrameLoop.h"
#include "engine/RectTransform.h"
#include "engine/Utf8.h"
#include "features/alliance/AllianceModel.h"
#include "features/social/SocialViews.h"
#include "features/alliance/AllianceParams.h"
#include "features/raids/RaidWindowParams.h"
#include "state/PlayerAvatarModel.h"
#include "state/PlayerModel.h"
#include "ui/CommonUtil.h"
#include "ui/DialogServices.h"
#include "ui/GameButton.h"
#include "ui/LanguageManager.h"
#include "ui/RichTextEscape.h"
#include "ui/RefusalTip.h"
#include "ui/ShellConstants.h"
#include "ui/TimerManager.h"
#include "ui/UITwoManager.h"
#include "ui/WindowMemoryManager.h"
#include "assets/managers/IconType.h"

using namespace social_views;

namespace {

constexpr int kPlayerInfo = 1902, kAllianceInfo = 1803;
constexpr const char* kTopPlayers = "Toggle_Group_Top/Toggle_Rank";
constexpr const char* kTopAlliance = "Toggle_Group_Top/Toggle_Alliance";
constexpr const char* kSubGlobal = "Toggle_Group_Sub/Toggle_Global";
constexpr const char* kSubLocal = "Toggle_Group_Sub/Toggle_Local";
const engine::Color kYellow1{1, 228 / 255.0f, 81 / 255.0f, 1};
const engine::Color kWhite1{1, 1, 1, 1};

// Players name themselves and their alliances: the labels show such names as typed.
std::string Shown(const std::string& name) { return RichTextEscape::Escape(name); }
// Counts UTF-16 units, so a character outside the basic plane, such as most emoji, counts as two.
// Callers pass the raw name, since escaping would lengthen it and shrink the font for characters
// nobody sees.
int Units(const std::string& text) { return static_cast<int>(engine::Utf8::ToUtf16(text).size()); }
void Size(engine::Text* t, int size) {
    if (t) t->set_fontSize(size);
}
// Moves only the height and keeps x; a missing object or one without a RectTransform is passed
// over.
void SetY(engine::SceneObject* o, float y) {
    auto* r = o ? dynamic_cast<engine::RectTransform*>(&o->transform()) : nullptr;
    if (r) r->SetAnchoredPosition({r->anchoredPosition().x, y});
}
// Places 1 to 3 have frames of their own; any other place, 0 included, gets the common one.
void Badge(engine::SceneObject* row, int place) {
    const char* name = place == 1 ? "Ui_rank_frame_003" : place == 2 ? "Ui_rank_frame_004" : place == 3 ? "Ui_rank_frame_005" : "Ui_rank_frame_002";
    if (auto* img = In<engine::Image>(row, "rank_bg")) img->set_sprite(DialogServices::GetIconSprite(IconType::Public, name));
}
constexpr const char* kRowTemplate = "ItemPrefab1";
// The clock that lets a board that has just come lay out before it shows.
constexpr int kShowClock = 9;

// Fills one row completely. The list view may hand back a row that showed another player, so
// colour, background, font sizes and name height are set in every case and not only for the
// player's own entry.
void FillPlayerRow(engine::SceneObject* row, const msg::DHumanRankingInfo& r) {
    CommonUtil::SetPlayerBg(In<engine::Image>(row, "icon_bg/bg"), r.avatarinfo());
    CommonUtil::SetPlayerPin(In<engine::Image>(row, "icon_bg/icon/pin"), r.avatarinfo());
    if (auto* icon = In<engine::Image>(row, "icon_bg/icon")) icon->set_sprite(CommonUtil::GetPlayerIcon(r.icon()));
    Badge(row, r.ranking());
    const bool mine = r.id() == PlayerModel::Instance().ID;
    auto* cup = In<engine::Text>(row, "medal_panel/cup_num");
    if (cup) cup->set_color(mine ? kYellow1 : kWhite1);
    if (auto* bg = In<engine::Image>(row, "bg"))
        bg->set_sprite(DialogServices::GetIconSprite(IconType::Public, mine ? "Ui_raids_frame_019two" : "Ui_raids_frame_019three"));
    DialogWindow::SetText(In<engine::Text>(row, "icon_bg/level_bg/level"), std::to_string(r.level()));
    auto* name = In<engine::Text>(row, "name");
    DialogWindow::SetText(name, Shown(r.name()));
    Size(name, Window_RankScript::NameFontSize(Units(r.name())));
    auto* rank = In<engine::Text>(row, "rank_bg/rank");
    DialogWindow::SetText(rank, std::to_string(r.ranking()));
    Size(rank, Window_RankScript::RankFontSize(r.ranking()));
    auto* league = In<engine::Text>(row, "alliance");
    DialogWindow::SetText(league, Shown(r.leaguename()));
    // Without an alliance the name sits lower, at 25, as there is no second line to make room for.
    // With one it rises to 70, and the alliance's font follows its length: 14 units give 40, 15
    // give 35 and 21 give 30.
    if (r.leaguename().empty()) {
        SetY(Child(row, "name"), 25);
    } else {
        SetY(Child(row, "name"), 70);
        const int n = Units(r.leaguename());
        Size(league, n >= 21 ? 30 : n >= 15 ? 35 : 40);
    }
    DialogWindow::SetText(cup, std::to_string(r.score()));
    CommonUtil::SetPlayerMedalImg(In<engine::Image>(row, "icon_bg/medalLv"), CommonUtil::CalculateMedalLv(r.score()));
    // Copied out for the handler, because the entry belongs to curRankList, which is replaced when
    // another board is shown.
    const std::int64_t id = r.id();
    OnlyPress(In<GameButton>(row, "bg"), [id] {
        UITwoManager::ShowWindow(kPlayerInfo, std::any(raid_params::PlayerInfo{id, 0, false, OpenRaidPlayerInfoType::FromReadyToBattle}));
    });
}

// Fills one alliance row, again setting each part whatever the row showed before. Its steps for
// the name differ from the player row's: 15 units give 45, 16 give 40 and 21 give 30.
void FillAllianceRow(engine::SceneObject* row, const msg::DLeagueRankingInfo& r) {
    Badge(row, r.ranking());
    // The own alliance is recognised by its name, not its id, and the name is compared only while
    // the player has an alliance.
    const bool mine = AllianceModel::Instance().HasLeague() && AllianceModel::Instance().MyAllianceInfo().Name == r.name();
    if (auto* bg = In<engine::Image>(row, "bg"))
        bg->set_sprite(DialogServices::GetIconSprite(IconType::Public, mine ? "Ui_raids_frame_019two" : "Ui_raids_frame_019three"));
    auto* rank = In<engine::Text>(row, "rank_bg/rank");
    DialogWindow::SetText(rank, std::to_string(r.ranking()));
    Size(rank, Window_RankScript::RankFontSize(r.ranking()));
    auto* name = In<engine::Text>(row, "name");
    DialogWindow::SetText(name, Shown(r.name()));
    const int n = Units(r.name());
    Size(name, n >= 21 ? 30 : n >= 16 ? 40 : 45);
    auto* leader = In<engine::Text>(row, "leader");
    // Sized by the words as they read, before the markup of the leader's name is escaped.
    const int l = Units(LanguageManager::Instance().GetLanguageText("alliance_leader_name_001", r.leader()));
    DialogWindow::SetText(leader, LanguageManager::Instance().GetLanguageText("alliance_leader_name_001", Shown(r.leader())));
    Size(leader, l >= 25 ? 25 : l >= 21 ? 30 : 35);
    DialogWindow::SetText(In<engine::Text>(row, "score"),
                          LanguageManager::Instance().GetLanguageText("alliance_score_number_001", r.score()));
    CommonUtil::SetAllianceIcon(In<engine::Image>(row, "icon"), r.banner());
    CommonUtil::SetAllianceIconBg(In<engine::Image>(row, "icon_bg"), r.bannerbackgroud());
    const std::int64_t id = r.id();
    OnlyPress(In<GameButton>(row, "view"), [id] { UITwoManager::ShowWindow(kAllianceInfo, std::any(alliance_param::AllianceInfo{id, alliance_param::AllianceInfo::None, 0})); });
}

}  // namespace

// Takes UTF-16 units as counted by Units: 14 give 50, 15 give 40 and 21 give 30.
int Window_RankScript::NameFontSize(int characters) { return characters >= 21 ? 30 : characters >= 15 ? 40 : 50; }

// The indicator object itself is the loading state; no separate flag is kept. Hiding it therefore
// ends the wait, and a view without the object never counts as loading.
bool Window_RankScript::Loading() const {
    engine::SceneObject* o = Bind("Rect_Loading");
    return o && o->activeSelf();
}

// The needed level itself is enough: with a need of 5, level 4 is locked and level 5 is open.
bool Window_RankScript::AllianceLocked() const {
    return PlayerModel::Instance().Level < AllianceModel::GetOpenAllianceNeedLevel();
}

// At exit the timer's statics may already be gone; a window dropped while the loop runs lets go of
// the show clock.
Window_RankScript::~Window_RankScript() {
    if (engine::FrameLoop::Current()) stopShowClock();
    // Repeats the removal in OnClose for a window destroyed without being closed, as onList_
    // points back to this object.
    for (auto name : {ApplicationCMD::RANK_GLOBAL_LIST, ApplicationCMD::RANK_LOCAL_LIST, ApplicationCMD::RANK_ALLIANCE_LIST})
        NotificationManager::Instance().Remove(name, onList_);
}

void Window_RankScript::OnInit() {
    OnClick(Bind<GameButton>("GameButton_Close"), [] { WindowMemoryManager::HideWindow(Id); });
    // Swaps the two labels of a tab before passing the change on. The handler runs for the tab
    // switched off as well as the one switched on, so OnTopTab and OnSubTab return at once when on
    // is false. The captured path is a string literal's pointer, which stays valid for as long as
    // the listener lives.
    const auto toggle = [this](const char* path, std::function<void(bool)> handler) {
        if (auto* t = Bind<engine::Toggle>(path)) t->onValueChanged.AddListener([path, this, handler](bool on) {
            SetOn(Bind(std::string(path) + "/Label"), !on);
            SetOn(Bind(std::string(path) + "/Label1"), on);
            handler(on);
        });
    };
    toggle(kTopPlayers, [this](bool on) { OnTopTab(false, on); });
    toggle(kTopAlliance, [this](bool on) { OnTopTab(true, on); });
    toggle(kSubGlobal, [this](bool on) { OnSubTab(false, on); });
    toggle(kSubLocal, [this](bool on) { OnSubTab(true, on); });
    // Starts with no items; ShowPlayerList sets the count later. The index is checked on each call
    // because curRankList can be replaced by a shorter list before the count is set again.
    playerList_.InitListView(Bind("ScrollView_Rank"), [this](LoopListView& view, int index) -> engine::SceneObject* {
        if (index < 0 || index >= static_cast<int>(curRankList.size())) return nullptr;
        engine::SceneObject* row = view.NewListViewItem(kRowTemplate);
        if (row) FillPlayerRow(row, curRankList[static_cast<std::size_t>(index)]);
        return row;
    }, 0);
    allianceList_.InitListView(Bind("ScrollView_Alliance"), [](LoopListView& view, int index) -> engine::SceneObject* {
        // Read from the model on each call, so a reply that replaces the list is never met through
        // an old reference.
        const auto& list = RankModel::Instance().allianceRankList;
        if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
        engine::SceneObject* row = view.NewListViewItem(kRowTemplate);
        if (row) FillAllianceRow(row, list[static_cast<std::size_t>(index)]);
        return row;
    }, 0);
}

void Window_RankScript::OnData() {
    Param p;
    ReadParam(p);
    // Only ALLIANCERANK makes a difference to InitUIData; with any other value, LOCALRANK
    // included, the window opens on the global board.
    curRankType_ = static_cast<RankType>(p.rankType);
}

void Window_RankScript::OnOpen() {
    UIWindow::OnOpen();
    // Added before InitUIData, which may send a request, so that the reply finds the listener in
    // place.
    for (auto name : {ApplicationCMD::RANK_GLOBAL_LIST, ApplicationCMD::RANK_LOCAL_LIST, ApplicationCMD::RANK_ALLIANCE_LIST})
        NotificationManager::Instance().Add(name, onList_);
    InitUIData();
}

void Window_RankScript::OnClose() {
    stopShowClock();
    // Makes the number held by a running time limit out of date, so its callback does nothing
    // after closing.
    ++loadingAsk_;
    // Loading() reads this object, so leaving it on would make the next opening start as if still
    // waiting.
    SetOn(Bind("Rect_Loading"), false);
    for (auto name : {ApplicationCMD::RANK_GLOBAL_LIST, ApplicationCMD::RANK_LOCAL_LIST, ApplicationCMD::RANK_ALLIANCE_LIST})
        NotificationManager::Instance().Remove(name, onList_);
    UIWindow::OnClose();
}

void Window_RankScript::InitUIData() {
    const std::string local =
        LanguageManager::Instance().GetLanguageText("leaderboard_pag_txt_004", PlayerModel::Instance().LocaleLanguage);
    SetText(Bind<engine::Text>(std::string(kSubLocal) + "/Label"), local);
    SetText(Bind<engine::Text>(std::string(kSubLocal) + "/Label1"), local);
    auto* allianceTab = Bind<engine::Toggle>(kTopAlliance);
    auto* allianceButton = Bind<GameButton>(kTopAlliance);
    // Cleared at each opening, as the lock is judged anew from the player's level. While locked,
    // the tab cannot be switched and a tap explains the needed level instead.
    if (allianceButton) allianceButton->onEnableClick().RemoveAllListeners();
    if (allianceTab) allianceTab->set_interactable(!AllianceLocked());
    if (AllianceLocked()) OnClick(allianceButton, [this] { OnAllianceClick(); });

    RankModel& model = RankModel::Instance();
    if (curRankType_ == RankType::ALLIANCERANK) {
        // Switching the toggle on runs OnTopTab through its listener. One that is already on
        // reports no change, and a missing one has no listener, so in both cases the handler is
        // called directly.
        if (allianceTab && !allianceTab->isOn()) allianceTab->set_isOn(true);
        else OnTopTab(true, true);
        return;
    }
    if (auto* t = Bind<engine::Toggle>(kTopPlayers); t && !t->isOn()) t->set_isOn(true);
    if (auto* t = Bind<engine::Toggle>(kSubGlobal); t && !t->isOn()) t->set_isOn(true);
    // Set again whatever the toggles did, because toggles that were already on have run no handler
    // in this opening. The steps below then draw the global board or ask for it.
    curRankType_ = RankType::GLOBALRANK;
    OnShowMedalRank(true);
    if (!model.isFirstGlobal) {
        curRankList = model.globalRankList;
        ShowPlayerList();
        ShowPlayerRankInfo(model.curGlobalRank);
        return;
    }
    // The indicator goes on before the request: OnList acts only while Loading() is true, so a
    // reply arriving earlier would not redraw the board.
    SetLoadingState(true);
    RankNetManager::Instance().RequestGlobalRankData();
}

void Window_RankScript::OnTopTab(bool alliance, bool on) {
    if (!on) return;
    RankModel& model = RankModel::Instance();
    if (!alliance) {
        SetOn(Bind("text_NoBlock"), false);
        auto* global = Bind<engine::Toggle>(kSubGlobal);
        // Returning from the alliance tab restores the sub-tab that is still on; without a global
        // toggle the global board is taken.
        curRankType_ = !global || global->isOn() ? RankType::GLOBALRANK : RankType::LOCALRANK;
        curRankList = curRankType_ == RankType::GLOBALRANK ? model.globalRankList : model.localRankList;
        OnShowMedalRank(true);
        ShowPlayerList();
        return;
    }
    // Set before any drawing or waiting, since the show clock later picks the board to fill from
    // this field.
    curRankType_ = RankType::ALLIANCERANK;
    OnShowMedalRank(false);
    // Asked for while no list has come: a request whose answer was lost is made again.
    if (model.isFirstAlliance) {
        SetLoadingState(true);
        RankNetManager::Instance().RequestAllianceRankData();
    } else {
        ShowAllianceRankList();
    }
}

// Chooses between the global and local boards. On a first visit to the local one, the request's
// reply runs through OnList, SetLoadingState(false) and the show clock, which then copies
// localRankList and draws it.
void Window_RankScript::OnSubTab(bool local, bool on) {
    if (!on) return;
    RankModel& model = RankModel::Instance();
    if (!local) {
        curRankType_ = RankType::GLOBALRANK;
        curRankList = model.globalRankList;
        ShowPlayerRankInfo(model.curGlobalRank);
    } else {
        curRankType_ = RankType::LOCALRANK;
        if (model.isFirstLocal) {
            SetLoadingState(true);
            RankNetManager::Instance().RequestLocalRankData();
        } else {
            curRankList = model.localRankList;
            ShowPlayerRankInfo(model.curLocalRank);
        }
    }
    // Skipped during a wait, when curRankList may still hold the other board;
    // OnCompleteTimer_HideLoading copies the right list and shows it.
    if (!Loading()) ShowPlayerList();
}

void Window_RankScript::OnShowMedalRank(bool players) {
    SetOn(Bind("Toggle_Group_Sub"), players);
    SetOn(Bind("ScrollView_Rank"), players && !Loading());
    // Turned on first, because ShowAllianceRankInfo hides the whole bottom bar when there is no
    // own alliance entry, and the player boards need it back.
    SetOn(Bind("bottom"), true);
    SetOn(Bind("bottom/rank_panel"), players);
    SetOn(Bind("bottom/alliance_panel"), !players);
    RankModel& model = RankModel::Instance();
    if (players) {
        SetOn(Bind("ScrollView_Alliance"), false);
        ShowPlayerRankInfo(curRankType_ == RankType::LOCALRANK ? model.curLocalRank : model.curGlobalRank);
    } else {
        // The list stays hidden while loading, so the rows of an earlier reply do not show behind
        // the indicator.
        SetOn(Bind("ScrollView_Alliance"), !model.allianceRankList.empty() && !Loading());
        ShowAllianceRankInfo(model.curAllianceRank);
    }
}

// Off waits for the show clock: the indicator stays until the board is filled.
void Window_RankScript::SetLoadingState(bool on) {
    // Raised for both on and off, so a time limit acts only for the wait that started it. If wait
    // 1 ends with a list, the number becomes 2, and the timeout still holding 1 does nothing, even
    // if wait 3 has begun by then.
    const unsigned ask = ++loadingAsk_;
    if (on) {
        SetOn(Bind("Rect_Loading"), true);
        SetOn(Bind("ScrollView_Rank"), false);
        SetOn(Bind("ScrollView_Alliance"), false);
        SetTimeout([this, ask] {
            if (ask == loadingAsk_) loadingLimit();
        }, kLoadingLimitSeconds);
        return;
    }
    TimerClock* clock = TimerManager::Add(kShowClock, 0.1f, 0.3f, 1, 1000);
    if (!clock) return;
    // Removed before being added, so that several lists arriving before the clock completes, as
    // one reply of type 4 brings, leave a single handler.
    clock->OnComplete.Remove({this, &Window_RankScript::OnCompleteTimer_HideLoading});
    clock->OnComplete.Add({this, &Window_RankScript::OnCompleteTimer_HideLoading});
}

// A list that never comes must not hold the indicator for the whole visit: the board shows what it
// has, and a later visit asks again (the model still waits for its first list).
void Window_RankScript::loadingLimit() {
    // A wait that has already ended needs neither the report nor another redraw.
    if (!Loading()) return;
    RefusalTip::Unusable("SCGainRanking", engine::Format("no list within {0} s of asking", kLoadingLimitSeconds));
    OnCompleteTimer_HideLoading();
}

void Window_RankScript::stopShowClock() {
    // Get gives null when there is no such clock, so this may be called at any time, also when
    // nothing was waiting.
    if (TimerClock* clock = TimerManager::Get(kShowClock)) clock->OnComplete.Remove({this, &Window_RankScript::OnCompleteTimer_HideLoading});
}

// A list came in: the board shown now is redrawn if it was waiting for it.
void Window_RankScript::OnList() {
    // One listener serves all three boards. Which board is drawn is decided by curRankType_ when
    // the clock completes, not by the notification that came.
    if (Loading()) SetLoadingState(false);
}

// Fills the board named by curRankType_ from the model, after the show clock or the time limit.
// Loading() is still true while OnShowMedalRank runs, so that call keeps the lists hidden; the
// lines after it switch the right one on. The indicator goes last, once the rows are there.
void Window_RankScript::OnCompleteTimer_HideLoading() {
    stopShowClock();
    RankModel& model = RankModel::Instance();
    if (curRankType_ == RankType::ALLIANCERANK) {
        OnShowMedalRank(false);
        SetOn(Bind("ScrollView_Rank"), false);
        SetOn(Bind("ScrollView_Alliance"), true);
        ShowAllianceRankList();
    } else {
        OnShowMedalRank(true);
        SetOn(Bind("ScrollView_Alliance"), false);
        curRankList = curRankType_ == RankType::LOCALRANK ? model.localRankList : model.globalRankList;
        ShowPlayerList();
    }
    SetOn(Bind("Rect_Loading"), false);
}

void Window_RankScript::ShowPlayerList() {
    // Shown before the count is set, so that the view is active when it lays out its rows.
    SetOn(Bind("ScrollView_Rank"), true);
    playerList_.SetListItemCount(static_cast<int>(curRankList.size()), true);
}

void Window_RankScript::ShowAllianceRankList() {
    const auto& list = RankModel::Instance().allianceRankList;
    SetOn(Bind("ScrollView_Alliance"), !list.empty());
    // An empty board shows this text in place of the list. The count is then left alone, as the
    // list is hidden.
    SetOn(Bind("text_NoBlock"), list.empty());
    if (!list.empty()) allianceList_.SetListItemCount(static_cast<int>(list.size()), true);
}

// Draws the own entry for the player boards and hides its panel when there is none. curRankType_
// must already name the board, since it selects the wording of the place.
void Window_RankScript::ShowPlayerRankInfo(const std::optional<msg::DHumanRankingInfo>& entry) {
    engine::SceneObject* panel = Bind("bottom/rank_panel");
    SetOn(panel, entry.has_value());
    if (!entry) return;
    SetText(Bind<engine::Text>("bottom/rank_panel/medal_panel/cup_num"), std::to_string(entry->score()));
    const char* key = curRankType_ == RankType::LOCALRANK    ? "leaderboard_rank_local_desc_001"
                      : curRankType_ == RankType::GLOBALRANK ? "leaderboard_rank_global_desc_001"
                                                             : nullptr;
    if (key)
        SetText(Bind<engine::Text>("bottom/rank_panel/your_rank"),
                LanguageManager::Instance().GetLanguageText(key, entry->score() == 0 ? std::string("-")
                                                                                     : std::to_string(entry->ranking())));
    SetY(Bind("bottom/rank_panel/name"), entry->leaguename().empty() ? -18 : 0);
    SetText(Bind<engine::Text>("bottom/rank_panel/name"), Shown(entry->name()));
    SetText(Bind<engine::Text>("bottom/rank_panel/alliance"), Shown(entry->leaguename()));
    SetText(Bind<engine::Text>("bottom/rank_panel/icon_bg/level_bg/level"), std::to_string(entry->level()));
    // The avatar and icon come from the player's own models and not from the entry, so they are as
    // current as those models even when the board was fetched earlier.
    const std::int64_t avatar = PlayerAvatarModel::Instance().AvatarInfo();
    CommonUtil::SetPlayerBg(Bind<engine::Image>("bottom/rank_panel/icon_bg/bg"), avatar);
    CommonUtil::SetPlayerPin(Bind<engine::Image>("bottom/rank_panel/icon_bg/icon/pin"), avatar);
    if (auto* icon = Bind<engine::Image>("bottom/rank_panel/icon_bg/icon"))
        icon->set_sprite(CommonUtil::GetPlayerIcon(PlayerModel::Instance().ImageId));
    CommonUtil::SetPlayerMedalImg(Bind<engine::Image>("bottom/rank_panel/icon_bg/medalLv"),
                                  CommonUtil::CalculateMedalLv(entry->score()));
}

void Window_RankScript::ShowAllianceRankInfo(const std::optional<msg::DLeagueRankingInfo>& entry) {
    if (!entry) {
        // Hides the whole bar, not just the alliance panel; OnShowMedalRank turns it on again when
        // another board is drawn.
        SetOn(Bind("bottom"), false);
        return;
    }
    SetText(Bind<engine::Text>("bottom/alliance_panel/your_rank"),
            LanguageManager::Instance().GetLanguageText("leaderboard_rank_alliance_desc_001", entry->ranking()));
    SetText(Bind<engine::Text>("bottom/alliance_panel/name"), Shown(entry->name()));
    SetText(Bind<engine::Text>("bottom/alliance_panel/alliance"),
            LanguageManager::Instance().GetLanguageText("alliance_score_number_001", entry->score()));
    // Copied for the handler, because the entry passed in is the model's own and the next reply
    // replaces it.
    const std::int64_t id = entry->id();
    OnlyPress(Bind<GameButton>("bottom/alliance_panel/view"), [id] { UITwoManager::ShowWindow(kAllianceInfo, std::any(alliance_param::AllianceInfo{id, alliance_param::AllianceInfo::None, 0})); });
    SetOn(Bind("bottom"), true);
    CommonUtil::SetAllianceIcon(Bind<engine::Image>("bottom/alliance_panel/icon"), entry->banner());
    CommonUtil::SetAllianceIconBg(Bind<engine::Image>("bottom/alliance_panel/icon_bg"), entry->bannerbackgroud());
}

// Attached by InitUIData only while the alliance tab is locked; the text names the level that
// opens it.
void Window_RankScript::OnAllianceClick() {
    CommonUtil::ShowAllianceTwiceNotarizeOneOK(
        Text("player_info_panel_desc_005"),
        LanguageManager::Instance().GetLanguageText("alliance_unlock_panel_desc_001", AllianceModel::GetOpenAllianceNeedLevel()),
        "UI_Window_HeroLevelUpResult_04", nullptr);
}
