// Position k is an enemy's place in its wave's monster list, from 1; a formation places at most five.
static constexpr int MAX_POSITIONS = 5;
// Raids and alliance war place the other player's heroes in this formation, hero i at position i.
static constexpr int PLAYER_HEROES_FORMATION = 201;
// The titan's formation when its level data names none.
static constexpr int TITAN_DEFAULT_FORMATION = 1011;

// Board columns of position k ("pos" + k); a position without a column covers none.
std::vector<int> Columns(int position) const;
// Positions next to position k ("near" + k) that hold an enemy of a wave of `enemyCount`.
std::vector<int> Neighbours(int position, int enemyCount) const;

// Per-enemy lists, read at position - 1. A list that does not reach the position is a logged
// miss: the ring keeps scale 100, the row counts as 0, the first countdown is `atkPool`.
int RingSize(int position) const;
int MapRow(int position) const;  // 4 - posRow
int FirstCountdown(int position) const;
