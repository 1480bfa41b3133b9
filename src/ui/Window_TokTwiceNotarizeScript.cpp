/*
 * Two gem payment dialogs that show a price against the player's gems and leave the outcome to
 * callbacks in their parameter record. OnData fills the record, OnOpen turns it into labels, icons
 * and colours, and the click handlers wired in OnInit read it when a button is pressed, so OnData
 * has to run before the other two matter. The first dialog tests the balance on confirm and
 * replaces itself with the not-enough-gems dialog when it falls short; the second runs its confirm
 * action without a test. Both register their view with the navigator in OnOpen and remove it in
 * OnClose, and the two calls must stay paired.
 */
#include "ui/Window_TokTwiceNotarizeScript.h"

#include <any>
#include <memory>

#include "ui/DialogServices.h"
#include "ui/ScaleBackEffect.h"
#include "ui/ShellConstants.h"
#include "ui/UITwoManager.h"
#include "ui/UIWinNavigator.h"
#include "ui/Window_TwiceNotarizeScript.h"
#include "ui/ZiShiYingHuaFeiButton.h"

namespace {
void showPrice(engine::Text* label, std::int64_t price) {
    if (!label) return;
    label->set_text(std::to_string(price));
    // A balance equal to the price counts as enough: 300 gems against a price of 300 pass true,
    // 299 pass false.
    label->set_color(DialogWindow::PriceColor(DialogServices::PlayerModelGem() >= price));
}
}  // namespace

void Window_TokTwiceNotarizeScript::OnInit() {
    Effect = std::make_shared<ScaleBackEffect>();
    Text_Title = Bind<engine::Text>("Text_Title");
    Text_Info = Bind<engine::Text>("Image/Text_Info");
    GameButton_Notarize = Bind<GameButton>("GameButton_Notarize");
    GameButton_GoHeroList = Bind<GameButton>("GameButton_GoHeroList");
    Text_Cancel = Bind<engine::Text>("GameButton_Cancel/Text_Cancel");
    Text_Notarize = Bind<engine::Text>("GameButton_Notarize/Text_Notarize");
    Image_Token = Bind("GameButton_Notarize/Image_Token");
    Text_NeedNum = Bind<engine::Text>("GameButton_Notarize/Text_NeedNum");
    // The same object as GameButton_Notarize, reached through its cost component, which fits the
    // caption and price into the button.
    CostButton = Bind<ZiShiYingHuaFeiButton>("GameButton_Notarize");
    OnClick(Bind<GameButton>("GameButton_Close"), [this] {
        Close();
        Run(param_.CloseAc);
    });
    OnClick(Bind<GameButton>("GameButton_Cancel"), [this] {
        // The cancel action runs while the dialog is still open, whereas the close button above
        // closes first and then runs its action.
        Run(param_.CancelAc);
        Close();
    });
    OnClick(GameButton_Notarize, [this] { confirm(); });
    OnClick(GameButton_GoHeroList, [this] {
        // This dialog and the team editor go away before the hero list is shown.
        Close();
        UITwoManager::HideWindow(WindowType::Window_EditTeam);
        UITwoManager::ShowWindow(WindowType::WINDOW_HEROLIST, {}, nullptr, 1);
    });
}

void Window_TokTwiceNotarizeScript::OnData() {
    ReadParam(param_);
    SetText(Text_NeedNum, std::to_string(param_.TokenNum));
}

void Window_TokTwiceNotarizeScript::OnOpen() {
    DialogWindow::OnOpen();
    // The two buttons exclude each other: with IsGoHeroList set there is no way to pay here, just
    // the way to the hero list.
    SetShown(GameButton_GoHeroList, param_.IsGoHeroList);
    SetShown(GameButton_Notarize, !param_.IsGoHeroList);
    SetText(Text_Title, Text(param_.TitleID));
    SetText(Text_Info, Text(param_.InfoID));
    SetText(Text_Notarize, Text(param_.NotarizeID));
    SetText(Text_Cancel, Text(param_.CancelID));
    DialogServices::SetIcon(Image_Token, IconType::Token, param_.TokenIcon);
    showPrice(Text_NeedNum, param_.TokenNum);
    // Init picks the font size from the combined length of both strings, so it needs the finished
    // caption and not its key.
    if (CostButton) CostButton->Init(Text(param_.NotarizeID), std::to_string(param_.TokenNum));
    UIWinNavigator::AddCanvas(24, ViewRoot());
}

void Window_TokTwiceNotarizeScript::OnClose() {
    DialogWindow::OnClose();
    UIWinNavigator::RemoveCanvas(ViewRoot());
}

void Window_TokTwiceNotarizeScript::confirm() {
    // The balance is read at the click, not taken from OnOpen. On success the dialog stays open,
    // and closing it is up to NotarizeAc.
    if (DialogServices::PlayerModelGem() >= param_.TokenNum) {
        Run(param_.NotarizeAc);
        return;
    }
    Close();
    // Copied into a local so that the callback below carries its own action and does not reach
    // back into this dialog, which is closed by then.
    DialogAction closeAc = param_.CloseAc;
    UITwoManager::ShowWindow(WindowType::Window_TwiceNotarize,
                             Window_TwiceNotarizeScript::NotEnoughGems(param_.ShopAc, [closeAc] {
                                 // A close action replaces that dialog's own closing, so it has to
                                 // hide the window itself before it passes control on.
                                 UITwoManager::HideWindow(WindowType::Window_TwiceNotarize);
                                 Run(closeAc);
                             }));
}

void Window_TwiceTokenConfirmScript::OnInit() {
    Effect = std::make_shared<ScaleBackEffect>();
    Image_TokenIcon = Bind("Image_Bg/Info_Bg/Rect_Tok/Image_TokenIcon");
    Text_TokenNum = Bind<engine::Text>("Image_Bg/Info_Bg/Rect_Tok/Text_TokenNum");
    auto* confirm = Bind<GameButton>("Image_Bg/GameButton_Confirm");
    if (confirm) {
        // Both price parts are searched beneath the confirm button; without the button they stay
        // null, which OnOpen tests for the label.
        engine::SceneObject* button = &confirm->gameObject();
        Text_NeedTokenNum = FindChildComponent<engine::Text>("Text_NeedTokenNum", button);
        Image_NeedTokenIcon = FindChild("Image_NeedTokenIcon", button);
    }
    OnClick(Bind<GameButton>("Image_Bg/Rect_Top/GameButton_Close"), [this] {
        Close();
        Run(param_.Action_Close);
    });
    OnClick(confirm, [this] {
        // Without a confirm action the click does nothing and the dialog stays open.
        if (!param_.Action_Confirm) return;
        Run(param_.Action_Confirm);
        Close();
    });
}

void Window_TwiceTokenConfirmScript::OnData() {
    ReadParam(param_);
}

void Window_TwiceTokenConfirmScript::OnOpen() {
    DialogWindow::OnOpen();
    UIWinNavigator::AddCanvas(29, ViewRoot());
    DialogServices::SetIcon(Image_TokenIcon, IconType::Token, GemIcon);
    DialogServices::SetIcon(Image_NeedTokenIcon, IconType::Token, GemIcon);
    SetText(Text_TokenNum, std::to_string(DialogServices::PlayerModelGem()));
    if (Text_NeedTokenNum) {
        Text_NeedTokenNum->set_text(std::to_string(param_.NeedGemNum));
        Text_NeedTokenNum->set_color(PriceColor(DialogServices::PlayerModelGetTokForString("Gem") >= param_.NeedGemNum));
    }
}

void Window_TwiceTokenConfirmScript::OnClose() {
    DialogWindow::OnClose();
    UIWinNavigator::RemoveCanvas(ViewRoot());
}
