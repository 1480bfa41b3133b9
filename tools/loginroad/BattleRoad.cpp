#include "loginroad/BattleRoad.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <string>

#include "config/tables/ConfActiveInfo.h"
#include "config/tables/ConfArray.h"
#include "config/tables/ConfBoxTask.h"
#include "config/tables/ConfConstants.h"
#include "config/tables/ConfLevelData.h"
#include "config/tables/ConfLevelInfo.h"
#include "loginroad/HomeRoad.h"
#include "loginroad/MissionRoad.h"
#include "loginroad/SharedPlayer.h"
#include "protocol/MsgDef.h"
#include "protocol/schema/account.pb.h"
#include "protocol/schema/event_quest.pb.h"
#include "protocol/schema/mission.pb.h"

namespace loginroad {

namespace {
const ConfList<std::int32_t>& enemiesOfWave(const ConfLevelData& data, int wave) {
    if (wave == data.battleNum && !data.enemyListEnd.empty()) return data.enemyListEnd;
    switch (wave) {
        case 1: return data.enemyList1;
        case 2: return data.enemyList2;
        case 3: return data.enemyList3;
        default: return data.enemyList4;
    }
}

std::int32_t formationOfWave(const ConfLevelData& data, int wave) {
    const auto index = static_cast<std::size_t>(wave - 1);
    if (wave == data.battleNum && !data.enemyListEnd.empty()) return data.endArray;
    return index < data.monsterArray.size() ? data.monsterArray[index] : data.endArray;
}
}  // namespace

namespace {
// What a won level gives, as its start reply lists it before the fight.
constexpr std::int32_t kWonFood = 100, kWonIron = 50, kWonExp = 20;
// The one box each battle announces, which a won battle gives: a loot ticket, an item that
// goes into no battle team, so that the next battle of the same seed sends the same record.
constexpr std::int32_t kBoxes = 1, kBoxItem = 5005, kBoxBonusType = 2;

// One wave per battle of the level data, monsters from its enemy lists, first countdowns from the
// formation: the same for campaign and event levels.
template <class Info>
void fillRounds(Info& info, const ConfLevelData& data) {
    for (int wave = 1; wave <= data.battleNum; ++wave) {
        msg::DBattleRoundInfo* round = info.add_roundinfo();
        round->set_wave(wave);
        round->set_arraysn(formationOfWave(data, wave));
        const auto& formation = ConfArray::Get(round->arraysn());
        const auto& monsters = enemiesOfWave(data, wave);
        for (std::size_t i = 0; i < monsters.size(); ++i) {
            msg::DBattleMonster* monster = round->add_monsters();
            monster->set_sn(monsters[i]);
            const bool known = formation && i < formation->atkFrist.size();
            monster->set_roundremain(known ? formation->atkFrist[i] : 2);
        }
    }
}

template <class Reply>
void fillStart(Reply& reply, std::int32_t teamId, std::int32_t levelId, std::int32_t seed) {
    reply.set_result(true);
    reply.set_battletoken("loop-" + std::to_string(levelId) + "-" + std::to_string(seed));
    reply.set_teamid(teamId);
    reply.set_seed(seed);
    reply.set_serverseed(seed ^ 0x5A5A);
    reply.set_battlelogpush(true);
    reply.set_hasfamily(false);
    auto* info = reply.mutable_info();
    info->set_levelid(levelId);
    info->set_itemamount(kBoxes);
    info->set_foodreward(kWonFood);
    info->set_ironreward(kWonIron);
    info->set_expreward(kWonExp);
}
}  // namespace

msg::SCStageLevelBattle BattleStartFor(std::int32_t teamId, std::int32_t levelId, std::int32_t seed) {
    msg::SCStageLevelBattle reply;
    const auto& level = ConfLevelInfo::Get(levelId);
    const auto& data = level ? ConfLevelData::Get(level->battleData) : ConfLevelData::RowPtr();
    if (!data) {
        reply.set_result(false);
        reply.set_errorcode(BattleRoadError::NoLevel);
        return reply;
    }
    fillStart(reply, teamId, levelId, seed);
    reply.set_isfirst(true);
    fillRounds(*reply.mutable_info(), *data);
    return reply;
}

template <class Reply>
Reply EventStartFor(std::int32_t teamId, std::int32_t activitySn, std::int32_t levelSn, std::int32_t seed) {
    Reply reply;
    const auto& level = ConfActiveInfo::Get(levelSn);
    const auto& data = level ? ConfLevelData::Get(level->battleData) : ConfLevelData::RowPtr();
    if (!data) {
        reply.set_result(false);
        reply.set_errorcode(BattleRoadError::NoLevel);
        return reply;
    }
    fillStart(reply, teamId, levelSn, seed);
    reply.mutable_info()->set_activitysn(activitySn);
    fillRounds(*reply.mutable_info(), *data);
    return reply;
}
template msg::SCStageLevelActivityBattle EventStartFor<msg::SCStageLevelActivityBattle>(std::int32_t, std::int32_t,
                                                                                        std::int32_t, std::int32_t);
template msg::SCMonthBattle EventStartFor<msg::SCMonthBattle>(std::int32_t, std::int32_t, std::int32_t, std::int32_t);

msg::SCBattleResult BattleVerdictFor(const msg::DBattleResult& record) {
    msg::SCBattleResult verdict;
    verdict.set_result(true);
    verdict.set_battletype(record.battletype());
    verdict.set_targetid(record.levelid());
    verdict.set_win(record.iswin());
    verdict.mutable_dropinfo();
    return verdict;
}

msg::DBattleTeam BattleTeamOf(const SamplePlayer& player, std::int32_t teamId) {
    for (const auto& t : player.teams.teams())
        if (t.teamtype() == teamId) return BattleTeamOf(player, t);
    return {};
}

msg::DBattleTeam BattleTeamOf(const SamplePlayer& player, const msg::DTeam& team) {
    msg::DBattleTeam battleTeam;
    for (const auto& slot : team.items()) {
        const msg::DHero* hero = nullptr;
        for (const auto& h : player.heroes.hero())
            if (h.id() == slot.heroid()) hero = &h;
        if (!hero) continue;
        const msg::DTroop* troop = nullptr;
        for (const auto& t : player.troops.troops())
            if (t.id() == slot.troopid()) troop = &t;
        msg::DBattleHero& entry = *battleTeam.add_battlehero();
        entry.set_id(hero->id());
        entry.set_sn(hero->confid());
        entry.set_skilllevel(hero->skilllevel());
        entry.set_rank(hero->rank());
        entry.set_level(hero->level());
        entry.set_position(slot.positionid());
        entry.set_soldiersn(troop ? troop->confid() : 0);
        entry.set_soldierlevel(troop ? troop->level() : 0);
        for (int talent : hero->talents()) entry.add_talentslist(talent);
        for (const auto& piece : hero->equips()) *entry.add_equips() = piece;
    }
    for (int sn : team.itemsns())
        for (const auto& item : player.items.items())
            if (item.sn() == sn) *battleTeam.add_battleitem() = item;
    return battleTeam;
}

bool HasTeam(const SamplePlayer& player, std::int32_t teamId) {
    for (const auto& team : player.teams.teams())
        if (team.teamtype() == teamId) return true;
    return false;
}

namespace {
// A player short of the level's energy is refused before a seed is spent.
bool energyShort(const SamplePlayer* player, std::int32_t cost) {
    return player && player->character.human().pveenergy() < cost;
}
std::int32_t campaignCost(std::int32_t levelId) {
    const auto& level = ConfLevelInfo::Get(levelId);
    return level ? level->energy : 0;
}
std::int32_t eventCost(std::int32_t levelSn) {
    const auto& level = ConfActiveInfo::Get(levelSn);
    return level ? level->energy : 0;
}

template <class Reply>
std::vector<loopserver::Action> refusal(std::int32_t code) {
    Reply refused;
    refused.set_result(false);
    refused.set_errorcode(code);
    return {loopserver::Action::Reply(refused)};
}

}  // namespace

std::vector<loopserver::Action> CountBoxTasks(SamplePlayer& player, std::int32_t taskType) {
    msg::SCBoxMissionUpdate update;
    for (auto& box : *player.missions.mutable_missions()) {
        const auto& row = ConfBoxTask::Get(box.missionsn());
        if (!row || row->taskType != taskType || box.progress() >= row->targetNum) continue;
        box.set_progress(box.progress() + 1);
        *update.add_mod() = box;
    }
    if (update.mod_size() == 0) return {};
    // The client takes both counters from every update, present or not.
    update.set_refreshamount(player.missions.refreshamount());
    update.set_nextaddtime(player.missions.nextaddtime());
    return {loopserver::Action::Reply(update)};
}

namespace {

// A campaign level won stays won: the next login's progress lists it.
constexpr std::int32_t kCampaignBattle = 1;
void keepWon(SamplePlayer& player, const msg::DBattleResult& record) {
    if (record.battletype() != kCampaignBattle || !record.iswin() || !ConfLevelInfo::Get(record.levelid())) return;
    if (LevelPassed(player, record.levelid())) return;
    player.campaign.add_stagelevels()->set_levelid(record.levelid());
}

// A won campaign level pays its food and iron into the stores, as far as they have room, and its
// experience to the account; the verdict's drop shows what came, so that the result window counts
// up to what the HUD holds after the pushes.
std::vector<loopserver::Action> payWin(SamplePlayer& player, msg::DDropInfo& drop) {
    std::vector<loopserver::Action> out;
    if (player.home)
        for (const auto& push : player.home->WithPurse([&drop](HomeServer::Purse& purse) {
                 const auto room = [](std::int64_t held, std::int64_t cap) { return std::max<std::int64_t>(cap - held, 0); };
                 drop.set_food(std::min<std::int64_t>(kWonFood, room(purse.food, purse.foodCap)));
                 drop.set_iron(std::min<std::int64_t>(kWonIron, room(purse.iron, purse.ironCap)));
                 purse.food += drop.food();
                 purse.iron += drop.iron();
                 return drop.food() > 0 || drop.iron() > 0;
             }))
            out.push_back(loopserver::Action::Reply(*push));
    drop.set_exp(kWonExp);
    const auto grown = GiveExp(player, kWonExp);
    out.insert(out.end(), grown.begin(), grown.end());
    // The box the top bar counted is opened with the win, so the result shows what it held.
    msg::DBonus& box = *drop.add_bonus();
    box.set_type(kBoxBonusType);
    box.set_amounttype(kBoxItem);
    box.set_amount(kBoxes);
    msg::SCItemChange opened = AddItems(player, {{kBoxItem, kBoxes}});
    out.push_back(loopserver::Action::Reply(opened));
    return out;
}

// The battles started and not yet reported, and the verdict of each started one reported, by
// token: a result with no open start whose battle has a verdict is one the client sent again. A
// token may be granted more than once (every battle on one seed), each start settled by one result;
// a result for a battle this server never started is judged as it comes, every time.
struct Settlements {
    std::map<std::string, int> open;
    std::map<std::string, msg::SCBattleResult> settled;

    // Takes one start of the token off the open ones: false when none is open.
    bool TakeOpen(const std::string& token) {
        const auto it = open.find(token);
        if (it == open.end()) return false;
        if (--it->second == 0) open.erase(it);
        return true;
    }
};

// The battle last granted, which a revive bought with gems goes on with while it is not won.
struct BattleInPlay {
    std::string token;
    std::int32_t revives = 0;
    bool won = false;
};

// A revive takes the price of the revives the battle has had so far and gives the battle a new
// token, under which its result then comes. The result's own handling stays as it was taught.
void teachRevive(loopserver::LoopServer& server, SamplePlayer& player, std::shared_ptr<BattleInPlay> inPlay,
                 std::shared_ptr<Settlements> results) {
    const auto verdict = server.Taught(msg::MsgDef::CSBattleResult);
    server.OnFrame(msg::MsgDef::CSBattleResult, [verdict, inPlay](const loopserver::ReceivedFrame& frame) {
        if (loopserver::Decode<msg::CSBattleResult>(frame).result().iswin()) inPlay->won = true;
        return verdict(frame);
    });
    server.OnFrame(msg::MsgDef::CSResurrectBattle, [&player, inPlay, results](const loopserver::ReceivedFrame&) {
        if (inPlay->token.empty() || inPlay->won) return refusal<msg::SCResurrectBattle>(BattleRoadError::NoBattleToRevive);
        std::vector<loopserver::Action> out;
        if (!PayGems(player, ConfConstants::ReliveCost(inPlay->revives).value_or(0), out))
            return refusal<msg::SCResurrectBattle>(BattleRoadError::NotEnoughGems);
        ++inPlay->revives;
        // The battle's open start goes on under its new token, where its one result settles it.
        const bool open = results->TakeOpen(inPlay->token);
        inPlay->token += "-revived" + std::to_string(inPlay->revives);
        if (open) ++results->open[inPlay->token];
        msg::SCResurrectBattle reply;
        reply.set_result(true);
        reply.set_battletoken(inPlay->token);
        out.push_back(loopserver::Action::Reply(reply));
        return out;
    });
}

void teach(loopserver::LoopServer& server, std::int32_t firstSeed, std::int32_t seedStep, SamplePlayer* player) {
    auto nextSeed = std::make_shared<std::atomic<std::int32_t>>(firstSeed);
    // The energy each granted battle costs, by its token, taken when the client has it charged.
    auto granted = std::make_shared<std::map<std::string, std::int32_t>>();
    auto inPlay = std::make_shared<BattleInPlay>();
    auto results = std::make_shared<Settlements>();
    // The team goes out as the player has it now: saved in the editor, its heroes as they grew.
    const auto withTeam = [player, granted, inPlay, results](auto& reply, std::int32_t teamId, std::int32_t cost) {
        if (!reply.result()) return;
        if (player && HasTeam(*player, teamId)) *reply.mutable_battleteam() = BattleTeamOf(*player, teamId);
        (*granted)[reply.battletoken()] = cost;
        *inPlay = BattleInPlay{reply.battletoken()};
        ++results->open[reply.battletoken()];
    };
    auto start = [nextSeed, seedStep, player, withTeam](std::int32_t teamId, std::int32_t levelId) {
        if (energyShort(player, campaignCost(levelId))) return refusal<msg::SCStageLevelBattle>(BattleRoadError::NotEnoughEnergy);
        msg::SCStageLevelBattle reply = BattleStartFor(teamId, levelId, nextSeed->fetch_add(seedStep));
        withTeam(reply, teamId, campaignCost(levelId));
        return std::vector<loopserver::Action>{loopserver::Action::Reply(reply)};
    };
    auto eventStart = [nextSeed, seedStep, player, withTeam]<class Reply>(Reply*, std::int32_t teamId, std::int32_t activitySn,
                                                                         std::int32_t levelSn) {
        if (energyShort(player, eventCost(levelSn))) return refusal<Reply>(BattleRoadError::NotEnoughEnergy);
        Reply reply = EventStartFor<Reply>(teamId, activitySn, levelSn, nextSeed->fetch_add(seedStep));
        withTeam(reply, teamId, eventCost(levelSn));
        return std::vector<loopserver::Action>{loopserver::Action::Reply(reply)};
    };
    server.OnFrame(msg::MsgDef::CSStageLevelActivityBattle, [eventStart](const loopserver::ReceivedFrame& frame) {
        const auto request = loopserver::Decode<msg::CSStageLevelActivityBattle>(frame);
        return eventStart(static_cast<msg::SCStageLevelActivityBattle*>(nullptr), request.teamid(), request.activitysn(),
                          request.levelsn());
    });
    // The race's level names its own special team.
    server.OnFrame(msg::MsgDef::CSMonthBattle, [eventStart](const loopserver::ReceivedFrame& frame) {
        const auto request = loopserver::Decode<msg::CSMonthBattle>(frame);
        const auto& level = ConfActiveInfo::Get(request.levelsn());
        return eventStart(static_cast<msg::SCMonthBattle*>(nullptr), level ? level->teamId : 0, request.activitysn(),
                          request.levelsn());
    });
    server.OnFrame(msg::MsgDef::CSStageLevelBattleNew, [start](const loopserver::ReceivedFrame& frame) {
        const auto request = loopserver::Decode<msg::CSStageLevelBattleNew>(frame);
        return start(request.teamid(), request.levelid());
    });
    server.OnFrame(msg::MsgDef::CSStageLevelBattle, [start](const loopserver::ReceivedFrame& frame) {
        const auto request = loopserver::Decode<msg::CSStageLevelBattle>(frame);
        return start(request.teamid(), request.levelid());
    });
    server.OnFrame(msg::MsgDef::CSBattleResult, [player, results](const loopserver::ReceivedFrame& frame) {
        const msg::DBattleResult record = loopserver::Decode<msg::CSBattleResult>(frame).result();
        // The client sends a result again when its answer was lost: the battle is settled once.
        const bool started = results->TakeOpen(record.token());
        if (const auto it = results->settled.find(record.token()); !started && it != results->settled.end()) {
            msg::SCBattleResult again = it->second;
            return std::vector<loopserver::Action>{loopserver::Action::Reply(again)};
        }
        auto verdict = BattleVerdictFor(record);
        std::vector<loopserver::Action> out;
        if (player && record.iswin()) {
            out = CountBoxTasks(*player, BoxTaskKind::WonBattles);
            // The level is kept won first: the chapter's missions count it.
            keepWon(*player, record);
            const auto missions = CountMissions(*player, MissionCount::WonBattles);
            out.insert(out.end(), missions.begin(), missions.end());
            if (!player->starterOffer.adds().empty()) {
                for (const msg::DGiftInfo& pack : player->starterOffer.adds()) *player->gifts.add_giftinfos() = pack;
                out.push_back(loopserver::Action::Reply(player->starterOffer));
                player->starterOffer.clear_adds();
            }
            if (record.battletype() == kCampaignBattle) {
                const auto paid = payWin(*player, *verdict.mutable_dropinfo());
                out.insert(out.begin(), paid.begin(), paid.end());
            }
        }
        if (started) results->settled[record.token()] = verdict;
        out.push_back(loopserver::Action::Reply(verdict));
        return out;
    });
    server.OnFrame(msg::MsgDef::CSUseBattleEnergy, [player, granted](const loopserver::ReceivedFrame& frame) {
        const auto request = loopserver::Decode<msg::CSUseBattleEnergy>(frame);
        std::vector<loopserver::Action> out;
        // A battle is charged once, the energy its level asked for when it was granted.
        if (const auto it = granted->find(request.token()); player && it != granted->end()) {
            msg::DHuman& human = *player->character.mutable_human();
            human.set_pveenergy(std::max(human.pveenergy() - it->second, 0));
            granted->erase(it);
            msg::SCHumanUpdate energy;
            energy.mutable_human()->set_pveenergy(human.pveenergy());
            out.push_back(loopserver::Action::Reply(energy));
        }
        msg::SCUseBattleEnergy reply;
        reply.set_result(true);
        out.push_back(loopserver::Action::Reply(reply));
        return out;
    });
    if (player) teachRevive(server, *player, inPlay, results);
}
}  // namespace

void TeachBattles(loopserver::LoopServer& server, std::int32_t firstSeed) { teach(server, firstSeed, 1, nullptr); }

void TeachBattles(loopserver::LoopServer& server, SamplePlayer& player, std::int32_t firstSeed, std::int32_t seedStep) {
    teach(server, firstSeed, seedStep, &player);
}

}  // namespace loginroad
