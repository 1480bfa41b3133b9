/*
 * Answers the maze requests of the loopback server from one run state that the registered handlers
 * share. Each handler locks that state, copies the player's item counts in, lets a function work
 * out the replies, then writes the counts back. A run starts with an entry that lays out a layer's
 * cells, goes on with moves from cell to cell, and ends with an exit. A battle cell takes three
 * steps: a move that hands out the battle, a battle result that passes the cell, and a second move
 * that steps onto it. Item use and battle results also belong to other roads, so those two
 * handlers wrap whatever was registered before them.
 */
#include "loginroad/MazeRoad.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "config/tables/ConfMazeCellSkill.h"
#include "config/tables/ConfMazeInfo.h"
#include "loginroad/BattleRoad.h"
#include "loginroad/LoginRoad.h"
#include "loginroad/RoadReplies.h"
#include "loginroad/SharedPlayer.h"
#include "protocol/MsgDef.h"
#include "protocol/schema/battle.pb.h"
#include "protocol/schema/item.pb.h"
#include "protocol/schema/maze.pb.h"

namespace loginroad {

namespace {

// Unscoped on purpose of use: the values go straight into the integer cell type of the messages
// and compare with it without casts.
enum Cell : std::int32_t { None = 0, Battle = 1, Reward = 2, Select = 3, Random = 4 };
constexpr std::int32_t kTicketItem = 4101;
constexpr std::int64_t kMinuteMs = 60'000;
// The server tells the free entries left only in its entry replies, so a client that has not entered
// yet counts none: the sample player's day has none left either, and an entry takes a ticket.
constexpr std::int32_t kFreeEntries = 0;

using Actions = std::vector<loopserver::Action>;

// The run as the server keeps it while the connection lives.
struct MazeState {
    // Taken once per request by the handler wrapper in TeachMaze. The functions below run with it
    // held and must not lock it again, since a std::mutex is not recursive.
    std::mutex lock;
    std::function<std::int64_t()> nowMs;
    std::map<std::int32_t, std::int32_t> items;  // sn → count
    std::int32_t heroCount = 0;
    std::int32_t freeNum = kFreeEntries;
    // Entry sets it and exit clears it; the fields below may hold leftovers of the last run while
    // it is false.
    bool inRun = false;
    // Layers and cells count from 1. An `at` of 0 means the team stands before the first cell.
    std::int32_t teamId = 1, layer = 0, at = 0, seed = 5000;
    std::int64_t startMs = 0, endMs = 0;
    std::vector<msg::DMazeCellInfo> cells;
    // One flag per hero of the team: 0 is alive, 1 is fallen.
    std::vector<std::int32_t> heroes;
    std::vector<msg::DMazeSkill> skills;
    // Skill sns of the last altar cell; a choice must name one of them and empties the list.
    std::vector<std::int32_t> offers;
    // Both hold a 1-based cell index, or -1 for none: the cell a random event sends the team to,
    // and the cell whose battle is still being fought.
    std::int32_t eventTarget = -1, pendingBattle = -1;
    SamplePlayer* player = nullptr;  // the run's one player: its bag, taken before each request and kept after
};

// May be null when the table has no such row, so callers carry their own fallback numbers.
const ConfMazeInfo* Maze() { return ConfMazeInfo::Get(kSampleMazeSn).get(); }

// Reads a per-layer table column without trusting its length: a negative index or one past the end
// gives the fallback.
std::int32_t At(const ConfList<std::int32_t>& list, std::int32_t i, std::int32_t fallback) {
    return i >= 0 && static_cast<std::size_t>(i) < list.size() ? list[static_cast<std::size_t>(i)] : fallback;
}

// The type tells how a skill was gained. Altar choices carry 0, and Choose lets a new skill
// replace only one of that type.
msg::DMazeSkill SkillOf(const ConfMazeCellSkill& row, std::int32_t type) {
    msg::DMazeSkill skill;
    skill.set_skillid(row.skillId);
    skill.set_skilllv(row.skillLv);
    skill.set_steps(row.steps);
    skill.set_skilltype(type);
    skill.set_mazeskillsn(row.sn);
    return skill;
}

// Starts the current layer afresh, so s.layer must be set before the call. Heroes, skills and the
// time window are left alone, which is how they carry over from one layer to the next.
void Layout(MazeState& s) {
    const ConfMazeInfo* maze = Maze();
    // Layer 1 reads entry 0 of the column; a missing row or entry gives eight cells.
    const std::int32_t count = maze ? At(maze->cellNum, s.layer - 1, 8) : 8;
    s.cells.clear();
    const auto types = MazeLayerCellTypes(count);
    for (std::int32_t i = 0; i < count; ++i) {
        msg::DMazeCellInfo& cell = s.cells.emplace_back();
        cell.set_cellindex(i + 1);
        cell.set_celltype(types[static_cast<std::size_t>(i)]);
        cell.set_cellstatus(false);
        cell.set_cellvalue("");
    }
    // Standing at 0 makes cell 1 the only next cell. Clearing the two marks keeps an event or
    // battle of the former layer from touching the new cells.
    s.at = 0;
    s.eventTarget = s.pendingBattle = -1;
}

// One of the held item spent, and the bag's change that says so.
msg::SCItemChange TakeOne(MazeState& s, std::int32_t sn) {
    msg::SCItemChange change;
    // Counts down without a check, so the caller must have seen at least one held. From 3 the
    // change reports the new count 2; from 1 it reports the item as deleted, and the map keeps the
    // entry at 0.
    if (--s.items[sn] > 0) {
        msg::DItemInfo& mod = *change.add_mod();
        mod.set_sn(sn);
        mod.set_count(s.items[sn]);
    } else {
        change.add_del(sn);
    }
    return change;
}

// Sends the whole run as it stands, for a new run and for a next layer alike, so it must be built
// after Layout has filled the cells.
msg::SCMazeEnter EnterReply(MazeState& s, std::int32_t status) {
    msg::SCMazeEnter reply;
    reply.set_result(true);
    reply.set_freenum(s.freeNum);
    reply.set_mazestatus(status);
    reply.set_costenergy(0);
    reply.set_teampower(0);
    msg::DMazeInfo& info = *reply.mutable_mazeinfo();
    info.set_layernum(s.layer);
    info.set_cellindex(s.at);
    info.set_cellmax(static_cast<std::int32_t>(s.cells.size()));
    info.set_starttime(s.startMs);
    info.set_endtime(s.endMs);
    info.set_mazesn(kSampleMazeSn);
    info.set_teamid(s.teamId);
    for (const auto& c : s.cells) *info.add_cellinfo() = c;
    for (std::int32_t h : s.heroes) info.add_herosstatus(h);
    for (const auto& k : s.skills) *info.add_skillinfo() = k;
    return reply;
}

Actions Enter(MazeState& s, const msg::CSMazeEnter& request) {
    auto refuse = [&s](std::int32_t code) {
        msg::SCMazeEnter reply;
        reply.set_result(false);
        reply.set_errorcode(code);
        reply.set_freenum(s.freeNum);
        reply.set_mazestatus(0);
        return Actions{Send(reply)};
    };
    // Without the table row the maze has a single layer, and any descent is refused.
    const ConfMazeInfo* maze = Maze();
    const std::int32_t last = maze ? maze->layerNumMax : 1;
    if (request.classtype() == 1) {
        // Down a layer: only from the last cell of a layer that is not the last.
        if (!s.inRun || s.at != static_cast<std::int32_t>(s.cells.size()) || s.layer >= last) return refuse(MazeRoadError::InRun);
        // Going down costs no entry and leaves the clock running: only the layer number and its
        // cells change.
        ++s.layer;
        Layout(s);
        return {Send(EnterReply(s, 1))};
    }
    if (s.inRun) return refuse(MazeRoadError::InRun);
    Actions out;
    // The entry is paid before any run field changes, so a refusal for lack of a ticket leaves the
    // state as it was. A free entry goes first, and the ticket's item change is sent ahead of the
    // entry reply.
    if (s.freeNum > 0) {
        --s.freeNum;
    } else if (s.items[kTicketItem] > 0) {
        out.push_back(Send(TakeOne(s, kTicketItem)));
    } else {
        return refuse(MazeRoadError::NotEnoughEnergy);
    }
    s.inRun = true;
    s.teamId = request.teamid();
    s.layer = 1;
    s.startMs = s.nowMs();
    // The limit is in minutes: with the fallback of 30 the run ends 1,800,000 ms after its start.
    s.endMs = s.startMs + (maze ? At(maze->timeLimit, 0, 30) : 30) * kMinuteMs;
    // Every hero starts alive. An empty or missing team still gets one flag, so the list is never
    // empty during a run.
    s.heroes.assign(static_cast<std::size_t>(std::max(s.heroCount, 1)), 0);
    s.skills.clear();
    Layout(s);
    out.push_back(Send(EnterReply(s, 1)));
    return out;
}

msg::SCMazeMove MoveRefusal(std::int32_t code) {
    msg::SCMazeMove reply;
    reply.set_result(false);
    reply.set_errorcode(code);
    return reply;
}

// The event of a random cell, by its place: a revive, a new random skill, a reset of the cells
// ahead, or a step back.
void RandomEvent(MazeState& s, msg::DMazeCellInfo& cell, msg::SCMazeMove& reply) {
    switch (cell.cellindex() % 4) {
        case 0:
            reply.set_randomtype(6);
            reply.set_randomvaule("19");
            s.heroes.assign(s.heroes.size(), 0);
            break;
        case 1:
            reply.set_randomtype(7);
            reply.set_randomvaule("20");
            if (!ConfMazeCellSkill::array.empty()) {
                const msg::DMazeSkill skill = SkillOf(*ConfMazeCellSkill::array.back(), 1);
                *reply.add_addskill() = skill;
                s.skills.push_back(skill);
            }
            break;
        case 2:
            reply.set_randomtype(3);
            reply.set_randomvaule("16");
            break;
        default: {
            // One cell back, but never before the first: the random cell 3 gives 2. Move then
            // accepts cell 2 as the event's target although it is not the next cell.
            const std::int32_t back = std::max(cell.cellindex() - 1, 1);
            reply.set_randomtype(1);
            reply.set_randomvaule(std::to_string(back));
            s.eventTarget = back;
            break;
        }
    }
}

// Refusals come first and change nothing. After them a move either hands out a battle and leaves
// the team where it is, or steps onto the cell and gives its event once.
Actions Move(MazeState& s, const msg::CSMazeMove& request) {
    if (!s.inRun) return {Send(MoveRefusal(MazeRoadError::NotInRun))};
    // The end moment itself is already too late.
    if (s.endMs <= s.nowMs()) return {Send(MoveRefusal(MazeRoadError::TimeOver))};
    const std::int32_t index = request.cellindex();
    const bool eventMove = index == s.eventTarget;
    // The range test is needed even for an event move: with no event open the target is -1, and a
    // request for cell -1 would match it. It also guards the vector access below.
    if ((index != s.at + 1 && !eventMove) || index < 1 || index > static_cast<std::int32_t>(s.cells.size()))
        return {Send(MoveRefusal(MazeRoadError::NotNextCell))};
    msg::DMazeCellInfo& cell = s.cells[static_cast<std::size_t>(index - 1)];
    msg::SCMazeMove reply;
    reply.set_result(true);
    if (eventMove) {
        // An event move uses up the target and skips the cell's own event. After a step back from
        // 3 to 2 the team stands on 2, and the next move to 3 finds that cell already passed.
        s.eventTarget = -1;
    } else if (cell.celltype() == Battle && !cell.cellstatus()) {
        // The battle first; the cell passes when the server takes the won result.
        const msg::SCStageLevelBattle start = BattleStartFor(s.teamId, kSampleMazeLevel, ++s.seed);
        reply.set_battletoken(start.battletoken());
        reply.set_teamid(s.teamId);
        *reply.mutable_info() = start.info();
        reply.set_seed(start.seed());
        reply.set_serverseed(start.serverseed());
        if (s.player) *reply.mutable_battleteam() = BattleTeamOf(*s.player, s.teamId);
        *reply.mutable_cellinfo() = cell;
        // Remembers which cell the coming result is for. `at` stays unchanged, so the client asks
        // for the same index again after the fight: a won cell is then stepped onto, a lost one
        // starts another battle.
        s.pendingBattle = index;
        return {Send(reply)};
    } else if (!cell.cellstatus()) {
        // Marked before the event is given, so coming back to the cell does not give it a second
        // time.
        cell.set_cellstatus(true);
        if (cell.celltype() == Reward) {
            msg::DDropInfo& drop = *reply.mutable_dropinfo();
            // Grows with the place in the layer: cell 1 gives 100 food and 50 iron, cell 5 gives
            // 500 and 250.
            drop.set_food(100 * index);
            drop.set_iron(50 * index);
        } else if (cell.celltype() == Select) {
            s.offers.clear();
            for (const auto& row : ConfMazeCellSkill::array) {
                // The offer is the first three rows of the table, or fewer if the table is
                // shorter.
                if (s.offers.size() == 3) break;
                s.offers.push_back(row->sn);
                reply.add_mazeskillsn(row->sn);
            }
        } else if (cell.celltype() == Random) {
            RandomEvent(s, cell, reply);
        }
    } else if (cell.celltype() == Random) {
        reply.set_randomvaule("^-^");
    }
    if (cell.celltype() == Random && reply.randomtype() == 0 && reply.randomvaule().empty()) reply.set_randomvaule("^-^");
    s.at = index;
    *reply.mutable_cellinfo() = cell;
    Actions out{Send(reply)};
    if (reply.randomtype() == 6) {
        msg::SCUpdateMazeHerosStatus status;
        status.set_updatetype(1);
        for (std::int32_t h : s.heroes) status.add_herosstatus(h);
        out.push_back(Send(status));
    }
    return out;
}

// Replies even when no run is on, but then without a drop.
Actions Exit(MazeState& s) {
    msg::SCMazeExit reply;
    if (s.inRun) {
        msg::DDropInfo& drop = *reply.add_dropinfo();
        // Pays by the layer reached, not by the cells passed: leaving on layer 2 gives 1000 food
        // and 500 iron.
        drop.set_food(500 * s.layer);
        drop.set_iron(250 * s.layer);
    }
    s.inRun = false;
    // With no cells left, a battle result that arrives after the exit finds nothing to pass.
    s.cells.clear();
    return {Send(reply)};
}

// Adds an offered skill, or puts it in the place of a held one when the request names a skill to
// replace. A refusal keeps the offer open, so the client can choose again.
Actions Choose(MazeState& s, const msg::CSMazeSkillSelect& request) {
    msg::SCMazeSkillSelect reply;
    const auto& row = ConfMazeCellSkill::Get(request.mazeskillsn());
    const bool offered = std::find(s.offers.begin(), s.offers.end(), request.mazeskillsn()) != s.offers.end();
    if (!s.inRun || !row || !offered) {
        reply.set_result(false);
        reply.set_errorcode(s.inRun ? MazeRoadError::NotOffered : MazeRoadError::NotInRun);
        return {Send(reply)};
    }
    const msg::DMazeSkill added = SkillOf(*row, 0);
    if (request.has_replacesn()) {
        // Matches altar skills alone; naming one gained in another way counts as not held and is
        // refused.
        auto held = std::find_if(s.skills.begin(), s.skills.end(),
                                 [&](const msg::DMazeSkill& k) { return k.skilltype() == 0 && k.mazeskillsn() == request.replacesn(); });
        if (held == s.skills.end()) {
            reply.set_result(false);
            reply.set_errorcode(MazeRoadError::NotOffered);
            return {Send(reply)};
        }
        *reply.mutable_delskill() = *held;
        *held = added;
    } else {
        s.skills.push_back(added);
    }
    // One altar gives one skill: a second choice from the same offer is refused.
    s.offers.clear();
    reply.set_result(true);
    *reply.mutable_addskill() = added;
    return {Send(reply)};
}

Actions UseItem(MazeState& s, const msg::CSItemUseNew& request) {
    const std::int32_t sn = request.sn();
    // Gives no reply at all for another item, one not held or no run. The count test also meets
    // what TakeOne requires.
    if ((sn != kMazeReviveItem && sn != kMazeTimeItem) || s.items[sn] < 1 || !s.inRun) return {};
    Actions out{Send(TakeOne(s, sn))};
    if (sn == kMazeReviveItem) {
        s.heroes.assign(s.heroes.size(), 0);
        // A revive adds time only to a run that has already ended, giving ten minutes from now; a
        // run with five minutes left keeps its five.
        if (s.endMs <= s.nowMs()) s.endMs = s.nowMs() + 10 * kMinuteMs;
        msg::SCUpdateMazeHerosStatus status;
        status.set_updatetype(1);
        for (std::int32_t h : s.heroes) status.add_herosstatus(h);
        out.push_back(Send(status));
    } else {
        // Adds to whichever is later, the end or now: five minutes left become fifteen, and an
        // expired run gets a full ten instead of ten counted from its old end.
        s.endMs = std::max(s.endMs, s.nowMs()) + 10 * kMinuteMs;
    }
    // Sent for both items, so the client learns the end time even when a revive did not move it.
    msg::SCMazeTimeOut time;
    time.set_endtime(s.endMs);
    out.push_back(Send(time));
    return out;
}

constexpr std::int32_t kMazeBattle = 7;

// Settles the battle that Move handed out. A result with no battle pending is ignored, so a
// repeated result changes nothing.
void BattleOver(MazeState& s, const msg::DBattleResult& record) {
    if (record.battletype() != kMazeBattle || s.pendingBattle < 1) return;
    const std::size_t cell = static_cast<std::size_t>(s.pendingBattle - 1);
    // The bound matters after an exit, when the pending index is still set but the cells are gone.
    if (record.iswin() && cell < s.cells.size()) s.cells[cell].set_cellstatus(true);
    // A loss fells the whole team and leaves the cell unpassed.
    if (!record.iswin()) s.heroes.assign(s.heroes.size(), 1);
    s.pendingBattle = -1;
}

}  // namespace

std::vector<std::int32_t> MazeLayerCellTypes(std::int32_t cellCount) {
    // A run opens on a reward, so that its first step shows the board's way before a battle takes it.
    static constexpr std::int32_t kCycle[] = {Reward, Battle, Random, Select};
    std::vector<std::int32_t> types;
    // The last cell is plain whatever its turn in the cycle: eight cells run reward, battle,
    // random, select, reward, battle, random, none. A count of zero or less gives an empty list.
    for (std::int32_t i = 0; i < cellCount; ++i) types.push_back(i + 1 == cellCount ? None : kCycle[i % 4]);
    return types;
}

// Call it after the roads that answer item use and battle results, because their handlers are
// picked up here. The player is held by pointer and must outlive the server's handlers; the run
// state lives as long as the handlers that share it.
void TeachMaze(loopserver::LoopServer& server, SamplePlayer& player, std::function<std::int64_t()> nowMs) {
    auto state = std::make_shared<MazeState>();
    state->nowMs = std::move(nowMs);
    state->player = &player;
    // Read once, from the first team; later changes to the teams do not alter the number of hero
    // flags.
    if (player.teams.teams_size() > 0) state->heroCount = player.teams.teams(0).items_size();
    auto on = [&server, state](std::int32_t id, auto answer) {
        server.OnFrame(id, [state, answer](const loopserver::ReceivedFrame& frame) {
            std::lock_guard guard(state->lock);
            state->items = ItemCounts(*state->player);
            auto out = answer(*state, frame);
            // Writes the run's counts back over the bag, so an answer must change s.items and not
            // the player's items directly.
            SetItems(*state->player, state->items);
            return out;
        });
    };
    using D = msg::MsgDef;
    using F = loopserver::ReceivedFrame;
    on(D::CSMazeEnter, [](MazeState& s, const F& f) { return Enter(s, loopserver::Decode<msg::CSMazeEnter>(f)); });
    on(D::CSMazeMove, [](MazeState& s, const F& f) { return Move(s, loopserver::Decode<msg::CSMazeMove>(f)); });
    on(D::CSMazeExit, [](MazeState& s, const F&) { return Exit(s); });
    on(D::CSMazeSkillSelect, [](MazeState& s, const F& f) { return Choose(s, loopserver::Decode<msg::CSMazeSkillSelect>(f)); });
    // What is not the maze's goes to the road that answered it before, outside the maze's hold on
    // the bag, so that what that road changes in the bag stays.
    const auto handOn = [&server, on](std::int32_t id, auto mine, auto answer) {
        // The order matters: the earlier handler is fetched before `on` registers the maze's own,
        // which is then fetched in turn and wrapped. Fetched later, `before` would be the maze's
        // handler itself.
        const auto before = server.Taught(id);
        on(id, answer);
        const auto maze = server.Taught(id);
        // With no earlier handler the maze's answers everything, so UseItem and BattleOver check
        // the item and battle type again themselves.
        server.OnFrame(id, [before, maze, mine](const F& f) { return mine(f) || !before ? maze(f) : before(f); });
    };
    handOn(
        D::CSItemUseNew,
        [](const F& f) {
            const std::int32_t sn = loopserver::Decode<msg::CSItemUseNew>(f).sn();
            return sn == kMazeReviveItem || sn == kMazeTimeItem;
        },
        [](MazeState& s, const F& f) { return UseItem(s, loopserver::Decode<msg::CSItemUseNew>(f)); });
    // The battle road's verdict, and the maze's cell passed (or its team fallen) with it.
    handOn(
        D::CSBattleResult, [](const F& f) { return loopserver::Decode<msg::CSBattleResult>(f).result().battletype() == kMazeBattle; },
        [](MazeState& s, const F& f) {
            const auto request = loopserver::Decode<msg::CSBattleResult>(f);
            BattleOver(s, request.result());
            return Actions{Send(BattleVerdictFor(request.result()))};
        });
}

}  // namespace loginroad
