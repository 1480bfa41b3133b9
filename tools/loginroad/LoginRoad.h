// The login road of the loopback game server: CSLogin gets SCLoginResult; CSCharacterLogin gets
// the session id, SCCharacterLoginResult with the player's record, the player's records, the
// switches, the hero, equipment, item and troop init pushes, the teams and SCInitFinish; a ping
// gets the server time.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "loginroad/HomeRoad.h"
#include "loopserver/LoopServer.h"
#include "protocol/schema/account.pb.h"
#include "protocol/schema/battle.pb.h"
#include "protocol/schema/equipment.pb.h"
#include "protocol/schema/event_quest.pb.h"
#include "protocol/schema/hero.pb.h"
#include "protocol/schema/item.pb.h"
#include "protocol/schema/recharge.pb.h"
#include "protocol/schema/shop.pb.h"
#include "protocol/schema/mission.pb.h"
#include "protocol/schema/shop.pb.h"
#include "protocol/schema/system.pb.h"
#include "protocol/schema/troop.pb.h"

namespace loginroad {

struct MissionServer;
class PlayerFile;

// How big the player's collections are. Records cycle through the sample config rows, so a
// larger collection repeats config ids under new instance ids (items, keyed by config id, repeat
// their stacks).
struct PlayerSize {
    int heroes = 0;  // 0: one per sample hero row
    int equipment = 0;
    int items = 0;
    int troops = 0;
};

// What the server sends a login, built from the loaded sample tables.
struct SamplePlayer {
    msg::SCLoginResult loginResult;
    msg::SCSessionId session;
    msg::SCCharacterLoginResult character;
    msg::SCHumanRecordInit records;
    msg::SCGameSwitchList switches;
    msg::SCHeroInit heroes;
    msg::SCEquipInit equipment;
    msg::SCItemInit items;
    msg::SCTroopInit troops;
    msg::SCTeamUpdate teams;
    // The HUD's mission boxes and gift packs (see HudRoad.h).
    msg::SCBoxMissionInit missions;
    msg::SCGiftInit gifts;
    // The starter window's main offer, which the server makes after the first won battle: sent then as
    // an update (so that it pops up once the player is home again, not over the battle) and held
    // in `gifts` from then on.
    msg::SCGiftUpdate starterOffer;
    // The player's missions (see MissionRoad.h), and what the server keeps of them once taught.
    msg::SCMissionInit missionInit;
    std::shared_ptr<MissionServer> missionServer;
    // The shop's recharge packages and diamond gift bags (see ShopRoad.h).
    msg::SCRechargePackageList rechargePackages;
    msg::SCUserShopInfo giftBags;
    msg::SCAvatarGiftUpdate avatarOffers;
    // The campaign's progress and the quests on offer (see WorldMapRoad.h).
    msg::SCStageLevelInfoInit campaign;
    msg::SCActivityBarrierInit quests;
    msg::SCInitFinish finish;
    // The home base the server keeps, and its login pushes (before SCInitFinish).
    std::shared_ptr<HomeServer> home;
    std::vector<std::shared_ptr<google::protobuf::Message>> homePushes;
    // The battle log and the PvP box (see RaidRoad.h).
    std::vector<std::shared_ptr<google::protobuf::Message>> raidPushes;

    // Where the servers keep what the player changes between runs; none for a run that keeps nothing.
    PlayerFile* kept = nullptr;

    // What other roads bring about as the server's clock runs (an energy that comes back): run at
    // each login, before its record is made, and at each heartbeat, whose answer carries the pushes.
    std::vector<std::function<std::vector<loopserver::Action>(std::int64_t nowMs)>> clockSteps;
    // Pushes that other roads make at each login from the state they keep, sent before
    // SCInitFinish in the order they were added.
    std::vector<std::function<loopserver::Action()>> loginPushes;
    // Pushes that other roads make when the player has taken a new name: the records they keep
    // that show it (an alliance's member and leader, a hunt's log), as the server tells them.
    std::vector<std::function<std::vector<loopserver::Action>()>> renamed;
    // The pushes after the character login, in the order they go out.
    std::vector<google::protobuf::Message*> Pushes();
    // The purse is the home's: the login record takes what the requests since left in it.
    void PurseIntoRecord();
    // What a character login gets: the pushes, the other roads' login pushes before the end.
    std::vector<loopserver::Action> LoginActions();
};

// The config tables must be loaded. `nowMs` is the server time of the login record.
SamplePlayer BuildSamplePlayer(std::int64_t nowMs, const PlayerSize& size = {});

// The developer accounts the loopback game server tells apart: `kNewAccount` is a player who has
// just signed up (MakeNewAccount), every other name the sample player. Each is kept in a file of
// its own in the player's folder, so that trying the new account leaves the sample player as it was.
inline constexpr std::string_view kNewAccount = "new";
bool IsNewAccount(std::string_view account);
SamplePlayer BuildAccountPlayer(std::string_view account, std::int64_t nowMs);
// The file's name in the loopback folder of the player's folder.
std::string KeptFileName(std::string_view account);

// Teaches the server the road; `nowMs` answers the pings.
void Teach(loopserver::LoopServer& server, SamplePlayer& player, std::function<std::int64_t()> nowMs);

}  // namespace loginroad
