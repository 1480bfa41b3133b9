/*
 * Two confirm dialogs that differ in who closes them and how their texts arrive. The first looks
 * its texts up by key and leaves closing to the caller's action wherever one takes over; the
 * second shows its texts unchanged and closes itself before it acts. In both, OnData fills the
 * record that OnOpen and the click handlers read.
 */
#include "ui/Window_TwiceNotarize2Script.h"

#include <any>
#include <memory>

#include "ui/ScaleBackEffect.h"

void Window_TwiceNotarize2Script::OnInit() {
    Effect = std::make_shared<ScaleBackEffect>();
    Text_Title = Bind<engine::Text>("Text_Title");
    Text_Info = Bind<engine::Text>("Image/Text_Info");
    GameButton_Cancel = Bind<GameButton>("GameButton_Cancel");
    GameButton_Notarize = Bind<GameButton>("GameButton_Notarize");
    GameButton_Close = Bind<GameButton>("GameButton_Close");
    Text_Cancel = Bind<engine::Text>("GameButton_Cancel/Text_Cancel");
    Text_Notarize = Bind<engine::Text>("GameButton_Notarize/Text_Notarize");
    OnClick(GameButton_Close, [this] { Close(); });
    OnClick(GameButton_Cancel, [this] {
        // A cancel action takes the place of closing, so it must close the dialog itself if it
        // should go away.
        if (param_.CancelAc) Run(param_.CancelAc);
        else Close();
    });
    // Nothing closes the dialog here; that is left to NotarizeAc.
    OnClick(GameButton_Notarize, [this] { Run(param_.NotarizeAc); });
}

void Window_TwiceNotarize2Script::OnData() {
    ReadParam(param_);
}

void Window_TwiceNotarize2Script::OnOpen() {
    DialogWindow::OnOpen();
    SetText(Text_Title, Text(param_.TitleID));
    SetText(Text_Info, Text(param_.InfoID));
    SetText(Text_Notarize, Text(param_.NotarizeID));
    SetText(Text_Cancel, Text(param_.CancelID));
    if (GameButton_Cancel) GameButton_Cancel->SetButtonEnable(param_.IsCancelEnable);
}

void Window_RedTwiceNotarizeScript::OnInit() {
    Effect = std::make_shared<ScaleBackEffect>();
    Text_Title = Bind<engine::Text>("Text_Title");
    Text_Info = Bind<engine::Text>("Image/Text_Info");
    Text_No = Bind<engine::Text>("GameButton_No/Text_No");
    Text_Yes = Bind<engine::Text>("GameButton_Yes/Text_Yes");
    OnClick(Bind<GameButton>("GameButton_Close"), [this] { Close(); });
    OnClick(Bind<GameButton>("GameButton_No"), [this] { Close(); });
    OnClick(Bind<GameButton>("GameButton_Yes"), [this] {
        // Closing comes first, so a window opened by YesAc is not opened while this one is still
        // up.
        Close();
        Run(param_.YesAc);
    });
}

void Window_RedTwiceNotarizeScript::OnData() {
    ReadParam(param_);
}

void Window_RedTwiceNotarizeScript::OnOpen() {
    DialogWindow::OnOpen();
    SetText(Text_Title, param_.TitleID);
    SetText(Text_Info, param_.InfoID);
    SetText(Text_Yes, param_.YesID);
    SetText(Text_No, param_.NoID);
}
