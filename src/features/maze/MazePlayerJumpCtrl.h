#pragma once
// The token's move as a charge and release: pressing the token's own cell sinks it while the jump
// gathers length (up to 2 s), and the release throws the token along the path's direction by
// that length. Landing on the next cell asks the server for the move; landing short stays, and
// landing anywhere else puts the token back. Whoever installs it binds the map's pointer events.
#include "engine/Vector3.h"
#include "features/maze/MazeNodeData.h"

namespace engine {
class PointerEventData;
class SceneObject;
}  // namespace engine
class MazeGridCtrl;

class MazePlayerJumpCtrl {
public:
    static constexpr float maxDownTime = 2;
    static constexpr float gridSpeed = 0.25f;
    static constexpr float hight = 1.5f;
    static constexpr float add_power = 20;
    static constexpr float init_speed = 0;

    MazePlayerJumpCtrl(MazeGridCtrl* grid, engine::SceneObject* token);

    void Down(engine::SceneObject* target, const engine::PointerEventData& pointer);
    void BeginDrag(engine::SceneObject* target);
    void OnUp(engine::SceneObject* target, const engine::PointerEventData& pointer);
    void OnDownMaze(const MazeNodeData::Ptr& node);
    void OnClickMaze(const MazeNodeData::Ptr& node);
    void SetPos(float x, float y, float z);
    void OnUpdate();
    void Jump();
    void SendMove(const MazeNodeData::Ptr& node);

    bool isBeginDrag = false;
    bool isStartDown = false;
    bool startJump = false;
    bool isRoation = false;
    float downTime = 0;
    float speed = 0;
    float x_dis = 0, y_dis = 0;
    engine::Vector3 p0, p1, p2;
    MazeNodeData::Ptr curNode, targetNode;

private:
    void endCharge();
    void land();
    // The token placed at a point of the tile map, its own depth kept.
    void placeToken(engine::Vector3 mapPoint);
    engine::Vector3 tokenMapPos() const;

    MazeGridCtrl* gridCtrl;
    engine::SceneObject* token;
    engine::Vector3 playerPos;
};
