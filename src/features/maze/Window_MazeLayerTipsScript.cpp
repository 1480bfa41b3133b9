/*
 * Shows the model's current layer number, clears the model's IsShowLayer flag and plays the fade.
 * The end of the fade, or a missing tween, leads to Finished.
 */
#include "features/maze/Window_MazeLayerTipsScript.h"

#include "features/maze/MazeModel.h"
#include "foundation/UTweener.h"
#include "ui/LanguageManager.h"
#include "ui/ShellConstants.h"
#include "ui/UITwoManager.h"
#include "ui/WindowMemoryManager.h"

void Window_MazeLayerTipsScript::OnOpen() {
    MazeModel& model = MazeModel::Instance();
    SetText(Bind<engine::Text>("Ani/BossImg/Text"), LanguageManager::Instance().GetLanguageText("migong_UI_34", model.curLayerNum));
    model.IsShowLayer = false;
    DialogWindow::OnOpen();
    auto* tween = Bind<UTweenAlpha>("Ani");
    if (!tween) {
        Finished();
        return;
    }
    // Removed before it is added, so that reopening the window does not make one fade run Finished
    // twice.
    tween->onFinished.Remove(onFinished_);
    tween->onFinished.Add(onFinished_);
    tween->ResetToBeginning();
    tween->Play(true);
}

void Window_MazeLayerTipsScript::Finished() {
    WindowMemoryManager::HideWindow(Id);
    if (MazeModel::Instance().IsFailing()) UITwoManager::ShowWindow(WindowType::Window_MazeUseReviveItem);
}
