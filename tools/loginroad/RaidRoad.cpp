/*
 * Matches the sample player against a small pool of raid opponents and settles the battles fought
 * with them. TeachRaids builds one RaidState that the raid handlers share under its lock, from
 * opponents, log entries and a box made by the sample builders. A match request runs through Match
 * to Offer, which records the current opponent; a battle start needs that opponent and spends raid
 * energy; the result goes to Settle, which moves trophies, log and box, while the loot enters the
 * home's purse. KeepForLogin then leaves log and box on the player for the next login.
 */
#include "loginroad/RaidRoad.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "config/tables/ConfHero.h"
#include "config/tables/ConfLevelInfo.h"
#include "config/tables/ConfRaidRank.h"
#include "config/tables/ConfRaidRerollCost.h"
#include "config/tables/ConfRaidRobot.h"
#include "loginroad/BattleRoad.h"
#include "loginroad/HomeRoad.h"
#include "loginroad/RoadReplies.h"
#include "loginroad/SharedPlayer.h"
#include "loginroad/SocialRoad.h"
#include "protocol/MsgDef.h"
#include "protocol/schema/account.pb.h"
#include "protocol/schema/resource.pb.h"

namespace loginroad {

namespace {

constexpr std::int32_t kPvpBattle = 2;  // the battle kind of a PvP result record
// The kind decides how a match request's parameter is read: kStage takes it as a level's key,
// kRevenge as the id of a log entry, and kRaid ignores it and answers with the player's own id.
constexpr std::int32_t kRaid = 1, kStage = 2, kRevenge = 3;
constexpr std::int32_t kExchangeReroll = 7;
constexpr std::int32_t kRevenges = 1;
constexpr std::int32_t kRebattles = 2;
constexpr std::int64_t kMinute = 60'000;

using Actions = std::vector<loopserver::Action>;
using Pushes = HomeServer::Pushes;


// The sample hero of a place in the hero table (cycled), with its troop.
msg::DMatchHero Defender(std::size_t heroIndex, std::int32_t position, std::int32_t level, std::int32_t troopSn,
                         std::int64_t id) {
    msg::DMatchHero d;
    // A hero table the load left empty (every row bad data) gives defenders of no hero.
    if (ConfHero::array.empty()) return d;
    // The modulo lets callers pass an index past the end: in a table of 4 heroes, index 7 gives
    // the row at 3.
    const auto& hero = ConfHero::array.at(heroIndex % ConfHero::array.size());
    d.set_position(position);
    d.set_troopsn(troopSn);
    d.set_trooplevel(troopSn == 0 ? 1 : 3);
    msg::DHero& h = *d.mutable_hero();
    h.set_id(static_cast<std::int32_t>(id));
    h.set_confid(hero->sn);
    h.set_level(level);
    h.set_exp(0);
    h.set_rank(1);
    h.set_skilllevel(1);
    h.set_locked(false);
    return d;
}

// The raid rewards grow with the opponent's trophies while the losses are flat: 150 trophies give
// 600 + 150 = 750 food and 200 + 75 = 275 iron for a win.
msg::DMatchInfo MatchPlayer(std::int64_t id, const std::string& name, std::int32_t level, std::int32_t medal,
                            std::int32_t imageId, const std::string& league) {
    msg::DMatchInfo m;
    m.set_isrobort(false);
    m.set_id(id);
    m.set_name(name);
    m.set_level(level);
    m.set_medal(medal);
    m.set_imageid(imageId);
    m.set_foodreward(600 + medal);
    m.set_ironreward(200 + medal / 2);
    m.set_winmedal(25);
    m.set_lossmedal(12);
    m.set_food(5000);
    m.set_iron(2000);
    m.set_towersn(1);
    m.set_foodloss(300);
    m.set_ironloss(100);
    // Without a league the two fields stay unset rather than empty, because ProfileOf tests
    // has_leagueid to decide whether to show an alliance.
    if (!league.empty()) {
        m.set_leagueid(id * 10);
        m.set_leaguename(league);
    }
    m.set_avatarinfo(0);
    return m;
}

msg::DMatchInfo Robot() {
    // A robot table the load left empty gives a robot of no defenders: the run goes on to report the
    // table that did not load, rather than ending on it here.
    if (ConfRaidRobot::array.empty()) {
        msg::DMatchInfo m = MatchPlayer(20000000, "Training Golem", 1, 0, 0, "");
        m.set_isrobort(true);
        return m;
    }
    const auto& row = ConfRaidRobot::array.front();
    msg::DMatchInfo m = MatchPlayer(20000000 + row->sn, "Training Golem", row->level, row->cup, row->image, "");
    m.set_isrobort(true);
    // The row's own food and iron replace the figures MatchPlayer worked out from the trophies.
    m.set_foodreward(static_cast<std::int32_t>(row->food));
    m.set_ironreward(static_cast<std::int32_t>(row->iron));
    // A defender for each hero the row gives a level and a troop as well.
    const std::size_t defenders = std::min({row->heroGroup.size(), row->heroLevel.size(), row->troopGroup.size()});
    // The shortest list sets the count: 5 heroes, 5 levels and 3 troops make 3 defenders.
    // Positions start at 1, so entry 0 stands at position 1.
    for (std::size_t i = 0; i < defenders; ++i) {
        msg::DMatchHero& d = *m.add_heros();
        d = Defender(0, static_cast<std::int32_t>(i) + 1, row->heroLevel[i], row->troopGroup[i], 300 + i);
        // Defender was asked for the hero at index 0 only to fill in the common fields; the row's
        // hero takes its place here.
        d.mutable_hero()->set_confid(row->heroGroup[i]);
    }
    return m;
}

// The holder of an outpost level: a player of the level's own, made from its key.
msg::DMatchInfo OutpostHolder(std::int32_t levelSn) {
    // The id is derived from the level's key, so the same level gives the same holder each time.
    // The holder is not in the opponents' pool, so RaidState::known finds it only while it is the
    // current opponent.
    msg::DMatchInfo m = MatchPlayer(30000000 + levelSn, "Outpost Keeper", 8, 640, 203, "Border Watch");
    for (std::int32_t p = 1; p <= 3; ++p) *m.add_heros() = Defender(static_cast<std::size_t>(p + 3), p, 8, 0, 400 + p);
    return m;
}

// Builds the profile from the match record alone, so a change made to that record, such as the
// place Offer writes, shows up here. The alliance fields are filled only for a record that carries
// a league id.
msg::DPlayerInfo ProfileOf(const msg::DMatchInfo& m, std::int64_t nowMs) {
    msg::DPlayerInfo p;
    p.set_id(m.id());
    p.set_name(m.name());
    p.set_level(m.level());
    p.set_medal(m.medal());
    p.set_imageid(m.imageid());
    *p.mutable_heros() = m.heros();
    p.set_globalrank(m.globalrank());
    if (m.has_leagueid()) {
        p.set_leagueid(m.leagueid());
        p.set_leaguename(m.leaguename());
        // A symbol and a background of the flag table, as the player's own alliance shows.
        p.set_banner(202);
        p.set_bannerback(101);
        p.set_rank(4);
        p.set_jointime(nowMs - 30 * 24 * 60 * kMinute);
    }
    // A robot has no last activity and gets 0; other opponents were last active 90 minutes before
    // the given time.
    p.set_lastactivetime(m.isrobort() ? 0 : nowMs - 90 * kMinute);
    p.set_avatarinfo(m.avatarinfo());
    return p;
}

// The entry is told from the player's side: `attacker` and `win` are the player's, `who` is the
// other party. A win adds the opponent's win figures and a loss subtracts the loss figures, so
// losing to a MatchPlayer opponent gives -12 trophies, -300 food and -100 iron.
msg::DBattleLog LogEntry(std::int32_t id, const msg::DMatchInfo& who, std::int32_t type, bool attacker, bool win,
                         std::int64_t at) {
    msg::DBattleLog e;
    e.set_id(id);
    e.set_type(type);
    e.set_isattacker(attacker);
    e.set_iswin(win);
    e.set_targetid(who.id());
    e.set_targetname(who.name());
    e.set_imageid(who.imageid());
    e.set_createtime(at);
    // Only a defence the player lost can be avenged; raids the player made and defences that held
    // get 0, which Match refuses.
    e.set_revengeamount(!attacker && !win ? kRevenges : 0);
    const std::int32_t sign = win ? 1 : -1;
    e.set_medalchange(sign * (win ? who.winmedal() : who.lossmedal()));
    e.set_foodchange(sign * (win ? who.foodreward() : who.foodloss()));
    e.set_ironchange(sign * (win ? who.ironreward() : who.ironloss()));
    e.set_isrobot(who.isrobort());
    e.set_targetmedal(who.medal());
    e.set_avatarinfo(who.avatarinfo());
    return e;
}

// The player as the raid road keeps it while the connection lives.
struct RaidState {
    // Guards the members below. The methods do not take it themselves: the handler that calls them
    // holds it, and as a std::mutex is not recursive, locking inside one of them would hang the
    // server.
    std::mutex lock;
    std::function<std::int64_t()> nowMs;
    std::shared_ptr<HomeServer> home;
    std::vector<msg::DMatchInfo> opponents;
    // Counts up without wrapping; NextRaid reduces it to an index into the pool.
    std::size_t next = 0;
    std::int32_t kind = 0;
    std::int64_t param = 0;
    // The opponent last offered; empty until the first successful match, and while it is empty
    // battles and re-battles are refused.
    std::optional<msg::DMatchInfo> current;
    // Keyed by the entry's id, which is also what a revenge request sends as its parameter.
    std::map<std::int32_t, msg::DBattleLog> log;
    // The last id given out, not the next free one: Settle increments it before use.
    std::int32_t nextLogId = 0;
    msg::SCPvpBattleBoxUpdate box;
    SamplePlayer* player = nullptr;  // the run's one player: its teams, trophies and raid energy
    // Re-battles are the current opponent's: a new match grants them afresh, and only a battle
    // started as a re-battle spends one.
    std::int32_t rebattles = kRebattles;
    bool rebattling = false;
    std::int64_t playerId = 0;
    std::int32_t seed = 5000;

    // The pool is searched before the current opponent, so a pool member is shown from its pool
    // copy. The pointer leads into this state and holds only under the lock, until the pool or the
    // current opponent is replaced.
    const msg::DMatchInfo* known(std::int64_t id) const {
        for (const auto& o : opponents)
            if (o.id() == id) return &o;
        return current && current->id() == id ? &*current : nullptr;
    }
    // The price follows the player's trophies at the moment of the call, through the rank they
    // give. A rank without a row in the table costs 0.
    std::int32_t rerollCost() const {
        const auto& row = ConfRaidRerollCost::Get(ConfRaidRank::CalculateMedalLv(player->character.human().medal()));
        return row ? row->rerollCost : 0;
    }
    // Echoes the request's kind and parameter and touches no state, so after a refusal the
    // opponent offered earlier is still the current one.
    static msg::SCPvpMatchResult Refusal(std::int32_t kind, std::int64_t param, std::int32_t code) {
        msg::SCPvpMatchResult r;
        r.set_result(false);
        r.set_errorcode(code);
        r.set_pvpbattletype(kind);
        r.set_pvpbattleparam(param);
        return r;
    }
    // Each successful match ends here, so the current opponent and the re-battle count change
    // together. `again` marks a re-battle: with the same opponent it keeps the remaining count,
    // while in all other cases the count returns to 2.
    msg::SCPvpMatchResult Offer(std::int32_t k, std::int64_t p, const msg::DMatchInfo& opponent, bool again = false) {
        if (!again || !current || current->id() != opponent.id()) rebattles = kRebattles;
        rebattling = again;
        kind = k;
        param = p;
        current = opponent;
        // The opponent's place is the one the ranking window gives those trophies today.
        current->set_globalrank(TrophyPlace(opponent.medal(), player->character.human().medal()));
        // The pool's copy gets the place too, since known reads the pool first and a profile would
        // otherwise show a different place from the match.
        for (msg::DMatchInfo& o : opponents)
            if (o.id() == opponent.id()) o.set_globalrank(current->globalrank());
        msg::SCPvpMatchResult r;
        r.set_result(true);
        r.set_pvpbattletype(k);
        r.set_pvpbattleparam(p);
        *r.mutable_opponentinfo() = *current;
        return r;
    }
    msg::SCPvpMatchResult NextRaid() {
        // Opponents come round in the pool's order: with three of them, the fourth raid meets the
        // first again.
        const msg::DMatchInfo& o = opponents.at(next++ % opponents.size());
        return Offer(kRaid, playerId, o);
    }
    msg::SCPvpMatchResult Match(std::int32_t k, std::int64_t p) {
        switch (k) {
            case kRaid: return NextRaid();
            case kStage:
                if (!ConfLevelInfo::Get(static_cast<std::int32_t>(p))) return Refusal(k, p, RaidRoadError::NoOutpost);
                return Offer(k, p, OutpostHolder(static_cast<std::int32_t>(p)));
            case kRevenge: {
                // The entry must exist, its opponent must still be known, and a revenge must be
                // left. In the sample log only entry 2, the lost defence against the Iron Warden,
                // passes. Nothing is spent here; Settle takes the revenge off when the result
                // arrives.
                const auto entry = log.find(static_cast<std::int32_t>(p));
                const msg::DMatchInfo* who = entry == log.end() ? nullptr : known(entry->second.targetid());
                if (!who || entry->second.revengeamount() < 1) return Refusal(k, p, RaidRoadError::NoRevenge);
                return Offer(k, p, *who);
            }
            default: return Refusal(k, p, RaidRoadError::NoOpponent);
        }
    }

    // A raid result: the trophies and loot move, the box fills, the log gains the raid.
    Pushes Settle(const msg::DBattleResult& record, std::int64_t now, msg::SCBattleResult& verdict) {
        // The opponent comes from the record when it carries one, otherwise from the current
        // match; the empty fallback keeps a result without either from reading an unset optional.
        const msg::DMatchInfo who = record.has_opponentinfo() ? record.opponentinfo() : current.value_or(msg::DMatchInfo{});
        const bool win = record.iswin();
        const std::int32_t change = win ? who.winmedal() : -who.lossmedal();
        // May come back empty; the raid win below then creates the update, so that both kinds of
        // change travel in one push.
        std::optional<msg::SCHumanRecordUpdate> records = ChangeTrophies(*player, change);
        // The profile's raid wins count the raids the player won, not a figure the sample began with.
        if (win && record.pvpbattletype() != kStage) {
            msg::DHumanRecord& kept = *player->records.mutable_humanrecord();
            kept.set_raidwins(kept.raidwins() + 1);
            if (!records) records.emplace();
            records->mutable_humanrecord()->set_raidwins(kept.raidwins());
        }
        // Read after ChangeTrophies, because the update pushed below carries the new total while
        // the verdict carries the change.
        const std::int32_t medal = player->character.human().medal();
        verdict.set_medalchange(change);
        verdict.set_pvpbattletype(record.pvpbattletype());
        verdict.set_pvpbattleparam(record.pvpbattleparam());
        msg::DDropInfo& drop = *verdict.mutable_dropinfo();
        drop.set_food(win ? who.foodreward() : 0);
        drop.set_iron(win ? who.ironreward() : 0);
        Pushes pushes;
        msg::SCBattleLogUpdate update;
        // A revenge is logged as an ordinary raid; only outpost battles keep a type of their own.
        // As the player is the attacker here, the new entry never offers a revenge itself.
        msg::DBattleLog entry = LogEntry(++nextLogId, who, record.pvpbattletype() == kStage ? kStage : kRaid, true, win, now);
        // LogEntry would book a lost raid as -300 food and -100 iron, but a failed attack costs
        // the player no stores, so the log takes the drop's figures, which are 0 on a loss.
        entry.set_foodchange(drop.food());
        entry.set_ironchange(drop.iron());
        log[entry.id()] = entry;
        *update.add_adds() = entry;
        if (record.pvpbattletype() == kRevenge) {
            // Here the parameter is the id of the avenged entry. The entry goes out as a
            // modification beside the new one, so the client sees that its revenge is used.
            if (auto it = log.find(static_cast<std::int32_t>(record.pvpbattleparam())); it != log.end()) {
                it->second.set_revengeamount(std::max(0, it->second.revengeamount() - 1));
                *update.add_mods() = it->second;
            }
        }
        pushes.push_back(Make(update));
        // The box fills with raids won, as its tip tells the player.
        if (win) {
            // Progress stops at 10, and only a box in status 1 becomes ready, status 2. The sample
            // box starts at 4, so the sixth win makes it ready.
            box.set_progress(std::min(box.progress() + 1, 10));
            if (box.progress() >= 10 && box.status() == 1) box.set_status(2);
            pushes.push_back(Make(box));
        }
        msg::SCHumanUpdate human;
        human.mutable_human()->set_medal(medal);
        pushes.push_back(Make(human));
        if (records) pushes.push_back(Make(*records));
        // Must come after the log and box have changed, as it copies them as they stand.
        KeepForLogin();
        return pushes;
    }

    // The next login carries the log and the box as they now stand.
    void KeepForLogin() {
        // The map is ordered by id, so entries go out oldest first. The whole list is replaced
        // each time, not added to.
        msg::SCBattleLogInit init;
        for (const auto& [id, entry] : log) *init.add_logs() = entry;
        player->raidPushes = {Make(init), Make(box)};
    }
};

}  // namespace

std::vector<msg::DMatchInfo> SampleOpponents() {
    msg::DMatchInfo warden = MatchPlayer(10002001, "Iron Warden", 6, 150, 202, "Northern Keep");
    *warden.add_heros() = Defender(1, 1, 6, 0, 201);
    *warden.add_heros() = Defender(3, 3, 6, 2, 202);
    *warden.add_heros() = Defender(5, 5, 6, 3, 203);
    msg::DMatchInfo duchess = MatchPlayer(10002002, "Sable Duchess", 9, 700, 204, "");
    for (std::int32_t p = 1; p <= 5; ++p) *duchess.add_heros() = Defender(static_cast<std::size_t>(p + 5), p, 9, 1, 210 + p);
    // SampleBattleLog picks its opponents by their place in this list, so reordering it changes
    // who the logged raids were against.
    return {warden, Robot(), duchess};
}

std::vector<msg::DBattleLog> SampleBattleLog(std::int64_t nowMs) {
    const auto opponents = SampleOpponents();
    // Ids run from 1 without gaps. TeachRaids takes the size of the log as the last id used, so a
    // gap or another start would let a new raid overwrite an entry.
    return {LogEntry(1, opponents.at(2), kRaid, true, true, nowMs - 300 * kMinute),
            LogEntry(2, opponents.at(0), kRaid, false, false, nowMs - 120 * kMinute),
            LogEntry(3, opponents.at(1), kRaid, false, true, nowMs - 30 * kMinute)};
}

msg::SCPvpBattleBoxUpdate SampleBox() {
    msg::SCPvpBattleBoxUpdate box;
    box.set_status(1);
    box.set_progress(4);
    box.set_triggertime(0);
    return box;
}

// Uses the same samples TeachRaids starts from, so the ids the client learns at login are the ones
// a revenge request can name.
std::vector<std::shared_ptr<google::protobuf::Message>> RaidLoginPushes(std::int64_t nowMs) {
    msg::SCBattleLogInit init;
    for (const auto& entry : SampleBattleLog(nowMs)) *init.add_logs() = entry;
    return {Make(init), Make(SampleBox())};
}

void TeachRaids(loopserver::LoopServer& server, SamplePlayer& player, std::function<std::int64_t()> nowMs) {
    auto state = std::make_shared<RaidState>();
    state->nowMs = nowMs;
    // The home is taken as it is now, so a restored home has to be in place before this call; one
    // assigned to the player later would not be seen here.
    state->home = player.home;
    state->opponents = SampleOpponents();
    for (const auto& entry : SampleBattleLog(nowMs())) state->log[entry.id()] = entry;
    // The three sample entries use ids 1 to 3, so the next raid is logged as 4.
    state->nextLogId = static_cast<std::int32_t>(state->log.size());
    state->box = SampleBox();
    // A plain pointer: the player must outlive the handlers taught below.
    state->player = &player;
    state->playerId = player.character.human().id();
    using D = msg::MsgDef;
    using F = loopserver::ReceivedFrame;

    server.OnFrame(D::CSPvpMatch, [state](const F& frame) {
        const auto request = loopserver::Decode<msg::CSPvpMatch>(frame);
        std::lock_guard guard(state->lock);
        msg::SCPvpMatch ack;
        ack.set_result(true);
        // Two messages answer one request: the acknowledgement first, then the opponent or the
        // refusal.
        return Steps({Make(ack), Make(state->Match(request.pvpbattletype(), request.pvpbattleparam()))});
    });
    server.OnFrame(D::CSPvpRematch, [state](const F& frame) {
        const auto request = loopserver::Decode<msg::CSPvpRematch>(frame);
        std::int32_t cost = 0;
        {
            // The lock covers only the price and is released before the home is called. The
            // exchange script below is run by the home and takes this same lock, so the two are
            // not nested in the opposite order here.
            std::lock_guard guard(state->lock);
            cost = state->rerollCost();
        }
        Pushes paid;
        if (state->home)
            paid = state->home->WithPurse([cost](HomeServer::Purse& purse) {
                // Returning false leaves the purse alone. The handler reads an empty list of
                // pushes as not paid, which also covers a player without a home.
                if (purse.food < cost) return false;
                purse.food -= cost;
                return true;
            });
        std::lock_guard guard(state->lock);
        msg::SCPvpRematch ack;
        ack.set_result(!paid.empty());
        if (paid.empty()) {
            ack.set_errorcode(RaidRoadError::NotEnoughFood);
            return Steps({Make(ack), Make(RaidState::Refusal(request.pvpbattletype(), request.pvpbattleparam(),
                                                             RaidRoadError::NotEnoughFood))});
        }
        paid.push_back(Make(ack));
        paid.push_back(Make(state->Match(request.pvpbattletype(), request.pvpbattleparam())));
        return Steps(paid);
    });
    if (state->home)
        // The home keeps this script, and the raid state keeps the home: the script holds the state
        // weakly so that the two go when the server does.
        state->home->OnExchange(kExchangeReroll, [weak = std::weak_ptr<RaidState>(state)](const msg::CSExchangeFunc& request,
                                                                                          HomeServer::Purse& purse) {
            const auto state = weak.lock();
            if (!state) return Pushes{};
            std::lock_guard guard(state->lock);
            // The price is worked out again instead of being taken from the request. At a cost of
            // 300 with 120 food, 180 is missing: 180 gems go and the food ends at 120 + 180 - 300
            // = 0. With 500 food nothing is missing, no gems go and 200 food is left.
            const std::int64_t cost = state->rerollCost();
            // One gem a unit of the missing food, as the home's own exchanges charge.
            const std::int64_t missing = std::max<std::int64_t>(0, cost - purse.food);
            // Checked before the purse is touched, so a request without both the kind and the
            // parameter, or with too few gems, changes nothing.
            if (request.params_size() < 2 || purse.gems < missing) return Pushes{};
            purse.gems -= missing;
            purse.food = purse.food + missing - cost;
            return Pushes{Make(state->Match(static_cast<std::int32_t>(request.params(0)), request.params(1)))};
        });
    server.OnFrame(D::CSPvpRebattle, [state](const F& frame) {
        const auto request = loopserver::Decode<msg::CSPvpRebattle>(frame);
        std::lock_guard guard(state->lock);
        msg::SCPvpRebattle ack;
        if (!state->current || state->rebattles < 1) {
            ack.set_result(false);
            ack.set_errorcode(RaidRoadError::NoOpponent);
            return Steps({Make(ack), Make(RaidState::Refusal(request.pvpbattletype(), request.pvpbattleparam(),
                                                             RaidRoadError::NoOpponent))});
        }
        ack.set_result(true);
        // A copy, because Offer assigns to the current opponent while still reading the one it was
        // given.
        const msg::DMatchInfo again = *state->current;
        return Steps({Make(ack), Make(state->Offer(request.pvpbattletype(), request.pvpbattleparam(), again, true))});
    });
    server.OnFrame(D::CSPvpBattleNew, [state](const F& frame) {
        const auto request = loopserver::Decode<msg::CSPvpBattleNew>(frame);
        std::lock_guard guard(state->lock);
        msg::SCPvpBattle reply;
        reply.set_result(false);
        if (!state->current) {
            reply.set_errorcode(RaidRoadError::NoOpponent);
            return Steps({Make(reply)});
        }
        msg::DHuman& account = *state->player->character.mutable_human();
        // Both refusals come before any change, so a battle that does not start costs neither
        // energy nor a re-battle.
        if (account.raidenergy() < 1) {
            reply.set_errorcode(RaidRoadError::NoRaidEnergy);
            return Steps({Make(reply)});
        }
        account.set_raidenergy(account.raidenergy() - 1);
        // The re-battle is spent at the start, not when it is offered. After a match 2 are left;
        // the first battle leaves 2, a re-battle started leaves 1, the next leaves 0, and a
        // further request is refused. Clearing the flag keeps a later plain start from spending
        // one.
        if (state->rebattling) state->rebattles = std::max(0, state->rebattles - 1);
        state->rebattling = false;
        reply.set_result(true);
        reply.set_errorcode(0);
        // The token is built before the seed moves on, so both carry the same number: the first
        // battle has seed 5000 and token raid-5000.
        reply.set_battletoken("raid-" + std::to_string(state->seed));
        reply.set_teamid(request.teamid());
        reply.set_seed(state->seed++);
        reply.set_rebattleamount(state->rebattles);
        reply.set_battlelogpush(true);
        // The team as the player holds it at this start.
        if (HasTeam(*state->player, request.teamid())) *reply.mutable_battleteam() = BattleTeamOf(*state->player, request.teamid());
        msg::SCHumanUpdate energy;
        energy.mutable_human()->set_raidenergy(account.raidenergy());
        return Steps({Make(energy), Make(reply)});
    });
    // Another road's battle goes to the road that answered results before.
    const auto before = server.Taught(D::CSBattleResult);
    // The earlier handler is fetched before this one is registered and kept in the capture, so
    // results of other battle kinds still reach it. Without an earlier handler they get the plain
    // verdict.
    server.OnFrame(D::CSBattleResult, [state, before](const F& frame) {
        const auto record = loopserver::Decode<msg::CSBattleResult>(frame).result();
        msg::SCBattleResult verdict = BattleVerdictFor(record);
        if (record.battletype() != kPvpBattle) return before ? before(frame) : Steps({Make(verdict)});
        Pushes pushes;
        std::int32_t food = 0, iron = 0;
        {
            std::lock_guard guard(state->lock);
            pushes = state->Settle(record, state->nowMs(), verdict);
            food = verdict.dropinfo().food();
            iron = verdict.dropinfo().iron();
        }
        // The loot is banked after the raid lock is released. A loss or an empty drop skips the
        // purse.
        if (state->home && (food > 0 || iron > 0)) {
            Pushes loot = state->home->WithPurse([food, iron](HomeServer::Purse& purse) {
                purse.food += food;
                purse.iron += iron;
                return true;
            });
            pushes.insert(pushes.end(), loot.begin(), loot.end());
        }
        // The verdict goes last, so the client already has the new log, trophies and stores when
        // the result arrives.
        pushes.push_back(Make(verdict));
        return Steps(pushes);
    });
    server.OnFrame(D::CSOpenPvpBattleBox, [state](const F&) {
        std::lock_guard guard(state->lock);
        msg::SCOpenPvpBattleBox reply;
        // Only a ready box opens. Opening moves it to status 3 at once, so a second request is
        // refused and the drop is given once.
        if (state->box.status() != 2) {
            reply.set_result(false);
            reply.set_errorcode(1);
            return Steps({Make(reply)});
        }
        reply.set_result(true);
        reply.mutable_dropinfo()->set_food(1000);
        reply.mutable_dropinfo()->set_iron(400);
        state->box.set_status(3);
        state->box.set_progress(0);
        // Four hours from now, in milliseconds: 4 * 60 * 60,000 = 14,400,000.
        state->box.set_triggertime(state->nowMs() + 4 * 60 * kMinute);
        state->KeepForLogin();
        Actions out = GiveDrop(*state->player, reply.dropinfo());
        out.push_back(Send(state->box));
        out.push_back(Send(reply));
        return out;
    });
    server.OnFrame(D::CSGetPlayerInfo, [state](const F& frame) {
        const auto request = loopserver::Decode<msg::CSGetPlayerInfo>(frame);
        std::lock_guard guard(state->lock);
        msg::SCGetPlayerInfo reply;
        // Covers the pool and the current opponent; for another id the reply goes out with no
        // result set.
        if (const msg::DMatchInfo* who = state->known(request.humanid())) *reply.mutable_result() = ProfileOf(*who, state->nowMs());
        return Steps({Make(reply)});
    });
    server.OnFrame(D::CSWatchVideoAdverStart, [](const F&) {
        msg::SCWatchVideoAdverStart reply;
        reply.set_errorcode(0);
        return Steps({Make(reply)});
    });
    server.OnFrame(D::CSObtainVideoAdverBoxReward, [state](const F&) {
        std::lock_guard guard(state->lock);
        msg::SCObtainVideoAdverBoxReward reply;
        reply.set_errorcode(0);
        reply.mutable_dropinfo()->set_diamond(50);
        // GiveDrop's actions come first and the reply is added after them, the same order as for
        // the battle box.
        Actions out = GiveDrop(*state->player, reply.dropinfo());
        out.push_back(Send(reply));
        return out;
    });
}

}  // namespace loginroad
