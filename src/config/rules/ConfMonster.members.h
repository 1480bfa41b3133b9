// An enemy unit's set-up values; negative stats take their defaults (attack 50, defence 10,
// health 800, power maximum 0: never full, only the ordinary attack).
struct EnemyValues {
    int atk = 0;
    int defence = 0;
    int hp = 0;
    int manaPool = 0;
    float scale = 1.0f;
    bool boss = false;       // halo and boss death
    bool greatBoss = false;  // boss kind 2: large bar, no round-end power, health recorded
    bool weakPoint = false;
};
EnemyValues Values() const;

// An enemy casts its special skill only with full power, unsilenced, and a real skill row.
bool CastsSpecial(bool powerFull, bool silenced) const;
