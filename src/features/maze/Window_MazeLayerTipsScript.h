#pragma once
// The banner of a newly entered layer (3206): it fades by itself, closes, and hands over to the
// revive window when the run has already failed.
#include "engine/Delegate.h"
#include "ui/DialogWindow.h"

class Window_MazeLayerTipsScript : public DialogWindow {
public:
    static constexpr int Id = 3206;
    void Finished();

protected:
    void OnOpen() override;

private:
    engine::Delegate<void()> onFinished_{this, &Window_MazeLayerTipsScript::Finished};
};
