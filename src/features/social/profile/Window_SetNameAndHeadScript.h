#pragma once
// The profile (1141): name, level and experience, the avatar, and sixteen records of progress;
// it opens the rename window and the avatar picker.
#include <string>
#include <vector>

#include "ui/DialogWindow.h"
#include "ui/NotificationManager.h"

class Window_SetNameAndHeadScript : public DialogWindow {
public:
    static constexpr int Id = 1141;
    static constexpr int Records = 16;
    ~Window_SetNameAndHeadScript() override;

    bool IsFullScreen() override { return true; }
    bool isScreenfFit() override { return true; }

    // What the records show, in their order.
    static std::vector<std::string> RecordTexts();
    // The experience share in whole per cent (0 without a level's need).
    static int ExpPercent(int exp, int maxExp);
    // The level block and the current avatar from the models, on a view with the profile's paths
    // (the avatar picker shows both the same way).
    static void ShowLevelInfo(engine::SceneObject* view);
    static void ShowAvatar(engine::SceneObject* view);
    void PreviewHead(int sn);

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void ShowName();
    void OnHumanUpdate(const std::any&) { ShowAvatar(ViewRoot()); }
    // The bus keeps one kind of listener per name: the name change takes none, the record one.
    MsgCallbackForVoid onName_{this, &Window_SetNameAndHeadScript::ShowName};
    MsgCallback onHuman_{this, &Window_SetNameAndHeadScript::OnHumanUpdate};
};
