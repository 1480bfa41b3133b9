#include "config/tables/ConfMinion.h"

ConfMinion::Stats ConfMinion::StatsFrom(const Source& summoner, const Source& carrier) const {
    if (inherit == INHERIT_ROW) {
        return {hp, atk};
    }
    const Source& source = inherit == INHERIT_CARRIER ? carrier : summoner;
    // The attack's product wraps in 32 bits before the division, as the server's replay computes
    // it; the hit points' product is 64-bit.
    const auto product = static_cast<std::int32_t>(static_cast<std::int64_t>(source.atk) * atk);
    return {source.maxHp * hp / 100, product / 100};
}
