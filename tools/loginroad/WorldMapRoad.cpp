/*
 * Answers one sample player's chapter box, sweep, quest and race requests, and builds the campaign
 * and quest pushes for its login. TeachWorldMap registers a script for each request; those that
 * need the campaign, the purse or the score share one state that points at the player, so what one
 * request changes is what the next is checked against. Box and sweep requests take the same path:
 * find the table row, settle on one error code, and only at code 0 change the player and send the
 * changes ahead of the reply. The rows come straight from the config tables, which must be loaded
 * by then.
 */
#include "loginroad/WorldMapRoad.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "config/tables/ConfActiveInfo.h"
#include "config/tables/ConfActiveRefresh.h"
#include "config/tables/ConfChapterList.h"
#include "config/tables/ConfDrops.h"
#include "config/tables/ConfHuman.h"
#include "config/tables/ConfLevelInfo.h"
#include "loginroad/LoginRoad.h"
#include "loginroad/PlayerFile.h"
#include "loginroad/RoadReplies.h"
#include "loginroad/SharedPlayer.h"
#include "protocol/MsgDef.h"
#include "protocol/schema/account.pb.h"
#include "protocol/schema/item.pb.h"

namespace loginroad {

// An unknown drop id gives an empty drop, not an error. Amounts are the row's minimums multiplied
// by times, so foodMin 50 with times 3 gives 150 food.
msg::DDropInfo DropOf(std::int32_t dropId, std::int32_t times) {
    msg::DDropInfo drop;
    const auto& row = ConfDrops::Get(dropId);
    if (!row) return drop;
    drop.set_diamond(row->gemMin * times);
    drop.set_food(row->foodMin * times);
    drop.set_iron(row->ironMin * times);
    drop.set_exp(row->exp * times);
    // sureItem and itemNum are paired by index, and an item beyond the end of itemNum counts as
    // one. With sureItem {11, 12}, itemNum {4} and times 2, the bonuses are 8 of item 11 and 2 of
    // item 12.
    for (std::size_t i = 0; i < row->sureItem.size(); ++i) {
        msg::DBonus& bonus = *drop.add_bonus();
        bonus.set_type(2);
        bonus.set_amounttype(row->sureItem[i]);
        bonus.set_amount((i < row->itemNum.size() ? row->itemNum[i] : 1) * times);
    }
    // Heroes go into the same bonus list after the items, paired with their counts in the same
    // way; only the type tells the two apart.
    for (std::size_t i = 0; i < row->sureHero.size(); ++i) {
        msg::DBonus& bonus = *drop.add_bonus();
        bonus.set_type(3);
        bonus.set_amounttype(row->sureHero[i]);
        bonus.set_amount((i < row->sureHeroNum.size() ? row->sureHeroNum[i] : 1) * times);
    }
    return drop;
}

namespace {

using Actions = std::vector<loopserver::Action>;
constexpr std::int64_t kDayMs = 24LL * 3600 * 1000;
constexpr int kPassedLevels = 3;

// Held through a shared_ptr by the scripts that use it; each of them takes the lock before it
// touches the player or the score.
struct WorldMapState {
    std::mutex lock;
    // The run's one player: its campaign (the levels won, the boxes received), the energy and
    // tickets a sweep takes, and what a box or a sweep gives.
    SamplePlayer* player = nullptr;
    // At 0 the player is left out of the ranking and its own rank is answered as 0.
    std::int32_t myScore = 0;

    bool Passed(std::int32_t levelId) const { return LevelPassed(*player, levelId); }
    bool BoxReceived(std::int32_t chapterId) const {
        const auto& boxes = player->campaign.chapterboxrewards();
        return std::find(boxes.begin(), boxes.end(), chapterId) != boxes.end();
    }
};

// Gives a chapter's box once. A refusal returns before anything is changed, with only the reply to
// send.
Actions ChapterBox(WorldMapState& s, const msg::CSObtainChapterBoxReward& request) {
    msg::SCObtainChapterBoxReward reply;
    reply.set_chapterid(request.chapterid());
    const auto& chapter = ConfChapterList::Get(request.chapterid());
    std::int32_t code = 0;
    // The first test also shields the later ones from a chapter without a row. A chapterBoxUnlock
    // of 0 means that the chapter has no box; otherwise it is the level that must be passed.
    if (!chapter || chapter->chapterBoxUnlock == 0) code = WorldMapRoadError::NoBox;
    else if (s.BoxReceived(chapter->sn)) code = WorldMapRoadError::BoxReceived;
    else if (!s.Passed(chapter->chapterBoxUnlock)) code = WorldMapRoadError::NotPassed;
    reply.set_result(code == 0);
    if (code != 0) {
        reply.set_errorcode(code);
        return {Send(reply)};
    }
    // This entry is what BoxReceived looks for, so a second request for the chapter is refused.
    s.player->campaign.add_chapterboxrewards(chapter->sn);
    *reply.mutable_dropinfo() = DropOf(chapter->chapterBoxDropID);
    // GiveDrop reads the drop back from the reply, so the reply must be filled first. Its actions
    // are sent before the reply.
    Actions out = GiveDrop(*s.player, reply.dropinfo());
    out.push_back(Send(reply));
    return out;
}

// Spends and gives for all runs at once: either the whole amount goes through or nothing does.
// Three runs of a level with energy 6 need 18 energy and three tickets; a player with 20 energy
// keeps 2.
Actions Sweep(WorldMapState& s, const msg::CSSweepStageLevel& request) {
    msg::SCSweepStageLevel reply;
    reply.set_levelid(request.levelid());
    const auto& level = ConfLevelInfo::Get(request.levelid());
    // Multiplied in 64 bits so that a huge amount cannot wrap round to a small cost. An unknown
    // level costs 0 here and is refused below.
    const std::int64_t cost = level ? static_cast<std::int64_t>(level->energy) * request.amount() : 0;
    msg::DHuman& human = *s.player->character.mutable_human();
    std::int32_t code = 0;
    // The amount is tested first because a negative one would make the cost negative and pass both
    // the energy and the ticket test.
    if (request.amount() < 1) code = WorldMapRoadError::BadAmount;
    else if (!level || !s.Passed(level->sn)) code = WorldMapRoadError::NotPassed;
    else if (human.pveenergy() < cost) code = WorldMapRoadError::NotEnoughEnergy;
    else if (HeldItem(*s.player, kLootTicketItem) < request.amount()) code = WorldMapRoadError::NotEnoughTickets;
    reply.set_result(code == 0);
    if (code != 0) {
        reply.set_errorcode(code);
        return {Send(reply)};
    }
    // The checks above keep the cost within the energy held, so this does not fall below zero.
    human.set_pveenergy(static_cast<std::int32_t>(human.pveenergy() - cost));
    // The bag and the push both take the count that is left, not the number spent: 5 tickets and 3
    // runs give 2.
    const std::int32_t tickets = HeldItem(*s.player, kLootTicketItem) - request.amount();
    SetItems(*s.player, {{kLootTicketItem, tickets}});
    msg::SCItemChange items;
    msg::DItemInfo& ticket = *items.add_mod();
    ticket.set_sn(kLootTicketItem);
    ticket.set_count(tickets);
    *reply.mutable_dropinfo() = DropOf(level->dropID, request.amount());
    // A fresh DHuman with only the energy set, so the push carries that one change and not the
    // whole player.
    msg::DHuman energy;
    energy.set_pveenergy(human.pveenergy());
    Actions out{Send(HumanChange(energy)), Send(items)};
    // Given only after the spending is written back; a ticket count worked out before the drop
    // would otherwise overwrite tickets the drop brought.
    const Actions given = GiveDrop(*s.player, reply.dropinfo());
    out.insert(out.end(), given.begin(), given.end());
    out.push_back(Send(reply));
    return out;
}

// The sample players of the race's ranking, best first; the player stands among them by score.
Actions MonthRanking(WorldMapState& s, const msg::CSMonthRanking& request) {
    msg::SCMonthRanking reply;
    reply.set_activitysn(request.activitysn());
    reply.set_difficulttype(request.difficulttype());
    // Any other activity gets an empty ranking that still names the activity and difficulty asked
    // for.
    if (request.activitysn() != kSampleMonthRace) return {Send(reply)};
    const std::vector<std::pair<const char*, std::int32_t>> others{
        {"Aldra", 9800}, {"<b>Borin</b>", 8600}, {"Cyrene", 7200}, {"Dovik", 5100}, {"Ember", 3900}};
    std::int32_t rank = 0;
    bool placed = false;
    const msg::DHuman& human = s.player->character.human();
    // Goes one step past the last sample player so that a score below all of them still finds a
    // place. A score of 8000 passes 9800 and 8600, enters before 7200 as rank 3, and the holder of
    // 7200 becomes rank 4.
    for (std::size_t i = 0; i <= others.size(); ++i) {
        // On an equal score the player stands first. Once placed, it is not entered again at the
        // lower scores that follow.
        const bool mine = !placed && (i == others.size() || s.myScore >= others[i].second);
        if (mine && s.myScore > 0) {
            msg::DHumanMonthRankingInfo& entry = *reply.add_rankings();
            entry.set_id(human.id());
            entry.set_name(human.name());
            entry.set_level(human.level());
            entry.set_score(s.myScore);
            entry.set_ranking(++rank);
            reply.set_myrank(rank);
            placed = true;
        }
        // The extra step is for the player alone; others has no element at this index.
        if (i == others.size()) break;
        msg::DHumanMonthRankingInfo& entry = *reply.add_rankings();
        entry.set_id(900000 + static_cast<std::int64_t>(i));
        entry.set_name(others[i].first);
        entry.set_level(20 - static_cast<std::int32_t>(i) * 2);
        entry.set_score(others[i].second * request.difficulttype());
        entry.set_ranking(++rank);
    }
    return {Send(reply)};
}

}  // namespace

// Takes the first rows with isFormal 1 and difficult 1 in the table's own order. If the table has
// fewer than kPassedLevels of them, the push is just shorter.
msg::SCStageLevelInfoInit SampleCampaign() {
    msg::SCStageLevelInfoInit push;
    int passed = 0;
    for (const auto& level : ConfLevelInfo::array) {
        if (level->isFormal != 1 || level->difficult != 1 || passed == kPassedLevels) continue;
        push.add_stagelevels()->set_levelid(level->sn);
        ++passed;
    }
    return push;
}

// Makes one info for each refresh row. Main type 1 adds won levels and main type 2 adds the race's
// rank and rewards; any other type carries only the copied columns and the time window.
msg::SCActivityBarrierInit SampleQuests(std::int64_t nowMs, int wonLevels) {
    msg::SCActivityBarrierInit push;
    for (const auto& row : ConfActiveRefresh::array) {
        msg::DActivityBarrierInfo& info = *push.add_infos();
        msg::DActiveRefreshInfo& r = *info.mutable_activerefresh();
        r.set_activitysn(row->sn);
        r.set_activemaintype(row->activeMainType);
        r.set_activetype(row->activeType);
        r.set_raritylevel(row->rarityLevel);
        r.set_difficulttype(row->difficultType);
        r.set_monthshowsn(row->monthShowSn);
        r.set_coordinateid(row->coordinateID);
        r.set_normalactiveid(row->normalActiveId);
        r.set_hardactiveid(row->hardActiveId);
        r.set_legendaryactiveid(row->legendaryActiveId);
        // Running now, whatever the table's dates say, so that every run finds the race open.
        r.set_starttime(nowMs - kDayMs);
        // With the start a day back, the window spans four days, three of them still to come.
        r.set_endtime(nowMs + 3 * kDayMs);
        info.set_isnew(true);
        // Counted anew for each quest, so each gets up to wonLevels of its own levels, in table
        // order.
        int won = 0;
        for (const auto& level : ConfActiveInfo::array)
            if (row->activeMainType == 1 && level->activeType == row->activeType && won < wonLevels) {
                info.add_stagesns(level->sn);
                ++won;
            }
        if (row->activeMainType == 2) {
            info.set_easyrank(0);
            // One reward for each level row of the race's type, covering ranks 1 to 3.
            for (const auto& level : ConfActiveInfo::array) {
                if (level->activeType != row->activeType) continue;
                msg::DMonthReward& reward = *info.add_reward();
                reward.set_sn(level->sn);
                reward.set_rewardgroup(row->monthRewardGroupId);
                reward.set_difficultytype(level->difficult);
                reward.set_rewardtype(1);
                reward.set_rankmax(1);
                reward.set_rankmin(3);
                reward.set_dropid(99);
            }
        }
    }
    return push;
}

// Registering replaces whatever script the server had for these ids.
void TeachWorldMap(loopserver::LoopServer& server, SamplePlayer& player) {
    auto s = std::make_shared<WorldMapState>();
    s->player = &player;
    // The race runs to the end it was given at its first start, and what the player has seen of
    // it stays seen.
    if (player.kept) KeepRecord(*player.kept, "quests", player.quests);
    // Each capture shares ownership of the state, so it lives as long as the server holds one of
    // these scripts.
    server.OnFrame(msg::MsgDef::CSObtainChapterBoxReward, [s](const loopserver::ReceivedFrame& frame) {
        std::lock_guard<std::mutex> hold(s->lock);
        return ChapterBox(*s, loopserver::Decode<msg::CSObtainChapterBoxReward>(frame));
    });
    server.OnFrame(msg::MsgDef::CSSweepStageLevel, [s](const loopserver::ReceivedFrame& frame) {
        std::lock_guard<std::mutex> hold(s->lock);
        return Sweep(*s, loopserver::Decode<msg::CSSweepStageLevel>(frame));
    });
    server.OnFrame(msg::MsgDef::CSMonthRanking, [s](const loopserver::ReceivedFrame& frame) {
        std::lock_guard<std::mutex> hold(s->lock);
        return MonthRanking(*s, loopserver::Decode<msg::CSMonthRanking>(frame));
    });
    server.OnFrame(msg::MsgDef::CSMyMonthRanking, [s](const loopserver::ReceivedFrame& frame) {
        std::lock_guard<std::mutex> hold(s->lock);
        msg::SCMyMonthRanking reply;
        reply.set_activitysn(loopserver::Decode<msg::CSMyMonthRanking>(frame).activitysn());
        reply.set_easyrank(s->myScore > 0 ? 1 : 0);
        return Actions{Send(reply)};
    });
    server.OnFrame(msg::MsgDef::CSClearAllActivityNewStatus, [&player](const loopserver::ReceivedFrame&) {
        // Changes the player's own quests and not a copy, so the mark stays cleared for whatever
        // is later built from them.
        for (msg::DActivityBarrierInfo& info : *player.quests.mutable_infos()) info.set_isnew(false);
        msg::SCClearAllActivityNewStatus reply;
        reply.set_result(true);
        return Actions{Send(reply)};
    });
    // The race has not been settled yet, so there is nothing to claim.
    server.OnFrame(msg::MsgDef::CSObtainMonthReward, [](const loopserver::ReceivedFrame&) {
        msg::SCObtainMonthReward reply;
        reply.set_result(false);
        reply.set_errorcode(WorldMapRoadError::NothingToClaim);
        return Actions{Send(reply)};
    });
}

}  // namespace loginroad
