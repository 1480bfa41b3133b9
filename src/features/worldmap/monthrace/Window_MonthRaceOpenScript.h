#pragma once
// The announcement of a new month race (1321): the race's title in its colours, and the way to
// the quest map.
#include <memory>

#include "features/worldmap/questmap/QuestMapModel.h"
#include "ui/DialogWindow.h"

class Window_MonthRaceOpenScript : public DialogWindow {
public:
    static constexpr int Id = 1321;
    void OnGoClick();

protected:
    void OnInit() override;
    void OnOpen() override;

private:
    std::shared_ptr<QuestInfo> m_QuestInfo;
};
