/*
 * Holds talent trees as rows of column numbers and declares the queries that turn a list of
 * learned cells into stat bonuses, a skill and a power figure. Trees sit in talentTreeDict by id,
 * and a tree is filled one cell at a time through SetNode.
 */
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

#include "foundation/Singleton.h"

// The shape of one talent tree: each row's columns in config order.
class TalentTreeData {
public:
    // The default id lets talentTreeDict's operator[] create a tree for a new key; such a tree
    // keeps treeId 0 until it is assigned.
    explicit TalentTreeData(std::int32_t id = 0) : treeId(id) {}
    std::int32_t treeId = 0;
    std::map<std::int32_t, std::vector<std::int32_t>> treeRowDict;

    // Creates the row on its first cell and does not check for repeats: SetNode(2, 1) then
    // SetNode(2, 3) leave row 2 as {1, 3}.
    void SetNode(std::int32_t row, std::int32_t column) { treeRowDict[row].push_back(column); }
    const std::vector<std::int32_t>* GetTreeRowNodeList(std::int32_t row) const;
    bool GetTreeRowNodeList(std::int32_t row, std::vector<std::int32_t>& nodeList) const;
};

// The talent service: the trees, the bonuses of learned cells, and the guards of the talent screens.
class TalentModel : public Singleton<TalentModel> {
public:
    enum class StatType : std::int32_t {
        AtkNum = 1, HpNum = 2, DefNum = 3, AtkRate = 4, HpRate = 5, DefRate = 6,
        ReviceAddRate = 7, PowerAddRate = 8, CritAddRate = 9
    };
    static constexpr std::int32_t HeroOpenTalentRankLevel = 2;

    TalentModel();

    std::int32_t talentUnlockCastleLevel = 0;
    std::unordered_map<std::int32_t, TalentTreeData> talentTreeDict;

    bool TalentSwitch() const;
    const TalentTreeData* GetTreeData(std::int32_t treeId) const;
    std::map<StatType, std::int32_t> GetTalentAddition(const std::vector<std::int32_t>& talentGrids,
                                                       std::int32_t& skillId, std::int32_t& skillLevel) const;
    std::int32_t GetTalentAddPower(const std::vector<std::int32_t>& talentGrids) const;
    bool TalentLockTip() const;
    bool TalentCloseTip() const;
    std::int32_t GetCollegeBuildingLevel() const;
    bool CheckTalentDediva() const;
    void SetHeroInfoTalentTab(std::int32_t, bool) {}
    bool IsOpenTalentTab(std::int32_t, std::int32_t) const { return false; }
};
