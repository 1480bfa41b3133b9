/*
 * Runs the window of one month race. OnData takes the race, works out its phase and fills the
 * menus, OnOpen adds the listeners and writes the header, and OnClose removes the listeners again.
 * While the phase is not End, every tenth frame compares the server's clock with the race's times,
 * asks for a fresh ranking when due and rewrites the countdown. Taps on a menu or difficulty go
 * through SetMenuState or SetDifficulty, which store the choice and refill the shown list by
 * UpdateShowData. Ranking replies arrive as notifications, and the rows are then read from the
 * race record.
 */
#include "features/worldmap/monthrace/Window_MonthRaceInfoScript.h"

#include <any>

#include "config/tables/ConfActiveInfo.h"
#include "config/tables/ConfMonthShow.h"
#include "features/raids/RaidWindowParams.h"
#include "engine/EngineLog.h"
#include "engine/Format.h"
#include "engine/Graphic.h"
#include "engine/RectTransform.h"
#include "engine/SettingsStore.h"
#include "engine/Time.h"
#include "features/viewparts/ViewElements.h"
#include "features/worldmap/WorldMapServices.h"
#include "features/worldmap/monthrace/MonthRaceRows.h"
#include "features/worldmap/monthrace/MonthRaceText.h"
#include "foundation/RunTimer.h"
#include "foundation/TimeHelper.h"
#include "net/Net.h"
#include "state/PlayerInfoModel.h"
#include "state/PlayerModel.h"
#include "ui/ShaderManager.h"
#include "ui/ShellConstants.h"
#include "ui/ShopWindowParam.h"
#include "ui/TimerManager.h"
#include "ui/TipManager.h"
#include "ui/UITwoManager.h"
#include "ui/WindowMemoryManager.h"

using Framework::Manager::ShaderManager;
using Framework::Manager::ShaderType;

namespace {
namespace text = month_race_text;
// Indexed by menu number, 1 to 4; the empty first entry lets the numbers be used without a shift.
// ListPath(2) gives "Rect_Rank/Scroll View".
constexpr const char* kPanels[] = {"", "Rect_Level", "Rect_Rank", "Rect_Awards", "Rect_Help"};
// Each race has its own setting, so a difficulty chosen in one race does not change another's.
// Race 7 uses the key ending in "_7".
std::string DifficultyKey(int raceId) { return engine::Format("Window_MonthRaceInfoScript_SetDifficulty_{0}", raceId); }
// A single setting for all races: it holds the id of the race opened last.
constexpr const char* kOpenKey = "Window_MonthRaceInfoScript_OpenData";
constexpr std::string_view kRefreshToken = "ApplicationCMD_REFRESH_TOKEN";
std::int64_t ServerNow() { return PlayerInfoModel::Instance().CurrentTimestamp64(); }
std::string ListPath(int menu) { return std::string(kPanels[menu]) + "/Scroll View"; }
}  // namespace

// The clock for resend limits and the badge flip. It uses AppTime when one is set. The race's
// phases go by ServerNow instead, and the two must not be mixed in one difference.
float Window_MonthRaceInfoScript::now() { return AppTime ? AppTime() : engine::Time::realtimeSinceStartup(); }

void Window_MonthRaceInfoScript::OnInit() {
    OnClick(Bind<GameButton>("Rect_Top/GameButton_Close"), [] { UITwoManager::HideWindow(Id); });
    // The anchor is looked up once, but its position is read at the tap, so the tip follows the
    // button if the layout has moved.
    const auto tip = [this](const char* button, engine::Vector2 offset, const char* title, const char* info) {
        engine::SceneObject* anchor = Bind(button);
        OnClick(Bind<GameButton>(button), [anchor, offset, title, info] {
            const engine::Vector3 at = anchor->transform().position();
            TipManager::Instance().ShowCommonTip(Text(title), Text(info), {at.x + offset.x, at.y + offset.y}, 0.5f);
        });
    };
    tip("Rect_Top/Rect_PveEnergy", {0.0f, -0.7f}, "ui_tips_title_WorldEnergy", "ui_tips_content_WorldEnergy");
    tip("Rect_Top/Rect_Gem", {-0.4f, -0.7f}, "ui_tips_title_Gems", "ui_tips_content_Gems");
    OnClick(Bind<GameButton>("Rect_Top/Rect_Gem/GemBtn"), [this] {
        Window_ShopScriptParam shop;
        shop.OpenShopType = OpenShopType::Gems;
        WindowMemoryManager::ShowWindow(Id, Data(), WindowType::Window_Shop, std::any(shop));
    });
    for (int d = 1; d <= 3; ++d)
        OnClick(Bind<GameButton>(engine::Format("Rect_Top/Toggle_Menu/Content/Item{0}/Background", d)), [this, d] {
            engine::EngineLog::Log(engine::Format("Window_MonthRaceInfoScript difficulty {0}", d));
            // Choosing the current difficulty again would only refill the lists and might send
            // another request.
            if (m_Difficulty != d) SetDifficulty(d);
        });
    for (int m = 1; m <= 4; ++m)
        OnClick(Bind<GameButton>(engine::Format("Rect_MenuItems/Toggle_Menu/Content/Item{0}/Background", m)), [this, m] {
            engine::EngineLog::Log(engine::Format("Window_MonthRaceInfoScript menu {0}", m));
            if (m_MenuIndex == m) return;
            // After the race's end only the ranking opens.
            if (m_MonthRaceState == MonthRaceState::EndWait && m != 2) return;
            SetMenuState(m);
        });
    // The lists are numbered like their menus, so lists_[2] is the ranking; the help menu has
    // none. Each callback returns null for an index its data does not hold.
    lists_[1].InitListView(Bind(ListPath(1)), [this](LoopListView& list, int i) { return OnLevelItemByIndex(list, i); });
    lists_[2].InitListView(Bind(ListPath(2)), [this](LoopListView& list, int i) { return OnRankItemByIndex(list, i); });
    lists_[3].InitListView(Bind(ListPath(3)), [this](LoopListView& list, int i) { return OnAwardItemByIndex(list, i); });
}

void Window_MonthRaceInfoScript::OnData() {
    m_QuestInfo.reset();
    // A hide put off during an earlier opening must not close this one.
    m_HideWhenShown = false;
    // The pointer form of any_cast gives null when the data holds another type, so wrong or
    // missing data ends in the hide below instead of an exception.
    if (const auto* quest = std::any_cast<std::shared_ptr<QuestInfo>>(&Data())) m_QuestInfo = *quest;
    // The kept ranking may belong to another race. Null also makes SendMonthRanking ask for a new
    // one.
    m_MonthRankData = nullptr;
    if (!m_QuestInfo) return HideView();
    // A race without a saved difficulty takes the one the window had last.
    m_Difficulty = engine::SettingsStore::GetInt(DifficultyKey(m_QuestInfo->Id), m_Difficulty);
    // A race other than the last one opened starts on the level menu; opening the same race again
    // keeps the menu it was left on.
    if (engine::SettingsStore::GetInt(kOpenKey, 0) != m_QuestInfo->Id) {
        engine::SettingsStore::SetInt(kOpenKey, m_QuestInfo->Id);
        m_MenuIndex = 1;
    }
    // SetMonthRaceState only ever raises m_IsRequest, so it has to be cleared here or the refresh
    // near the end would carry over to the next race.
    m_RewardDelay = m_IsRequest = false;
    m_RequestTime = m_SendMonthTime = m_SendMyMonthRanking = 0;
    // Sent at once on opening: the app has run longer than the resend time by then.
    m_SendMonthTime = m_SendMyMonthRanking = -kResendSeconds;
    m_RequestIntervalTime = QuestInfo::RequestIntervalTime();
    // The phase comes first, because UpdateMenuState reads it to decide which menus are open. The
    // second call is needed even so: a phase kept from the last opening is not entered again, and
    // its menus would not be set.
    SetMonthRaceState(true);
    UpdateMenuState();
}

void Window_MonthRaceInfoScript::OnOpen() {
    DialogWindow::OnOpen();
    // Keeps a repeated open from adding the handlers twice; OnClose clears the flag when it
    // removes them.
    if (!listening_) {
        if (RunTimer* timer = RunTimer::Instance()) timer->OnUpdate.Add(onFrame_);
        NotificationManager::Instance().Add(kRefreshToken, onToken_);
        NotificationManager::Instance().Add(WorldMapServices::UpdateMonthRank, onRank_);
        NotificationManager::Instance().Add(WorldMapServices::UpdateMyMonthRank, onMyRank_);
        listening_ = true;
    }
    const PlayerModel& player = PlayerModel::Instance();
    SetText(Bind<engine::Text>("Rect_Top/Rect_Gem/Text_GemNum"), std::to_string(player.Gem));
    SetText(Bind<engine::Text>("Rect_Top/Rect_PveEnergy/Image_PveEnergyBg/Text_PveEnergyNum"),
            engine::Format("{0}/{1}", player.PveEnergy, player.Max_PveEnergy));
    // The player's gems and energy need no race, so they are written before this check; the rest
    // of the header does.
    if (!m_QuestInfo) return;
    if (auto* bg = Bind<engine::Image>("Rect_Top/Image_Bg")) {
        const engine::SpritePtr sprite = m_QuestInfo->IconBgSprite();
        bg->set_sprite(sprite);
        // Without a sprite the picture is hidden.
        SetShown(bg, static_cast<bool>(sprite));
    }
    month_race_rows::SetRaceTitle(Bind<engine::Text>("Rect_Top/Title/Text"), Bind<engine::Image>("Rect_Top/Title"), *m_QuestInfo);
    // Written at once, so the label does not wait for the next tenth frame.
    SetEndTime();
}

// The window's own phase, kept from one opening to the next; it has no settling phase of its own.
// An opening that finds the race over hides the window even when the kept phase is already End:
// otherwise the window would stand with every periodic step switched off.
void Window_MonthRaceInfoScript::SetMonthRaceState(bool opening) {
    if (!m_QuestInfo) return HideView();
    // The race's times are divided by 1000 to compare with the server's seconds. With an end at
    // 10000, a wait of 600, a delay of 120 and a request time of 300, the race is Open up to 9999
    // and refreshes its ranking from 9700. EndWait runs from 10000 to 10600, with m_RewardDelay
    // true from 10120, and End begins at 10601.
    const std::int64_t t = ServerNow(), start = m_QuestInfo->StartTime / 1000, end = m_QuestInfo->EndTime / 1000;
    const std::int64_t wait = QuestInfo::EndWaitTime(), delay = QuestInfo::RewardDelayTime(), request = QuestInfo::RequestTime();
    // True only when the phase changes. This runs again and again while the window is open, and
    // the work tied to a new phase should happen once.
    const auto enter = [this](MonthRaceState phase) {
        if (m_MonthRaceState == phase) return false;
        m_MonthRaceState = phase;
        return true;
    };
    if (t > end + wait) {
        if (enter(MonthRaceState::End) || opening) HideView();
    } else if (t < start) {
        if (enter(MonthRaceState::Ready)) hero_view::Show(Bind("Rect_Top/Rect_Time"), true);
    } else if (t < end) {
        if (enter(MonthRaceState::Open)) hero_view::Show(Bind("Rect_Top/Rect_Time"), true);
        if (t >= end - request) m_IsRequest = true;
    } else {
        // When the race ends under an open window, this moves the player to the ranking and greys
        // the other menus.
        if (enter(MonthRaceState::EndWait)) {
            hero_view::Show(Bind("Rect_Top/Rect_Time"), true);
            UpdateMenuState();
        }
        // Set on every pass and not just on entry, since the delay runs out in the middle of this
        // phase.
        m_RewardDelay = t >= end + delay;
    }
}

// The data comes before the window is shown, so a hide decided then waits for the showing;
// closing through the window manager switches the screen below on again.
void Window_MonthRaceInfoScript::HideView() {
    if (UITwoManager::IsOpen(Id)) return Close();
    m_HideWhenShown = true;
}

void Window_MonthRaceInfoScript::OnLaterOpen() {
    DialogWindow::OnLaterOpen();
    if (!m_HideWhenShown) return;
    // Cleared before closing, so the put-off hide is used up once.
    m_HideWhenShown = false;
    Close();
}

void Window_MonthRaceInfoScript::SetEndTime() {
    if (!m_QuestInfo || m_MonthRaceState == MonthRaceState::End) return;
    // At exactly 0 seconds left the countdown still shows. Below 0 the clock icon goes and the
    // text says processing until m_RewardDelay turns true, then ended. The seconds are capped at
    // INT32_MAX before they are formatted.
    const std::int64_t left = m_QuestInfo->EndTime / 1000 - ServerNow();
    auto* label = Bind<engine::Text>("Rect_Top/Rect_Time/Image_Bg/Layout_Time/Text");
    hero_view::Show(Bind("Rect_Top/Rect_Time/Image_Bg/Layout_Time/Image_Icon"), left >= 0);
    if (left < 0) SetText(label, Text(m_RewardDelay ? "event_quest_end_txt_001" : "event_quest_processing_txt"));
    else SetText(label, engine::Format("{0}{1}", Text("event_quest_end_time_001"),
                                       TimeHelper::ToTimeText4(std::min<std::int64_t>(left, INT32_MAX))));
}

void Window_MonthRaceInfoScript::onFrame() {
    FlipPlayNow();
    // The flip above has its own timing and is checked on every frame; the steps below are spread
    // to every tenth. The phase is worked out first, because the request reads m_IsRequest and the
    // countdown reads m_RewardDelay.
    if (engine::Time::frameCount() % 10 != 0 || m_MonthRaceState == MonthRaceState::End) return;
    SetMonthRaceState();
    RequestMonthRanking();
    SetEndTime();
}

// An open level with a best score alternates between the score and the play-now badge every two
// seconds; a level without a score keeps the badge, a passed one its score.
void Window_MonthRaceInfoScript::FlipPlayNow() {
    const float t = now();
    if (t < m_NextFlip) return;
    // Counted from the present time, so a long pause is followed by one flip and not by a run of
    // missed ones.
    m_NextFlip = t + kFlipSeconds;
    // One flag serves all rows, so they change together, and OnLevelItemByIndex gives the same
    // side to a row that scrolls in.
    m_PlayNowShown = !m_PlayNowShown;
    const std::vector<engine::SceneObject*> shown = lists_[1].ShownRows();
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // Shown rows are counted from the first visible one: with the first at 3, the row at i = 2
        // is level 5. The bounds check covers rows still on screen after the level list was
        // cleared or became shorter.
        const std::size_t at = static_cast<std::size_t>(lists_[1].FirstShownIndex()) + i;
        if (at >= m_QuestLevelInfos.size() || !Flips(*m_QuestLevelInfos[at])) continue;
        hero_view::Show(hero_view::Find(shown[i], "Rect_PlayNow"), m_PlayNowShown);
        hero_view::Show(hero_view::Find(shown[i], "Rect_Score"), !m_PlayNowShown);
    }
}

bool Window_MonthRaceInfoScript::Flips(const QuestLevelInfo& level) const {
    return m_QuestInfo && level.GetLevelState(*m_QuestInfo) == QuestLevelState::Unlock &&
           m_QuestInfo->GetMonthLevelTopScore(level.Id()) > 0;
}

// Menu 2, the ranking, is left out of the loop because it stays open after the end. Both sides are
// written each time, so a window that showed an ended race opens its menus again for a running
// one.
void Window_MonthRaceInfoScript::UpdateMenuState() {
    const bool ended = m_MonthRaceState == MonthRaceState::EndWait;
    for (int m : {1, 3, 4}) {
        const std::string item = engine::Format("Rect_MenuItems/Toggle_Menu/Content/Item{0}", m);
        if (auto* button = Bind<GameButton>(item + "/Background")) button->SetButtonEnable(!ended);
        if (engine::SceneObject* look = Bind(item)) ShaderManager::SetEffect(&look->transform(), ended ? ShaderType::ImageGray : ShaderType::None);
    }
    // After the end, 2 is stored as the chosen menu and replaces the earlier choice. SetDifficulty
    // follows to mark the difficulty, refill the list and ask for its ranking.
    SetMenuState(ended ? 2 : m_MenuIndex);
    SetDifficulty(m_Difficulty);
}

// The chosen tab has nothing to change: it takes no tap until another is chosen.
void Window_MonthRaceInfoScript::chosenTab(const std::string& path, bool chosen) {
    if (auto* button = Bind<GameButton>(path)) button->SetEnabled(!chosen);
}

void Window_MonthRaceInfoScript::SetMenuState(int index) {
    // Stored before UpdateShowData, which picks the list to fill by it. The index has to be 1 to
    // 4: any other hides all panels and fills no list.
    m_MenuIndex = index;
    for (int m = 1; m <= 4; ++m) {
        hero_view::Show(Bind(engine::Format("Rect_MenuItems/Toggle_Menu/Content/Item{0}/Checkmark", m)), m == index);
        chosenTab(engine::Format("Rect_MenuItems/Toggle_Menu/Content/Item{0}/Background", m), m == index);
        hero_view::Show(Bind(kPanels[m]), m == index);
    }
    UpdateShowData();
}

void Window_MonthRaceInfoScript::SetDifficulty(int difficulty) {
    m_Difficulty = difficulty;
    if (m_QuestInfo) engine::SettingsStore::SetInt(DifficultyKey(m_QuestInfo->Id), difficulty);
    for (int d = 1; d <= 3; ++d) {
        hero_view::Show(Bind(engine::Format("Rect_Top/Toggle_Menu/Content/Item{0}/Checkmark", d)), d == difficulty);
        chosenTab(engine::Format("Rect_Top/Toggle_Menu/Content/Item{0}/Background", d), d == difficulty);
    }
    // On the ranking menu this loads the new difficulty's list before SendMonthRanking checks
    // whether there are rows to show.
    UpdateShowData();
    UpdateMyScore();
    UpdateMyRank();
    SendMonthRanking();
}

// Only the shown menu's list is filled; the others wait until they are chosen, and the help menu
// has nothing to fill. The player's own rank is asked for from any menu, within its resend limit.
void Window_MonthRaceInfoScript::UpdateShowData() {
    if (m_MenuIndex == 3) UpdateAwardData();
    else if (m_MenuIndex == 2) {
        // The periodic refresh counts its interval from this showing.
        m_RequestTime = now();
        UpdateRankData();
    } else if (m_MenuIndex == 1) UpdateLevelData();
    SendMyMonthRanking();
}

void Window_MonthRaceInfoScript::UpdateMyScore() {
    if (m_QuestInfo)
        SetText(Bind<engine::Text>("Rect_Top/Rect_Score/Score/Value"), text::ScoreOrDash(m_QuestInfo->GetMonthLevelTotalScore(m_Difficulty)));
}

void Window_MonthRaceInfoScript::UpdateMyRank() {
    if (m_QuestInfo)
        SetText(Bind<engine::Text>("Rect_Top/Rect_Score/Ranking/Value"), text::ScoreOrDash(m_QuestInfo->GetDifficultyRank(m_Difficulty)));
}

// Reads m_QuestInfo without a check, so callers make sure of the race first.
void Window_MonthRaceInfoScript::sendRanking() {
    msg::CSMonthRanking request;
    request.set_activitysn(m_QuestInfo->Id);
    request.set_difficulttype(m_Difficulty);
    Functions::Net::Send(request, true);
}

// A difficulty switch asks again at most once every five seconds, but always while no list shows.
void Window_MonthRaceInfoScript::SendMonthRanking() {
    if (!m_QuestInfo) return;
    // Taken off before the early return below, so a list that is already there is not left under
    // the mark.
    hero_view::Show(Bind("Rect_Rank/Rect_RankLoading"), false);
    const float t = now();
    const bool fresh = t - m_SendMonthTime >= kResendSeconds;
    // Only a send after the full five seconds moves the stamp. After a send at 10, a switch at 12
    // to a list with rows sends nothing, one at 13 without rows sends but leaves the stamp at 10,
    // and one at 15 sends again.
    if (fresh) m_SendMonthTime = t;
    if (!fresh && m_MonthRankData && !m_MonthRankData->HumanMonthRankingInfos.empty()) return;
    hero_view::Show(Bind("Rect_Rank/Rect_RankLoading"), true);
    sendRanking();
}

void Window_MonthRaceInfoScript::SendMyMonthRanking() {
    if (!m_QuestInfo) return;
    const float t = now();
    // The request names the race but no difficulty, so switching difficulty needs no extra one.
    // After a send at 10, calls before 15 are dropped.
    if (t - m_SendMyMonthRanking < kResendSeconds) return;
    m_SendMyMonthRanking = t;
    msg::CSMyMonthRanking request;
    request.set_activitysn(m_QuestInfo->Id);
    Functions::Net::Send(request, true);
}

// Near the race's end the shown ranking is refreshed every interval, without the loading mark.
void Window_MonthRaceInfoScript::RequestMonthRanking() {
    if (!m_QuestInfo || m_MenuIndex != 2 || m_MonthRaceState != MonthRaceState::Open || !m_IsRequest) return;
    const float t = now();
    // With an interval of 30 and the list shown at 100, the next request goes out on the first
    // check from 130 on. It leaves m_SendMonthTime alone, so it does not hold back the request of
    // a difficulty switch.
    if (t - m_RequestTime < static_cast<float>(m_RequestIntervalTime)) return;
    m_RequestTime = t;
    sendRanking();
}

engine::SceneObject* Window_MonthRaceInfoScript::OnLevelItemByIndex(LoopListView& list, int index) {
    if (!m_QuestInfo || index < 0 || index >= static_cast<int>(m_QuestLevelInfos.size())) return nullptr;
    engine::SceneObject* row = list.NewListViewItem("Item");
    if (!row) return nullptr;
    const QuestLevelInfo& level = *m_QuestLevelInfos[static_cast<std::size_t>(index)];
    // The handler keeps the id and not the level, because the level list may be cleared and
    // refilled before the tap.
    const std::int32_t levelId = level.Id();
    month_race_rows::FillLevel(*row, *m_QuestInfo, level, [this, index, levelId] {
        QuestMapModel::Instance().WindowEditTeamByCondition(Id, Data(), m_QuestInfo->Id, levelId);
        engine::EngineLog::Log(engine::Format("Window_MonthRaceInfoScript level row {0}: {1}", index, levelId));
    });
    // Has to come after FillLevel, which shows the badge or the score without knowing which side
    // of the flip is on. A row scrolled in would otherwise be out of step until the next flip.
    if (Flips(level)) {
        hero_view::Show(hero_view::Find(row, "Rect_PlayNow"), m_PlayNowShown);
        hero_view::Show(hero_view::Find(row, "Rect_Score"), !m_PlayNowShown);
    }
    return row;
}

engine::SceneObject* Window_MonthRaceInfoScript::OnRankItemByIndex(LoopListView& list, int index) {
    if (!m_MonthRankData || index < 0 || index >= static_cast<int>(m_MonthRankData->HumanMonthRankingInfos.size())) return nullptr;
    engine::SceneObject* row = list.NewListViewItem("Item");
    if (!row) return nullptr;
    const auto& entry = m_MonthRankData->HumanMonthRankingInfos[static_cast<std::size_t>(index)];
    month_race_rows::FillRank(*row, entry, PlayerModel::Instance().ID);
    // Copied for the handler, since m_MonthRankData may point to another ranking by the time of
    // the tap.
    const std::int64_t playerId = entry.id();
    month_race_rows::Rebind(hero_view::Find<GameButton>(row, "GameButton_Item"), [this, index, playerId] {
        engine::EngineLog::Log(engine::Format("Window_MonthRaceInfoScript ranking row {0}", index));
        ShowPlayer(playerId);
    });
    return row;
}

// The player's rank is read on each fill, so refreshing the shown rows is enough to move the mark
// to another band.
engine::SceneObject* Window_MonthRaceInfoScript::OnAwardItemByIndex(LoopListView& list, int index) {
    if (!m_QuestInfo || index < 0 || index >= static_cast<int>(m_QuestMonthRaceAwardInfos.size())) return nullptr;
    engine::SceneObject* row = list.NewListViewItem("Item");
    if (row)
        month_race_rows::FillAward(*row, m_QuestMonthRaceAwardInfos[static_cast<std::size_t>(index)],
                                   m_QuestInfo->GetDifficultyRank(m_Difficulty));
    return row;
}

// From the fifth stage on the list opens at the row after the last one passed.
void Window_MonthRaceInfoScript::UpdateLevelData() {
    // Cleared before the early returns, so the refresh there finds no level for any index and the
    // row callback returns null.
    m_QuestLevelInfos.clear();
    if (!m_QuestInfo) return lists_[1].RefreshAllShownItem();
    int index = 0;
    const auto byDifficulty = m_QuestInfo->GetQuestLevelInfoDict(index, m_Difficulty);
    const auto found = byDifficulty.find(m_Difficulty);
    if (found == byDifficulty.end()) return lists_[1].RefreshAllShownItem();
    m_QuestLevelInfos = found->second;
    lists_[1].SetListItemCount(static_cast<int>(m_QuestLevelInfos.size()), true);
    // A low index leaves the list at its top: 4 opens at row 0, while 7 opens at row 7.
    lists_[1].MovePanelToItemIndexFirst(index >= 5 ? index : 0);
}

void Window_MonthRaceInfoScript::UpdateRankData() {
    if (!m_QuestInfo) return;
    // Null when the race has no ranking for this difficulty yet; the refresh below then finds no
    // entries.
    m_MonthRankData = m_QuestInfo->GetMonthRankData(m_Difficulty);
    if (m_MonthRankData) lists_[2].SetListItemCount(static_cast<int>(m_MonthRankData->HumanMonthRankingInfos.size()), true);
    else lists_[2].RefreshAllShownItem();
}

// Another player's teams for the level of the shown difficulty.
void Window_MonthRaceInfoScript::ShowPlayer(std::int64_t playerId) {
    if (!m_QuestInfo) return;
    // Indexed by difficulty, with an unused first entry. A difficulty outside 1 to 3 gives level
    // id 0, and a level without a table row gives team id 0.
    const std::int32_t levels[] = {0, m_QuestInfo->NormalLevelId, m_QuestInfo->HardLevelId, m_QuestInfo->LegendaryActiveId};
    const std::int32_t levelId = m_Difficulty >= 1 && m_Difficulty <= 3 ? levels[m_Difficulty] : 0;
    const auto& level = ConfActiveInfo::Get(levelId);
    raid_params::PlayerInfo record;
    record.targetId = playerId;
    record.teamId = level ? level->teamId : 0;
    record.OpenRaidPlayerInfoType = OpenRaidPlayerInfoType::FromeMonthRace;
    UITwoManager::ShowWindow(WindowType::WINDOW_PLAYERINFO, std::any(record), nullptr, -1, AlignType::None);
}

void Window_MonthRaceInfoScript::UpdateAwardData() {
    m_QuestMonthRaceAwardInfos.clear();
    if (m_QuestInfo) m_QuestMonthRaceAwardInfos = m_QuestInfo->GetMonthRewardInfos(m_Difficulty);
    lists_[3].SetListItemCount(static_cast<int>(m_QuestMonthRaceAwardInfos.size()), true);
}

void Window_MonthRaceInfoScript::OnUpdateMonthRank(const std::any& value) {
    // any_cast needs the exact type, const included: a pointer to a non-const message would not
    // match and the list would not refill.
    const auto* ranking = std::any_cast<std::shared_ptr<const msg::SCMonthRanking>>(&value);
    // A reply for a difficulty the player has since left does not refill the list. The message is
    // used only for this check; the rows come from the race record, which must hold the new
    // ranking before the notification is sent.
    if (ranking && *ranking && (*ranking)->difficulttype() == m_Difficulty) {
        UpdateRankData();
        lists_[3].RefreshAllShownItem();
    }
    UpdateMyRank();
    SetLoadingState(false);
}

void Window_MonthRaceInfoScript::OnUpdateMyMonthRank() {
    UpdateMyRank();
    lists_[3].RefreshAllShownItem();  // the band holding the player's rank is marked
}

// The mark comes off a moment after the list is filled again, so a quick reply does not flicker.
void Window_MonthRaceInfoScript::SetLoadingState(bool show) {
    if (show) return hero_view::Show(Bind("Rect_Rank/Rect_RankLoading"), false);
    TimerClock* clock = TimerManager::Add(kLoadingClock, 0.1f, 0.3f, 1, 1000);
    if (!clock) return;
    // Removed before it is added, so a second reply on the same clock does not make the handler
    // run twice.
    clock->OnComplete.Remove({this, &Window_MonthRaceInfoScript::OnCompleteTimer_HideLoading});
    clock->OnComplete.Add({this, &Window_MonthRaceInfoScript::OnCompleteTimer_HideLoading});
}

// Detaches the handler but leaves the clock itself running, so a clock that finishes after the
// window has closed no longer touches it.
void Window_MonthRaceInfoScript::stopLoadingClock() {
    if (TimerClock* clock = TimerManager::Get(kLoadingClock))
        clock->OnComplete.Remove({this, &Window_MonthRaceInfoScript::OnCompleteTimer_HideLoading});
}

void Window_MonthRaceInfoScript::OnCompleteTimer_HideLoading() {
    stopLoadingClock();
    // The list is filled again before the mark goes, so the rows are current when they are
    // uncovered.
    UpdateRankData();
    hero_view::Show(Bind("Rect_Rank/Rect_RankLoading"), false);
}

void Window_MonthRaceInfoScript::OnClose() {
    DialogWindow::OnClose();
    // Done before the listening check, because the clock is tied to a reply and not to the flag.
    stopLoadingClock();
    if (!listening_) return;
    // Mirrors OnOpen one for one. A handler added there and not removed here would go on being
    // called after the window has closed.
    if (RunTimer* timer = RunTimer::Instance()) timer->OnUpdate.Remove(onFrame_);
    NotificationManager::Instance().Remove(kRefreshToken, onToken_);
    NotificationManager::Instance().Remove(WorldMapServices::UpdateMonthRank, onRank_);
    NotificationManager::Instance().Remove(WorldMapServices::UpdateMyMonthRank, onMyRank_);
    listening_ = false;
}
