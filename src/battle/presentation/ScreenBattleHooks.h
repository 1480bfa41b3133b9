#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Hook.h"
#include "protocol/schema/records.pb.h"

namespace engine {
class SceneObject;
}

// What the battle screen asks of the tutorial, the maze, the raids and the alliance, which sit
// above the battle. Their owners install the slots when they start; tests install recording ones.
struct ScreenBattleHooks {
    // Tutorial: a guide step waiting for a board move; the targets the battle registered.
    inline static Hook<bool()> IsNextMatchOperate{"GuideManager.IsNextMatchOperate"};
    inline static Hook<void(std::int32_t guideId)> GuideRemove{"GuideManager.Remove"};
    // Maze: the skills the maze run brings into the battle.
    inline static Hook<std::vector<msg::DMazeSkill>()> MazeBattleSkillIds{"MazeModel.BattleSkillIds"};
    // The opponent of a raid or an alliance war as the versus panel shows it.
    struct Opponent {
        std::string name;
        std::int32_t imageId = 0;
        std::string avatarInfo;
        std::int32_t medalLv = 0;
    };
    inline static Hook<Opponent()> RaidsOpponent{"RaidsModel.dMatchInfo"};
    inline static Hook<Opponent()> AllianceOpponent{"AllianceModel.MatchInfo"};
    inline static Hook<std::int32_t()> AllianceWarSkillId{"AllianceModel.WarSkillId"};
    // The opponent's head, frame and name on the panel (PvpPlayerInfoAutoSize.SetContent).
    inline static Hook<void(engine::SceneObject& panel, const Opponent& opponent)> ShowOpponentInfo{
        "PvpPlayerInfoAutoSize.SetContent"};
};
