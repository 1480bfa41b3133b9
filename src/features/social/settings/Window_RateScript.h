#pragma once
// The rating prompt (2601), queued when the server asks: yes (and the store page), no, or closed.
#include "ui/DialogWindow.h"

class Window_RateScript : public DialogWindow {
public:
    static constexpr int Id = 2601;
    static constexpr int Yes = 1, No = 2, Closed = 3;
    void Answer(int rateRecord);

protected:
    void OnOpen() override;
    void OnClose() override;
};
