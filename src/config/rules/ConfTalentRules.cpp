/*
 * Holds the talent tree's rules and the bonuses that learned talents give. Learned cells arrive as
 * a list of grid keys; each key leads to a grid row and from there to a talent row. The grid
 * functions decide what may be learned from prerequisites and paired cells, while the addition
 * functions sum stats and power over the same list. Class and star only scale the power.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "config/rules/RuleMath.h"
#include "config/rules/RuleMiss.h"
#include "config/tables/ConfConstants.h"
#include "config/tables/ConfHero.h"
#include "config/tables/ConfTalent.h"
#include "config/tables/ConfTalentClassRelation.h"
#include "config/tables/ConfTalentGrid.h"

namespace {

constexpr int kPairLeft = 1;
constexpr int kPairRight = 2;

const ConfTalent* TalentOf(int cell) {
    // Two lookups in a row, either of which may miss; callers get null for both cases and must
    // test for it.
    const auto& grid = ConfTalentGrid::Get(cell);
    return grid ? ConfTalent::Get(grid->relatedTalentId).get() : nullptr;
}

std::int64_t Rated(std::int64_t value, int rateSum, int flat) {
    // The rate sum is in hundredths of a percent and its part below a whole percent is dropped
    // first: value 1000, rate 1250, flat 30 give 1000 x 112 / 100 + 30 = 1150.
    return value * (100 + rateSum / 100) / 100 + flat;
}

}  // namespace

// --- class and star ---

ConfTalentClassRelation::RowPtr ConfTalentClassRelation::ForHero(int heroClass, int star) {
    const std::optional<int> key = ConfHero::TalentRelationKey(heroClass, star);
    return key ? Get(*key) : nullptr;
}

float ConfTalentClassRelation::ScaledPower(float talentPower) const {
    return powerRate > 0.0f ? talentPower * powerRate : talentPower;
}

// --- the tree ---

std::optional<int> ConfTalentGrid::CellKey(int tree, int row, int column) {
    return DigitKey::Compose({{tree}, {row, 2}, {column}}, "ConfTalentGrid key");
}

std::unordered_map<int, ConfTalentGrid::TalentTreeData> ConfTalentGrid::BuildTrees() {
    std::unordered_map<int, TalentTreeData> trees;
    // The index operators create a tree or row entry on first use, and appending keeps the columns
    // in file order.
    for (const auto& cell : array) trees[cell->talentGridId].columnsByRow[cell->row].push_back(cell->column);
    return trees;
}

bool ConfTalentGrid::IsLearned(int cell, const std::vector<int>& learned) {
    // Keys start at 1: a 0 or negative prerequisite names no cell, whatever the list holds.
    return cell >= 1 && std::find(learned.begin(), learned.end(), cell) != learned.end();
}

std::optional<int> ConfTalentGrid::PairKey() const {
    if (column != kPairLeft && column != kPairRight) return std::nullopt;
    return CellKey(talentGridId, row, column == kPairLeft ? kPairRight : kPairLeft);
}

bool ConfTalentGrid::PrerequisiteMet(const std::vector<int>& learned) const {
    // A first prerequisite below 1 settles it alone, without a look at the second. When only the
    // second is unset, IsLearned rejects it and the first must be learned.
    return requirePosId1 < 1 || IsLearned(requirePosId1, learned) || IsLearned(requirePosId2, learned);
}

bool ConfTalentGrid::Open(const std::vector<int>& learned) const {
    const std::optional<int> pair = PairKey();
    // The cell's own state is not tested here, so a learned cell can count as open too.
    return PrerequisiteMet(learned) && !(pair && IsLearned(*pair, learned));
}

bool ConfTalentGrid::DrawnBright(const std::vector<int>& learned) const {
    return IsLearned(sn, learned) || Open(learned);
}

ConfTalentGrid::LearnRefusal ConfTalentGrid::CheckLearn(int heroLevel, int heroRank, int skillLevel, std::int64_t items,
                                                        std::int64_t food, std::int64_t iron) const {
    // The first failing check decides the answer: a hero short of both level and food gets Level.
    // Meeting a requirement exactly passes.
    if (heroLevel < reqLevel) return LearnRefusal::Level;
    if (heroRank < reqAscention) return LearnRefusal::Rank;
    if (skillLevel < reqSpeicalSkillLevel) return LearnRefusal::SkillLevel;
    if (items < AmountOrNone(reqItemCount)) return LearnRefusal::Items;
    if (food < AmountOrNone(reqResCount1)) return LearnRefusal::Food;
    if (iron < AmountOrNone(reqResCount2)) return LearnRefusal::Iron;
    return LearnRefusal::None;
}

// --- what the learned talents add ---

std::int64_t ConfTalent::TalentAddition::ApplyAtk(std::int64_t atk) const {
    return Rated(atk, Sum(StatType::AtkRate), Sum(StatType::AtkNum));
}

std::int64_t ConfTalent::TalentAddition::ApplyHp(std::int64_t hp) const {
    return Rated(hp, Sum(StatType::HpRate), Sum(StatType::HpNum));
}

std::int64_t ConfTalent::TalentAddition::ApplyDef(std::int64_t def) const {
    return Rated(def, Sum(StatType::DefRate), Sum(StatType::DefNum));
}

ConfTalent::TalentAddition ConfTalent::GetTalentAddition(const std::vector<int>& learnedCells) {
    TalentAddition addition;
    for (int cell : learnedCells) {
        const ConfTalent* talent = TalentOf(cell);
        if (talent == nullptr) continue;
        // Power counts for every talent found, whether it gives a skill, a stat or neither.
        addition.power += talent->power;
        // A talent with a passive skill adds no stat. Id and level are tracked apart: skill 7 at
        // level 3 followed by skill 9 at level 1 gives skill 9 at level 3.
        if (talent->passiveSkillId >= 1) {
            addition.passiveSkillId = talent->passiveSkillId;
            addition.passiveSkillLevel = std::max(addition.passiveSkillLevel, talent->passiveSkillLevel);
        } else if (talent->statType >= 1 && talent->statType <= 9) {
            // The range test above keeps the index inside the ten entries of statSum; entry 0
            // stays unused.
            addition.statSum[static_cast<std::size_t>(talent->statType)] += talent->statValue;
        }
    }
    return addition;
}

float ConfTalent::GetTalentAddPower(const std::vector<int>& learnedCells, const ConfTalentClassRelation* relation) {
    // Converted to float before scaling, so the fraction a power rate produces is kept.
    const float power = static_cast<float>(GetTalentAddition(learnedCells).power);
    return relation ? relation->ScaledPower(power) : power;
}
