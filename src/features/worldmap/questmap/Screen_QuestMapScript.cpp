#include "features/worldmap/questmap/Screen_QuestMapScript.h"

#include <algorithm>
#include <any>

#include "config/tables/ConfActiveInfo.h"
#include "engine/Canvas.h"
#include "engine/Graphic.h"
#include "engine/RectTransform.h"
#include "features/heroes/HeroViewParts.h"
#include "features/worldmap/WorldMapServices.h"
#include "features/worldmap/questmap/Window_QuestInfoScript.h"
#include "foundation/TimeHelper.h"
#include "state/PlayerInfoModel.h"
#include "ui/DialogWindow.h"
#include "ui/GameButton.h"
#include "ui/HongDianManager.h"
#include "ui/LanguageManager.h"
#include "ui/UITwoManager.h"

namespace {
QuestMapModel& Model() { return QuestMapModel::Instance(); }
constexpr std::string_view kHideMainUI = "ApplicationCMD_ShowQuestLevelInfo_HideMainUI";
}  // namespace

Screen_QuestMapScript::~Screen_QuestMapScript() {
    if (ScreenMoveCtl::Current == moveCtl_.get()) ScreenMoveCtl::Current = nullptr;
}

void Screen_QuestMapScript::OnInit() {
    mapRoot_ = hero_view::Find(ViewRoot(), "Rect_MapRoot");
    if (mapRoot_)
        moveCtl_ = std::make_unique<ScreenMoveCtl>(&mapRoot_->transform(), engine::Vector2{1.0f, 1.5f},
                                                   engine::Vector2{-350.0f, 350.0f}, engine::Vector2{-200.0f, 200.0f}, 1.5f);
}

void Screen_QuestMapScript::OnData() {
    if (const auto* p = std::any_cast<Param>(&Data())) param_ = *p;
}

void Screen_QuestMapScript::OnOpen() {
    UIScreen::OnOpen();
    if (moveCtl_) {
        moveCtl_->OnOpen();
        ScreenMoveCtl::Current = moveCtl_.get();
    }
    listen(true);
    // The player is looking at the offered quests: none is unseen any more.
    HongDianManager::Instance().SetDianShu(801, 0, 0);
    SetQuestItems();
    if (param_.QuestMapState == QuestMapState::QuestLevel) {
        const auto& level = ConfActiveInfo::Get(param_.LevelId);
        EnterQuestInfo(Model().GetQuestInfo(param_.QuestId), level ? level->difficult : 0, param_.IsEffect);
    } else {
        EnterQuestMap(false);
    }
}

void Screen_QuestMapScript::listen(bool on) {
    if (on == listening_) return;
    listening_ = on;
    auto& bus = NotificationManager::Instance();
    for (std::string_view name : {WorldMapServices::QuestAdd, WorldMapServices::QuestDel, WorldMapServices::QuestUpdate})
        on ? bus.Add(name, onChange_) : bus.Remove(name, onChange_);
    on ? bus.Add(WorldMapServices::JumpQuestInfoToQuestMap, onBack_) : bus.Remove(WorldMapServices::JumpQuestInfoToQuestMap, onBack_);
}

// One button per quest, made from the hidden "Item" template at the quest's place.
void Screen_QuestMapScript::SetQuestItems() {
    for (auto& [id, button] : buttons_) engine::Object::DestroyImmediate(button);
    buttons_.clear();
    for (const auto& quest : Model().GetQuestInfos()) AddQuestItem(quest);
}

void Screen_QuestMapScript::AddQuestItem(const std::shared_ptr<QuestInfo>& quest) {
    engine::SceneObject* list = hero_view::Find(ViewRoot(), "Rect_MapRoot/Rect_MapList");
    engine::SceneObject* source = hero_view::Find(ViewRoot(), "Rect_MapRoot/Rect_MapList/Item");
    if (!list || !source || !quest) return;
    engine::SceneObject* item = engine::SceneObject::Instantiate(*source, list);
    item->SetActive(true);
    if (auto* rect = item->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(quest->Pos());
    FillItem(*item, *quest);
    const std::int32_t id = quest->Id;
    DialogWindow::OnClick(hero_view::Find<GameButton>(item, "GameButton_Quest"), [this, id] { OnQuestClick(id); });
    buttons_[id] = item;
}

void Screen_QuestMapScript::FillItem(engine::SceneObject& item, const QuestInfo& quest) {
    hero_view::SetText(hero_view::Find<engine::Text>(&item, "Text_Name"), quest.Name());
    if (auto* bg = hero_view::Find<engine::Image>(&item, "GameButton_Quest")) bg->set_color(quest.TitleBackColor());
    const std::int64_t now = PlayerInfoModel::Instance().CurrentTimestamp();
    // The race counts down to its start before it, to its end while it runs, and says it ended after.
    const MonthRaceState phase = quest.CurMonthRaceState();
    const std::int64_t until = phase == MonthRaceState::Ready ? quest.StartTime / 1000 : quest.EndTime / 1000;
    const bool ended = phase == MonthRaceState::WaitAward || phase == MonthRaceState::EndWait || phase == MonthRaceState::End;
    hero_view::SetText(hero_view::Find<engine::Text>(&item, "Text_Time"),
                       ended ? LanguageManager::Instance().GetLanguageText("event_quest_end_txt_001")
                             : TimeHelper::ToTimeText4(static_cast<int>(std::clamp<std::int64_t>(until - now, 0, INT32_MAX))));
    hero_view::Show(hero_view::Find(&item, "Image_New"), quest.IsNew);
}

// An activity quest plays its opening story once, then zooms in; the race opens its own window.
void Screen_QuestMapScript::OnQuestClick(std::int32_t questId) {
    if (state_ != QuestMapState::QuestMap) return;
    const auto quest = Model().GetQuestInfo(questId);
    if (!quest) return;
    if (quest->MainType == QuestMainType::MonthRace) {
        if (quest->CurMonthRaceState() == MonthRaceState::Ready) return;  // not started yet
        UITwoManager::ShowWindow(WorldMapServices::Window_MonthRaceInfo, std::any(quest), nullptr, -1, AlignType::None);
        return;
    }
    quest->PlayStartPlot([this, quest] {
        EnterQuestInfo(quest, 0, true);
        Model().CSClearAllActivityNewStatus();
    });
}

engine::Vector2 Screen_QuestMapScript::SetScreenPoint(engine::Vector2 point) {
    if (!moveCtl_) return point;
    moveCtl_->SetPoint(point);
    moveCtl_->UpdatePosition(false, true);
    return moveCtl_->Point();
}

void Screen_QuestMapScript::PlaceMap(float scale, engine::Vector2 at) {
    if (!mapRoot_) return;
    mapRoot_->transform().SetLocalScale({scale, scale, scale});
    if (auto* rect = mapRoot_->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(at);
}

void Screen_QuestMapScript::SetChapterAlpha(bool shown) {
    for (auto& [id, button] : buttons_) {
        auto* group = button->GetComponent<engine::CanvasGroup>();
        if (!group) group = button->AddComponent<engine::CanvasGroup>();
        group->alpha = shown ? 1.0f : 0.0f;
        hero_view::Show(hero_view::Find(button, "GameButton_Quest"), shown);
    }
}

void Screen_QuestMapScript::SetQuestMapState(QuestMapState state) {
    state_ = state;
    Model().SetCurQuestMapState(state);
}

// The zoom-in order: the point left, the quest's zoom, the buttons faded and the map held still,
// the state, the quest's levels, and last the HUD told.
void Screen_QuestMapScript::EnterQuestInfo(const std::shared_ptr<QuestInfo>& quest, int difficulty, bool isEffect) {
    if (!quest) return EnterQuestMap(isEffect);
    if (state_ == QuestMapState::QuestMap && mapRoot_)
        if (const auto* rect = mapRoot_->GetComponent<engine::RectTransform>()) Model().CurQuestPoint = SetScreenPoint(rect->anchoredPosition());
    PlaceMap(kEnterScale, quest->ScalePos());
    SetChapterAlpha(false);
    if (moveCtl_) {
        moveCtl_->SetIsScale(false);
        moveCtl_->SetIsCanMove(false);
    }
    SetQuestMapState(QuestMapState::QuestLevel);
    UITwoManager::ShowWindow(WorldMapServices::Window_QuestInfo, std::any(Window_QuestInfoScript::Param{quest, difficulty, isEffect}),
                             nullptr, -1, AlignType::None);
    NotificationManager::Instance().Notify(kHideMainUI, true, isEffect);
}

void Screen_QuestMapScript::EnterQuestMap(bool isEffect) {
    PlaceMap(1.0f, SetScreenPoint(Model().CurQuestPoint));
    SetChapterAlpha(true);
    if (moveCtl_) {
        moveCtl_->SetIsScale(true);
        moveCtl_->SetIsCanMove(true);
    }
    SetQuestMapState(QuestMapState::QuestMap);
    NotificationManager::Instance().Notify(kHideMainUI, false, isEffect);
}

void Screen_QuestMapScript::OnClose() {
    UIScreen::OnClose();
    if (moveCtl_) moveCtl_->OnClose();
    if (ScreenMoveCtl::Current == moveCtl_.get()) ScreenMoveCtl::Current = nullptr;
    listen(false);
    Model().CSClearAllActivityNewStatus();
}
