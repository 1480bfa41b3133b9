#pragma once
// The language list (1133): one row per language of the table; a choice switches every text at
// once, tells the platform, is remembered on the device and saved on the server.
#include "ui/DialogWindow.h"
#include "ui/NotificationManager.h"

class ConfGameLanguage;

class Window_LanguageListScript : public DialogWindow {
public:
    static constexpr int Id = 1133;
    static constexpr const char* RowTemplate = "Window_GameSetting/SettingLanguageItem";
    ~Window_LanguageListScript() override;
    void onHandleClick(const ConfGameLanguage& language);

protected:
    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void initUI();
    MsgCallbackForVoid onChange_{this, &Window_LanguageListScript::initUI};
};
