enum class TitanType { Ordinary = 1, Rare = 2 };
// A titan without a row is ordinary, with no stars, battlefield 0 and level data 0.
static TitanType GetTitanType(int sn);
static int StarOf(int sn);
static int BattlefieldOf(int sn);
static int LevelDataOf(int sn);
// Only a rare titan shows its special drop.
static bool ShowsSpecialDrop(int sn) { return GetTitanType(sn) == TitanType::Rare; }

// The titan battle's single wave: the level data's boss1 in its endArray formation, or in
// formation 1011 without a level-data row.
static constexpr int DEFAULT_TITAN_FORMATION = 1011;
struct TitanWave {
    int monster = 0;
    int formation = DEFAULT_TITAN_FORMATION;
    int countdown = 1;
};
static TitanWave GetTitanWave(int sn);
