// Milliseconds an enemy's special skill starts its screen effect earlier.
static constexpr int ENEMY_SCREEN_LEAD = 1567;

// A skill id below 1, or one without a row, is no skill.
static const ConfSkill* Find(int skillId);

// Entry i of `impactEnemy` / `impactFriend`, read together with entry i of the target list; a
// list shorter than its target list is a logged miss (0, no impact row).
int EnemyImpactSn(std::size_t i) const;
int FriendImpactSn(std::size_t i) const;

// The first enemy impact with bullets, and the first friend impact that steals life.
const class ConfImpact* BulletImpact() const;
const class ConfImpact* LifeStealImpact() const;

// Longest landing delay over the impacts a cast applied.
static int MaxImpactDelay(const std::vector<const class ConfImpact*>& applied);

// Screen effect start after the cast, in ms.
int ScreenEffectStart(bool enemySpecialSkill) const;

struct CompletionInput {
    int maxDelayTime = 0;   // MaxImpactDelay of the cast
    int extraAddTime = 0;   // set by some impact types
    int callBackTime = 0;   // 500 for the common attack of the last enemy to act
    bool killedAndRoundOver = false;
    bool commonAttack = false;
    bool casterIsMinion = false;
};
// Milliseconds from the cast until its completion callback runs.
float CompletionDelay(const CompletionInput& in) const;

// Maze start skills sort into a friend list and an enemy list (a row may stand in both); ids
// without a row are left out.
struct MazeStartLists {
    std::vector<int> friendSide;
    std::vector<int> enemySide;
};
static MazeStartLists SplitMazeStartSkills(const std::vector<int>& skillIds);
