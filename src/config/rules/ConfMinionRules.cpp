#include "config/tables/ConfMinion.h"
#include "foundation/Wrap32.h"

ConfMinion::Stats ConfMinion::StatsFrom(const Source& summoner, const Source& carrier) const {
    if (inherit == INHERIT_ROW) {
        return {hp, atk};
    }
    const Source& source = inherit == INHERIT_CARRIER ? carrier : summoner;
    // The attack's product wraps in 32 bits before the division, as the server's replay computes
    // it; the hit points' product is 64-bit.
    return {source.maxHp * hp / 100, Wrap32::Mul(source.atk, atk) / 100};
}
