#include "config/tables/ConfMinion.h"

ConfMinion::Stats ConfMinion::StatsFrom(const Source& summoner, const Source& carrier) const {
    if (inherit == INHERIT_ROW) {
        return {hp, atk};
    }
    const Source& source = inherit == INHERIT_CARRIER ? carrier : summoner;
    return {source.maxHp * hp / 100, static_cast<int>(static_cast<std::int64_t>(source.atk) * atk / 100)};
}
