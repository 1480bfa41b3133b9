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

namespace loginroad {

struct SamplePlayer;

// The sample alliances' ids and the people in them.
struct AllianceSample {
    static constexpr std::int64_t Own = 9001, Open = 9002, Approval = 9003, Marked = 9004;
    static constexpr std::int64_t CoLeader = 20001, Elder = 20002, Member = 20003, Member2 = 20004;
    static constexpr std::int64_t Applicant = 30001, Applicant2 = 30002;
};

class AllianceServer;

// `inAlliance` false starts the player without an alliance (its own sample alliance is then
// not made). The server's state lives as long as the server.
std::shared_ptr<AllianceServer> MakeAllianceServer(const SamplePlayer& player, std::int64_t nowMs, bool inAlliance = true);
// What the login sends of the alliance: the own alliance, or hasLeague false.
msg::SCLeagueInit AllianceLogin(AllianceServer& alliances);
// Also adds the alliance to the player's login pushes.
void TeachAlliance(loopserver::LoopServer& server, SamplePlayer& player, std::shared_ptr<AllianceServer> alliances);

}  // namespace loginroad
