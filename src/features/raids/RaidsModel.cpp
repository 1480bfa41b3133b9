/*
 * Keeps the last accepted opponent and sends the requests around a match. A reply is checked
 * against the config tables, then unpacked into five hero slots, their sums and a trimmed copy of
 * the message, and a notification follows. A failed or refused reply leaves the earlier opponent
 * and team as they were. The later requests take their kind and parameter from the last reply, or
 * Raids and 0 before there is one.
 */
#include "features/raids/RaidsModel.h"

#include <string>

#include "config/rules/RuleMath.h"
#include "config/tables/ConfHero.h"
#include "config/tables/ConfRaidRank.h"
#include "config/tables/ConfTroops.h"
#include "engine/EngineLog.h"
#include "engine/Format.h"
#include "net/Net.h"
#include "protocol/schema/resource.pb.h"
#include "state/HeroData.h"
#include "state/PlayerModel.h"
#include "state/TroopData.h"
#include "ui/NotificationManager.h"

namespace {
constexpr std::int32_t kExchangeReroll = 7;
constexpr std::size_t kSlots = 5;

// The copy the windows, the preload and the battle record read: the defenders' hp, equipment,
// team places and new flags stay with the message.
msg::DMatchInfo CopyOf(const msg::DMatchInfo& from) {
    // Copies the whole message, then rebuilds the hero list field by field. A field added to the
    // opponent therefore comes along by itself, while one added to a defender is lost until it is
    // set here too.
    msg::DMatchInfo to = from;
    to.clear_heros();
    for (const msg::DMatchHero& defender : from.heros()) {
        msg::DMatchHero& copy = *to.add_heros();
        copy.set_position(defender.position());
        copy.set_troopsn(defender.troopsn());
        copy.set_trooplevel(defender.trooplevel());
        msg::DHero& hero = *copy.mutable_hero();
        const msg::DHero& source = defender.hero();
        hero.set_id(source.id());
        hero.set_confid(source.confid());
        hero.set_level(source.level());
        hero.set_exp(source.exp());
        hero.set_rank(source.rank());
        hero.set_skilllevel(source.skilllevel());
        hero.set_locked(source.locked());
        *hero.mutable_talents() = source.talents();
    }
    return to;
}

// Positions count from 1 and slots from 0, so 1 to 5 pass while 0, 6 and negatives do not. It must
// be asked before position - 1 is used as an index: position 0 would turn into a huge unsigned
// number.
bool InSlots(std::int32_t position) { return position >= 1 && position <= static_cast<std::int32_t>(kSlots); }
}  // namespace

// Runs before anything of the opponent is stored, so one unknown hero or troop refuses the whole
// reply instead of leaving a half-filled team. Troop number 0 passes without a lookup. Positions
// are not looked at, so an unknown hero outside the five slots refuses the reply as well.
bool RaidsModel::knowsEveryDefender(const msg::DMatchInfo& info) const {
    for (const msg::DMatchHero& defender : info.heros()) {
        if (!ConfHero::Get(defender.hero().confid())) {
            engine::EngineLog::Warning(engine::Format("SCPvpMatchResult refused: hero {0} is not in the tables",
                                                      defender.hero().confid()));
            return false;
        }
        if (defender.troopsn() != 0 && !ConfTroops::Get(defender.troopsn())) {
            engine::EngineLog::Warning(engine::Format("SCPvpMatchResult refused: troop {0} is not in the tables",
                                                      defender.troopsn()));
            return false;
        }
    }
    return true;
}

void RaidsModel::SCPvpMatchResult(const msg::SCPvpMatchResult& msg) {
    // A success without its opponent, or with one the tables cannot show, is taken as a failure:
    // the opponent before it stays, and the windows hear of it so the player may match again.
    bool success = msg.result() && msg.has_opponentinfo();
    if (msg.result() && !success) engine::EngineLog::Warning("SCPvpMatchResult: a success without its opponent");
    if (success && !knowsEveryDefender(msg.opponentinfo())) success = false;
    result = success;
    // Taken from a failure too, so that matching again repeats the request that has just failed.
    pvpBattleType = static_cast<PvpBattleType>(msg.pvpbattletype());
    pvpBattleParam = msg.pvpbattleparam();
    if (!success) {
        // Written only on failure. After a success it still holds the code of an earlier failure,
        // so result has to be read first.
        errorCode = msg.errorcode();
    } else {
        const msg::DMatchInfo& opponent = msg.opponentinfo();
        medalLv = ConfRaidRank::CalculateMedalLv(opponent.medal());
        // Nulls all five slots, or defenders of the opponent before would remain at positions the
        // new one leaves empty. Heroes still held elsewhere live on through their shared pointers.
        teamHeroData.assign(kSlots, nullptr);
        teamPower = 0;
        teamCost = 0;
        for (const msg::DMatchHero& defender : opponent.heros()) {
            if (!InSlots(defender.position())) {
                engine::EngineLog::Warning(engine::Format("SCPvpMatchResult: defender at position {0} left out",
                                                          defender.position()));
                continue;
            }
            auto hero = std::make_shared<HeroData>();
            hero->InitData(defender.hero(), defender.troopsn(), defender.trooplevel());
            auto& slot = teamHeroData[static_cast<std::size_t>(defender.position() - 1)];
            // The sums count an overwritten defender too, as the server's figures do.
            if (slot) engine::EngineLog::Log(engine::Format("SCPvpMatchResult: two defenders at position {0}", defender.position()));
            // Of two defenders at one position the later one stays.
            slot = hero;
            // In 64 bits, held at the int's ends: costs and powers near its top add past it.
            teamPower = Clamp32(std::int64_t{teamPower} + hero->FightNum + (hero->carryTroop ? hero->carryTroop->TeamPower : 0));
            // A running cost of 2,147,483,600 plus 100 ends at 2,147,483,647 instead of wrapping
            // round to a negative number.
            teamCost = Clamp32(std::int64_t{teamCost} + hero->TeamCost);
        }
        dMatchInfo = CopyOf(opponent);
        lastPlayerId = opponent.id();
    }
    // Sent last and on both outcomes, so a listener finds the model complete and looks at result
    // to tell them apart.
    NotificationManager::Instance().Notify("ApplicationCMD_PvpMatch");
}

// Leaves the model untouched. A defender whose record cannot be initialised leaves its slot as it
// was, null or an earlier defender at that position, and one outside the slots is passed over
// without a warning.
std::vector<std::shared_ptr<HeroData>> RaidsModel::TeamOf(const msg::DMatchInfo& info) {
    std::vector<std::shared_ptr<HeroData>> team(kSlots);
    for (const msg::DMatchHero& defender : info.heros()) {
        if (!InSlots(defender.position())) continue;
        auto hero = std::make_shared<HeroData>();
        if (hero->InitData(defender.hero(), defender.troopsn(), defender.trooplevel()))
            team[static_cast<std::size_t>(defender.position() - 1)] = hero;
    }
    return team;
}

// Does not write to the model: the kind and parameter held there change only when the reply
// arrives.
void RaidsModel::CSPvpMatch(PvpBattleType type, std::int64_t param) {
    msg::CSPvpMatch request;
    request.set_pvpbattletype(static_cast<std::int32_t>(type));
    request.set_pvpbattleparam(param);
    Functions::Net::Send(request, false);
}

void RaidsModel::CSPvpMatchAgain() const { CSPvpMatch(pvpBattleType, pvpBattleParam); }

void RaidsModel::CSPvpRematch() const {
    msg::CSPvpRematch request;
    request.set_pvpbattletype(static_cast<std::int32_t>(pvpBattleType));
    request.set_pvpbattleparam(pvpBattleParam);
    Functions::Net::Send(request, false);
}

void RaidsModel::CSPvpRebattle(std::int32_t teamId) const {
    msg::CSPvpRebattle request;
    request.set_teamid(teamId);
    request.set_pvpbattletype(static_cast<std::int32_t>(pvpBattleType));
    request.set_pvpbattleparam(pvpBattleParam);
    Functions::Net::Send(request, false);
}

void RaidsModel::CSExchangeReroll() const {
    // The arguments are a bare list of 64-bit numbers, so their order carries the meaning: kind
    // first, then parameter.
    PlayerModel::CSExchangeFunc(kExchangeReroll, {static_cast<std::int64_t>(pvpBattleType), pvpBattleParam});
}

// Sends the team and the kind, but not the parameter.
void RaidsModel::CSPvpBattleNew(std::int32_t teamId) const {
    msg::CSPvpBattleNew request;
    request.set_teamid(teamId);
    request.set_pvpbattletype(static_cast<std::int32_t>(pvpBattleType));
    Functions::Net::Send(request, true);
}
