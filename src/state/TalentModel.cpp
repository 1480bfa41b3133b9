/*
 * Holds the layout of the talent trees and answers the rules around talents: what a set of chosen
 * cells adds, and whether the feature can be used. The constructor turns the grid table into one
 * tree per id, with the node ids listed by row, and lookups then read that map. The two tip
 * methods return true when they have stopped the player and shown why, so a caller goes on only
 * when they return false.
 */
#include "state/TalentModel.h"

#include "config/rules/eBuildingType.h"
#include "config/tables/ConfConstants.h"
#include "config/tables/ConfTalent.h"
#include "config/tables/ConfTalentGrid.h"
#include "net/NetServices.h"
#include "state/ApplicationModel.h"
#include "state/StateHooks.h"
#include "state/WindowParams.h"

// The pointer leads into treeRowDict itself, so it is valid only as long as that row stays in the
// map; null means the tree has no such row.
const std::vector<std::int32_t>* TalentTreeData::GetTreeRowNodeList(std::int32_t row) const {
    auto found = treeRowDict.find(row);
    return found == treeRowDict.end() ? nullptr : &found->second;
}

// When the row is missing, nodeList keeps its former content, so the return value has to be
// checked before the list is used.
bool TalentTreeData::GetTreeRowNodeList(std::int32_t row, std::vector<std::int32_t>& nodeList) const {
    const auto* list = GetTreeRowNodeList(row);
    if (list) nodeList = *list;
    return list != nullptr;
}

// A missing unlock constant is logged and leaves talents unlocked: every hero build needs this
// instance, so it must never fail to be made.
TalentModel::TalentModel() : talentUnlockCastleLevel(ConfConstants::GetIntOr0("TALENT_UNLOCK_CASTLE_LEVEL")) {
    for (auto& [id, tree] : ConfTalentGrid::BuildTrees()) {
        // The id is given twice: once as the map key and once as the constructor argument of the
        // new TalentTreeData.
        TalentTreeData& data = talentTreeDict.try_emplace(id, id).first->second;
        for (auto& [row, columns] : tree.columnsByRow) data.treeRowDict[row] = std::move(columns);
    }
}

bool TalentModel::TalentSwitch() const {
    return ApplicationModel::Instance().GetSwitch("talent_system_open") == "1";
}

const TalentTreeData* TalentModel::GetTreeData(std::int32_t treeId) const {
    auto found = talentTreeDict.find(treeId);
    return found == talentTreeDict.end() ? nullptr : &found->second;
}

// Sums the plain stat bonuses by stat type and returns the passive skill through the two out
// parameters, which are overwritten on each call.
std::map<TalentModel::StatType, std::int32_t> TalentModel::GetTalentAddition(const std::vector<std::int32_t>& talentGrids,
                                                                             std::int32_t& skillId,
                                                                             std::int32_t& skillLevel) const {
    const ConfTalent::TalentAddition addition = ConfTalent::GetTalentAddition(talentGrids);
    skillId = addition.passiveSkillId;
    skillLevel = addition.passiveSkillLevel;
    std::map<StatType, std::int32_t> sums;
    for (const std::int32_t cell : talentGrids) {
        auto grid = ConfTalentGrid::Get(cell);
        auto talent = ConfTalent::Get(grid ? grid->relatedTalentId : 0);
        // Talents that carry a passive skill are left out of the sums. Two plain talents of the
        // same stat with values 5 and 3 give 8, and a cell listed twice counts twice.
        if (talent && talent->passiveSkillId < 1) sums[static_cast<StatType>(talent->statType)] += talent->statValue;
    }
    return sums;
}

std::int32_t TalentModel::GetTalentAddPower(const std::vector<std::int32_t>& talentGrids) const {
    return ConfTalent::GetTalentAddition(talentGrids).power;
}

bool TalentModel::TalentLockTip() const {
    // Reaching the required level is enough: with a requirement of 10, level 9 gets the tip and
    // level 10 passes.
    if (StateHooks::StrongholdLevel() >= talentUnlockCastleLevel) return false;
    WindowParams::FunctionOpenTip param;
    param.TitleID = "building_name_011";
    param.InfoID = "UI_Window_talent_unlock_reason";
    param.IconType = 2;  // BuildingFunction
    param.Icon = "Ui_building_btn_talent";
    StateHooks::ShowWindow(1130, param);
    return true;
}

bool TalentModel::TalentCloseTip() const {
    if (TalentSwitch()) return false;
    NetServices::Tips().Dialog(NetServices::GetLanguageText("Function_close_title"),
                                  NetServices::GetLanguageText("Function_close_text_tips"),
                                  NetServices::GetLanguageText("UI_Window_HeroLevelUpResult_04"),
                                  [] { NetServices::Tips().HideDialog(); }, true);
    return true;
}

std::int32_t TalentModel::GetCollegeBuildingLevel() const {
    const std::int32_t level = StateHooks::FirstBuildingLevel(static_cast<std::int32_t>(eBuildingType::College));
    // A hook answer of 0 means there is no such building and is raised to 1, so callers get a
    // level of at least 1.
    return level > 0 ? level : 1;
}

bool TalentModel::CheckTalentDediva() const {
    // The guide step is requested only with the talent switch on, a stronghold of level 10 or
    // higher and no guide running; otherwise SetDediva is not called.
    if (!TalentSwitch() || StateHooks::StrongholdLevel() < 10 || StateHooks::IsGuide()) return false;
    return StateHooks::SetDediva(10600011);
}
