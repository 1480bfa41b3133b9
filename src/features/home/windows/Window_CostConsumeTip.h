#pragma once
// The missing-cost tips of a formula at its limit: the forge's (1704) and the camp's (1604). Each
// lists the items and resources one more unit needs, the need red where less is left.
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "features/home/windows/WorkshopViews.h"
#include "ui/DialogWindow.h"

template <class View>
class CostConsumeTip : public DialogWindow {
public:
    using Data = typename View::Data;
    static constexpr int Id = View::CostTipWindow;

    // "{0}<color=#f0f0f0>/{1}</color>": the need, then what is left.
    static std::string ItemNumText(std::int64_t need, std::int64_t left);
    std::size_t ItemRows() const { return m_ResourceItemDic.size(); }
    std::size_t CostRows() const { return m_CostItemDic.size(); }

protected:
    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void UpdateView();
    void AddResourceItem(int itemId, int need);
    void AddCostItem(int resourceId, int need);
    std::string path(std::string_view child) const;

    std::shared_ptr<Data> m_Data;
    std::map<int, engine::SceneObject*> m_ResourceItemDic;
    std::vector<std::pair<int, engine::SceneObject*>> m_CostItemDic;
};

using Window_CraftCostConsumeTip = CostConsumeTip<CraftView>;
using Window_CostConsumeTip = CostConsumeTip<TrainView>;
extern template class CostConsumeTip<CraftView>;
extern template class CostConsumeTip<TrainView>;
