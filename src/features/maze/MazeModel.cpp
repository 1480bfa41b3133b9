/*
 * Holds the state of one maze run and turns the server's replies into changes of it and notices to
 * the screens. EnterMaze copies the run's data and builds the path, over several frames if the
 * first attempt fails. IsMazeInit carries that progress (0 none, 1 building, 2 ready) between the
 * reply, the build routine and the routine that lifts the black screen. Skill records are shared
 * between one full list and the lists by kind and for battle, which have to change together. Nodes
 * are likewise kept twice, by tile and by position along the path.
 */
#include "features/maze/MazeModel.h"

#include <algorithm>
#include <numeric>

#include "config/tables/ConfMazeCellSkill.h"
#include "config/tables/ConfMazeInfo.h"
#include "engine/EngineLog.h"
#include "engine/Format.h"
#include "features/teams/Window_EditTeam.h"
#include "features/maze/MazeIconAniScript.h"
#include "features/maze/MazeParams.h"
#include "foundation/RunTimer.h"
#include "net/Net.h"
#include "protocol/schema/item.pb.h"
#include "shell/SDKManager.h"
#include "state/PlayerInfoModel.h"
#include "state/StateHooks.h"
#include "state/WindowParams.h"
#include "ui/BlackTransitionsManager.h"
#include "ui/JumpManager.h"
#include "ui/NotificationManager.h"
#include "ui/ShellConstants.h"
#include "ui/UITwoManager.h"

namespace {

constexpr int kOutOfEnergy = 1121;
constexpr int kSkillReplace = 3203;
constexpr int kGuideSkillTaken = 1052002, kGuideMazeLeft = 1053001;

void ShowBlack() { BlackTransitionsManager::Instance().ShowBlack(nullptr, 0.16f, 9); }
void HideBlack() { BlackTransitionsManager::Instance().HideBlack(nullptr, 0.25f, 0.16f); }
std::int64_t Now() { return PlayerInfoModel::Instance().CurrentTimestamp64(); }

bool SameSn(const MazeModel::Skill& s, int mazeSkillSn) { return s && s->mazeskillsn() == mazeSkillSn; }

// Compares pointers, so it takes out this very record and not another with equal content.
void Erase(MazeModel::Skills& list, const MazeModel::Skill& record) {
    list.erase(std::remove(list.begin(), list.end(), record), list.end());
}

}  // namespace

MazeModel& MazeModel::Instance() {
    static MazeModel model;
    return model;
}

// Returns copies, so a caller can keep or change them without touching the run's own records.
std::vector<msg::DMazeSkill> MazeModel::Values(const Skills& skills) {
    std::vector<msg::DMazeSkill> values;
    for (const Skill& s : skills)
        if (s) values.push_back(*s);
    return values;
}

// ---- entering ----

void MazeModel::EnterMaze(const msg::SCMazeEnter& msg) {
    freeNum = msg.freenum();
    isReconnect = false;
    // A reply that arrives during a build must not replace the data the build is working from.
    if (IsMazeInit == 1) return;
    // A refusal leaves this at 0, except code 9: the player is already in a maze, so that run is
    // marked ready again.
    IsMazeInit = 0;
    if (!msg.result()) {
        switch (msg.errorcode()) {
            case 4:
                UITwoManager::ShowWindow(kOutOfEnergy, std::any(OutOfEnergy{"PveEnergy", 0, {}}));
                break;
            case 9:
                engine::EngineLog::Error("已经在迷宫中，并且不在最后一个ID 不能下层");
                IsMazeInit = 2;
                break;
            default: engine::EngineLog::Error(engine::Format("进入迷宫失败 errorCode == {0}", msg.errorcode())); break;
        }
        return;
    }
    // The server's run has begun whatever the tables say: it is entered, and the layer count of
    // the maze before it stands in for the missing row's.
    if (msg.has_mazeinfo() && !ConfMazeInfo::Get(msg.mazeinfo().mazesn()))
        engine::EngineLog::Warning(engine::Format("SCMazeEnter names maze {0}, which the tables lack: its layer count stays {1}",
                                                  msg.mazeinfo().mazesn(), maxLayerNum));
    mazeStatus = msg.mazestatus();
    if (msg.has_mazeinfo()) {
        UITwoManager::HideWindow(WindowType::Window_TwiceNotarize);
        // Set before the data is taken in, because the build's outcome overwrites it: a failure
        // puts it back to 0, and StartNode gives up on finding anything but 1.
        IsMazeInit = 1;
        SetInitMazeMsg(msg.mazeinfo());
    } else {
        engine::EngineLog::Error("未知错误");
    }
    if (mazeStatus == 3) {
        engine::EngineLog::Error("迷宫断线重连");
        isReconnect = true;
    } else if (mazeStatus == 1) {
        ShowBlack();
        IsShowLayer = true;
        SDKManager::ZorvikVukoEventSend("tga_labyrinth_enter",
                                        std::vector<std::string>{"floor", engine::Format("floor{0}", curLayerNum), "energy_use",
                                                                 std::to_string(msg.costenergy()), "team_power",
                                                                 std::to_string(msg.teampower())});
        // The black screen is up even if the build has failed by now; the wait then finds 0, lifts
        // it and announces nothing.
        NotifyMazeEnter();
        if (StateHooks::IsGuide()) StateHooks::GuideNext();
    }
}

void MazeModel::SetInitMazeMsg(const msg::DMazeInfo& info) {
    allSkillIds.clear();
    for (const auto& s : info.skillinfo()) allSkillIds.push_back(std::make_shared<msg::DMazeSkill>(s));
    curLayerNum = info.layernum();
    cellMaxNum = info.cellmax();
    // Milliseconds become whole seconds, the unit of the clock they are compared with: 90500 turns
    // into 90.
    startTime = info.starttime() / 1000;
    endTime = info.endtime() / 1000;
    cellIndex = info.cellindex();
    sn = info.mazesn();
    currentTeamId = info.teamid();
    herosStatus = std::vector<std::int32_t>(info.herosstatus().begin(), info.herosstatus().end());
    SetIsAllDie();
    refillKinds();
    if (const auto& row = ConfMazeInfo::Get(sn)) maxLayerNum = row->layerNumMax;
    cellInfo = std::vector<msg::DMazeCellInfo>(info.cellinfo().begin(), info.cellinfo().end());
    if (cellInfo->empty()) {
        // Nothing to lay out: without this the build state would stay "building" and every later
        // enter reply would be ignored under a black screen.
        engine::EngineLog::Error("未知错误");
        IsMazeInit = 0;
        HideBlack();
        return;
    }
    // Comes last, so that the build starts with the cells, skills and hero states of this run in
    // place.
    startBuild();
}

void MazeModel::refillKinds() {
    altarSkillIds.clear();
    randomSkillIds.clear();
    itemSkillIds.clear();
    battleSkillIds.clear();
    // The lists take the same records as allSkillIds, not copies, since Erase later finds them by
    // pointer. A record with a positive skillid and a known kind sits in three lists at once.
    for (const Skill& s : allSkillIds) {
        if (s->skillid() > 0) battleSkillIds.push_back(s);
        if (Skills* kind = kindList(s->skilltype())) kind->push_back(s);
    }
}

// Null for a kind without a list of its own. Such a record is held in allSkillIds, and in
// battleSkillIds when its skillid is positive.
MazeModel::Skills* MazeModel::kindList(int skillType) {
    switch (skillType) {
        case 0: return &altarSkillIds;
        case 1: return &randomSkillIds;
        case 2: return &itemSkillIds;
        default: return nullptr;
    }
}

// ---- the path build ----

bool MazeModel::buildOnce() {
    // Each attempt begins again with a new start node at index 0; the result of Start decides
    // whether another one is needed.
    StartMapNode = std::make_shared<MazeNodeData>(0, static_cast<int>(CellType::StartPos), true, "");
    return StartMapNode->Start();
}

void MazeModel::startBuild() {
    if (cellMaxNum > kMaxServerCells) {
        buildFailed(engine::Format("{0} cells cannot fit the maze area", cellMaxNum));
        return;
    }
    const bool finished = buildOnce();
    RunTimer* host = RunTimer::Instance();
    // Without a host there is no later frame to try again in, so the first attempt decides alone.
    if (!host) {
        if (finished) IsMazeInit = 2;
        else buildFailed("no frame host for the build");
        return;
    }
    buildWait = host->StartCoroutine(StartNode(finished));
}

void MazeModel::buildFailed(const std::string& why) {
    // Leaves an empty path and state 0, so that a later enter reply is taken; at 1 EnterMaze would
    // ignore it.
    engine::EngineLog::Error(engine::Format("迷宫初始化失败: {0}", why));
    ClearAllNode();
    StartMapNode.reset();
    IsMazeInit = 0;
    HideBlack();
}

// Takes the result of the attempt startBuild has already made, then retries once a frame, so that
// a row of failures is spread over frames instead of stalling one.
engine::Routine MazeModel::StartNode(bool finished) {
    if (finished) {
        IsMazeInit = 2;
        co_return;
    }
    for (int attempt = 1;; ++attempt) {
        co_await engine::NextFrame{};
        if (IsMazeInit != 1) co_return;  // a reset or a new reply took over
        if (buildOnce()) {
            IsMazeInit = 2;
            co_return;
        }
        // attempt counts the tries of this loop only, and the one in startBuild came before them,
        // hence the + 1: with a limit of 3 the message reports 4.
        if (attempt >= kMaxBuildAttempts) {
            buildFailed(engine::Format("no path after {0} attempts", attempt + 1));
            co_return;
        }
    }
}

void MazeModel::NotifyMazeEnter() {
    if (RunTimer* host = RunTimer::Instance()) enterWait = host->StartCoroutine(MazeEnterSucceed());
}

engine::Routine MazeModel::MazeEnterSucceed() {
    while (IsMazeInit == 1) co_await engine::NextFrame{};
    // Reached on any change away from 1, a failed build and ClearData included, so the screen does
    // not stay black in those cases.
    HideBlack();
    // A failed build leaves nothing to show.
    if (IsMazeInit != 2) co_return;
    // The flag goes up before the notice, so a listener that checks it finds the run entered.
    isMaze = true;
    NotificationManager::Instance().Notify(ApplicationCMD::MAZE_ENTER);
}

// ---- moves and skills ----

void MazeModel::MazeMove(const msg::SCMazeMove& msg) {
    if (!msg.result()) {
        if (auto node = GetMazeNodeDate(cellIndex); node && node->IconAni) node->IconAni->SetShown(false);
        if (msg.errorcode() == 998) engine::EngineLog::Error("时间到了 需要使用复活道具");
        else engine::EngineLog::Error(engine::Format("移动格子失败 errorCode == {0}", msg.errorcode()));
        // The token waits for the cell's event to free it; a refused move has none, so it is
        // freed here or every later tap (the revive tap too) would be ignored.
        NotificationManager::Instance().Notify(ApplicationCMD::MAZE_CAN_JUMP);
        return;
    }
    if (msg.has_cellinfo()) {
        MazeNodeData::Ptr node = GetMazeNodeDate(msg.cellinfo().cellindex());
        if (!node) {
            engine::EngineLog::Error(engine::Format("SCMazeMove names cell {0}, which the path lacks: refused", msg.cellinfo().cellindex()));
            NotificationManager::Instance().Notify(ApplicationCMD::MAZE_CAN_JUMP);
            return;
        }
        node->UpdateMsg(msg.cellinfo());
        // A battle cell becomes the run's position once it is passed; while the fight is open,
        // cellIndex stays on the cell before. For other cell types this line leaves the position
        // alone.
        if (node->cellType == static_cast<int>(CellType::Battle) && node->isPass) cellIndex = node->cellIndex;
    }
    NotificationManager::Instance().Notify(ApplicationCMD::MAZE_MOVE, msg);
    // The skill lists change after the move notice, and SetMazeBuff follows with a notice of its
    // own.
    SetMazeBuff(msg.delskill(), msg.addskill());
}

void MazeModel::SetMazeBuff(const google::protobuf::RepeatedPtrField<msg::DMazeSkill>& delSkill,
                            const google::protobuf::RepeatedPtrField<msg::DMazeSkill>& addSkill) {
    bool altar = false, random = false, item = false;
    auto mark = [&](int type) {
        if (type == 0) altar = true;
        else if (type == 1) random = true;
        else if (type == 2) item = true;
    };
    // Removals run before additions, so a reply that drops and adds the same mazeskillsn ends with
    // the new record held. A removal the run does not know is skipped.
    for (const auto& removed : delSkill) {
        auto it = std::find_if(allSkillIds.begin(), allSkillIds.end(), [&](const Skill& s) { return SameSn(s, removed.mazeskillsn()); });
        if (it == allSkillIds.end()) continue;
        // This pointer keeps the record alive after the erase below, which makes the iterator
        // useless while the other lists still have to be searched.
        const Skill found = *it;
        allSkillIds.erase(it);
        Erase(battleSkillIds, found);
        // By the held record's kind: the message's copy may name another.
        if (Skills* kind = kindList(found->skilltype())) Erase(*kind, found);
        mark(found->skilltype());
    }
    for (const auto& added : addSkill) {
        auto record = std::make_shared<msg::DMazeSkill>(added);
        allSkillIds.push_back(record);
        if (record->skillid() > 0) battleSkillIds.push_back(record);
        if (Skills* kind = kindList(record->skilltype())) kind->push_back(record);
        mark(record->skilltype());
    }
    // Each touched kind is named once, in rising order: dropping a kind 2 skill and adding two of
    // kind 0 sends {0, 2}. If no listed kind was touched, the notice still goes out with an empty
    // list.
    std::vector<int> changed;
    if (altar) changed.push_back(0);
    if (random) changed.push_back(1);
    if (item) changed.push_back(2);
    NotificationManager::Instance().Notify(ApplicationCMD::MAZE_MOVE_BUFF_CHANGE, changed);
}

void MazeModel::OnSCUpdateMazeSkill(const msg::SCUpdateMazeSkill& msg) { SetMazeBuff(msg.delskill(), msg.addskill()); }

void MazeModel::SCMazeSkillSelect(const msg::SCMazeSkillSelect& msg) {
    if (!msg.result()) {
        engine::EngineLog::Error(engine::Format(" errorCode == {0}", msg.errorcode()));
        return;
    }
    // The server holds the skill now: without its row it only lacks an icon and a tip.
    if (msg.has_addskill() && !ConfMazeCellSkill::Get(msg.addskill().mazeskillsn()))
        engine::EngineLog::Warning(engine::Format("SCMazeSkillSelect names skill {0}, which the tables lack: held without icon and tip",
                                                  msg.addskill().mazeskillsn()));
    // One record is shared by all the lists it joins, so that SetMazeBuff can later remove it from
    // each by pointer.
    auto added = std::make_shared<msg::DMazeSkill>(msg.addskill());
    if (msg.has_delskill()) {
        auto it = std::find_if(altarSkillIds.begin(), altarSkillIds.end(),
                               [&](const Skill& s) { return SameSn(s, msg.delskill().mazeskillsn()); });
        if (it != altarSkillIds.end()) {
            // Kept before its slot is overwritten, since the other two lists are searched for this
            // pointer. The new skill takes over the old one's place in the altar list, so the
            // order stays.
            const Skill old = *it;
            *it = added;
            std::replace(allSkillIds.begin(), allSkillIds.end(), old, added);
            // The old record leaves the battle list whatever it held, and the new one joins it
            // when it acts in battles.
            auto inBattle = std::find(battleSkillIds.begin(), battleSkillIds.end(), old);
            if (inBattle != battleSkillIds.end()) {
                if (added->skillid() > 0) *inBattle = added;
                else battleSkillIds.erase(inBattle);
            } else if (added->skillid() > 0) {
                battleSkillIds.push_back(added);
            }
        }
    } else {
        altarSkillIds.push_back(added);
        allSkillIds.push_back(added);
        if (added->skillid() > 0) battleSkillIds.push_back(added);
    }
    UITwoManager::HideWindow(WindowType::Window_MazeSelect);
    UITwoManager::HideWindow(kSkillReplace);
    StateHooks::SetDediva(kGuideSkillTaken);
    NotificationManager::Instance().Notify(ApplicationCMD::MAZE_SKILLSElECT, msg);
}

// ---- heroes and time ----

void MazeModel::OnSCUpdateMazeHerosStatus(const msg::SCUpdateMazeHerosStatus& msg) {
    herosStatus = std::vector<std::int32_t>(msg.herosstatus().begin(), msg.herosstatus().end());
    SetIsAllDie();
    NotificationManager::Instance().Notify(ApplicationCMD::MAZE_REMOVE_DIE_ICON, *herosStatus);
}

void MazeModel::SetIsAllDie() {
    // No status yet reads as an empty team: all dead, as an empty list does.
    const std::vector<std::int32_t> none;
    const auto& status = herosStatus ? *herosStatus : none;
    // Dead heroes count 1, as SetAllDie writes it, so the sum is the number of dead: {1, 1, 0}
    // gives 2 of 3 and the team lives on, {1, 1, 1} gives 3 and it has fallen. The test relies on
    // states of 0 and 1.
    const std::int64_t sum = std::accumulate(status.begin(), status.end(), std::int64_t{0});
    isAllDie = sum >= static_cast<std::int64_t>(status.size());
}

// With no hero list there is nothing to mark, but the recount still ends in all dead, because an
// empty team reads that way.
void MazeModel::SetAllDie() {
    if (herosStatus)
        for (auto& s : *herosStatus) s = 1;
    failureEvent(false);
    SetIsAllDie();
}

// Time is up once less than a full second is left: with endTime 1000 the run still goes on at 999
// and has failed at 1000.
bool MazeModel::IsFailing() const { return endTime - Now() < 1 || isAllDie; }

void MazeModel::failureEvent(bool timeOver) {
    SDKManager::ZorvikVukoEventSend("tga_labyrinth_failure", std::vector<std::string>{"floor", engine::Format("floor{0}", curLayerNum),
                                                                                     "labyTime", timeOver ? "true" : "flase"});
}

void MazeModel::UpdateTime(const msg::SCMazeTimeOut& msg) {
    endTime = msg.endtime() / 1000;
    // The loss is reported only when the new end already lies in the past; an end still ahead just
    // sends the notice.
    if (endTime < Now()) failureEvent(true);
    NotificationManager::Instance().Notify(ApplicationCMD::MAZE_TIME_CHANGE);
}

void MazeModel::UseMazeItem(int itemSn) {
    UseMazeItemSn = itemSn;
    msg::CSItemUseNew use;
    use.set_sn(itemSn);
    use.set_count(1);
    use.set_specialval("");
    Functions::Net::Send(use, true);
}

void MazeModel::ExitMaze(const msg::SCMazeExit& msg) {
    isMaze = false;
    // Divided as a float to keep the fraction: 90 seconds give 1.5 minutes.
    const float minutes = static_cast<float>(Now() - startTime) / 60;
    // The general format of a single-precision number: at most seven significant digits.
    SDKManager::ZorvikVukoEventSend("tga_labyrinth_quit", std::vector<std::string>{"totaltime", engine::Format("{0:G7}", minutes)});
    // Without drops no reward window opens, and neither the jump home nor the guide step set up
    // below takes place. With several, the first alone is shown.
    if (msg.dropinfo_size() == 0) return;
    WindowParams::ChapterBoxGetReward reward;
    reward.FromType = maze_param::FromStageLevel;
    reward.DDropInfo = msg.dropinfo(0);
    reward.action = [] {
        JumpManager::Instance().EnterHomeScreen(true, true);
        StateHooks::SetDediva(kGuideMazeLeft);
    };
    UITwoManager::ShowWindow(WindowType::Window_ChapterBoxGetReward, std::any(std::move(reward)));
}

void MazeModel::ClearData() {
    isMaze = false;
    MazeBattleStart = true;
    // A build or enter wait still running finds 0 on its next check and ends by itself, unless a
    // new enter reply has set 1 before that.
    IsMazeInit = 0;
    allSkillIds.clear();
    altarSkillIds.clear();
    randomSkillIds.clear();
    itemSkillIds.clear();
    battleSkillIds.clear();
    mazeStatus = 0;
    StartMapNode.reset();
    ClearAllNode();
}

void MazeModel::Reset() {
    // Both routines work on this same object and would carry on with the fresh state, so they are
    // stopped while their handles still exist; the assignment below wipes the handles too.
    if (RunTimer* host = RunTimer::Instance()) {
        host->StopCoroutine(buildWait);
        host->StopCoroutine(enterWait);
    }
    *this = MazeModel();
}

// ---- the node store ----

MazeNodeData::Ptr MazeModel::GetMazeNodeDate(int index) const {
    // An index outside the path gives null, which callers have to check: MazeMove refuses a reply
    // on it.
    if (index < 0 || static_cast<std::size_t>(index) >= mazeNodeDataList.size()) return nullptr;
    return mazeNodeDataList[static_cast<std::size_t>(index)];
}

MazeNodeData::Ptr MazeModel::GetMazeNodeDate(MazeTile tile) const {
    auto it = mazeNodeDataDic.find({tile.x, tile.y});
    return it == mazeNodeDataDic.end() ? nullptr : it->second;
}

// The map finds a node by tile, the list by position. Adding a node again under another tile gives
// it a second map entry but keeps its one place in the list.
void MazeModel::AddNode(MazeTile tile, const MazeNodeData::Ptr& node) {
    mazeNodeDataDic[{tile.x, tile.y}] = node;
    if (!IsContains(node)) mazeNodeDataList.push_back(node);
}

void MazeModel::RemoveNode(MazeTile tile) {
    auto it = mazeNodeDataDic.find({tile.x, tile.y});
    if (it == mazeNodeDataDic.end()) return;
    // Here cellIndex serves as the place in the list, so the two have to agree. Erasing shifts
    // later nodes without renumbering them: with 0 to 5 held, taking out 3 moves node 4 to place
    // 3, while taking nodes off the end keeps both in step.
    const int index = it->second->cellIndex;
    if (index >= 0 && static_cast<std::size_t>(index) < mazeNodeDataList.size())
        mazeNodeDataList.erase(mazeNodeDataList.begin() + index);
    mazeNodeDataDic.erase(it);
}

// Goes by place in the list and drops the map entry of the node's own tile, so CurPos must still
// be the tile it was added under.
void MazeModel::RemoveNode(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= mazeNodeDataList.size()) return;
    const MazeNodeData::Ptr node = mazeNodeDataList[static_cast<std::size_t>(index)];
    mazeNodeDataDic.erase({node->CurPos.x, node->CurPos.y});
    mazeNodeDataList.erase(mazeNodeDataList.begin() + index);
}

bool MazeModel::IsContains(MazeTile tile) const { return mazeNodeDataDic.count({tile.x, tile.y}) > 0; }

bool MazeModel::IsContains(const MazeNodeData::Ptr& node) const {
    return std::find(mazeNodeDataList.begin(), mazeNodeDataList.end(), node) != mazeNodeDataList.end();
}

void MazeModel::ClearAllNode() {
    mazeNodeDataDic.clear();
    mazeNodeDataList.clear();
}

bool MazeModel::IsInScene(MazeTile tile) const {
    if (tile.x > rightUp.x || tile.x < rightDown.y) return false;
    // The top and bottom edges are slanted, so the allowed y range is worked out per column from
    // its distance to the right edge.
    const int d = rightUp.x - tile.x;
    // The top climbs one per column up to leftUp.y and then falls: with rightUp.y 2 and leftUp.y
    // 5, d 3 gives 5 and d 4 gives 4. The bottom mirrors this, sinking to rightDown.y and rising
    // again.
    const int top = d <= leftUp.y - rightUp.y ? rightUp.y + d : 2 * leftUp.y - rightUp.y - d;
    const int bottom = d <= rightUp.y - rightDown.y ? rightUp.y - d : 2 * rightDown.y - rightUp.y + d;
    return bottom <= tile.y && tile.y <= top;
}
