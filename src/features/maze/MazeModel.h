#pragma once
// The player's maze run: mode and layer, the run's time window, the maze team's dead flags, the
// maze skills held, the server's cells of the layer and the path that lays them out. Fed by the
// seven maze messages, by the battle (deaths, a lost battle) and by the maze windows (item use);
// it tells the views what changed through the notification bus.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Routine.h"
#include "features/maze/MazeNodeData.h"
#include "protocol/schema/maze.pb.h"

class MazeModel {
public:
    enum class CellType : int { None = 0, Battle = 1, Reward = 2, Select = 3, Random = 4, StartPos = 5, EedPos = 6 };
    using Skill = std::shared_ptr<msg::DMazeSkill>;
    using Skills = std::vector<Skill>;

    // A build that still fails after this many frames gives up: the layout can never fit, or the
    // cell list is broken, and retrying for ever would leave the player under a black screen.
    static constexpr int kMaxBuildAttempts = 120;
    // The area holds 59 tiles; the start and end nodes take two of them.
    static constexpr int kMaxServerCells = 57;

    static MazeModel& Instance();

    // ---- the seven messages ----
    void EnterMaze(const msg::SCMazeEnter& msg);
    void MazeMove(const msg::SCMazeMove& msg);
    void ExitMaze(const msg::SCMazeExit& msg);
    void UpdateTime(const msg::SCMazeTimeOut& msg);
    void OnSCUpdateMazeSkill(const msg::SCUpdateMazeSkill& msg);
    void SCMazeSkillSelect(const msg::SCMazeSkillSelect& msg);
    void OnSCUpdateMazeHerosStatus(const msg::SCUpdateMazeHerosStatus& msg);

    // ---- the run ----
    bool IsFailing() const;
    void SetIsAllDie();
    void SetAllDie();
    void NotifyMazeEnter();
    void UseMazeItem(int sn);
    void ClearData();
    // The skill lists after removals then additions; the changed kinds are announced in the order
    // altar, random, item (also when none changed).
    void SetMazeBuff(const google::protobuf::RepeatedPtrField<msg::DMazeSkill>& delSkill,
                     const google::protobuf::RepeatedPtrField<msg::DMazeSkill>& addSkill);
    void SetInitMazeMsg(const msg::DMazeInfo& info);

    bool IsAllDie() const { return isAllDie; }
    const Skills& AllSkillIds() const { return allSkillIds; }
    const Skills& BattleSkillIds() const { return battleSkillIds; }
    const Skills& AltarSkillIds() const { return altarSkillIds; }
    const Skills& RandomSkillIds() const { return randomSkillIds; }
    const Skills& ItemSkillIds() const { return itemSkillIds; }
    static std::vector<msg::DMazeSkill> Values(const Skills& skills);

    // ---- the node store ----
    MazeNodeData::Ptr GetMazeNodeDate(int cellIndex) const;
    MazeNodeData::Ptr GetMazeNodeDate(MazeTile tile) const;
    const std::vector<MazeNodeData::Ptr>& GetAllMazeNodeDate() const { return mazeNodeDataList; }
    void AddNode(MazeTile tile, const MazeNodeData::Ptr& node);
    void RemoveNode(MazeTile tile);
    void RemoveNode(int cellIndex);
    bool IsContains(MazeTile tile) const;
    bool IsContains(const MazeNodeData::Ptr& node) const;
    void ClearAllNode();
    bool IsInScene(MazeTile tile) const;

    // Forgets everything, the fields ClearData keeps included (tests).
    void Reset();

    bool IsShowLayer = false;
    bool isMaze = false;
    bool MazeBattleStart = true;
    int IsMazeInit = 0;
    bool isAllDie = false;
    int currentTeamId = 1;
    std::optional<std::vector<msg::DMazeCellInfo>> cellInfo;
    std::optional<std::vector<std::int32_t>> herosStatus;
    int sn = 0;
    int cellIndex = 0;
    std::int64_t startTime = 0, endTime = 0;
    int curLayerNum = 0;
    int maxLayerNum = 0;
    int cellMaxNum = 17;
    int freeNum = 0;
    int mazeStatus = 0;
    MazeNodeData::Ptr StartMapNode;
    MazeTile leftUp{0, 4}, leftDown{-6, -2}, rightUp{4, 0}, rightDown{-2, -6};
    bool isReconnect = false;
    int UseMazeItemSn = 0;

private:
    void startBuild();
    bool buildOnce();
    void buildFailed(const std::string& why);
    engine::Routine StartNode(bool finished);
    engine::Routine MazeEnterSucceed();
    void failureEvent(bool timeOver);
    void refillKinds();
    // The list of a skill's kind (altar, random, item); none for another type.
    Skills* kindList(int skillType);

    Skills allSkillIds, altarSkillIds, randomSkillIds, itemSkillIds, battleSkillIds;
    std::map<std::pair<int, int>, MazeNodeData::Ptr> mazeNodeDataDic;
    std::vector<MazeNodeData::Ptr> mazeNodeDataList;
    engine::RoutineHandle buildWait, enterWait;
};
