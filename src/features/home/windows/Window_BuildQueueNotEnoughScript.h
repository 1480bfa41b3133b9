#pragma once
// The no-free-builder dialog (1606): wait, finish the busy builder's work for gems and go on with
// the request that waited, or get the second builder in the shop.
#include "features/home/models/HomeWindowParams.h"
#include "ui/DialogWindow.h"

class Window_BuildQueueNotEnoughScript : public DialogWindow {
public:
    using Param = Window_BuildQueueNotEnoughScriptParam;
    static constexpr int Id = 1606;

protected:
    void OnInit() override;
    void OnData() override { ReadParam(param); }
    void OnOpen() override;

private:
    void onHandleClickSkip();
    static void onHandleClickGetABuilder();

    Param param;
};
