#pragma once
// The end of an equipment rank-up (3104): the ranked piece in its glow with its rank marks, its
// six base and affix values after the rank-up and, for its own class, the gains of both against
// the values before. Its button returns to the hero info it came from, or to the hero list.
#include "state/WindowParams.h"
#include "ui/DialogWindow.h"

class Window_EquipAscendResult : public DialogWindow {
public:
    using Param = WindowParams::EquipAscendResult;
    static constexpr int Id = 3104;
    static constexpr int CloseMusic = 2001;

    bool IsFullScreen() override { return true; }
    void closeUI();

protected:
    void OnInit() override;
    void OnOpen() override;
    void OnBack() override;
    void OnClose() override;

private:
    Param param_;
    engine::WeakRef<engine::SceneObject> go_;
};
