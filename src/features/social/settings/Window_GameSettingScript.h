#pragma once
// The options (1131): language, chat blocks, push, sound and music, account binding and
// switching; support and gift codes; the account id, version and policies.
#include "ui/DialogWindow.h"
#include "ui/NotificationManager.h"

class Window_GameSettingScript : public DialogWindow {
public:
    static constexpr int Id = 1131;
    static constexpr int TAG_GOOGLE = 0, TAG_FACEBOOK = 1, TAG_GAMECENTER = 2;
    ~Window_GameSettingScript() override;

    bool IsFullScreen() override { return true; }
    bool isScreenfFit() override { return true; }

    void initUI();
    void onHandlePush();
    void onHandleAudio();
    void onHandleMusic();
    void onHandleFaceBook();
    void onHandleGoogle();
    void onHandleVersion();
    void onHandleAccount();
    int clickVersionTimes() const { return clickVersionTimes_; }
    // What the support links of the table open, by row.
    static void openWebPage(int sn);

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void sendDSettingInfo();
    void GetUnReadMsgCount(const std::any& value);
    void SwitchBtnDisable();
    void SwitchBtnEnable();
    void SwitchButton(bool enabled);
    // Unbinding keeps at least one bound account.
    void Unbind(bool otherBound, int tag);
    void AboutToggleValueChange(bool on);

    std::string serverLanguageId_;
    int clickVersionTimes_ = 0;
    MsgCallbackForVoid onRefresh_{this, &Window_GameSettingScript::initUI};
    MsgCallback onUnread_{this, &Window_GameSettingScript::GetUnReadMsgCount};
    MsgCallbackForVoid onSwitchOff_{this, &Window_GameSettingScript::SwitchBtnDisable};
    MsgCallbackForVoid onSwitchOn_{this, &Window_GameSettingScript::SwitchBtnEnable};
};
