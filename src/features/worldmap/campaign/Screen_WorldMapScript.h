#pragma once
// The season maps (screen 4 for map 1, screen 5 for map 2): the whole map with its 24 chapter
// places, panned and zoomed by the map controller, and the zoomed view of one chapter under the
// chapter window. The map's place is remembered in the model between openings.
#include <array>
#include <memory>
#include <vector>

#include "engine/Vector3.h"
#include "features/home/scene/ScreenMoveCtl.h"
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
    void EnterChapter(int chapterId, bool animate);
    void ZoomOut();

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
    void OnClose() override;
    void OnBack() override;

private:
    void ShowWorldMap();
    void showWholeMap(engine::Vector2 at);
    void ZoomIn(const ChapterInfo& chapter, bool animate);
    void SetItems();
    void FadeItems(bool shown);
    engine::Vector2 Limited(engine::Vector2 point);
    engine::Vector2 RememberedPoint();
    void RememberPoint();
    void SetRemembered(engine::Vector2 point);
    void PlaceMap(float scale, engine::Vector2 at);
    void listen(bool on);

    int mapId_;
    Param param_;
    WorldMapState state_ = WorldMapState::WorldMap;
    bool m_IsFrist = true;
    bool listening_ = false;
    std::unique_ptr<ScreenMoveCtl> moveCtl_;
    engine::SceneObject* mapRoot_ = nullptr;
    std::array<engine::SceneObject*, kPlaces> places_{};
    std::vector<const ChapterInfo*> chapters_, placed_;
    MsgCallbackForVoid onBackToMap_{this, &Screen_WorldMapScript::ZoomOut};
    MsgCallbackForVoid onRefreshBox_{this, 1, [this] { SetItems(); }};
    MsgCallback onJump_{this, &Screen_WorldMapScript::onJump};
    void onJump(const std::any& value);
};

// The season-2 map: the same screen over map 2.
class Screen_WorldMapS2 : public Screen_WorldMapScript {
public:
    Screen_WorldMapS2() : Screen_WorldMapScript(2) {}
};
