#pragma once
// The board of one maze run on the maze screen: the path laid on the tile map, an icon on every
// cell that still holds an event, the path line, the token and the next-cell marker, the cell
// state machine switched by the server's move replies, and the run's messages (a queue of
// drifting tips one every 1.1 s, and one-button dialogs for random events).
#include <any>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/flow/XRandom.h"
#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Routine.h"
#include "features/maze/MazeIconAniScript.h"
#include "features/maze/MazeNodeData.h"
#include "protocol/schema/maze.pb.h"

namespace engine {
class LineRenderer;
class Tilemap;
struct Tile;
}
class MazePlayerCtrl;
class MazeStateMachine;
class MazeGridCtrl;

// Runs the grid's frame step and hosts its routines; hiding the grid's object stops both.
class MazeGridHost : public engine::Copyable<MazeGridHost> {
public:
    MazeGridCtrl* grid = nullptr;
    void Update() override;
};

class MazeGridCtrl {
public:
    enum class TileKind { None, An, Liang };
    // The anchor of a cell stands this far above the cell's origin (tile-map units).
    static constexpr float kAnchorUp = 0.41666672f;
    static constexpr float kTipInterval = 1.1f;

    explicit MazeGridCtrl(engine::SceneObject* root);
    ~MazeGridCtrl();
    MazeGridCtrl(const MazeGridCtrl&) = delete;
    MazeGridCtrl& operator=(const MazeGridCtrl&) = delete;

    void Init();
    void OnClose();
    void MazeMove(const msg::SCMazeMove* reply);
    void SkillSelect(const std::any& value);
    void UseMazeItem();
    void DefaultTips(const std::string& str, std::function<void()> act);
    void StartPlayerTips();
    void AddTip(std::string text);
    void SetPlayerPos(const MazeNodeData::Ptr& node);
    engine::Vector3 GetIconPos(const MazeNodeData::Ptr& node) const;
    engine::Vector3 GetNextIconPos(const MazeNodeData::Ptr& node) const;
    engine::Vector3 GetStartPos() const;
    void UpdateGride(const MazeNodeData::Ptr& node);
    void UpdateIconLayer();
    void InitMazeIcon(const MazeNodeData::Ptr& node);
    void UpdateMazeIcon(const MazeNodeData::Ptr& node);
    void InitLine();
    void UpdateLine();
    void OnUpdate();

    // ---- the tile map (its own units: a cell is 1 wide and 0.5 high) ----
    void SetTile(MazeTile tile, TileKind kind);
    TileKind GetTile(MazeTile tile) const;
    // The vertical translation of a tile's own transform matrix (the crouch sinks it).
    float TileOffset(MazeTile tile) const;
    void SetTileOffset(MazeTile tile, float offset);
    engine::Vector3 CellOrigin(MazeTile tile) const;       // tile-map local
    engine::Vector3 Anchor(MazeTile tile) const;           // tile-map local
    engine::Vector3 ToIconLocal(engine::Vector3 mapPoint) const;
    engine::Vector3 ToMap(engine::Vector3 iconLocal) const;
    // The cell under a screen point, when the point falls on the tile map.
    std::optional<MazeTile> CellAtScreen(engine::Vector2 screen) const;
    // The cell that holds a point of the tile map.
    MazeTile CellAtMap(engine::Vector3 point) const;

    engine::SceneObject* root() const { return root_; }
    engine::SceneObject* player = nullptr;
    engine::SceneObject* next = nullptr;
    engine::SceneObject* line = nullptr;
    engine::SceneObject* tilemap = nullptr;
    engine::SceneObject* MazeIcon = nullptr;
    MazeIconAniScript* iconScriptObj = nullptr;
    engine::LineRenderer* pathLine = nullptr;
    MazePlayerCtrl& playerCtrl() { return *mazePlayerCtrl; }
    MazeStateMachine* cellMachine() { return cellStateMachine.get(); }
    std::deque<std::function<void()>> tips;
    std::vector<engine::Vector3> pos;
    std::vector<MazeTile> tilePos;
    bool TipsRunning() const { return tipsTor.IsRunning(); }

private:
    engine::Routine PlayerTips();
    MazeGridHost* host() const;
    std::shared_ptr<const engine::Tile> tileOf(TileKind kind);

    engine::SceneObject* root_;
    engine::WeakRef<engine::SceneObject> rootRef_;
    std::unique_ptr<MazePlayerCtrl> mazePlayerCtrl;
    std::unique_ptr<MazeStateMachine> cellStateMachine;
    std::unique_ptr<XRandom> recordRandom;
    engine::RoutineHandle tipsTor;
    std::vector<MazeIconAniScript*> iconPool;
    engine::Tilemap* map_ = nullptr;
    // The unlit and the lit cell tiles, made once their art is at hand.
    std::shared_ptr<const engine::Tile> anTile, liangTile;
    bool subscribed_ = false;
};
