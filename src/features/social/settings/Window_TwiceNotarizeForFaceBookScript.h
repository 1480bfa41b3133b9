#pragma once
// The account-binding offer (1132): the gems for binding a Facebook account, the binding itself
// through the platform, then the claim once the account is bound.
#include "engine/Graphic.h"
#include "ui/DialogWindow.h"
#include "ui/NotificationManager.h"

class Window_TwiceNotarizeForFaceBookScript : public DialogWindow {
public:
    static constexpr int Id = 1132;
    ~Window_TwiceNotarizeForFaceBookScript() override;

    // The reward's gem and "+amount", as this offer and the settings' Facebook row show it.
    static void ShowReward(engine::Image* icon, engine::Text* amount);

    void onHandleClickFaceBook();
    void onHandleClickClose();

protected:
    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void initUI();
    void onGranted() { hide(); }
    static void hide();
    static void sendGetAward();
    MsgCallbackForVoid onBound_{this, &Window_TwiceNotarizeForFaceBookScript::initUI};
    MsgCallbackForVoid onGranted_{this, &Window_TwiceNotarizeForFaceBookScript::onGranted};
};
