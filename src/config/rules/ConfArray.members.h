// Position k is an enemy's place in its wave's monster list, from 1; a formation places at most five.
static constexpr int MAX_POSITIONS = 5;
// Raids and alliance war place the other player's heroes in this formation, hero i at position i.
static constexpr int PLAYER_HEROES_FORMATION = 201;
// The titan's formation when its level data names none.
static constexpr int TITAN_DEFAULT_FORMATION = 1011;

// The board columns ("pos" + k) and the neighbours ("near" + k) of position k, reached by index:
// none for a position past the row's columns.
const ConfList<int>* PosList(int position) const;
const ConfList<int>* NearList(int position) const;

// Per-enemy lists, read at position - 1. Where a list does not reach the position, the ring keeps
// scale 100 and the enemy stands in map row 3 (a posRow of 1); a first countdown is then none,
// for which the live battle and the headless one each have their own.
int RingSize(int position) const;
int MapRow(int position) const;  // 4 - posRow
std::optional<int> FirstCountdown(int position) const;
