#pragma once
// The card count choice (1525): how many cards of one record to use on the speed-up window's timer,
// the time they take off against the time left, sent on to the confirm window.
#include <cstdint>

#include "config/tables/ConfItem.h"
#include "engine/Routine.h"
#include "ui/DialogWindow.h"

class Window_CardSelectScript : public DialogWindow {
public:
    static constexpr int Id = 1525;

    struct Param {
        ConfItem::RowPtr confItem;
        int haveCardNum = 0;
        std::int32_t buildingId = 0;
        engine::RectTransform* rectTransform = nullptr;
    };

    int CurSelectNum() const { return curSelectNum; }
    void SetCurSelectNum(int value);
    void AddCardNum();
    void ReduceCardNum();
    void UseCard();
    int infoShowSelect = 1;
    int cardReduceTime = 0;

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
    void OnClose() override;

private:
    // The most cards the count may reach.
    int MaxCount() const;
    void SetTimeShow();
    void CloseUI();
    engine::Routine UpdateTime();

    Param param;
    int curSelectNum = 1;
    engine::Slider* slider = nullptr;
    engine::RoutineHandle timeUpdate;
};
