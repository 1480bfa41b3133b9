#pragma once
// The thin window shown while a building is being moved (1504): a title sliding in at the top, a
// cancel bar sliding in at the bottom, and the main interface slid out of the way. Its close ends
// the relocation.
#include <any>

#include "engine/Delegate.h"
#include "ui/DialogWindow.h"

class UTweenPosition;

class Window_BuildingRelocate : public DialogWindow {
public:
    static constexpr int Id = 1504;

    void OnBack() override;
    void CancelOperate();
    UTweenPosition* topTween() const { return topTween_.get(); }
    UTweenPosition* bottomTween() const { return bottomTween_.get(); }

protected:
    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void RelocateSucess(const std::any&) { CancelOperate(); }
    void CloseWindow();

    engine::WeakRef<UTweenPosition> topTween_, bottomTween_;
    bool subscribed = false;
    engine::Delegate<void(const std::any&)> relocated{this, &Window_BuildingRelocate::RelocateSucess};
    engine::Delegate<void()> closeWindow{this, &Window_BuildingRelocate::CloseWindow};
};
