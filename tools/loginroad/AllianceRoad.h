// The alliance road of the loopback game server. It keeps sample alliances: the player's own
// (the player leads it, with a member of every rank and two pending join requests) and three
// others to search, one open to all, one asking for approval, one with markup in its name and
// notice as a player could type it. Every alliance request gets its reply, and a change of the
// player's own alliance also gets the SCLeagueUpdate push the client applies; a refused request
// gets the reply's error code and changes nothing. The server decides every rank permission
// from the rank table, whatever the client's windows allowed.
#pragma once

#include <cstdint>
#include <memory>

#include "loopserver/LoopServer.h"
#include "protocol/schema/alliance.pb.h"
#include "protocol/schema/alliance_war.pb.h"

namespace loginroad {

struct SamplePlayer;

// The sample alliances' ids and the people in them.
struct AllianceSample {
    static constexpr std::int64_t Own = 9001, Open = 9002, Approval = 9003, Marked = 9004;
    // The alliances the chat's sample players name, so that a search for them finds them.
    static constexpr std::int64_t NightWatch = 9005, IronHand = 9006, SunGuard = 9007;
    static constexpr const char* OwnName = "Sample Alliance";
    static constexpr std::int64_t CoLeader = 20001, Elder = 20002, Member = 20003, Member2 = 20004;
    static constexpr std::int64_t Applicant = 30001, Applicant2 = 30002;
    // What every sample alliance has gathered; its score, as the alliance window adds it up.
    static constexpr std::int64_t Medals = 4200, TitanScore = 300, Score = Medals + TitanScore;
};

// The sample war: the own alliance against "Open Meadow", whose members are these.
struct AllianceWarSample {
    static constexpr std::int64_t Enemy = AllianceSample::Open;
    static constexpr std::int64_t EnemyChief = 90021, EnemySecond = 90022, EnemyScout = 90023, EnemyFallen = 90024,
                                  EnemyGuard = 90025;
    static constexpr std::int32_t Titan = 1, TitanHp = 4000, Seed = 4242;
};

class AllianceServer;

// `inAlliance` false starts the player without an alliance (its own sample alliance is then
// not made). The server's state lives as long as the server.
std::shared_ptr<AllianceServer> MakeAllianceServer(const SamplePlayer& player, std::int64_t nowMs, bool inAlliance = true);
// What the login sends of the alliance: the own alliance, or hasLeague false.
msg::SCLeagueInit AllianceLogin(AllianceServer& alliances);
// The war the login sends: in `stage` (1 to 5, default 4, the fighting), with both sides' grids,
// the log, the player's energy and the chest. The titan hunt rides in AllianceLogin.
msg::SCLeagueWarInit AllianceWarLogin(AllianceServer& alliances);
void SetAllianceWarStage(AllianceServer& alliances, std::int32_t stage);
// Also adds the alliance and its war to the player's login pushes, and answers the war's and the
// titan hunt's requests: a lock, a release and an attack test on an enemy member; a war battle
// against one (refused with code 2 without energy, 1 for a member the war lacks), started as
// the campaign's battles are; the chest and count rewards; a titan battle and the hunt result's
// clearing. From then on the server answers from `player`, which must outlive it: a creation
// takes its gems from the purse, a chest gives its drop, and the battles and the player's own war
// grid field the heroes as they stand at that moment. A player kept in a file gets the alliances
// as the last run left them, and keeps them there.
void TeachAlliance(loopserver::LoopServer& server, SamplePlayer& player, std::shared_ptr<AllianceServer> alliances);

}  // namespace loginroad
