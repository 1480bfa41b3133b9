#pragma once
// The research and production confirms of the forge (1702) and the camp (1602): the step's time,
// its items and resources against what the player holds, and a confirm that starts the step or
// offers a way to what is missing.
#include <map>
#include <utility>
#include <vector>

#include "features/home/windows/WorkshopViews.h"
#include "ui/DialogWindow.h"

template <class View>
class Window_BuildWorkshopConsume : public DialogWindow {
public:
    using Traits = typename View::Traits;
    using Param = WorkshopConsumeParam<Traits>;
    static constexpr int Id = View::ConsumeWindow;

    void OnConfirmClick();
    std::size_t CostRows() const { return m_CostItemDic.size(); }
    std::size_t ItemRows() const { return m_ResourceItemDic.size(); }

protected:
    void OnInit() override;
    void OnData() override { ReadParam(m_Param); }
    void OnOpen() override;
    void OnClose() override;

private:
    void UpdateView();
    void AddCostItem(int type, int num);
    void AddResourceItem(int id, int num);
    // The first item of the formula the bag holds too few of; 0 when none.
    int MissingItem() const;
    void ShowItemShortage();
    // Starts the step when `held` reaches `need` of the resource, else offers the rest for gems.
    void PayOrTopUp(int resourceSn, int need, bool bypass, int exchange);
    int buildingId() const;

    Param m_Param;
    std::map<int, engine::SceneObject*> m_ResourceItemDic;
    std::vector<std::pair<int, engine::SceneObject*>> m_CostItemDic;
};

using Window_BuildCraftConsume = Window_BuildWorkshopConsume<CraftView>;
using Window_BuildTrainConsume = Window_BuildWorkshopConsume<TrainView>;
extern template class Window_BuildWorkshopConsume<CraftView>;
extern template class Window_BuildWorkshopConsume<TrainView>;
