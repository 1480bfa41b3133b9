enum class LevelMode { Nomal = 1, Hard = 2 };
enum class LevelState { Lock = 1, Unlock = 2, Pass = 3 };
static constexpr int TUTORIAL_LEVEL = 101;

LevelMode Mode() const;
// Pass when passed; open when any unlocking level is passed or none is named; locked otherwise.
LevelState State(const std::vector<int>& passed) const;

// The tutorial's local battle runs while the guide step is between 1 and 90005.
static bool IsTutorialStep(int guideStep);
// Weights of jewel colours 1 to 5: 10 each, or 10 per occurrence in `element` in the tutorial's
// local battle (a colour outside 1..5 adds nothing).
static std::vector<int> ColourWeights(const ConfLevelInfo* row, bool tutorialLocalBattle);

// One hero of the tutorial's fixed team: slot from 1, at level, rank and skill level 1, with the
// troop of its colour (the troop whose id is the hero's relation) at level 1.
struct TutorialHero {
    int slot = 0;
    int heroId = 0;
    int level = 1;
    int rank = 1;
    int skillLevel = 1;
    int troopId = 0;
    int troopLevel = 1;
    friend bool operator==(const TutorialHero&, const TutorialHero&) = default;
};
// The team of the tutorial's local battle, from heroTeam in slot order; none (the player's own
// team fights) outside that battle or when heroTeam is empty. A hero id without a ConfHero row
// keeps its slot empty, with a log line.
std::vector<TutorialHero> TutorialTeam(bool tutorialLocalBattle) const;

bool MakesSpecialJewels() const;
static bool ShowsElementChart(int levelSn) { return levelSn > 3; }
static bool OffersHints(int levelSn) { return levelSn < 101 || levelSn > 103; }
float BossScale() const;
// A path dot with fewer than two items stands at (0, 0).
static std::pair<int, int> PathDot(const std::vector<int>& xy);
