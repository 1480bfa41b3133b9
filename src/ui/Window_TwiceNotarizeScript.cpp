/*
 * A general confirm dialog whose record chooses among four button layouts and supplies the
 * callbacks. OnInit wires the buttons and notes the two heights that layout() later swaps; OnOpen
 * lays the buttons out, then registers the view and the OK button with the navigator and the
 * guide. For close, cancel and OK, a callback given by the caller replaces the dialog's own
 * closing, so such a callback has to hide the window itself. NotEnoughGems builds a ready record
 * for other dialogs to open this one with.
 */
#include "ui/Window_TwiceNotarizeScript.h"

#include <any>
#include <memory>

#include "engine/EngineLog.h"
#include "ui/DialogServices.h"
#include "ui/ScaleBackEffect.h"
#include "ui/UIWinNavigator.h"

namespace {
// Null for a missing component and also for an object whose transform is not a RectTransform, so
// callers must test the result.
engine::RectTransform* rectOf(engine::Component* c) {
    return c ? dynamic_cast<engine::RectTransform*>(&c->gameObject().transform()) : nullptr;
}
void setY(engine::Component* c, float y) {
    if (auto* r = rectOf(c)) r->SetAnchoredPosition({r->anchoredPosition().x, y});
}
}  // namespace

Window_TwiceNotarizeScript::Param Window_TwiceNotarizeScript::NotEnoughGems(DialogAction toShop, DialogAction closeAc) {
    Param p;
    // Title and message are looked up here because layout() shows them unchanged, while OKID below
    // stays a key because layout() looks it up.
    p.TitleID = Text("UI_Window_TwiceNotarize_12");
    p.InfoID = Text("UI_Window_TwiceNotarize_13");
    p.OpenType = OpenTwiceNotarizeType::OneOK;
    p.OKID = "insufficient_gems_panel_btn_001";
    p.OK = std::move(toShop);
    p.CloseAc = std::move(closeAc);
    return p;
}

void Window_TwiceNotarizeScript::OnInit() {
    Effect = std::make_shared<ScaleBackEffect>();
    Text_Title = Bind<engine::Text>("Image_Bg/Text_Title");
    Text_Info = Bind<engine::Text>("Image_Bg/InfoBg/Text_Info");
    GameButton_Cancel = Bind<GameButton>("Image_Bg/GameButton_Cancel");
    GameButtonBlue_Cancel = Bind<GameButton>("Image_Bg/GameButtonBlue_Cancel");
    GameButton_Notarize = Bind<GameButton>("Image_Bg/GameButton_Notarize");
    GameButton_OK = Bind<GameButton>("Image_Bg/GameButton_OK");
    GameButton_Close = Bind<GameButton>("Image_Bg/GameButton_Close");
    Text_Cancel = Bind<engine::Text>("Image_Bg/GameButton_Cancel/Text_Cancel");
    Text_BlueCancel = Bind<engine::Text>("Image_Bg/GameButtonBlue_Cancel/Text_Cancel");
    Text_Notarize = Bind<engine::Text>("Image_Bg/GameButton_Notarize/Text_Notarize");
    Text_OK = Bind<engine::Text>("Image_Bg/GameButton_OK/Text_OK");
    // The heights have to be taken here, before layout() can move the buttons; a missing button
    // leaves its height at 0.
    if (auto* r = rectOf(GameButton_Cancel)) cancelY_ = r->anchoredPosition().y;
    if (auto* r = rectOf(GameButton_Notarize)) notarizeY_ = r->anchoredPosition().y;

    OnClick(GameButton_Close, [this] {
        if (param_.CloseAc) Run(param_.CloseAc);
        else close();
    });
    // Shared by the normal and the blue cancel button, since the layout shows one of them at most.
    auto cancel = [this] {
        if (param_.CancelAc) Run(param_.CancelAc);
        else close();
    };
    OnClick(GameButton_Cancel, cancel);
    OnClick(GameButtonBlue_Cancel, cancel);
    // Closing after a confirm is the confirm action's call.
    OnClick(GameButton_Notarize, [this] { Run(param_.NotarizeAc); });
    OnClick(GameButton_OK, [this] {
        if (param_.OK) Run(param_.OK);
        else close();
    });
}

void Window_TwiceNotarizeScript::OnData() {
    ReadParam(param_);
}

void Window_TwiceNotarizeScript::OnOpen() {
    DialogWindow::OnOpen();
    layout();
    UIWinNavigator::AddCanvas(24, ViewRoot());
    // Registered after layout() whatever the layout is, even when the OK button is hidden; close()
    // removes the id again.
    DialogServices::GuideManagerAdd(kGuideOkButton, GameButton_OK ? &GameButton_OK->gameObject() : nullptr);
}

void Window_TwiceNotarizeScript::layout() {
    using T = OpenTwiceNotarizeType;
    const T type = param_.OpenType;
    SetShown(GameButton_Cancel, type == T::TwoButtonNormal || type == T::TwoButton_Ok_Cancel);
    SetShown(GameButtonBlue_Cancel, type == T::TwoButtonNormal_Blue);
    // Confirm and OK are never shown together: OneOK has OK alone, the other three layouts have
    // confirm beside a cancel button.
    SetShown(GameButton_Notarize, type != T::OneOK);
    SetShown(GameButton_OK, type == T::OneOK);
    SetShown(GameButton_Close, true);
    switch (type) {
    case T::TwoButtonNormal:
        SetAnchoredX(GameButton_Cancel, -185);
        SetAnchoredX(GameButton_Notarize, 185);
        break;
    case T::TwoButtonNormal_Blue:
        SetAnchoredX(GameButton_Notarize, 185);
        break;
    case T::TwoButton_Ok_Cancel:
        SetAnchoredX(GameButton_Cancel, 185);
        SetAnchoredX(GameButton_Notarize, -185);
        // This layout mirrors the normal one: cancel moves from -185 to 185, confirm from 185 to
        // -185, and each takes the height recorded for the other. With heights of 10 for cancel
        // and 14 for confirm, cancel ends at 14 and confirm at 10.
        setY(GameButton_Cancel, notarizeY_);
        setY(GameButton_Notarize, cancelY_);
        break;
    case T::OneOK:
        break;
    }
    SetText(Text_Notarize, Text(param_.NotarizeID));
    SetText(Text_Cancel, Text(param_.CancelID));
    SetText(Text_BlueCancel, Text(param_.CancelID));
    SetText(Text_OK, Text(param_.OKID));
    SetText(Text_Title, param_.TitleID);
    SetText(Text_Info, param_.InfoID);
}

// The fallback for buttons without a callback: it closes the window and also drops the guide's
// entry for the OK button.
void Window_TwiceNotarizeScript::close() {
    Close();
    DialogServices::GuideManagerRemove(kGuideOkButton);
}

void Window_TwiceNotarizeScript::OnBack() {
    engine::EngineLog::Error("OnBack");
    Run(param_.CloseAc);
    Run(param_.CancelAc);
}

void Window_TwiceNotarizeScript::OnClose() {
    DialogWindow::OnClose();
    UIWinNavigator::RemoveCanvas(ViewRoot());
}
