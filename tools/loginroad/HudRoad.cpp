/*
 * Builds the three mission boxes the HUD starts with and answers the requests made on them. A
 * claim or a skip finds its box by type inside the shared player's own mission message and edits
 * it there, so a later login sends the boxes as those requests left them. The handlers hold the
 * player by reference, so it must outlive the server's scripts.
 */
#include "loginroad/HudRoad.h"

#include <algorithm>

#include "config/tables/ConfBoxTask.h"
#include "loginroad/LoginRoad.h"
#include "loginroad/RoadReplies.h"
#include "loginroad/SharedPlayer.h"
#include "loginroad/WorldMapRoad.h"
#include "protocol/schema/summon.pb.h"
#include "protocol/MsgDef.h"

namespace loginroad {

namespace {

msg::DBoxMission Box(std::int32_t type, std::int32_t sn, std::int32_t progress, std::int64_t trigger, std::int64_t cd) {
    msg::DBoxMission box;
    box.set_type(type);
    box.set_missionsn(sn);
    box.set_progress(progress);
    box.set_triggertime(trigger);
    box.set_cdtime(cd);
    return box;
}

// The pointer leads into the message itself, not to a copy, so writes through it change the
// player's state. Null for a type no box has; with a repeated type the first one wins.
msg::DBoxMission* FindBox(msg::SCBoxMissionInit& missions, std::int32_t type) {
    for (auto& box : *missions.mutable_missions())
        if (box.type() == type) return &box;
    return nullptr;
}
}  // namespace

msg::SCBoxMissionInit HudMissions(std::int64_t nowMs) {
    msg::SCBoxMissionInit m;
    *m.add_missions() = Box(1, 1, 6, 0, 0);
    *m.add_missions() = Box(2, 2, 0, nowMs + 5400 * 1000, 0);
    *m.add_missions() = Box(3, 1, 10, 0, nowMs + 2 * kHour);
    m.set_refreshamount(1);
    m.set_nextaddtime(0);
    return m;
}

void TeachHud(loopserver::LoopServer& server, SamplePlayer& player, std::function<std::int64_t()> nowMs) {
    // The summon pools are the summoning feature's; the HUD's request gets an empty answer.
    msg::SCSummonInfo summons;
    server.On(msg::MsgDef::CSSummonInfo, {loopserver::Action::Reply(summons)});
    server.OnFrame(msg::MsgDef::CSBoxMissionComplete, [&player](const loopserver::ReceivedFrame& frame) {
        const auto request = loopserver::Decode<msg::CSBoxMissionComplete>(frame);
        msg::DBoxMission* box = FindBox(player.missions, request.boxmissiontype());
        // An absent box looks up mission 0 here, so the test below checks the box before it reads
        // anything through it.
        const auto& row = ConfBoxTask::Get(box ? box->missionsn() : 0);
        msg::SCBoxMissionComplete reply;
        // A box counts as waiting while its trigger time is above zero, whatever its progress: the
        // second sample box, set 5,400,000 ms ahead, is refused here.
        if (!box || !row || box->progress() < row->targetNum || box->triggertime() > 0) {
            reply.set_result(false);
            reply.set_errorcode(1);
            return std::vector<loopserver::Action>{loopserver::Action::Reply(reply)};
        }
        reply.set_result(true);
        reply.set_missionsn(box->missionsn());
        // The box's drops are the player's; the client shows them from the reply.
        msg::DDropInfo& drops = *reply.mutable_dropinfo();
        // A mission can list several drops, and the reply has room for one, so amounts are summed:
        // two drops of 100 food answer as 200.
        for (std::int32_t dropId : row->dropID) {
            const msg::DDropInfo drop = DropOf(dropId);
            drops.set_diamond(drops.diamond() + drop.diamond());
            drops.set_food(drops.food() + drop.food());
            drops.set_iron(drops.iron() + drop.iron());
            drops.set_exp(drops.exp() + drop.exp());
            drops.mutable_bonus()->MergeFrom(drop.bonus());
        }
        // Starting again from zero keeps the same progress from paying twice when the target is
        // above zero.
        box->set_progress(0);
        msg::SCBoxMissionUpdate update;
        *update.add_mod() = *box;
        // The player is given the very sum the reply shows, and those pushes go out ahead of the
        // reply.
        std::vector<loopserver::Action> out = GiveDrop(player, reply.dropinfo());
        out.push_back(loopserver::Action::Reply(reply));
        out.push_back(loopserver::Action::Reply(update));
        return out;
    });
    server.OnFrame(msg::MsgDef::CSBoxMissionRefreshNow, [&player, nowMs](const loopserver::ReceivedFrame& frame) {
        const auto request = loopserver::Decode<msg::CSBoxMissionRefreshNow>(frame);
        msg::DBoxMission* box = FindBox(player.missions, request.boxmissiontype());
        msg::SCBoxMissionRefreshNow reply;
        // The sample starts with one skip, so a second one is refused here.
        if (!box || box->triggertime() < 1 || player.missions.refreshamount() < 1) {
            reply.set_result(false);
            reply.set_errorcode(1);
            return std::vector<loopserver::Action>{loopserver::Action::Reply(reply)};
        }
        box->set_triggertime(0);
        player.missions.set_refreshamount(player.missions.refreshamount() - 1);
        reply.set_result(true);
        *reply.mutable_mission() = *box;
        // The reply already carries the changed box, so this update tells only the skips left and
        // the next time.
        msg::SCBoxMissionUpdate update;
        update.set_refreshamount(player.missions.refreshamount());
        update.set_nextaddtime(nowMs() + 4 * kHour);
        return std::vector<loopserver::Action>{loopserver::Action::Reply(reply), loopserver::Action::Reply(update)};
    });
}

}  // namespace loginroad
