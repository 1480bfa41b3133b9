/*
 * Fills two kinds of confirm dialog from a record handed over at opening. The click handlers are
 * wired in OnInit but read mParam only when a button is pressed, so OnOpen can refill the same
 * buttons for another use. OnOpen therefore starts from an empty record, reads the new one, then
 * sets texts and chooses which buttons are visible. In the first dialog the opening kind makes
 * that choice, in the second a small layout table.
 */
#include "features/alliance/Window_AllianceTwiceNotarizeScript.h"

#include <memory>

#include "ui/ScaleBackEffect.h"
#include "ui/ShellParams.h"
#include "ui/WindowMemoryManager.h"

void Window_AllianceTwiceNotarizeScript::OnInit() {
    Effect = std::make_shared<ScaleBackEffect>();
    // The notarize and blue buttons close the window themselves after their action, unlike cancel
    // and OK below.
    OnClick(Bind<GameButton>("Buttons/GameButton_Notarize"), [this] {
        Run(mParam.NotarizeAc);
        Close();
    });
    OnClick(Bind<GameButton>("Buttons/GameButton_Blue"), [this] {
        Run(mParam.BlueAc);
        Close();
    });
    // With an action, cancel and OK leave the closing to it.
    OnClick(Bind<GameButton>("Buttons/GameButton_Cancel"), [this] {
        if (mParam.CancelAc) Run(mParam.CancelAc);
        else Close();
    });
    OnClick(Bind<GameButton>("Buttons/GameButton_OK"), [this] {
        if (mParam.OK) Run(mParam.OK);
        else Close();
    });
    OnClick(Bind<GameButton>("GameButton_Close"), [this] { Close(); });
}

void Window_AllianceTwiceNotarizeScript::OnOpen() {
    DialogWindow::OnOpen();
    // Clearing first keeps an action or text from the previous opening from surviving when the new
    // record leaves it out.
    mParam = {};
    ReadParam(mParam);
    // A second record type is accepted too. Only these five fields are taken from it, so the
    // cancel, notarize and blue entries stay as ReadParam left them.
    if (const auto* oneOk = std::any_cast<param::Window_AllianceTwiceNotarizeScript>(&Data())) {
        mParam.TitleID = oneOk->TitleID;
        mParam.InfoID = oneOk->InfoID;
        mParam.OKID = oneOk->OKID;
        mParam.OK = oneOk->OK;
        mParam.OpenType = oneOk->OpenType;
    }
    const int type = mParam.OpenType;
    // This is an ordered comparison: cancel shows for kinds numbered below OneOK, so the numeric
    // place of a new kind decides whether it gets a cancel button.
    SetShown(Bind<GameButton>("Buttons/GameButton_Cancel"), type < Param::OneOK);
    SetShown(Bind<GameButton>("Buttons/GameButton_Notarize"), type == Param::TwoButton);
    SetShown(Bind<GameButton>("Buttons/GameButton_Blue"), type == Param::TwoButton_Blue);
    SetShown(Bind<GameButton>("Buttons/GameButton_OK"), type == Param::OneOK);
    if (type == Param::OneOK) {
        SetText(Bind<engine::Text>("Buttons/GameButton_OK/Text"), Text(mParam.OKID));
    } else if (type == Param::TwoButton_Blue) {
        SetText(Bind<engine::Text>("Buttons/GameButton_Cancel/Text"), Text(mParam.CancelID));
        SetText(Bind<engine::Text>("Buttons/GameButton_Blue/Text"), Text(mParam.BlueID));
    } else if (type == Param::TwoButton) {
        SetText(Bind<engine::Text>("Buttons/GameButton_Notarize/Text"), Text(mParam.NotarizeID));
        SetText(Bind<engine::Text>("Buttons/GameButton_Cancel/Text"), Text(mParam.CancelID));
    }
    // Title and info are set exactly as they come in the record, while the button labels above go
    // through Text first.
    SetText(Bind<engine::Text>("Text_Title"), mParam.TitleID);
    SetText(Bind<engine::Text>("Text_Info"), mParam.InfoID);
}

void Window_AllianceTwiceNotarize1Script::OnInit() {
    Effect = std::make_shared<ScaleBackEffect>();
    // The pointer to member names which action a button uses, and the action itself is looked up
    // in mParam at the click. An empty action is allowed: the button then only hides the window.
    const auto button = [this](const char* path, std::function<void()> Param::*action) {
        OnClick(Bind<GameButton>(path), [this, action] {
            WindowMemoryManager::HideWindow(Id);
            if (mParam.*action) (mParam.*action)();
        });
    };
    button("GameButton_Left", &Param::OnLeftClick);
    button("GameButton_Middle", &Param::OnMiddleClick);
    button("GameButton_Right1", &Param::OnRightClick1);
    button("GameButton_Right2", &Param::OnRightClick2);
    OnClick(Bind<GameButton>("GameButton_Close"), [] { WindowMemoryManager::HideWindow(Id); });
}

void Window_AllianceTwiceNotarize1Script::OnOpen() {
    DialogWindow::OnOpen();
    mParam = {};
    ReadParam(mParam);
    SetText(Bind<engine::Text>("Text_Title"), mParam.TitleText);
    SetText(Bind<engine::Text>("Text_Desc"), mParam.DescText);
    SetText(Bind<engine::Text>("GameButton_Left/Text"), mParam.LeftText);
    SetText(Bind<engine::Text>("GameButton_Middle/Text"), mParam.MiddleText);
    SetText(Bind<engine::Text>("GameButton_Right1/Text"), mParam.RightText1);
    SetText(Bind<engine::Text>("GameButton_Right2/Text"), mParam.RightText2);
    struct Layout {
        bool left, middle, right1, right2;
    };
    Layout layout{};
    // All four labels are already written, hidden buttons included, so only visibility is decided
    // here. For example, Type 2 shows left and right1, while Type 3 shows left and right2 and
    // leaves the middle one hidden.
    switch (mParam.Type) {
        case Param::One: layout = {false, true, false, false}; break;
        case Param::Two: layout = {true, false, true, false}; break;
        case Param::Three: layout = {true, false, false, true}; break;
        default: return;  // the buttons keep the previous use's visibility
    }
    SetShown(Bind<GameButton>("GameButton_Left"), layout.left);
    SetShown(Bind<GameButton>("GameButton_Middle"), layout.middle);
    SetShown(Bind<GameButton>("GameButton_Right1"), layout.right1);
    SetShown(Bind<GameButton>("GameButton_Right2"), layout.right2);
}
