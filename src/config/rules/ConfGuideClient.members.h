// Step kinds of the tutorial rows.
enum class eGuideType : std::int32_t {
    Freedom = 0,
    Dialog = 1,
    BlackTransitions = 2,
    MoveToGrid = 3,
    ButtonClick = 4,
    TransparentCover = 5,
    BlackBgTextDesc = 6,
    MoveToBuilding = 7,
    JumpChapter = 8,
    OpenChangeName = 9,
    BattleOperate = 10,
    HideBattle = 11,
    RewardHero = 12,
};

// The move a tutorial battle step asks for from its start cell.
enum class eGuideBattleOperate : std::int32_t { L_R = 1, R_L = 2, T_B = 3, B_T = 4, Click = 5 };

// The ids a step raises when it becomes current.
static std::vector<std::int32_t> ArriveEvents(std::int32_t stepId);

// Where a restart resumes: the stored step, or its return step when that differs.
static std::int32_t ResumeAt(std::int32_t storedStep);

// A dialog step without text passes at once: to its skip target when it has one, else on.
bool PassesAtOnce() const;

// The board move counts as the tutorial's only inside the tutorial battle, while the current
// step or the one after it is a battle step.
static bool IsBattleStep(std::int32_t current, bool inTutorialBattle);

// The hero a reward-hero step shows; nullopt moves the guide on at once.
std::optional<std::int32_t> RewardHeroId() const;

// Seconds of a black transition's fade.
float BlackFadeSeconds() const;
