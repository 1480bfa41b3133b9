/*
 * Chooses an effect's asset name by its kind; a shorter kind 2 name stays whole.
 */
#include <algorithm>

#include "config/tables/ConfEffect.h"

std::string ConfEffect::ScreenEffectAsset() const {
    switch (effectType) {
    case 1: return effectStart;
    case 2: return effectStart.substr(0, std::min<std::size_t>(17, effectStart.size()));
    default: return {};
    }
}
