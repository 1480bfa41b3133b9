#pragma once
#include <memory>
#include <string>
#include <vector>

class ConfBoxTask;

// The opening records the HUD hands to windows of other features; each window takes its record as
// its `Param`, so both sides agree on one type.
namespace param {

// The leaderboards (window 2201): the board shown first (1 global, 2 local, 3 alliance).
struct Window_RankScript {
    int rankType = 1;
};

// The maze trader and bag (window 3204): the page shown first (0 trader, 1 bag) and, for the
// bag, the held items usable in the maze.
struct Window_MazeShopScript {
    int from = 0;
    std::vector<int> mazeItemList;
};

// The chapter box's rewards (window 1303); from the mission box of the raids window, without a
// chapter: its box row and the name of its picture in the main interface's icons.
struct Window_ChapterBoxScript {
    std::shared_ptr<const void> chapterInfo;
    std::shared_ptr<const ConfBoxTask> confBoxTask;
    bool canGet = false;
    std::string boxIcom;
};

}  // namespace param
