#include <algorithm>
#include <cmath>
#include <limits>

#include "config/ConfigUtil.h"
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
    const auto& grid = ConfTalentGrid::Get(cell);
    return grid ? ConfTalent::Get(grid->relatedTalentId).get() : nullptr;
}

std::int64_t Rated(std::int64_t value, int rateSum, int flat) {
    return value * (100 + rateSum / 100) / 100 + flat;
}

int XOf(int column) {
    return column == kPairLeft ? -290 : column == kPairRight ? 290 : 0;
}

}  // namespace

// --- class and star ---

const ConfTalentClassRelation* ConfTalentClassRelation::ForHero(int heroClass, int star) {
    const std::optional<int> key = ConfHero::TalentRelationKey(heroClass, star);
    return key ? Get(*key).get() : nullptr;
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
    for (const auto& cell : array) trees[cell->talentGridId].columnsByRow[cell->row].push_back(cell->column);
    return trees;
}

bool ConfTalentGrid::CellLink::Lit(const std::vector<int>& learned) const {
    return IsLearned(lowerCell, learned) && IsLearned(requireCell, learned);
}

ConfTalentGrid::TreeLayout ConfTalentGrid::Layout(int tree, const TalentTreeData& data) {
    TreeLayout layout;
    const std::vector<int>* above = nullptr;
    int h = 0;
    for (int row = 1;; ++row) {
        const auto found = data.columnsByRow.find(row);
        if (found == data.columnsByRow.end() || found->second.empty()) break;
        const std::vector<int>& columns = found->second;
        h = above == nullptr ? 150 : h + (above->size() == columns.size() ? 460 : 280);
        for (int column : columns) {
            CellLayout cell{CellKey(tree, row, column).value_or(0), row, column, XOf(column), -h, nullptr};
            cell.grid = Get(cell.key);
            if (cell.grid == nullptr || ConfTalent::Get(cell.grid->relatedTalentId) == nullptr)
                ConfigUtil::LogError("天赋没找到,TalentGridId ==" + std::to_string(cell.key));
            if (column == 0 && above != nullptr && above->size() == 2 && cell.grid != nullptr) {
                for (int upper : *above) {
                    const int require = upper == kPairLeft ? cell.grid->requirePosId1 : cell.grid->requirePosId2;
                    layout.links.push_back({CellKey(tree, row - 1, upper).value_or(0), cell.key, require});
                }
            }
            layout.cells.push_back(std::move(cell));
        }
        above = &columns;
    }
    layout.height = layout.cells.empty() ? 0 : h + 200;
    return layout;
}

bool ConfTalentGrid::IsLearned(int cell, const std::vector<int>& learned) {
    return std::find(learned.begin(), learned.end(), cell) != learned.end();
}

std::optional<int> ConfTalentGrid::PairKey() const {
    if (column != kPairLeft && column != kPairRight) return std::nullopt;
    return CellKey(talentGridId, row, column == kPairLeft ? kPairRight : kPairLeft);
}

bool ConfTalentGrid::PrerequisiteMet(const std::vector<int>& learned) const {
    return requirePosId1 < 1 || IsLearned(requirePosId1, learned) || IsLearned(requirePosId2, learned);
}

bool ConfTalentGrid::Open(const std::vector<int>& learned) const {
    const std::optional<int> pair = PairKey();
    return PrerequisiteMet(learned) && !(pair && IsLearned(*pair, learned));
}

bool ConfTalentGrid::DrawnBright(const std::vector<int>& learned) const {
    return IsLearned(sn, learned) || Open(learned);
}

ConfTalentGrid::LearnRefusal ConfTalentGrid::CheckLearn(int heroLevel, int heroRank, int skillLevel, std::int64_t items,
                                                        std::int64_t food, std::int64_t iron) const {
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
        addition.power += talent->power;
        if (talent->passiveSkillId >= 1) {
            addition.passiveSkillId = talent->passiveSkillId;
            addition.passiveSkillLevel = std::max(addition.passiveSkillLevel, talent->passiveSkillLevel);
        } else if (talent->statType >= 1 && talent->statType <= 9) {
            addition.statSum[static_cast<std::size_t>(talent->statType)] += talent->statValue;
        }
    }
    return addition;
}

float ConfTalent::GetTalentAddPower(const std::vector<int>& learnedCells, const ConfTalentClassRelation* relation) {
    const float power = static_cast<float>(GetTalentAddition(learnedCells).power);
    return relation ? relation->ScaledPower(power) : power;
}
