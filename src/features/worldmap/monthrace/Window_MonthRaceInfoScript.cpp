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
#include "features/heroes/HeroViewParts.h"
#include "features/worldmap/WorldMapServices.h"
#include "features/worldmap/monthrace/MonthRaceRows.h"
#include "features/worldmap/monthrace/MonthRaceText.h"
#include "foundation/RunTimer.h"
#include "foundation/TimeHelper.h"
#include "net/Net.h"
#include "state/PlayerInfoModel.h"
#include "state/PlayerModel.h"
#include "ui/ShellConstants.h"
#include "ui/ShopWindowParam.h"
#include "ui/TipManager.h"
#include "ui/UITwoManager.h"
#include "ui/WindowMemoryManager.h"

namespace {
namespace text = month_race_text;
constexpr const char* kPanels[] = {"", "Rect_Level", "Rect_Rank", "Rect_Awards", "Rect_Help"};
std::string DifficultyKey(int raceId) { return engine::Format("Window_MonthRaceInfoScript_SetDifficulty_{0}", raceId); }
constexpr const char* kOpenKey = "Window_MonthRaceInfoScript_OpenData";
constexpr std::string_view kRefreshToken = "ApplicationCMD_REFRESH_TOKEN";
std::int64_t ServerNow() { return PlayerInfoModel::Instance().CurrentTimestamp(); }
}  // namespace

float Window_MonthRaceInfoScript::now() { return AppTime ? AppTime() : engine::Time::realtimeSinceStartup(); }

void Window_MonthRaceInfoScript::OnInit() {
    OnClick(Bind<GameButton>("Rect_Top/GameButton_Close"), [] { UITwoManager::HideWindow(Id); });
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
            if (m_Difficulty != d) SetDifficulty(d);
        });
    for (int m = 1; m <= 4; ++m)
        OnClick(Bind<GameButton>(engine::Format("Rect_MenuItems/Toggle_Menu/Content/Item{0}/Background", m)), [this, m] {
            if (m_MenuIndex == m) return;
            // After the race's end only the ranking opens.
            if (m_MonthRaceState == MonthRaceState::EndWait && m != 2) return;
            SetMenuState(m);
        });
}

void Window_MonthRaceInfoScript::OnData() {
    m_QuestInfo.reset();
    if (const auto* quest = std::any_cast<std::shared_ptr<QuestInfo>>(&Data())) m_QuestInfo = *quest;
    m_MonthRaceState = MonthRaceState::None;
    m_MonthRankData = nullptr;
    if (!m_QuestInfo) return;
    m_Difficulty = engine::SettingsStore::GetInt(DifficultyKey(m_QuestInfo->Id), m_Difficulty);
    if (engine::SettingsStore::GetInt(kOpenKey, 0) != m_QuestInfo->Id) {
        engine::SettingsStore::SetInt(kOpenKey, m_QuestInfo->Id);
        m_MenuIndex = 1;
    }
    m_RewardDelay = m_IsRequest = false;
    m_RequestTime = m_SendMonthTime = m_SendMyMonthRanking = 0;
    // Sent at once on opening: the app has run longer than the resend time by then.
    m_SendMonthTime = m_SendMyMonthRanking = -kResendSeconds;
    m_RequestIntervalTime = QuestInfo::RequestIntervalTime();
    SetMonthRaceState();
    UpdateMenuState();
}

void Window_MonthRaceInfoScript::OnOpen() {
    DialogWindow::OnOpen();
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
    if (!m_QuestInfo) return;
    month_race_rows::SetRaceTitle(Bind<engine::Text>("Rect_Top/Title/Text"), Bind<engine::Image>("Rect_Top/Title"), *m_QuestInfo);
    SetEndTime();
}

// The window's own phase: it only moves forward, and has no settling phase of its own.
void Window_MonthRaceInfoScript::SetMonthRaceState() {
    if (!m_QuestInfo) return Hide();
    const std::int64_t t = ServerNow(), start = m_QuestInfo->StartTime / 1000, end = m_QuestInfo->EndTime / 1000;
    const std::int64_t wait = QuestInfo::EndWaitTime(), delay = QuestInfo::RewardDelayTime(), request = QuestInfo::RequestTime();
    const auto enter = [this](MonthRaceState phase) {
        if (m_MonthRaceState == phase) return false;
        m_MonthRaceState = phase;
        return true;
    };
    if (t > end + wait) {
        if (enter(MonthRaceState::End)) Hide();
    } else if (t < start) {
        if (enter(MonthRaceState::Ready)) hero_view::Show(Bind("Rect_Top/Rect_Time"), true);
    } else if (t < end) {
        if (enter(MonthRaceState::Open)) hero_view::Show(Bind("Rect_Top/Rect_Time"), true);
        if (t >= end - request) m_IsRequest = true;
    } else {
        if (enter(MonthRaceState::EndWait)) {
            hero_view::Show(Bind("Rect_Top/Rect_Time"), true);
            UpdateMenuState();
        }
        m_RewardDelay = t >= end + delay;
    }
}

void Window_MonthRaceInfoScript::SetEndTime() {
    if (!m_QuestInfo || m_MonthRaceState == MonthRaceState::End) return;
    const std::int64_t left = m_QuestInfo->EndTime / 1000 - ServerNow();
    auto* label = Bind<engine::Text>("Rect_Top/Rect_Time/Image_Bg/Layout_Time/Text");
    hero_view::Show(Bind("Rect_Top/Rect_Time/Image_Bg/Layout_Time/Image_Icon"), left >= 0);
    if (left < 0) SetText(label, Text(m_RewardDelay ? "event_quest_end_txt_001" : "event_quest_processing_txt"));
    else SetText(label, engine::Format("{0}{1}", Text("event_quest_end_time_001"),
                                       TimeHelper::ToTimeText4(static_cast<int>(std::min<std::int64_t>(left, INT32_MAX)))));
}

void Window_MonthRaceInfoScript::onFrame() {
    FlipPlayNow();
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
    m_NextFlip = t + kFlipSeconds;
    m_PlayNowShown = !m_PlayNowShown;
    for (engine::SceneObject* row : m_FlippingRows) {
        hero_view::Show(hero_view::Find(row, "Rect_PlayNow"), m_PlayNowShown);
        hero_view::Show(hero_view::Find(row, "Rect_Score"), !m_PlayNowShown);
    }
}

void Window_MonthRaceInfoScript::UpdateMenuState() {
    const bool ended = m_MonthRaceState == MonthRaceState::EndWait;
    for (int m : {1, 3, 4})
        if (auto* item = Bind<GameButton>(engine::Format("Rect_MenuItems/Toggle_Menu/Content/Item{0}/Background", m)))
            item->SetButtonEnable(!ended);
    SetMenuState(ended ? 2 : m_MenuIndex);
    SetDifficulty(m_Difficulty);
}

void Window_MonthRaceInfoScript::SetMenuState(int index) {
    m_MenuIndex = index;
    for (int m = 1; m <= 4; ++m) {
        hero_view::Show(Bind(engine::Format("Rect_MenuItems/Toggle_Menu/Content/Item{0}/Checkmark", m)), m == index);
        hero_view::Show(Bind(kPanels[m]), m == index);
    }
    UpdateShowData();
}

void Window_MonthRaceInfoScript::SetDifficulty(int difficulty) {
    m_Difficulty = difficulty;
    if (m_QuestInfo) engine::SettingsStore::SetInt(DifficultyKey(m_QuestInfo->Id), difficulty);
    for (int d = 1; d <= 3; ++d)
        hero_view::Show(Bind(engine::Format("Rect_Top/Toggle_Menu/Content/Item{0}/Checkmark", d)), d == difficulty);
    UpdateShowData();
    UpdateMyScore();
    UpdateMyRank();
    SendMonthRanking();
}

void Window_MonthRaceInfoScript::UpdateShowData() {
    if (m_MenuIndex == 3) UpdateAwardData();
    else if (m_MenuIndex == 2) {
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

void Window_MonthRaceInfoScript::sendRanking() {
    msg::CSMonthRanking request;
    request.set_activitysn(m_QuestInfo->Id);
    request.set_difficulttype(m_Difficulty);
    Functions::Net::Send(request, true);
}

// A difficulty switch asks again at most once every five seconds, but always while no list shows.
void Window_MonthRaceInfoScript::SendMonthRanking() {
    if (!m_QuestInfo) return;
    hero_view::Show(Bind("Rect_Rank/Rect_RankLoading"), false);
    const float t = now();
    const bool fresh = t - m_SendMonthTime >= kResendSeconds;
    if (fresh) m_SendMonthTime = t;
    if (!fresh && m_MonthRankData && !m_MonthRankData->HumanMonthRankingInfos.empty()) return;
    hero_view::Show(Bind("Rect_Rank/Rect_RankLoading"), true);
    sendRanking();
}

void Window_MonthRaceInfoScript::SendMyMonthRanking() {
    if (!m_QuestInfo) return;
    const float t = now();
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
    if (t - m_RequestTime < static_cast<float>(m_RequestIntervalTime)) return;
    m_RequestTime = t;
    sendRanking();
}

engine::SceneObject* Window_MonthRaceInfoScript::newRow(int menu, const char* panel) {
    engine::SceneObject* content = Bind(std::string(panel) + "/Scroll View/Viewport/Content");
    engine::SceneObject* source = Bind(std::string(panel) + "/Scroll View/Viewport/Content/Item");
    if (!content || !source) return nullptr;
    engine::SceneObject* row = engine::SceneObject::Instantiate(*source, content);
    row->SetActive(true);
    auto& list = rows_[static_cast<std::size_t>(menu)];
    float y = 0;
    for (engine::SceneObject* above : list)
        if (auto* rect = above->GetComponent<engine::RectTransform>()) y -= rect->sizeDelta().y + 10;
    if (auto* rect = row->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0, y + 500 - rect->sizeDelta().y / 2});
    list.push_back(row);
    return row;
}

void Window_MonthRaceInfoScript::clearRows(int menu) {
    for (engine::SceneObject* row : rows_[static_cast<std::size_t>(menu)]) engine::Object::DestroyImmediate(row);
    rows_[static_cast<std::size_t>(menu)].clear();
}

void Window_MonthRaceInfoScript::UpdateLevelData() {
    clearRows(1);
    m_FlippingRows.clear();
    if (!m_QuestInfo) return;
    int index = 0;
    const auto byDifficulty = m_QuestInfo->GetQuestLevelInfoDict(index, m_Difficulty);
    const auto found = byDifficulty.find(m_Difficulty);
    if (found == byDifficulty.end()) return;
    for (const QuestLevelInfo* level : found->second) {
        engine::SceneObject* row = newRow(1, kPanels[1]);
        if (!row) return;
        const std::int32_t levelId = level->Id();
        month_race_rows::FillLevel(*row, *m_QuestInfo, *level, [this, levelId] {
            QuestMapModel::Instance().WindowEditTeamByCondition(Id, Data(), m_QuestInfo->Id, levelId);
        });
        if (level->GetLevelState(*m_QuestInfo) == QuestLevelState::Unlock && m_QuestInfo->GetMonthLevelTopScore(levelId) > 0) {
            m_FlippingRows.push_back(row);
            hero_view::Show(hero_view::Find(row, "Rect_PlayNow"), m_PlayNowShown);
            hero_view::Show(hero_view::Find(row, "Rect_Score"), !m_PlayNowShown);
        }
    }
}

void Window_MonthRaceInfoScript::UpdateRankData() {
    clearRows(2);
    if (!m_QuestInfo) return;
    m_MonthRankData = m_QuestInfo->GetMonthRankData(m_Difficulty);
    if (!m_MonthRankData) return;
    for (const auto& entry : m_MonthRankData->HumanMonthRankingInfos) {
        engine::SceneObject* row = newRow(2, kPanels[2]);
        if (!row) return;
        month_race_rows::FillRank(*row, entry, PlayerModel::Instance().ID);
        const std::int64_t playerId = entry.id();
        OnClick(hero_view::Find<GameButton>(row, "GameButton_Item"), [this, playerId] { ShowPlayer(playerId); });
    }
}

// Another player's teams for the level of the shown difficulty.
void Window_MonthRaceInfoScript::ShowPlayer(std::int64_t playerId) {
    if (!m_QuestInfo) return;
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
    clearRows(3);
    if (!m_QuestInfo) return;
    for (const MonthRewardInfo& band : m_QuestInfo->GetMonthRewardInfos(m_Difficulty))
        if (engine::SceneObject* row = newRow(3, kPanels[3]))
            month_race_rows::FillAward(*row, band, m_QuestInfo->GetDifficultyRank(m_Difficulty));
}

void Window_MonthRaceInfoScript::OnUpdateMonthRank(const std::any& value) {
    const auto* ranking = std::any_cast<std::shared_ptr<const msg::SCMonthRanking>>(&value);
    if (ranking && *ranking && (*ranking)->difficulttype() == m_Difficulty) {
        UpdateRankData();
        if (m_MenuIndex == 3) UpdateAwardData();
    }
    UpdateMyRank();
    hero_view::Show(Bind("Rect_Rank/Rect_RankLoading"), false);
}

void Window_MonthRaceInfoScript::OnUpdateMyMonthRank() {
    UpdateMyRank();
    if (m_MenuIndex == 3) UpdateAwardData();
}

void Window_MonthRaceInfoScript::OnClose() {
    DialogWindow::OnClose();
    if (!listening_) return;
    if (RunTimer* timer = RunTimer::Instance()) timer->OnUpdate.Remove(onFrame_);
    NotificationManager::Instance().Remove(kRefreshToken, onToken_);
    NotificationManager::Instance().Remove(WorldMapServices::UpdateMonthRank, onRank_);
    NotificationManager::Instance().Remove(WorldMapServices::UpdateMyMonthRank, onMyRank_);
    listening_ = false;
}
