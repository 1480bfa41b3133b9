enum class TitanType { Ordinary = 1, Rare = 2 };
// A titan without a row is ordinary, with no stars, battlefield 0 and level data 0.
static TitanType GetTitanType(int sn);
static int StarOf(int sn);
static int BattlefieldOf(int sn);
static int LevelDataOf(int sn);
