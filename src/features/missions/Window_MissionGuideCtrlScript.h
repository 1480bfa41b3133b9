#pragma once
#include <utility>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/missions/MissionPageCtrl.h"

// The guide-task page: the seven training days, each a day box and the day's tasks, with the strip
// of day boxes and day toggles above the list.
class Window_MissionGuideCtrlScript : public MissionPageCtrl {
public:
    enum class State { CanGet = 0, Geted = 1, AboutOpen = 2, NoOpen = 3, Open = 4 };

    explicit Window_MissionGuideCtrlScript(Window_MissionScript& window);

    void initData(const std::vector<MissionData>& all) override;
    void OnPage() override;
    int ItemCount() const override;
    void FillRow(int index, engine::SceneObject* row) override;
    int RedDotNum() const override;
    void OnOpen() override;
    void SetSelectedDay(int day);

    // The state a row of a day shows.
    static State StateOf(const MissionData& mission, MissionPages::DayMark mark, bool isBox);

    std::vector<MissionPages::SevenDay> GuideMissionDatas;
    int curDay = 0;
    int selectedDay = 0;

private:
    void bind() override;
    void topStrip();
    const std::vector<MissionData>* dayList() const;
    // The box row of the day about to open counts down to the daily reset every second, on the
    // persistent object, until the row shows another state: a pooled row keeps its count-down
    // across reuse, and no row ever runs two.
    void CountDown(engine::SceneObject* row, bool aboutOpen);

    std::vector<std::pair<engine::WeakRef<engine::SceneObject>, engine::RoutineHandle>> IEUpdateTime;
};
