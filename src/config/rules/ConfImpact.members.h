// Per-level lists are read at level - 1; a level the list does not reach is a logged miss that
// counts as 0.
static int AtLevel(std::span<const int> perLevel, int level, std::string_view field, std::int64_t row);
int NumAt(int level) const;
int RateAt(int level) const;

// The value a skill tip line shows: the rate when the text holds "%", else the flat amount.
int TipValue(int level, std::string_view text) const;

// The figure of one impact line of a skill, the same in the skill tips and the hero's skill
// panel: a lasting impact's value over all its rounds (`factor`), a lasting damage scaled by the
// attack when there is one, without sign, computed whole and held at the int's top. Level 0 reads
// level 1; an entry past the end of its list counts as 0. The talent tab reads the talent rates.
struct LineNumbers {
    std::int32_t type = 0, buffTime = 0;
    ConfList<std::int32_t> num, rate, talentRate;
};
LineNumbers Numbers() const { return {type, buffTime, num, rate, talentRate}; }
// The rounds a line counts: `buffTime` for one of the viewer's lasting types, else 1.
static std::int32_t DurationFactor(std::int32_t type, std::int32_t buffTime, std::span<const int> lastingTypes);
static std::int32_t LineValue(const LineNumbers& impact, std::int32_t skillLevel, bool talentTab,
                              std::optional<std::int64_t> attack, std::int32_t factor);

// Milliseconds until the impact has landed and shown; the largest over a cast's impacts is
// the cast's delay.
int TotalDelay() const;

// The talent chance in percent at a talent level; nothing for an empty list (always lands).
std::optional<int> TalentChance(int talentLv) const;

// What the battle knows of one buff when its tip is shown.
struct BuffTipState {
    int casterAtk = 0;        // the caster's attack when the buff was applied
    int elementBonus = 0;     // the target element's extra-damage bonus
    int countedAttacks = 0;   // attacks made plus attacks taken that the buff has counted
};
static constexpr int IMPACT_LAST_HURT = 2;
// The number that fills the buff tip's placeholder (always non-negative).
int BuffTipValue(int level, const BuffTipState& state) const;
