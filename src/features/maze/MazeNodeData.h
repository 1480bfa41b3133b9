#pragma once
// One tile of a maze layer's path. The protocol gives a layer only as an ordered list of cells;
// the client lays them out itself as a random self-avoiding walk inside the maze's diamond, one
// tile a cell, from a start tile through the server's cells to an end tile. Only the cell indices
// are shared with the server, so the walk draws from the engine's general random source.
#include <memory>
#include <string>
#include <vector>

#include "protocol/schema/records.pb.h"

class MazeIconAniScript;

// A tile of the maze's tile map; z is always 0.
struct MazeTile {
    int x = 0, y = 0, z = 0;
    bool operator==(const MazeTile& o) const { return x == o.x && y == o.y; }
};

class MazeNodeData : public std::enable_shared_from_this<MazeNodeData> {
public:
    using Ptr = std::shared_ptr<MazeNodeData>;
    enum class Dir : int { Down = -2, Left = -1, Zero = 0, Right = 1, Up = 2 };

    // The step budget of one build attempt: a walk still short of its end after this many steps fails.
    static constexpr int kStepBudget = 3000;
    // The step counter of the current attempt, shared by all nodes.
    static inline int nextNum = 0;

    MazeNodeData(int cellIndex, int cellType, bool isPass, std::string cellValue);
    // A node for a path position, its cell data taken from the model's cells (the end node past them).
    explicit MazeNodeData(int cellIndex);

    // One whole build attempt from this node (the start node): true when the path is complete.
    bool Start();
    // The walk from this node; false when the budget is spent or the start node runs out of ways.
    bool Next();
    static MazeTile RandomScenePoint();
    void UpdateMsg(const msg::DMazeCellInfo& info);

    MazeIconAniScript* IconAni = nullptr;
    int cellType = 0;
    bool isPass = false;
    std::string cellValue;
    int cellIndex = 0;
    MazeTile CurPos;
    std::vector<Dir> newDirs{Dir::Down, Dir::Left, Dir::Right, Dir::Up};
    std::weak_ptr<MazeNodeData> LastNode;
    Ptr NextNode;

    static MazeTile Step(MazeTile from, Dir dir);
};
