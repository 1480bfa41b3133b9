/*
 * Maps a titan's colour to the name of its background effect.
 */
#include "config/tables/ConfTiTanBgEffect.h"

std::string ConfTiTanBgEffect::EffectFor(int relation) {
    if (relation < 1 || relation > 5) {
        return {};
    }
    const ConfTiTanBgEffect* row = Get(relation).get();
    return row ? row->effectName : std::string();
}
