#include "ui/UIScreen.h"

#include "ui/ShellConstants.h"

void UIScreen::Show(engine::Transform* parent) {
    UIWindow::Show(parent);
    engine::RectTransform* rect = ViewRootRect();
    if (!rect) return;
    // The battle screen keeps its own size and is only brought back to the centre.
    if (Id == ScreenType::BATTLE_SCREEN) {
        rect->SetAnchoredPosition3D({0, 0, 0});
        return;
    }
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
}
