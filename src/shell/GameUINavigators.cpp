/*
 * Binds each navigator to one layer of the LayerManager singleton, fetched while the base class is
 * being constructed.
 */
#include "shell/GameUINavigators.h"

#include "ui/LayerManager.h"

GameUIOneNavigator::GameUIOneNavigator()
    : UIWinNavigator(LayerManager::Instance().GetLayerContainer(LayerType::ScreenLayer), 0.7f, nullptr) {}

GameUITwoNavigator::GameUITwoNavigator()
    : UIWinNavigator(LayerManager::Instance().GetLayerContainer(LayerType::WindowLayer), 0.7f, nullptr) {
    SetScaleFactor(1.0f);
}
