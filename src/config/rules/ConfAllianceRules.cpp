/*
 * Holds the alliance rules that read configuration rows: skill charge, rank permissions, flag and
 * label lists, and the titan's type and place. Most are lookups by key that fall back to a neutral
 * result when the row is absent, so callers can pass ids without checking them first. Nothing is
 * kept between calls; the charge state goes in and comes back by value.
 */
#include <cmath>

#include "config/rules/RuleMath.h"
#include "config/rules/RuleMiss.h"
#include "config/tables/ConfAllianceBoss.h"
#include "config/tables/ConfAllianceBossIndex.h"
#include "config/tables/ConfAllianceBossPos.h"
#include "config/tables/ConfAllianceFlag.h"
#include "config/tables/ConfAllianceJurisdiction.h"
#include "config/tables/ConfAllianceLabel.h"
#include "config/tables/ConfAllianceRank.h"
#include "config/tables/ConfAllianceWarEnergy.h"

// --- the war skill's charge ---

int ConfAllianceWarEnergy::ChargeGain(int aliveEnemies) {
    // The table is keyed by the number of living enemies. The recovery test also keeps the
    // division below from dividing by zero.
    const auto& row = Get(aliveEnemies);
    if (row == nullptr || row->recovery <= 0) {
        RuleMiss::Log("alliance skill charge: no recovery for " + std::to_string(aliveEnemies) + " enemies alive");
        return 0;
    }
    // A recovery of 3 gives 33.33, so 33 per step.
    return TruncToInt(1.0f / static_cast<float>(row->recovery) * 100.0f);
}

// Readiness comes one step after the charge fills. With a gain of 33, power runs 33, 66, 99, then
// 132 capped to 100; only the fifth call sees a power above 99 and sets ready.
ConfAllianceWarEnergy::ChargeState ConfAllianceWarEnergy::Charge(int skillId, int power, int aliveEnemies) {
    ChargeState state{power, false};
    if (skillId <= 0) return state;
    if (power > 99) {
        state.ready = true;
        return state;
    }
    // With no enemy left there is no row to ask for, so this returns before ChargeGain would log a
    // miss.
    if (aliveEnemies < 1) return state;
    // The sum is made in 64 bits and capped before it is narrowed, so it cannot overflow.
    state.power = static_cast<int>(std::min<std::int64_t>(static_cast<std::int64_t>(power) + ChargeGain(aliveEnemies), 100));
    return state;
}

// --- ranks and permissions ---

std::string_view ConfAllianceRank::JurisdictionName(AllianceJurisdiction permission) {
    switch (permission) {
        case AllianceJurisdiction::Leave: return "Leave";
        case AllianceJurisdiction::AllianceChat: return "AllianceChat";
        case AllianceJurisdiction::Invite: return "Invite";
        case AllianceJurisdiction::Kick: return "Kick";
        case AllianceJurisdiction::Recell: return "Recell";
        case AllianceJurisdiction::AllianceSetting: return "AllianceSetting";
        case AllianceJurisdiction::ChangeRank: return "ChangeRank";
        case AllianceJurisdiction::AllianceActive: return "AllianceActive";
        case AllianceJurisdiction::Transfer: return "Transfer";
    }
    // Reached only by a value cast from outside the enumeration. The switch has no default, which
    // lets compilers warn when a new permission is not handled.
    return {};
}

bool ConfAllianceRank::Has(std::int32_t permissionId) const {
    // Unsigned types keep the masking free of sign extension; bits of Permission above the low 32
    // are dropped.
    const auto low = static_cast<std::uint32_t>(static_cast<std::uint64_t>(Permission) & 0xffffffffu);
    // Any shared bit grants: 5 and 4 share 4, which is above 0. An id of 0 never grants, and a
    // result with the top bit set is negative and so refuses.
    return static_cast<std::int32_t>(low & static_cast<std::uint32_t>(permissionId)) > 0;
}

bool ConfAllianceRank::HasPermission(int rank, AllianceJurisdiction permission) {
    const auto& rankRow = Get(rank);
    // The bits tested come from this row's PermissionID, not from the enumeration's value, so the
    // names must match the table's keys.
    const auto& permissionRow = ConfAllianceJurisdiction::Get(JurisdictionName(permission));
    return rankRow && permissionRow && rankRow->Has(permissionRow->PermissionID);
}

bool ConfAllianceRank::CoLeaderSlotFree(int coLeaders) {
    const auto& row = Get(static_cast<int>(AllianceMemberType::CoLeader));
    if (row == nullptr) {
        RuleMiss::Log("ConfAllianceRank: no co-leader row, so no elder can be promoted");
        return false;
    }
    return coLeaders < row->number;
}

std::vector<ConfAllianceJurisdiction::RowPtr> ConfAllianceJurisdiction::ExplanationRows(bool allianceWarOpen) {
    std::vector<RowPtr> rows;
    // The row is matched by its key, so renaming that key in the table would show it in peacetime
    // too.
    for (const auto& row : array)
        if (allianceWarOpen || row->sn != "AllianceActive") rows.push_back(row);
    return rows;
}

// --- flag and labels ---

ConfAllianceFlag::FlagLists ConfAllianceFlag::SplitPieces() {
    // Two symbol rows give four slots: null, both symbols, null. A row of another type lands in
    // neither list, and a list without pieces still has its two empty slots.
    FlagLists lists;
    if (array.empty()) return lists;
    lists.backgrounds.push_back(nullptr);
    lists.symbols.push_back(nullptr);
    for (const auto& row : array) {
        if (row->type == BACKGROUND) lists.backgrounds.push_back(row);
        else if (row->type == SYMBOL) lists.symbols.push_back(row);
    }
    lists.backgrounds.push_back(nullptr);
    lists.symbols.push_back(nullptr);
    return lists;
}

ConfAllianceLabel::RowPtr ConfAllianceLabel::AtSlot(int slot) {
    // The sign is checked first, since a negative slot would turn into a huge index in the cast.
    if (slot < 0 || static_cast<std::size_t>(slot) >= array.size()) return nullptr;
    return array[static_cast<std::size_t>(slot)];
}

// --- the titan ---

ConfAllianceBoss::TitanType ConfAllianceBoss::GetTitanType(int sn) {
    const auto& row = Get(sn);
    // The condition covers the row test as well, so a missing row is ordinary and only an existing
    // row with order 0 is rare.
    return row && row->challengeOrder == 0 ? TitanType::Rare : TitanType::Ordinary;
}

int ConfAllianceBoss::StarOf(int sn) {
    const auto& row = Get(sn);
    return row ? row->star : 0;
}

int ConfAllianceBoss::BattlefieldOf(int sn) {
    const auto& row = Get(sn);
    return row ? row->battlefield : 0;
}

int ConfAllianceBoss::LevelDataOf(int sn) {
    const auto& row = Get(sn);
    return row ? row->LevelDataId : 0;
}

std::optional<std::pair<int, int>> ConfAllianceBossIndex::DrawPlace(int chapter, const std::function<int(int count)>& pick) {
    const auto& row = Get(chapter);
    if (row == nullptr) return std::nullopt;
    if (row->posGroup.empty()) {
        RuleMiss::Log("ConfAllianceBossIndex " + std::to_string(chapter) + ": no place to draw");
        return std::nullopt;
    }
    // The count is at least 1 here, because an empty group has already returned.
    const int index = pick(static_cast<int>(row->posGroup.size()));
    const int place = RuleMiss::At(row->posGroup, index, 0, "ConfAllianceBossIndex.posGroup");
    // The group holds keys of position rows, not coordinates, hence this second lookup.
    const auto& pos = ConfAllianceBossPos::Get(place);
    if (pos == nullptr) return std::nullopt;
    return std::pair{pos->posX, pos->posY};
}
