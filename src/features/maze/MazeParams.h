#pragma once
// The opening records of the maze's windows.
#include <functional>
#include <memory>
#include <vector>

class ConfMazeCellSkill;

namespace maze_param {

// The reward window's FromType for a reward of a maze cell or of the maze's end, as for a level's.
inline constexpr int FromStageLevel = 1;

// The skill offer (3202): the offered ConfMazeCellSkill sns, in order.
struct MazeSelect {
    std::vector<int> mazeSkillSns;
};

// The replacement (3203): the chosen skill and the held one it must replace (-1: any).
struct MazeReplace {
    std::shared_ptr<const ConfMazeCellSkill> selectSkill;
    int ReplaceIndex = -1;
};

}  // namespace maze_param

namespace maze_param {

// The gem purchase of one good (2302), as the maze's shop and revive windows open it.
struct BuyBattleItem {
    int Sn = 0, ItemSn = 0, NeedGem = 0;
    std::function<void()> ShopAc;
};

}  // namespace maze_param
