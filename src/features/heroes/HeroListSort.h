#pragma once
// The orderings of the hero windows' lists. Every one is a stable sort over several keys, so
// records equal on all of them keep the order they came in; the first key is always the team
// rank (the lowest normal team the record stands in), so that team members come first.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class HeroData;
class EquipData;

namespace HeroListSort {

using Heroes = std::vector<std::shared_ptr<HeroData>>;
using Pieces = std::vector<std::shared_ptr<EquipData>>;

// Names in the default culture-aware order: letters compared without case first, then lower case
// before upper case, then code point by code point. Negative, zero or positive.
int CompareName(std::string_view a, std::string_view b);

// The guide's level-up hero (by table sn) first, then team rank, power down, element, id.
void HeroGuide(Heroes& heroes, std::int32_t guideHeroSn);
// Team rank, power down, element, name.
void HeroByPower(Heroes& heroes);
// Team rank, element, power down, name.
void HeroByElement(Heroes& heroes);
// Team rank, name, power down.
void HeroByName(Heroes& heroes);

// Class, power down, attribute sum down, attribute colour down (no team rank: the bag's own order).
void EquipDefault(Pieces& pieces);
// Team rank, power down, star down, level, id.
void EquipByPower(Pieces& pieces);
// Team rank, class down, star down, level.
void EquipByElement(Pieces& pieces);
// Team rank, name, star down, level.
void EquipByName(Pieces& pieces);

}  // namespace HeroListSort
