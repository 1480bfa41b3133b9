#include "features/worldmap/questmap/Window_QuestInfoScript.h"

#include <algorithm>
#include <any>

#include "battle/presentation/Window_BattleResultScript.h"
#include "engine/Canvas.h"
#include "engine/Format.h"
#include "engine/Graphic.h"
#include "engine/RectTransform.h"
#include "features/heroes/HeroViewParts.h"
#include "features/worldmap/WorldMapServices.h"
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

std::int64_t SecondsLeft(const QuestInfo& quest) {
    return quest.EndTime / 1000 - PlayerInfoModel::Instance().CurrentTimestamp();
}
}  // namespace

Window_QuestInfoScript::ListLayout Window_QuestInfoScript::LayoutFor(int rows, bool wideScreen, float canvasHeight) {
    if (rows > kMaxCount) return {wideScreen ? 1480.0f : canvasHeight - 1920.0f + 1480.0f, 0.0f, true};
    const float h = rows > kMinCount ? std::min(kMinHeight * static_cast<float>(rows), kArea) : kMaxHeight * static_cast<float>(rows);
    return {h, (kArea - h) * -0.5f, false};
}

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
}

void Window_QuestInfoScript::OnData() {
    ReadParam(m_Param);
    m_DelayShow = m_Param.IsEffect;
    m_QuestLevelInfos.clear();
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
    const ListLayout layout = LayoutFor(n, aspect && aspect->IsEnlargeWidth, canvasHeight);
    if (auto* rect = Bind<engine::RectTransform>("Rect_Levels/Scroll View")) {
        rect->SetAnchoredPosition({rect->anchoredPosition().x, layout.y});
        rect->SetSizeDelta({rect->sizeDelta().x, layout.height});
    }
    if (!m_DelayShow) return OnCompleteTimer();
    hero_view::Show(Bind("Rect_Levels/Scroll View"), false);
    WorldMapServices::StartReveal(onReveal_);
}

// The rows are made only once the delay is over, stacked from the list's top.
void Window_QuestInfoScript::OnCompleteTimer() {
    m_DelayShow = false;
    hero_view::Show(Bind("Rect_Levels/Scroll View"), true);
    for (engine::SceneObject* row : rows_) engine::Object::DestroyImmediate(row);
    rows_.clear();
    engine::SceneObject* content = Bind("Rect_Levels/Scroll View/Viewport/Content");
    engine::SceneObject* source = Bind("Rect_Levels/Scroll View/Viewport/Content/Item");
    if (!content || !source) return;
    const int n = static_cast<int>(m_QuestLevelInfos.size());
    const auto* list = Bind<engine::RectTransform>("Rect_Levels/Scroll View");
    float y = list ? list->sizeDelta().y / 2 : 0;
    for (int i = 0; i < n; ++i) {
        engine::SceneObject* row = engine::SceneObject::Instantiate(*source, content);
        row->SetActive(true);
        const auto [height, shift] = RowSize(i, n);
        if (auto* rect = row->GetComponent<engine::RectTransform>()) {
            rect->SetSizeDelta({kWidth, height});
            rect->SetAnchoredPosition({0, y - height / 2 - shift / 2});
        }
        y -= height;
        fillRow(*row, *m_QuestLevelInfos[static_cast<std::size_t>(i)], i);
        rows_.push_back(row);
    }
    m_LevelIndex = ScrollTarget(m_LevelIndex);
}

void Window_QuestInfoScript::fillRow(engine::SceneObject& row, const QuestLevelInfo& level, int) {
    const QuestLevelState state = level.GetLevelState(*m_Param.QuestInfo);
    hero_view::SetText(hero_view::Find<engine::Text>(&row, "Text_Index"), std::to_string(level.Index()));
    hero_view::SetText(hero_view::Find<engine::Text>(&row, "Text_Name"), level.Name());
    hero_view::SetText(hero_view::Find<engine::Text>(&row, "Text_Power"), engine::Format("{0}", level.Power()));
    hero_view::Show(hero_view::Find(&row, "Image_Lock"), state == QuestLevelState::Lock);
    hero_view::Show(hero_view::Find(&row, "Image_Pass"), state == QuestLevelState::Pass);
    auto* fight = hero_view::Find<GameButton>(&row, "GameButton_Fight");
    hero_view::Show(fight, state == QuestLevelState::Unlock);
    const QuestLevelInfo* shown = &level;
    OnClick(fight, [this, shown] { StartLevel(*shown); });
}

void Window_QuestInfoScript::StartLevel(const QuestLevelInfo& level) {
    if (!m_Param.QuestInfo || level.GetLevelState(*m_Param.QuestInfo) != QuestLevelState::Unlock) return;
    if (SecondsLeft(*m_Param.QuestInfo) < 1) {
        WorldMapServices::OneButtonNotice(Text("event_quest_error_title_1"), Text("event_quest_error_desc_1"), [this] {
            UITwoManager::HideWindow(WorldMapServices::Window_TwiceNotarize);
            OnBackMapClick();
        });
        return;
    }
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
            TimeHelper::ToTimeText4(static_cast<int>(std::clamp<std::int64_t>(SecondsLeft(*m_Param.QuestInfo), 0, INT32_MAX))));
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
    WorldMapServices::StopReveal(onReveal_);
}
