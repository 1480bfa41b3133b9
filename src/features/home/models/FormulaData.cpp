/*
 * Prepares one workshop formula for display: what it costs, what the player holds, how many pieces
 * are affordable and which state it is in. SetData must come first, as it fills the fields the
 * other methods read. ChangeData then shifts the held amounts and the end time locally, without
 * touching the bag or the player's resources, and the next SetData reads the real values again.
 * The same code serves forge and camp through their traits.
 */
#include "features/home/models/FormulaData.h"

#include <algorithm>
#include <limits>

#include "config/rules/RuleMath.h"
#include "config/rules/WorkshopFormula.h"
#include "config/tables/ConfGameResource.h"
#include "state/ItemData.h"
#include "state/PlayerInfoModel.h"
#include "state/PlayerModel.h"
#include "ui/NotificationManager.h"

namespace {
std::int64_t ItemCount(std::int32_t sn) {
    // Before the bag's login push nothing is held.
    if (!ItemModel::Instance().IsInit()) return 0;
    auto item = ItemModel::Instance().KeyChaData(sn);
    return item ? item->Num : 0;
}
}  // namespace

// The order counts: the building id is needed to find the timer, and the formula must be in place
// before InitTrainData reads its costs. A null record gives building id 0.
template <class T>
void FormulaData<T>::SetData(std::shared_ptr<Record> record, std::int32_t buildingLevel, FormulaPtr formula) {
    m_Record = std::move(record);
    m_BuildingId = m_Record ? m_Record->building().buildingid() : 0;
    m_BuildingLevel = buildingLevel;
    m_BuildingTimeData = T::Model().GetBuildingTimeData(m_BuildingId);
    StartTime = m_BuildingTimeData ? m_BuildingTimeData->startTime : 0;
    EndTime = m_BuildingTimeData ? m_BuildingTimeData->endTime : 0;
    m_Formula = std::move(formula);
    Id = m_Formula ? m_Formula->sn : 0;
    InitTrainData();
}

template <class T>
void FormulaData<T>::InitTrainData() {
    m_ItemDict.clear();
    m_TokenDict.clear();
    if (!m_Formula) {
        // Without a formula there is no cost to limit the number, so it is set to the largest
        // value.
        m_CanNum = std::numeric_limits<std::int32_t>::max();
        return;
    }
    const std::vector<WorkshopFormula::Cost> items = WorkshopFormula::ItemCosts(m_Formula->produceCostItem, m_Formula->produceCostItemNum);
    for (const WorkshopFormula::Cost& cost : items)
        m_ItemDict.try_emplace(cost.id, ItemData{cost.id, {}, ItemCount(cost.id), cost.perPiece});
    const PlayerModel& player = PlayerModel::Instance();
    std::vector<WorkshopFormula::Cost> resources;
    for (const auto& [sn, need] : T::ResourceCosts(*m_Formula)) {
        const auto& resource = ConfGameResource::Get(sn);
        // A cost in a resource the tables do not know cannot be shown or paid: it is left out.
        if (!resource) continue;
        resources.push_back({sn, need});
        const std::string type(resource->resType);
        auto same = [&type](const auto& entry) { return entry.first == type; };
        // Two costs may share one resource type. The display list keeps the first entry, while the
        // list used for the affordable count has both.
        if (std::none_of(m_TokenDict.begin(), m_TokenDict.end(), same))
            m_TokenDict.emplace_back(type, ItemData{0, type, player.GetTok(type), need});
    }
    // The player's stock is kept by resource type but costs name a resource number, so the lookup
    // translates between them.
    m_CanNum = WorkshopFormula::PiecesAffordable(items, resources, ItemCount, [&player](int sn) -> std::int64_t {
        const auto& resource = ConfGameResource::Get(sn);
        return resource ? player.GetTok(std::string(resource->resType)) : 0;
    });
}

// The checks run from most to least restrictive: the lock first, then research on this building,
// then production. The time left follows this object's own EndTime, which ChangeData may have
// moved.
template <class T>
int FormulaData<T>::State() const {
    enum { Lock = 1, Research, Researching, ResearchWaiting, ResearchDone, Produce, Producing, ProduceDone };
    if (!m_Formula || !m_Record) return Lock;
    if (m_BuildingLevel < T::Level(*m_Formula)) return Lock;
    const auto& model = T::Model();
    const std::int64_t left = EndTime - PlayerInfoModel::Instance().CurrentTimestamp64();
    const auto& record = *m_Record;
    // The building is researching. If it is this formula, the clock decides: an end of 500 at time
    // 500 leaves 0, so it is done. For another formula, research of this one elsewhere shows as
    // waiting.
    if (record.researchid() >= 1) {
        if (record.researchid() == Id) return left < 1 ? ResearchDone : Researching;
        if (model.IsResearching(Id)) return ResearchWaiting;
        return model.IsResearchComplete(m_BuildingId, Id) ? Produce : Research;
    }
    if (model.IsResearching(Id)) return ResearchWaiting;
    if (!model.IsResearchComplete(m_BuildingId, Id)) return Research;
    // Another formula in production doesn't lock this one; it still shows as ready to produce.
    if (record.buildid() >= 1 && record.buildid() != Id) return Produce;
    if (record.buildid() == Id && left > 0) return Producing;
    return T::HasProduct(record) ? ProduceDone : Produce;
}

// The argument is a signed number of pieces. With -2, a need of 30 and 60 seconds per piece, a
// stock of 100 falls to 40 and the end moves 120 seconds later.
template <class T>
void FormulaData<T>::ChangeData(int state) {
    for (auto& [sn, entry] : m_ItemDict) entry.CurNum += static_cast<std::int64_t>(state) * entry.NeedNum;
    for (auto& [type, entry] : m_TokenDict) entry.CurNum += static_cast<std::int64_t>(state) * entry.NeedNum;
    // A change of many units (a store past 2^31 queues them) moves the end in 64 bits.
    if (m_Formula) EndTime -= std::int64_t{state} * m_Formula->produceCostTime;
    NotificationManager::Instance().Notify(T::kRefreshToken, this);
}

// Prefers the local amount, so pieces already taken off by ChangeData count; an item outside this
// formula's costs is read from the bag.
template <class T>
std::int64_t FormulaData<T>::GetRemainItemNum(std::int32_t itemId) const {
    auto it = m_ItemDict.find(itemId);
    return it != m_ItemDict.end() ? it->second.CurNum : ItemCount(itemId);
}

template <class T>
std::int64_t FormulaData<T>::GetRemainTokenNum(const std::string& tokenType) const {
    for (const auto& [type, entry] : m_TokenDict)
        if (type == tokenType) return entry.CurNum;
    return PlayerModel::Instance().GetTok(tokenType);
}

template <class T>
bool FormulaData<T>::IsTokenMax() const {
    const PlayerModel& player = PlayerModel::Instance();
    for (const auto& [type, entry] : m_TokenDict) {
        if (std::find(std::begin(T::kFullTokens), std::end(T::kFullTokens), type) == std::end(T::kFullTokens)) continue;
        // Any listed type other than Food or Mineral is measured against the people limit, so a
        // new entry in kFullTokens needs its own branch. Reaching the cap exactly counts as full.
        const std::int64_t cap = type == "Food" ? player.Max_Food() : type == "Mineral" ? player.Max_Mineral() : player.Max_PeopleNum();
        if (entry.CurNum >= cap) return true;
    }
    return false;
}

// The method bodies are in this source file, so another traits type needs its own line here or its
// users fail to link.
template class FormulaData<CraftTraits>;
template class FormulaData<TrainTraits>;
