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

// What the tutorial rows say about walking from step to step: where the guide goes next, which
// analytics ids are raised on the way (in order), and what progress is saved. The step machine
// acts on the answer; nothing here sends or stores anything itself.

// Progress to store for a passed step: the id kept locally and sent as the guide's position
// (0: nothing), and the id of the server's guide record (0: no request).
struct GuideSave {
    std::int32_t stepId = 0;
    std::int32_t setGuideId = 0;
    friend bool operator==(const GuideSave&, const GuideSave&) = default;
};

struct GuideMove {
    std::int32_t nextStep = 0;  // 0: the guide ends
    std::vector<std::int32_t> events;
    GuideSave save;
    friend bool operator==(const GuideMove&, const GuideMove&) = default;
};

static constexpr std::int32_t kFunctionGuideFirstId = 1000000;
// Function guides keep their own progress: the sign id instead of the step id.
static bool IsFunctionGuide(std::int32_t stepId) { return stepId > kFunctionGuideFirstId; }

// The progress a step saves when it is passed or skipped to.
static GuideSave SaveOf(std::int32_t stepId);

// Done with `current`: on to its next step (raising that step's arrival ids), or, with next
// 0, the end (raising its own end ids). The passed step is saved. nullopt without a row.
static std::optional<GuideMove> MoveOn(std::int32_t current);

// Set straight to a step: its arrival ids.
static std::vector<std::int32_t> ArriveEvents(std::int32_t stepId);
// Shown: its start ids.
static std::vector<std::int32_t> ShowEvents(std::int32_t stepId);

// The skip button: nullopt when the step cannot be skipped (skip id 0) or has no row. Every
// step between this one and the skip target raises its arrival then its start ids; skip id 1
// ends the guide and saves the current step, any other id goes there and saves it.
static std::optional<GuideMove> Skip(std::int32_t current);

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
