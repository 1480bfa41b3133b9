// Kinds of stat bonus a talent gives (when it gives no passive skill).
enum class StatType { AtkNum = 1, HpNum = 2, DefNum = 3, AtkRate = 4, HpRate = 5, DefRate = 6,
                      ReviceAddRate = 7, PowerAddRate = 8, CritAddRate = 9 };

// What a hero's learned cells add, over the cells in list order; a cell without a grid row or
// talent row adds nothing.
struct TalentAddition {
    int passiveSkillId = 0;     // the last learned talent with a skill; 0 when none gives one
    int passiveSkillLevel = 0;  // the highest level any of them gives
    std::vector<int> statSum = std::vector<int>(10, 0);  // statValue summed per StatType
    int power = 0;

    int Sum(StatType type) const { return statSum[static_cast<std::size_t>(type)]; }
    // Attack, health and defence with the rates applied first (value x (100 + S / 100) / 100),
    // then the flat points; whole numbers, remainders dropped.
    std::int64_t ApplyAtk(std::int64_t atk) const;
    std::int64_t ApplyHp(std::int64_t hp) const;
    std::int64_t ApplyDef(std::int64_t def) const;
};
static TalentAddition GetTalentAddition(const std::vector<int>& learnedCells);
// The learned talents' power, scaled by the hero's class relation (null: unscaled).
static float GetTalentAddPower(const std::vector<int>& learnedCells, const class ConfTalentClassRelation* relation);
