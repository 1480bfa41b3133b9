/*
 * Fills a window with one row per level of a quest at one difficulty and keeps its countdown
 * current. OnData loads the levels, UpdateData sizes the list from their count and the room there
 * is, and OnCompleteTimer fills it, at once or when the reveal ends. While m_DelayShow is set the
 * row callback gives out nothing, so filling has to wait until that flag is cleared. A row's click
 * goes through StartLevel to the team editor, or to a notice once the time is up.
 */
#include "features/worldmap/questmap/Window_QuestInfoScript.h"

#include <algorithm>
#include <any>

#include "battle/presentation/Window_BattleResultScript.h"
#include "engine/Canvas.h"
#include "engine/Format.h"
#include "engine/Graphic.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"
#include "features/viewparts/ViewElements.h"
#include "features/worldmap/WorldMapServices.h"
#include "features/worldmap/questmap/QuestActiveLevelItemScript.h"
#include "engine/Time.h"
#include "foundation/RunTimer.h"
#include "foundation/TimeHelper.h"
#include "state/EditTeamNewModel.h"
#include "state/PlayerInfoModel.h"
#include "ui/LayerManager.h"
#include "ui/NotificationManager.h"
#include "ui/UITwoManager.h"
#include "ui/WindowMemoryManager.h"

namespace {
constexpr int kMinCount = 3, kMaxCount = 6;
constexpr float kWidth = 880, kMinHeight = 200, kMaxHeight = 240, kArea = 1240;
constexpr int kFromQuestInfo = 7;
constexpr const char* kList = "Rect_Levels/Scroll View";

// The division drops the fraction, so an EndTime of 5999 counts as 5; the result turns negative
// once the end has passed.
std::int64_t SecondsLeft(const QuestInfo& quest) {
    return quest.EndTime / 1000 - PlayerInfoModel::Instance().CurrentTimestamp64();
}
}  // namespace

// Up to three rows are 240 high each, four to six are 200, and a negative y centres the block: 3
// rows give 720 and (1240 - 720) * -0.5 = -260, 5 rows give 1000 and -120. Past six the list
// scrolls in 1480, or, when the screen is not wide, in the canvas height less 440.
Window_QuestInfoScript::ListLayout Window_QuestInfoScript::LayoutFor(int rows, bool wideScreen, float canvasHeight) {
    if (rows > kMaxCount) return {wideScreen ? 1480.0f : canvasHeight - 1920.0f + 1480.0f, 0.0f, true};
    const float h = rows > kMinCount ? std::min(kMinHeight * static_cast<float>(rows), kArea) : kMaxHeight * static_cast<float>(rows);
    return {h, (kArea - h) * -0.5f, false};
}

// Without a usable area height the full layout stands. A list 1000 high in an area of 900 becomes
// 900 high at y 0 and scrolls; in an area of 1200 it keeps its 1000 and gets y -100.
Window_QuestInfoScript::ListLayout Window_QuestInfoScript::InArea(const ListLayout& full, float areaHeight) {
    if (areaHeight <= 0.0f) return full;
    if (full.height > areaHeight) return {areaHeight, 0.0f, true};
    return {full.height, (areaHeight - full.height) * -0.5f, full.scrolls};
}

// The row bands must match those in LayoutFor, whose unscrolled height is the sum of these: 5 rows
// of 200 make 1000. A scrolling list has taller ends: 8 rows are 340, six times 200 and 380, 1920
// in all.
std::pair<float, float> Window_QuestInfoScript::RowSize(int index, int rows) {
    if (rows <= kMinCount) return {kMaxHeight, 0};
    if (rows <= kMaxCount) return {kMinHeight, 0};
    if (index == 0) return {kMaxHeight + 100, 140};
    if (index == rows - 1) return {kMaxHeight + 140, 0};
    return {kMinHeight, 0};
}

void Window_QuestInfoScript::OnInit() {
    WorldMapServices::LowerByNotch(Bind("Rect_Top"));
    OnClick(Bind<GameButton>("GameButton_BackMap"), [this] { OnBackMapClick(); });
    LoopListView2_Level.InitListView(Bind(kList), [this](LoopListView& list, int i) { return OnIndexByLevelItem(list, i); });
    // A drag scrolls the rows only while the scroll area is on, that is past six levels.
    LoopListView2_Level.DragsOn(Bind(std::string(kList) + "/Viewport"), {}, [this] {
        const auto* scroll = Bind<engine::ScrollRect>(kList);
        return scroll && scroll->enabled() && scroll->vertical;
    });
}

void Window_QuestInfoScript::OnData() {
    ReadParam(m_Param);
    m_DelayShow = m_Param.IsEffect;
    m_QuestLevelInfos.clear();
    m_LevelIndex = 0;
    // Both early returns leave the level list empty, and OnIndexByLevelItem then gives out no
    // rows.
    if (!m_Param.QuestInfo) return;
    const auto byDifficulty = m_Param.QuestInfo->GetQuestLevelInfoDict(m_LevelIndex, m_Param.Difficulty);
    const auto found = byDifficulty.find(m_Param.Difficulty);
    if (found == byDifficulty.end()) return;
    m_QuestLevelInfos = found->second;
    UpdateData();
}

void Window_QuestInfoScript::UpdateData() {
    const int n = static_cast<int>(m_QuestLevelInfos.size());
    const AspectRatioInfo* aspect = LayerManager::Instance().UIAspectRatioInfo();
    // A tall screen's list takes the canvas's extra height; the design height stands in without a canvas.
    engine::SceneObject* canvas = LayerManager::UIRootObject();
    const auto* scaler = canvas ? canvas->GetComponent<engine::CanvasScaler>() : nullptr;
    const float canvasHeight = scaler && scaler->referenceResolution.y > 0.0f ? scaler->referenceResolution.y : 1920.0f;
    // The HUD's upper panels stay over the quest map: the list keeps to the area the template
    // leaves it below them.
    const auto* area = Bind<engine::RectTransform>("Rect_Levels");
    const ListLayout full = LayoutFor(n, aspect && aspect->IsEnlargeWidth, canvasHeight);
    const ListLayout layout = InArea(full, area ? area->rect().height : 0.0f);
    cutByArea_ = layout.height < full.height;
    if (auto* scroll = Bind<engine::ScrollRect>(kList)) {
        // Both flags follow the layout because the drag check set up in OnInit asks for both.
        scroll->SetEnabled(layout.scrolls);
        scroll->horizontal = false;
        scroll->vertical = layout.scrolls;
    }
    if (auto* rect = Bind<engine::RectTransform>(kList)) {
        rect->SetAnchoredPosition({rect->anchoredPosition().x, layout.y});
        rect->SetSizeDelta({rect->sizeDelta().x, layout.height});
    }
    if (!m_DelayShow) return OnCompleteTimer();
    hero_view::Show(Bind(kList), false);
    WorldMapServices::StartReveal(onReveal_);
}

void Window_QuestInfoScript::OnCompleteTimer() {
    // Cleared before the count is set, since the row callback returns null while it is on.
    m_DelayShow = false;
    hero_view::Show(Bind(kList), true);
    LoopListView2_Level.SetListItemCount(static_cast<int>(m_QuestLevelInfos.size()), true);
    LoopListView2_Level.RefreshAllShownItem();
    // The index is replaced by the row to start at: 7 becomes 3, or max(3, 6) = 6 in a cut list.
    // OnData zeroes it before the next load.
    m_LevelIndex = cutByArea_ ? ScrollTargetInArea(m_LevelIndex) : ScrollTarget(m_LevelIndex);
    LoopListView2_Level.MovePanelToItemIndexFirst(m_LevelIndex);
}

engine::SceneObject* Window_QuestInfoScript::OnIndexByLevelItem(LoopListView& list, int index) {
    const int n = static_cast<int>(m_QuestLevelInfos.size());
    if (m_DelayShow || index < 0 || index >= n || !m_Param.QuestInfo) return nullptr;
    engine::SceneObject* row = list.NewListViewItem("Item");
    if (!row) return nullptr;
    // A copy of the hidden template finds its reward cells' pictures only once shown.
    row->SetActive(true);
    QuestActiveLevelItemScript& item = QuestActiveLevelItemScript::Of(*row);
    const QuestLevelInfo* level = m_QuestLevelInfos[static_cast<std::size_t>(index)];
    item.SetData(m_Param.QuestInfo, level, index == n - 1, m_Param.IsEffect, [this, level] { StartLevel(*level); });
    const auto [height, shift] = RowSize(index, n);
    // Only the sign of the shift counts here: 2 goes just to the first row of a list longer than
    // six.
    item.SetSizeDelta({kWidth, height}, shift > 0 ? 2 : 1);
    item.SetPoint(n <= kMinCount ? 2 : 1);
    return row;
}

void Window_QuestInfoScript::StartLevel(const QuestLevelInfo& level) {
    if (!m_Param.QuestInfo) return;
    // Checked at the click because the window can stay open past the quest's end; the notice's
    // button then leads back to the map.
    if (SecondsLeft(*m_Param.QuestInfo) < 1) {
        WorldMapServices::OneButtonNotice(Text("event_quest_error_title_1"), Text("event_quest_error_desc_1"), [this] {
            UITwoManager::HideWindow(WorldMapServices::Window_TwiceNotarize);
            OnBackMapClick();
        });
        return;
    }
    // Cleared before m_Param is copied into the call below, so a window opened again from that
    // copy shows its list without the reveal.
    m_Param.IsEffect = false;
    WindowParams::EditTeam record;
    record.OpenEditTeamType = kFromQuestInfo;
    record.CombatLevelsID = level.Id();
    record.teamId = EditTeamNewModel::Instance().LastPveAttackTeamId();
    record.isFillItem = true;
    record.Data = m_Param.QuestInfo;
    WindowMemoryManager::ShowWindow(Id, std::any(m_Param), WorldMapServices::Window_EditTeam, std::any(record));
}

void Window_QuestInfoScript::OnOpen() {
    DialogWindow::OnOpen();
    if (m_Param.QuestInfo) {
        SetText(Bind<engine::Text>("Rect_Top/Text_Name"), m_Param.QuestInfo->Name());
        if (auto* name = Bind<engine::Image>("Rect_Top/Image_Name")) name->set_color(m_Param.QuestInfo->TitleBackColor());
    }
    SetEndTime();
    if (RunTimer* timer = RunTimer::Instance()) timer->OnUpdate.Add(onFrame_);
}

void Window_QuestInfoScript::SetEndTime() {
    if (!m_Param.QuestInfo) return;
    SetText(Bind<engine::Text>("Rect_Top/Text_Time/Text"),
            TimeHelper::ToTimeText4(std::clamp<std::int64_t>(SecondsLeft(*m_Param.QuestInfo), 0, INT32_MAX)));
}

void Window_QuestInfoScript::onFrame() {
    if (engine::Time::frameCount() % 10 == 0) SetEndTime();
}

void Window_QuestInfoScript::OnBackMapClick() {
    UITwoManager::HideWindow(Id);
    NotificationManager::Instance().Notify(WorldMapServices::JumpQuestInfoToQuestMap);
}

void Window_QuestInfoScript::OnClose() {
    DialogWindow::OnClose();
    if (RunTimer* timer = RunTimer::Instance()) timer->OnUpdate.Remove(onFrame_);
    // A reveal still pending would otherwise call OnCompleteTimer on the closed window.
    WorldMapServices::StopReveal(onReveal_);
}
