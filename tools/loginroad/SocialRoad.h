// The mail and leaderboard road of the loopback game server. The server keeps the sample
// player's mailbox: an unread notice with a web link that carries the player's id, a read plain
// mail, an unread mail with gems and an item, an update mail and a claimed mail. It answers the
// list request, read and delete (a mail it does not hold is refused with result code 0), the
// claim (the gems pushed in the player's record, the mail marked read and claimed; a mail
// without rewards or already claimed is refused), and the leaderboards of sample players,
// alliances and the player's own places, for each board and for all three at once. It renames
// the player (free while free renames are left, then for the rename price in gems; a name the
// server's rules refuse, or too few gems, gets result false), changes the avatar, keeps the
// settings (language, switches, album) for the next login, and redeems the sample gift codes (one
// valid once, one expired; anything else is invalid).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "loginroad/LoginRoad.h"
#include "loopserver/LoopServer.h"

namespace loginroad {

struct MailRoad {
    static constexpr const char* LinkMail = "m-1001";
    static constexpr const char* ReadMail = "m-1002";
    static constexpr const char* RewardMail = "m-1003";
    static constexpr const char* UpdateMail = "m-1004";
    static constexpr const char* ClaimedMail = "m-1005";
    static constexpr std::int64_t RewardGems = 120;
    static constexpr int GlobalPlayers = 12, LocalPlayers = 6, Alliances = 5;
    static constexpr std::int64_t RenameGems = 500;
    static constexpr const char* GiftCode = "WELCOME1";
    static constexpr const char* ExpiredCode = "OLDCODE1";
    static constexpr const char* TakenName = "Oskar";
    // The player's own row stands this many places below the last listed one.
    static constexpr int OwnPlaceBelowList = 17;
};

// The place `medal` trophies hold in the global trophy ranking the ranking window lists, where the
// player holds `ownMedal`: below every listed player with more, and below the unlisted ones between
// the last listed player and the player's own place, whose trophies run evenly down to the player's.
int TrophyPlace(std::int64_t medal, std::int64_t ownMedal);

struct SocialServerState;

// The invitations the server keeps for the sample player: nobody has invited it and it has
// invited nobody. A sample player hands out `Code`; the player's own code is its id in decimal.
struct InviteRoad {
    static constexpr const char* Code = "MIRA2024";
    static constexpr std::int64_t Introducer = 880011;
    static constexpr const char* IntroducerName = "Mira";
    // The code check's results: accepted, unknown, the player's own, already invited, and a
    // player past the level an invitee may have.
    static constexpr std::int32_t Accepted = 0, WrongCode = 638, OwnCode = 639, AlreadyInvited = 640, LevelTooHigh = 1052;
};
using InviteCodeCheck = std::function<void(const std::string& code)>;

// `nowMs` dates the mails (sent hours to days ago, expiring in days).
void TeachSocial(loopserver::LoopServer& server, SamplePlayer& player, std::function<std::int64_t()> nowMs);

// Answers the invitation reward claims (a claim the state does not allow gets `ret` 0, an
// accepted one gives the tier's drop to the player, then `ret` 1 with the drop and the new state)
// and returns the check the platform's service makes of an entered code: it pushes the result
// (178) and, for an accepted code, the state with the introducer (175). The check may be called
// from any thread while the server lives; `player` must outlive it.
InviteCodeCheck TeachInvites(loopserver::LoopServer& server, SamplePlayer& player);

}  // namespace loginroad
