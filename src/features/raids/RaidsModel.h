#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "foundation/Singleton.h"
#include "protocol/schema/battle.pb.h"

class HeroData;

// The kind of a player-against-player match; the numbers go on the wire.
enum class PvpBattleType : std::int32_t { Raids = 1, PvpStage = 2, BattleLog = 3 };

// The current match: its kind and parameter as the server last named them, the opponent's defence
// team as hero records with the values derived from it. Nothing clears it, so a reconnect or a
// finished battle still shows the last opponent.
class RaidsModel : public Singleton<RaidsModel> {
public:
    bool result = false;
    std::int32_t errorCode = 0;
    // The model's own copy of the last opponent; empty until the first match.
    std::optional<msg::DMatchInfo> dMatchInfo;
    // Five slots: slot i holds the defender at position i + 1, null where the position is empty.
    std::vector<std::shared_ptr<HeroData>> teamHeroData = std::vector<std::shared_ptr<HeroData>>(5);
    PvpBattleType pvpBattleType = PvpBattleType::Raids;
    std::int64_t pvpBattleParam = 0;
    std::int32_t teamPower = 0;
    std::int32_t teamCost = 0;
    std::int32_t medalLv = 0;
    std::int32_t rebattleAmount = 0;
    std::int32_t readyTeamId = 1;
    std::int64_t lastPlayerId = 0;

    void SCPvpMatchResult(const msg::SCPvpMatchResult& msg);
    // Back to the state of a new run (tests).
    void Reset() { *this = RaidsModel(); }

    // The requests of a match. Each later request names the kind and parameter the model holds.
    static void CSPvpMatch(PvpBattleType type, std::int64_t param);
    void CSPvpMatchAgain() const;
    void CSPvpRematch() const;
    void CSPvpRebattle(std::int32_t teamId) const;
    // The re-roll paid in gems: the exchange buys the missing food and re-rolls in one request.
    void CSExchangeReroll() const;
    void CSPvpBattleNew(std::int32_t teamId) const;

    // The hero records of a stored opponent's defenders, slot by slot (the ready window builds its
    // own from the copy as the battle does).
    static std::vector<std::shared_ptr<HeroData>> TeamOf(const msg::DMatchInfo& info);

private:
    bool knowsEveryDefender(const msg::DMatchInfo& info) const;
};
