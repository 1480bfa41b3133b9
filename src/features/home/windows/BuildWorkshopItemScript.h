#pragma once
// One formula row of the forge's or camp's list: the formula in its state with that state's
// actions, and the production count edited with + and − (click, or hold to repeat).
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "engine/Component.h"
#include "features/home/windows/WorkshopViews.h"

template <class View>
class BuildWorkshopItemScript : public engine::Copyable<BuildWorkshopItemScript<View>> {
public:
    using Traits = typename View::Traits;
    using Data = typename View::Data;
    using Record = typename Traits::Record;
    using FormulaPtr = std::shared_ptr<const typename Traits::Formula>;
    using Flag = std::function<void(bool)>;

    static constexpr float kClickHold = 2.0f;

    // A new row under the parent from the row template; null when it does not load.
    static BuildWorkshopItemScript* Create(engine::SceneObject* parent);

    void SetData(FormulaPtr configData, std::shared_ptr<Record> building, int buildingLevel, bool isLast, Flag onClick, Flag onLongPress);

    // Count editing, as the + and − buttons drive it.
    void OnAddClick();
    void OnDelClick();
    void OnAddLongPress(bool state, int index);
    void OnDelLongPress(bool state, int index);

    int CurNum() const { return m_CurNum; }
    int MaxNum() const { return m_MaxNum; }
    int State() const { return static_cast<int>(m_State); }
    const Data& data() const { return *m_Data; }

protected:
    void Update() override;

private:
    void bind();
    engine::SceneObject* part(std::string_view path) const;
    void SetFormulaData();
    void UpdateView();
    void SetState();
    void SetTimers();
    void SetNum();
    void OnAddButton(int index);
    void OnDelButton(int index);
    void Change(int state);
    void SendCount() const;
    void ShowWindowTwiceNotarize(const char* titleId, const char* infoId, const char* cancelId, std::function<void()> onCancel) const;
    void OpenConsume(ConsumeType type) const;
    void OpenSpeedCard() const;
    void Clicked();

    FormulaPtr m_Formula;
    int m_Id = -1;
    bool m_IsLastItem = false;
    std::shared_ptr<Record> m_Record;
    int m_BuildingId = -1;
    int m_BuildingLevel = 1;
    decltype(View::State(std::declval<const Data&>())) m_State{};
    int m_CurNum = 0;
    int m_MaxNum = 0;
    // Made anew by every SetData; the cost tip reads the same record.
    std::shared_ptr<Data> m_Data = std::make_shared<Data>();
    Flag m_LongPressCallback;
    Flag m_ClickCallback;
    bool m_Click = false;
    float m_ClickTime = 0.0f;
    // The tutorial's collection of a finished training goes out once per record it was drawn for.
    const Record* guideCollected = nullptr;
};

using BuildCraftItemScript = BuildWorkshopItemScript<CraftView>;
using BuildTrainItemScript = BuildWorkshopItemScript<TrainView>;
extern template class BuildWorkshopItemScript<CraftView>;
extern template class BuildWorkshopItemScript<TrainView>;
