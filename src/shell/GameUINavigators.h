#pragma once
#include "ui/UIWinNavigator.h"

// The screen navigator of the client: over the screen layer, blocker alpha 0.7, no loading view.
class GameUIOneNavigator : public UIWinNavigator {
public:
    GameUIOneNavigator();
};

// The window navigator of the client: over the window layer, blocker alpha 0.7, no loading view,
// and no window groups.
class GameUITwoNavigator : public UIWinNavigator {
public:
    GameUITwoNavigator();

protected:
    UIWindow* CreateWindowGroup(WindowData&) override { return nullptr; }
};
