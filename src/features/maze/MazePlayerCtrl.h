#pragma once
// The token's move: a tap on the next cell lets the token's cell sink for half a second, then the
// token jumps along a curve onto the tapped cell spinning once, and the move is asked of the
// server; on the layer's end cell it asks to go down a layer or to leave instead. Taps are
// refused until the reached cell's event has finished ("ApplicationCMD_maze_can_jump").
#include "engine/Vector3.h"
#include "features/maze/MazeNodeData.h"

namespace engine {
class SceneObject;
}
class MazeGridCtrl;

class MazePlayerCtrl {
public:
    static constexpr float maxDownTime = 0.5f;
    static constexpr float gridSpeed = 0.25f;
    static constexpr float hight = 3;

    MazePlayerCtrl(MazeGridCtrl* grid, engine::SceneObject* token);
    ~MazePlayerCtrl();
    MazePlayerCtrl(const MazePlayerCtrl&) = delete;
    MazePlayerCtrl& operator=(const MazePlayerCtrl&) = delete;

    // The map's click: the cell under the pointer.
    void Click();
    void OnDownMaze(const MazeNodeData::Ptr& node);
    void OnClickMaze(const MazeNodeData::Ptr& node);
    void SetPos(float x, float y, float z);
    void OnUpdate();
    void Jump();
    static engine::Vector3 Bezier(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, float t);
    void SendMove(const MazeNodeData::Ptr& node);
    // The energy the next layer costs, as its dialog shows it.
    static int NextLayerCost();
    // The end of a layer's two answers: down a layer with the last maze team, or out of the maze.
    static void SendEnterNextLayer();
    static void SendExit();
    // Whether the token may jump off the node now (its own cell, moves allowed); a failed run
    // opens the revive window instead.
    static bool JumpAllowed(MazeGridCtrl& grid, const MazeNodeData::Ptr& node);

    bool isSendMove = false;
    bool isStartDown = false;
    bool startJump = false;
    float downTime = 0;
    engine::Vector3 p0, p1, p2;
    float spinTarget = 0;  // the spin's target angle about z
    MazeNodeData::Ptr curNode, targetNode;

private:
    void canJump() { isSendMove = false; }
    engine::Vector3 tokenMapPos() const;

    MazeGridCtrl* gridCtrl;
    engine::SceneObject* token;
    engine::Vector3 playerPos;
};
