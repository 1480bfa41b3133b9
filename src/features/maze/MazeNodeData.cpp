/*
 * Lays a layer's cells out as a random path with a depth-first walk that backs out of dead ends.
 * Start empties the model's node store, places its own node on a random tile and runs Next, which
 * gives each following index a free neighbouring tile until the end node is placed. The store
 * decides which tiles are taken.
 */
#include "features/maze/MazeNodeData.h"

#include <exception>
#include <stdexcept>

#include "engine/EngineLog.h"
#include "engine/EngineRandom.h"
#include "engine/Format.h"
#include "features/maze/MazeModel.h"

namespace {
constexpr int kEedPos = static_cast<int>(MazeModel::CellType::EedPos);
}

MazeNodeData::MazeNodeData(int index, int type, bool pass, std::string value)
    : cellType(type), isPass(pass), cellValue(std::move(value)), cellIndex(index) {}

// With cellMaxNum 17, index 1 reads cellInfo[0], index 17 reads cellInfo[16] and 18 is the end
// node, which has no record. Any other index without a record throws, which Start turns into a
// failed attempt.
MazeNodeData::MazeNodeData(int index) : cellIndex(index) {
    const MazeModel& model = MazeModel::Instance();
    if (index == model.cellMaxNum + 1) {
        cellType = kEedPos;
        return;
    }
    const auto position = static_cast<std::size_t>(index - 1);
    if (index < 1 || !model.cellInfo || position >= model.cellInfo->size())
        throw std::out_of_range(engine::Format("no cell record {0} of {1}", index,
                                               model.cellInfo ? static_cast<int>(model.cellInfo->size()) : 0));
    const msg::DMazeCellInfo& info = (*model.cellInfo)[position];
    cellType = info.celltype();
    isPass = info.cellstatus();
    cellValue = info.cellvalue();
}

MazeTile MazeNodeData::Step(MazeTile from, Dir dir) {
    switch (dir) {
        case Dir::Down: --from.y; break;
        case Dir::Left: --from.x; break;
        case Dir::Right: ++from.x; break;
        case Dir::Up: ++from.y; break;
        case Dir::Zero: break;
    }
    return from;
}

MazeTile MazeNodeData::RandomScenePoint() {
    const MazeModel& model = MazeModel::Instance();
    // Draws from the box around the diamond and repeats until the tile lies inside the diamond
    // itself.
    for (;;) {
        MazeTile tile;
        tile.x = engine::EngineRandom::Range(model.leftDown.x, model.rightUp.x);
        tile.y = engine::EngineRandom::Range(model.rightDown.y, model.leftUp.y);
        if (model.IsInScene(tile)) return tile;
    }
}

bool MazeNodeData::Start() {
    MazeModel& model = MazeModel::Instance();
    nextNum = 0;
    model.ClearAllNode();
    CurPos = RandomScenePoint();
    model.AddNode(CurPos, shared_from_this());
    try {
        return Next();
    } catch (const std::exception& e) {
        engine::EngineLog::Error(engine::Format("迷宫初始化随机异常 e == {0}", e.what()));
        return false;
    }
}

bool MazeNodeData::Next() {
    MazeModel& model = MazeModel::Instance();
    Ptr current = shared_from_this();
    for (;;) {
        // The budget is spent before the end is recognised: an end placed on the last step fails.
        if (++nextNum > kStepBudget) return false;
        if (current->cellIndex == model.cellMaxNum + 1) return true;
        // Dead end: the tile is freed for another route, and the parent has already struck off the
        // direction that led here.
        if (current->newDirs.empty()) {
            Ptr back = current->LastNode.lock();
            if (!back) return false;
            model.RemoveNode(current->CurPos);
            current = back;
            continue;
        }
        const int i = engine::EngineRandom::Range(0, static_cast<int>(current->newDirs.size()));
        const Dir dir = current->newDirs[static_cast<std::size_t>(i)];
        current->newDirs.erase(current->newDirs.begin() + i);
        const MazeTile target = Step(current->CurPos, dir);
        if (model.IsContains(target) || !model.IsInScene(target)) continue;
        // The index follows the place in the path: after backing out of node 7 to node 6, the next
        // node is 7 again with the same server cell. LastNode is weak because NextNode already
        // owns forwards, and two strong links would keep both nodes alive.
        auto next = std::make_shared<MazeNodeData>(current->cellIndex + 1);
        current->NextNode = next;
        next->CurPos = target;
        model.AddNode(target, next);
        next->LastNode = current;
        current = next;
    }
}

// Position, links and untried directions stay, so the layout survives.
void MazeNodeData::UpdateMsg(const msg::DMazeCellInfo& info) {
    cellIndex = info.cellindex();
    cellType = info.celltype();
    isPass = info.cellstatus();
    cellValue = info.cellvalue();
}
