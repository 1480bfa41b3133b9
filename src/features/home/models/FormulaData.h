#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "features/home/models/WorkshopModel.h"

// A formula's state in the forge's or camp's list (the same values for both).
enum class CraftState : int {
    None = 0, Lock = 1, Research = 2, Researching = 3, ResearchWaiting = 4, ResearchDone = 5, Craft = 6, Crafting = 7, CraftDone = 8
};
enum class TrainState : int {
    None = 0, Lock = 1, Research = 2, Researching = 3, ResearchWaiting = 4, ResearchDone = 5, Train = 6, Training = 7, TrainDone = 8
};

// One formula of one forge or camp: its state, how many units the player's stock pays for, and
// what the player would have left of each cost while the queue is being edited.
template <class Traits>
class FormulaData {
public:
    using Record = typename Traits::Record;
    using FormulaPtr = std::shared_ptr<const typename Traits::Formula>;

    // One cost of a unit: an item (`Id`) or a resource (`Type`).
    struct ItemData {
        std::int32_t Id = 0;
        std::string Type;
        std::int64_t CurNum = 0;
        std::int32_t NeedNum = 0;
    };

    std::int32_t Id = 0;
    // Server seconds, past 2038 as well.
    std::int64_t StartTime = 0;
    std::int64_t EndTime = 0;
    std::int32_t m_BuildingId = 0;
    std::int32_t m_BuildingLevel = 0;
    std::shared_ptr<Record> m_Record;
    std::shared_ptr<BuildingTimeData> m_BuildingTimeData;
    FormulaPtr m_Formula;

    void SetData(std::shared_ptr<Record> record, std::int32_t buildingLevel, FormulaPtr formula);
    // Rebuilds the cost entries and the unit limit from the player's stock.
    void InitTrainData();
    // The state as an int of CraftState / TrainState.
    int State() const;
    std::int32_t CanNum() const { return m_CanNum; }
    // Moves the remaining amounts and the end by `state` units (-1: one unit added to the queue).
    void ChangeData(int state);
    std::int64_t GetRemainItemNum(std::int32_t itemId) const;
    std::int64_t GetRemainTokenNum(const std::string& tokenType) const;
    // A resource entry whose store a refund would overflow.
    bool IsTokenMax() const;

    const std::map<std::int32_t, ItemData>& items() const { return m_ItemDict; }
    const std::vector<std::pair<std::string, ItemData>>& tokens() const { return m_TokenDict; }

private:
    std::int32_t m_CanNum = 0;
    std::map<std::int32_t, ItemData> m_ItemDict;
    // In the order the entries were added.
    std::vector<std::pair<std::string, ItemData>> m_TokenDict;
};

class CraftData : public FormulaData<CraftTraits> {
public:
    std::int32_t& CraftId = Id;
    void SetCraftData(std::shared_ptr<Record> buildingCraft, std::int32_t buildingLevel, FormulaPtr formula) {
        SetData(std::move(buildingCraft), buildingLevel, std::move(formula));
    }
    ::CraftState CraftState() const { return static_cast<::CraftState>(State()); }
    std::int32_t CanCraftNum() const { return CanNum(); }
    void ChangeCraftData(int state) { ChangeData(state); }
};

class TrainData : public FormulaData<TrainTraits> {
public:
    void SetTrainData(std::shared_ptr<Record> buildingTrain, std::int32_t buildingLevel, FormulaPtr formula) {
        SetData(std::move(buildingTrain), buildingLevel, std::move(formula));
    }
    ::TrainState TrainState() const { return static_cast<::TrainState>(State()); }
    std::int32_t CanTrainNum() const { return CanNum(); }
    void ChangeTrainData(int state) { ChangeData(state); }
};

extern template class FormulaData<CraftTraits>;
extern template class FormulaData<TrainTraits>;
