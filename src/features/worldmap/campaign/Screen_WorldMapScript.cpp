#include "features/worldmap/campaign/Screen_WorldMapScript.h"

#include <algorithm>
#include <any>

#include "assets/loading/ResourcesManager.h"
#include "assets/managers/AssetManager.h"
#include "assets/media/SoundManager.h"
#include "engine/Canvas.h"
#include "engine/Format.h"
#include "engine/Graphic.h"
#include "engine/RectTransform.h"
#include "features/viewparts/ViewElements.h"
#include "features/viewparts/HomeScreenElement.h"
#include "features/worldmap/MapViewTweens.h"
#include "foundation/RunTimer.h"
#include "foundation/UTweener.h"
#include "engine/Time.h"
#include "features/worldmap/WorldMapServices.h"
#include "features/worldmap/campaign/Window_ChapterInfoScript.h"
#include "features/worldmap/campaign/WorldMapModel.h"
#include "foundation/TimeHelper.h"
#include "state/StateHooks.h"
#include "ui/DialogWindow.h"
#include "ui/GameButton.h"
#include "ui/JumpManager.h"
#include "ui/LanguageManager.h"
#include "ui/UIFaceManager.h"
#include "ui/UITwoManager.h"

namespace {
constexpr std::string_view kJumpToChapter = "ApplicationCMD_JumpToChapter";
constexpr std::string_view kScreenActive = "ApplicationCMD_SET_SCREEN_ACTIVE";
constexpr std::string_view kSeasonSlide = "ApplicationCMD_ChangeSeasonTween";
constexpr int kMapMusic = 2030;
}  // namespace

Screen_WorldMapScript::~Screen_WorldMapScript() {
    if (ScreenMoveCtl::Current == moveCtl_.get()) ScreenMoveCtl::Current = nullptr;
}

void Screen_WorldMapScript::OnInit() {
    engine::SceneObject* root = ViewRoot();
    mapRoot_ = hero_view::Find(root, "Rect_MapRoot");
    HomeScreenElement::MakeGround(hero_view::Find(root, "Rect_MapRoot/Image_Map"));
    for (int i = 0; i < kPlaces; ++i)
        items_[static_cast<std::size_t>(i)] = std::make_unique<WorldMapChapterItemScript>(
            hero_view::Find(root, engine::Format("Rect_MapRoot/Rect_MapList/ChapterItem{0}", i + 1)));
    if (mapId_ == 1)
        if (engine::SceneObject* marker = hero_view::Find(root, "Rect_MapRoot/Rect_MapList/BossItem"))
            titan_ = std::make_unique<AllianceTitanBossItemScript>(marker);
    if (mapRoot_) {
        moveCtl_ = std::make_unique<ScreenMoveCtl>(&mapRoot_->transform(), engine::Vector2{kMinScale, kMaxScale}, kXRange, kYRange,
                                                   kOuterRate);
        ScreenMoveCtl::Current = moveCtl_.get();
    }
}

void Screen_WorldMapScript::OnData() {
    if (const auto* p = std::any_cast<Param>(&Data())) param_ = *p;
    WorldMapModel::Instance().CurMapId(mapId_);
    chapters_ = WorldMapModel::Instance().CurChapterInfoList();
    if (titan_) titan_->OpenData();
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
    UIFaceManager::Show();
    if (param_.WorldMapState == WorldMapState::ChapterLevel) EnterChapter(param_.ChapterId, param_.IsEffect);
    else if (param_.WorldMapState == WorldMapState::WorldMap) ShowWorldMap();
    // Music streams through the resources manager; before it runs (a test's scene) there is none.
    if (auto* sound = SoundManager::Instance(); sound && ResourcesManager::instance().IsInit()) sound->PlayMusic(kMapMusic);
    if (auto* slide = ViewRoot()->GetComponent<UTweenPosition>()) {
        slide->Stop();
        slide->ResetToBeginning();
    }
    onFrame_.Start();
}

// The places poll their chapters on every tenth frame only.
void Screen_WorldMapScript::onFrame() {
    if (titan_) titan_->OnFrame(engine::Time::unscaledTime());
    if (engine::Time::frameCount() % 10 != 0) return;
    for (auto& item : items_)
        if (item) item->OnFrame();
}

// A full-screen window over the map hides it; back under the chapter view the places stay faded.
void Screen_WorldMapScript::OnScreenActive(const std::any& value) {
    const bool* flag = std::any_cast<bool>(&value);
    const bool shown = flag ? *flag : true;
    hero_view::Show(mapRoot_, shown);
    hero_view::Show(hero_view::Find(ViewRoot(), "Rect_View"), shown);
    if (shown && state_ == WorldMapState::ChapterLevel) FadeItems(0.0f, false);
}

// The season switcher has started a season change: the view slides away.
void Screen_WorldMapScript::PlaySeasonSlide() {
    if (auto* slide = ViewRoot()->GetComponent<UTweenPosition>()) slide->PlayForward();
}

void Screen_WorldMapScript::listen(bool on) {
    if (on == listening_) return;
    listening_ = on;
    auto& bus = NotificationManager::Instance();
    if (on) {
        bus.Add(WorldMapServices::JumpChapterToMap, onBackToMap_);
        bus.Add(WorldMapServices::RefreshBox, onRefreshBox_);
        bus.Add(kJumpToChapter, onJump_);
        bus.Add(kScreenActive, onScreenActive_);
        bus.Add(kSeasonSlide, onSeasonSlide_);
    } else {
        bus.Remove(WorldMapServices::JumpChapterToMap, onBackToMap_);
        bus.Remove(WorldMapServices::RefreshBox, onRefreshBox_);
        bus.Remove(kJumpToChapter, onJump_);
        bus.Remove(kScreenActive, onScreenActive_);
        bus.Remove(kSeasonSlide, onSeasonSlide_);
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
    chapters_ = WorldMapModel::Instance().CurChapterInfoList();
    if (chapters_.size() != static_cast<std::size_t>(kPlaces)) return;
    placed_ = chapters_;
    for (std::size_t i = 0; i < placed_.size(); ++i) {
        const ChapterInfo* chapter = placed_[i];
        items_[i]->SetData(*chapter, [this, chapter] {
            if (state_ == WorldMapState::WorldMap) ZoomIn(*chapter, true);
        });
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
        const ChapterInfo* current = WorldMapModel::Instance().GetCurChapterInfo(mapId_);
        return current ? current->Pos() : engine::Vector2{};
    };
    engine::Vector2 point = mapId_ == 1 ? WorldMapModel::Instance().CurWorldMapPoint() : WorldMapModel::Instance().CurWorldMapS2Point();
    if (m_IsFrist) {
        point = centre();
        m_IsFrist = false;
    }
    if (WorldMapModel::Instance().IsMapSwitch) {
        point = centre();
        WorldMapModel::Instance().IsMapSwitch = false;
    }
    return point;
}

void Screen_WorldMapScript::SetRemembered(engine::Vector2 point) {
    if (mapId_ == 1) WorldMapModel::Instance().SetWorldMapPoint(point);
    else WorldMapModel::Instance().SetWorldMapS2Point(point);
}

void Screen_WorldMapScript::RememberPoint() {
    if (state_ != WorldMapState::WorldMap || !mapRoot_) return;
    const auto* rect = mapRoot_->GetComponent<engine::RectTransform>();
    SetRemembered(Limited(rect ? rect->anchoredPosition() : engine::Vector2{}));
}

void Screen_WorldMapScript::FadeItems(float alpha, bool play) {
    for (auto& item : items_)
        if (item) item->CrossFadeAlpha(alpha, play, MapViewTweens::kFadeSeconds);
    if (titan_) titan_->CrossFadeAlpha(alpha);
}

void Screen_WorldMapScript::EnterChapter(int chapterId, bool animate) {
    const ChapterInfo* chapter = WorldMapModel::Instance().GetChapterInfo(chapterId);
    if (chapter) {
        SetRemembered(Limited(chapter->Pos()));
        if (ConfChapterList::CanEnter(chapter->ChapterState())) return ZoomIn(*chapter, animate);
    }
    ShowWorldMap();
}

// The whole map at the controller's zoom, its items shown and tappable, zoom and drag allowed.
void Screen_WorldMapScript::showWholeMap(engine::Vector2 at, bool play) {
    MapViewTweens::MoveMap(mapRoot_, moveCtl_.get(), moveCtl_ ? moveCtl_->CurrentScale() : 1.0f, at, play);
    FadeItems(1.0f, play);
    if (moveCtl_) {
        moveCtl_->SetIsScale(true);
        moveCtl_->SetIsCanMove(true);
    }
    state_ = WorldMapState::WorldMap;
    WorldMapModel::Instance().SetWorldMapState(state_);
}

void Screen_WorldMapScript::ShowWorldMap() { showWholeMap(Limited(RememberedPoint()), false); }

// Back from a chapter the point is taken as remembered, not passed through the pan limits.
void Screen_WorldMapScript::ZoomOut() {
    showWholeMap(RememberedPoint(), true);
    NotificationManager::Instance().Notify(WorldMapServices::HideMainUI, false, true);
}

// The zoom-in order: the opening story, the point left, the chapter's zoom, the items faded and
// the map held still, the state, the HUD told, and last the chapter window.
void Screen_WorldMapScript::ZoomIn(const ChapterInfo& chapter, bool animate) {
    StateHooks::SetDediva(chapter.Levels().StartDrama());
    RememberPoint();
    MapViewTweens::MoveMap(mapRoot_, moveCtl_.get(), chapter.MapScale(), chapter.ScalePos(), animate);
    FadeItems(0.0f, animate);
    if (moveCtl_) {
        moveCtl_->SetIsScale(false);
        moveCtl_->SetIsCanMove(false);
    }
    state_ = WorldMapState::ChapterLevel;
    WorldMapModel::Instance().SetWorldMapState(state_);
    NotificationManager::Instance().Notify(WorldMapServices::HideMainUI, true, animate);
    UITwoManager::ShowWindow(WorldMapServices::Window_ChapterInfo, std::any(Window_ChapterInfoScript::Param{&chapter, animate}),
                             nullptr, -1, AlignType::None);
}

void Screen_WorldMapScript::OnClose() {
    UIScreen::OnClose();
    if (moveCtl_) moveCtl_->OnClose();
    onFrame_.Stop();
    if (titan_) titan_->Close();
    listen(false);
    RememberPoint();
    // Each manager by its own strategy; a sweep of unreferenced assets would stall the next screen.
    if (AssetManager::Instance().IsInit()) AssetManager::Instance().StrategyRelease(false);
}

void Screen_WorldMapScript::OnBack() {
    if (state_ == WorldMapState::WorldMap) JumpManager::Instance().EnterHomeScreen(true, true);
    // A level view whose window went by its close has the map held still and its chapters faded:
    // back returns to the whole map, as the window's own back does.
    else if (!UITwoManager::IsOpen(WorldMapServices::Window_ChapterInfo)) ZoomOut();
}
