#pragma once
#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <memory>
#include <vector>

#include "battle/flow/BattleRandomType.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Vector3.h"

class ConfElement;
class ConfLevelInfo;
class MatchItem;
class Supporter;
namespace engine {
class Camera;
class SceneObject;
}

// The view of one jewel cell: which board place it shows, so a hit on it finds its jewel; every
// frame it takes the picture, the selection and the visibility of the jewel at that place.
class MatchCellView : public engine::Copyable<MatchCellView> {
public:
    std::int32_t OrderX = 0;
    std::int32_t OrderY = 0;

protected:
    void LateUpdate() override;

private:
    std::string shownSprite_;  // the picture's name as last set, so it is looked up only when it changes
    int shownDrawn_ = -1;      // the visibility as last drawn (-1: none yet)
};

// The board input: builds the board (and its cell views when given a container) at battle start,
// turns presses, swipes and releases on the board into moves of the board model, holds the input
// lock and the auto-play flag, scripts the tutorial's colours, and tears the board down at the end.
class Match3Manager {
public:
    static constexpr const char* CellTemplatePath = "Battle/MatchItem";
    static constexpr float kSwipeThreshold = 0.1f;

    inline static bool isLocked = false;
    inline static bool isAutoBattle = false;
    inline static Supporter* supporter = nullptr;
    inline static std::int32_t matchStep = 0;
    inline static std::int32_t guideLevelId = 1;
    // Scripted tutorial battle only: board column to its scripted colour row, and to the number of
    // the next line of that row to read.
    inline static std::map<std::int32_t, std::shared_ptr<const ::ConfElement>> CurElementDic;
    inline static std::map<std::int32_t, std::int32_t> CurElementUseDic;
    inline static std::shared_ptr<const ::ConfLevelInfo> ConfLevelInfo;

    // The press being followed.
    inline static bool dragThis = false;
    inline static engine::Vector3 mousePos, deltaPos, switchDirection;
    inline static MatchItem* curSelected = nullptr;

    // The battle screen's start: the level of `guideLevelId`, the current battle kind, the hero
    // counts per colour of team `curTeam`, and the cell views under `parent`.
    static void Init(engine::SceneObject* parent, std::int32_t curTeam);
    // The same with the kind, level and counts given (PvP and alliance war weigh the colours by the
    // team's hero count per colour); without a container the board has no views.
    static void Init(std::int32_t battleType, std::int32_t levelId, const std::vector<int>& teamHeroCountsByColour,
                     engine::SceneObject* parent = nullptr);
    // The next refill colour of a column: the tutorial row's while it has one, else seeded.
    static std::int32_t GetRoundType(std::int32_t column, const BattleRandomClass& reason,
                                     std::initializer_list<BattleRandomClass::Param> params);

    // The pointer on the board container.
    static void touchcBegin(engine::SceneObject* obj);
    static void touchEnd(engine::SceneObject* obj);
    static void touchMove(engine::SceneObject*) {}
    // The swipe follower of the battle screen's frame.
    static void OnUpdate();
    static void SwitchDirection(engine::Vector3 delta);
    // The object of the 2D collider under a screen point, or null.
    static engine::SceneObject* JewelTouchChecker(engine::Vector3 mouseposition);
    // The pointer in world units, through the main camera.
    static engine::Vector3 GetMousePosition();
    // The main camera; in a scene without one (the client's window) the UI camera becomes it, so
    // presses find their cells through the camera that draws them.
    static engine::Camera& PointerCamera();
    // The jewel a cell view shows, or null.
    static MatchItem* JewelOf(const engine::SceneObject* cellView);
    // Where the view of a board place starts inside the container: below the board, rows 188 apart,
    // from where the battle screen's intro lifts it to its row.
    static engine::Vector3 CellPosition(std::int32_t x, std::int32_t y);
    // Where the jewel of a board place is drawn inside the container once on the board.
    static engine::Vector3 BoardPosition(std::int32_t x, std::int32_t y);
    // The view of a board place, or null.
    static engine::SceneObject* CellView(std::int32_t x, std::int32_t y);
    // Where a board place is in world units: its view's place, else its board place through the
    // container (its own place without one).
    static engine::Vector3 CellWorldPosition(std::int32_t x, std::int32_t y);

    // The tear-down: unbinds the container, stops and forgets the support class, resets the board.
    static void OnBattleEnd();

private:
    static std::unique_ptr<Supporter>& owned();
    static bool guideBlocks(const MatchItem* cell);
    static void dropPress();
    inline static engine::WeakRef<engine::SceneObject> cellCan_;
    // Column by column, row by row.
    inline static std::vector<engine::WeakRef<engine::SceneObject>> cellViews_;
};
