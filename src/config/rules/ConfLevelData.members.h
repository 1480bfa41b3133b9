// Monster ids of wave n (from 1) of a battle the client builds itself: the boss list for the last
// wave when it has one, else the column "enemyList" + n. A wave without such a column is a
// logged miss with no monsters.
std::vector<int> WaveMonsters(int wave) const;
bool IsBossWave(int wave) const;

// `monsterArray` (unless empty or led by 0) followed by `endArray`.
std::vector<int> Formations() const;
// Formation of wave n; a wave beyond the list is a logged miss with formation 0 (no row).
int WaveFormation(int wave) const;

// The titan of an alliance boss level: the monster `boss1` of its level data row; none, logged,
// when the row or the monster is missing.
static std::shared_ptr<const class ConfMonster> Titan(int levelDataId);
