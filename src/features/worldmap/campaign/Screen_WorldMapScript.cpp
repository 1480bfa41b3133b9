#include "features/worldmap/campaign/Screen_WorldMapScript.h"

#include <algorithm>
#include <any>

#include "engine/Canvas.h"
#include "engine/Format.h"
#include "engine/Graphic.h"
#include "engine/RectTransform.h"
#include "features/heroes/HeroViewParts.h"
#include "features/worldmap/WorldMapServices.h"
#include "features/worldmap/campaign/Window_ChapterInfoScript.h"
#include "features/worldmap/campaign/WorldMapModel.h"
#include "foundation/TimeHelper.h"
#include "state/StateHooks.h"
#include "ui/DialogWindow.h"
#include "ui/GameButton.h"
#include "ui/JumpManager.h"
#include "ui/LanguageManager.h"
#include "ui/UITwoManager.h"

namespace {
WorldMapModel& Model() { return WorldMapModel::Instance(); }
constexpr std::string_view kJumpToChapter = "ApplicationCMD_JumpToChapter";
}  // namespace

Screen_WorldMapScript::~Screen_WorldMapScript() {
    if (ScreenMoveCtl::Current == moveCtl_.get()) ScreenMoveCtl::Current = nullptr;
}

void Screen_WorldMapScript::OnInit() {
    engine::SceneObject* root = ViewRoot();
    mapRoot_ = hero_view::Find(root, "Rect_MapRoot");
    for (int i = 0; i < kPlaces; ++i) {
        places_[static_cast<std::size_t>(i)] = hero_view::Find(root, engine::Format("Rect_MapRoot/Rect_MapList/ChapterItem{0}", i + 1));
        engine::SceneObject* place = places_[static_cast<std::size_t>(i)];
        DialogWindow::OnClick(hero_view::Find<GameButton>(place, "PolygonButton"), [this, i] {
            if (state_ != WorldMapState::WorldMap || static_cast<std::size_t>(i) >= placed_.size()) return;
            if (!ConfChapterList::CanEnter(placed_[static_cast<std::size_t>(i)]->ChapterState())) return;
            ZoomIn(*placed_[static_cast<std::size_t>(i)], true);
        });
    }
    if (mapRoot_) {
        moveCtl_ = std::make_unique<ScreenMoveCtl>(&mapRoot_->transform(), engine::Vector2{kMinScale, kMaxScale}, kXRange, kYRange,
                                                   kOuterRate);
        ScreenMoveCtl::Current = moveCtl_.get();
    }
}

void Screen_WorldMapScript::OnData() {
    if (const auto* p = std::any_cast<Param>(&Data())) param_ = *p;
    Model().CurMapId(mapId_);
    chapters_ = Model().CurChapterInfoList();
}

void Screen_WorldMapScript::OnOpen() {
    UIScreen::OnOpen();
    if (moveCtl_) {
        moveCtl_->OnOpen();
        ScreenMoveCtl::Current = moveCtl_.get();
    }
    listen(true);
    hero_view::Show(mapRoot_, true);
    hero_view::Show(hero_view::Find(ViewRoot(), "Rect_View"), true);
    SetItems();
    if (param_.WorldMapState == WorldMapState::ChapterLevel) EnterChapter(param_.ChapterId, param_.IsEffect);
    else ShowWorldMap();
}

void Screen_WorldMapScript::listen(bool on) {
    if (on == listening_) return;
    listening_ = on;
    auto& bus = NotificationManager::Instance();
    if (on) {
        bus.Add(WorldMapServices::JumpChapterToMap, onBackToMap_);
        bus.Add(WorldMapServices::RefreshBox, onRefreshBox_);
        bus.Add(kJumpToChapter, onJump_);
    } else {
        bus.Remove(WorldMapServices::JumpChapterToMap, onBackToMap_);
        bus.Remove(WorldMapServices::RefreshBox, onRefreshBox_);
        bus.Remove(kJumpToChapter, onJump_);
    }
}

void Screen_WorldMapScript::onJump(const std::any& value) {
    const auto* values = std::any_cast<std::vector<std::any>>(&value);
    const int* chapter = values && !values->empty() ? std::any_cast<int>(&(*values)[0]) : nullptr;
    const bool* animate = values && values->size() > 1 ? std::any_cast<bool>(&(*values)[1]) : nullptr;
    if (chapter) EnterChapter(*chapter, animate && *animate);
}

// The places are filled only when the map holds exactly as many chapters as it has places.
void Screen_WorldMapScript::SetItems() {
    chapters_ = Model().CurChapterInfoList();
    if (chapters_.size() != static_cast<std::size_t>(kPlaces)) return;
    placed_ = chapters_;
    for (std::size_t i = 0; i < placed_.size(); ++i) {
        engine::SceneObject* place = places_[i];
        const ChapterInfo& chapter = *placed_[i];
        const ChapterState state = chapter.ChapterState();
        const bool open = state == ChapterState::Unlock || state == ChapterState::Pass;
        hero_view::Show(hero_view::Find(place, "Rect_Entrance"), open);
        hero_view::Show(hero_view::Find(place, "Rect_Lock"), !open);
        hero_view::Show(hero_view::Find(place, "Rect_Lock/Rect_LockTime"), state == ChapterState::NotOpen);
        hero_view::SetText(hero_view::Find<engine::Text>(place, "Rect_Lock/Text_LockName"), chapter.Name());
        hero_view::SetText(hero_view::Find<engine::Text>(place, "Rect_Entrance/Text_Name"), chapter.Name());
        hero_view::SetText(hero_view::Find<engine::Text>(place, "Rect_Entrance/Text_Level"), std::to_string(chapter.Index));
        if (state == ChapterState::NotOpen)
            hero_view::SetText(hero_view::Find<engine::Text>(place, "Rect_Lock/Rect_LockTime/Text_LockTime"),
                               engine::Format("{0} {1}", LanguageManager::Instance().GetLanguageText("chapter_unlock_coming"),
                                              TimeHelper::ToTimeText7(static_cast<int>(std::min<std::int64_t>(chapter.OpenTime(), INT32_MAX)))));
    }
}

engine::Vector2 Screen_WorldMapScript::Limited(engine::Vector2 point) {
    if (!moveCtl_) return point;
    moveCtl_->SetPoint(point);
    moveCtl_->UpdatePosition(false, true);
    return moveCtl_->Point();
}

// The model's point of this season; its centre the first time and after a season switch.
engine::Vector2 Screen_WorldMapScript::RememberedPoint() {
    const auto centre = [this] {
        const ChapterInfo* current = Model().GetCurChapterInfo(mapId_);
        return current ? current->Pos() : engine::Vector2{};
    };
    engine::Vector2 point = mapId_ == 1 ? Model().CurWorldMapPoint() : Model().CurWorldMapS2Point();
    if (m_IsFrist) {
        point = centre();
        m_IsFrist = false;
    }
    if (Model().IsMapSwitch) {
        point = centre();
        Model().IsMapSwitch = false;
    }
    return point;
}

void Screen_WorldMapScript::SetRemembered(engine::Vector2 point) {
    if (mapId_ == 1) Model().SetWorldMapPoint(point);
    else Model().SetWorldMapS2Point(point);
}

void Screen_WorldMapScript::RememberPoint() {
    if (state_ != WorldMapState::WorldMap || !mapRoot_) return;
    const auto* rect = mapRoot_->GetComponent<engine::RectTransform>();
    SetRemembered(Limited(rect ? rect->anchoredPosition() : engine::Vector2{}));
}

void Screen_WorldMapScript::PlaceMap(float scale, engine::Vector2 at) {
    if (!mapRoot_) return;
    mapRoot_->transform().SetLocalScale({scale, scale, scale});
    if (auto* rect = mapRoot_->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(at);
    if (moveCtl_) moveCtl_->SetPoint(at);
}

// A faded place takes no taps: its tap area shows only at full alpha.
void Screen_WorldMapScript::FadeItems(bool shown) {
    for (engine::SceneObject* place : places_) {
        if (!place) continue;
        auto* group = place->GetComponent<engine::CanvasGroup>();
        if (!group) group = place->AddComponent<engine::CanvasGroup>();
        group->alpha = shown ? 1.0f : 0.0f;
        hero_view::Show(hero_view::Find(place, "PolygonButton"), shown);
    }
}

void Screen_WorldMapScript::EnterChapter(int chapterId, bool animate) {
    const ChapterInfo* chapter = Model().GetChapterInfo(chapterId);
    if (chapter) {
        SetRemembered(Limited(chapter->Pos()));
        if (ConfChapterList::CanEnter(chapter->ChapterState())) return ZoomIn(*chapter, animate);
    }
    ShowWorldMap();
}

// The whole map at the controller's zoom, its items shown and tappable, zoom and drag allowed.
void Screen_WorldMapScript::showWholeMap(engine::Vector2 at) {
    PlaceMap(moveCtl_ ? moveCtl_->CurrentScale() : 1.0f, at);
    FadeItems(true);
    if (moveCtl_) {
        moveCtl_->SetIsScale(true);
        moveCtl_->SetIsCanMove(true);
    }
    state_ = WorldMapState::WorldMap;
    Model().SetWorldMapState(state_);
}

void Screen_WorldMapScript::ShowWorldMap() { showWholeMap(Limited(RememberedPoint())); }

// Back from a chapter the point is taken as remembered, not passed through the pan limits.
void Screen_WorldMapScript::ZoomOut() {
    showWholeMap(RememberedPoint());
    NotificationManager::Instance().Notify(WorldMapServices::HideMainUI, false, true);
}

// The zoom-in order: the opening story, the point left, the chapter's zoom, the items faded and
// the map held still, the state, the HUD told, and last the chapter window.
void Screen_WorldMapScript::ZoomIn(const ChapterInfo& chapter, bool animate) {
    const LevelInfo* first = chapter.GetFristLevelInfo();
    StateHooks::SetDediva(first ? first->ConfLevelInfo().startDrama : 0);
    RememberPoint();
    PlaceMap(chapter.MapScale(), chapter.ScalePos());
    FadeItems(false);
    if (moveCtl_) {
        moveCtl_->SetIsScale(false);
        moveCtl_->SetIsCanMove(false);
    }
    state_ = WorldMapState::ChapterLevel;
    Model().SetWorldMapState(state_);
    NotificationManager::Instance().Notify(WorldMapServices::HideMainUI, true, animate);
    UITwoManager::ShowWindow(WorldMapServices::Window_ChapterInfo, std::any(Window_ChapterInfoScript::Param{&chapter, animate}),
                             nullptr, -1, AlignType::None);
}

void Screen_WorldMapScript::OnClose() {
    UIScreen::OnClose();
    if (moveCtl_) moveCtl_->OnClose();
    listen(false);
    RememberPoint();
}

void Screen_WorldMapScript::OnBack() {
    if (state_ == WorldMapState::WorldMap) JumpManager::Instance().EnterHomeScreen(true, true);
}
