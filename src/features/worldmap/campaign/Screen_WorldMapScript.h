#pragma once
// The season maps (screen 4 for map 1, screen 5 for map 2): the whole map with its 24 chapter
// places, panned and zoomed by the map controller, and the zoomed view of one chapter under the
// chapter window. The map's place is remembered in the model between openings.
#include <any>
#include <array>
#include <memory>
#include <vector>

#include "engine/Delegate.h"
#include "engine/Vector3.h"
#include "features/viewparts/ScreenMoveCtl.h"
#include "features/worldmap/campaign/AllianceTitanBossItemScript.h"
#include "features/worldmap/campaign/WorldMapChapterItemScript.h"
#include "foundation/RunTimer.h"
#include "ui/NotificationManager.h"
#include "ui/ShellParams.h"
#include "ui/UIScreen.h"

class ChapterInfo;

class Screen_WorldMapScript : public UIScreen {
public:
    using Param = param::Screen_WorldMapScript;
    static constexpr int kPlaces = 24;
    static constexpr float kMinScale = 1.0f, kMaxScale = 1.5f;
    static constexpr engine::Vector2 kXRange{-900.0f, 900.0f}, kYRange{-700.0f, 800.0f};
    static constexpr float kOuterRate = 1.6f;

    explicit Screen_WorldMapScript(int mapId = 1) : mapId_(mapId) {}
    ~Screen_WorldMapScript() override;

    WorldMapState viewState() const { return state_; }
    ScreenMoveCtl* moveCtl() const { return moveCtl_.get(); }
    // What the places were given: a chapter for each of the 24, or nothing when the map does not
    // hold exactly that many.
    const std::vector<const ChapterInfo*>& placed() const { return placed_; }
    const WorldMapChapterItemScript* item(int index) const { return items_[static_cast<std::size_t>(index)].get(); }
    AllianceTitanBossItemScript* titanMarker() const { return titan_.get(); }
    void EnterChapter(int chapterId, bool animate);
    void ZoomOut();
    void OnScreenActive(const std::any& value);

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
    void OnClose() override;
    void OnBack() override;

private:
    void ShowWorldMap();
    void showWholeMap(engine::Vector2 at, bool play);
    void ZoomIn(const ChapterInfo& chapter, bool animate);
    void SetItems();
    void FadeItems(float alpha, bool play);
    void onFrame();
    void PlaySeasonSlide();
    engine::Vector2 Limited(engine::Vector2 point);
    engine::Vector2 RememberedPoint();
    void RememberPoint();
    void SetRemembered(engine::Vector2 point);
    void listen(bool on);

    int mapId_;
    Param param_;
    WorldMapState state_ = WorldMapState::WorldMap;
    bool m_IsFrist = true;
    bool listening_ = false;
    std::unique_ptr<ScreenMoveCtl> moveCtl_;
    engine::SceneObject* mapRoot_ = nullptr;
    std::array<std::unique_ptr<WorldMapChapterItemScript>, kPlaces> items_{};
    std::unique_ptr<AllianceTitanBossItemScript> titan_;  // the season-1 map only
    std::vector<const ChapterInfo*> chapters_, placed_;
    MsgCallbackForVoid onBackToMap_{this, &Screen_WorldMapScript::ZoomOut};
    MsgCallbackForVoid onRefreshBox_{this, 1, [this] { SetItems(); }};
    MsgCallback onJump_{this, &Screen_WorldMapScript::onJump};
    MsgCallback onScreenActive_{this, &Screen_WorldMapScript::OnScreenActive};
    MsgCallbackForVoid onSeasonSlide_{this, 2, [this] { PlaySeasonSlide(); }};
    RunTimer::Subscription onFrame_{&RunTimer::OnUpdate, {this, &Screen_WorldMapScript::onFrame}};
    void onJump(const std::any& value);
};

// The season-2 map: the same screen over map 2.
class Screen_WorldMapS2 : public Screen_WorldMapScript {
public:
    Screen_WorldMapS2() : Screen_WorldMapScript(2) {}
};
