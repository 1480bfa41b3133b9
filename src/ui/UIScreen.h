#pragma once
#include "ui/UIWindow.h"

// A window that fills its layer; the back key never closes it.
class UIScreen : public UIWindow {
public:
    using UIWindow::Show;
    void Show(engine::Transform* parent) override;
    bool IsAutoClose() override { return false; }
};
