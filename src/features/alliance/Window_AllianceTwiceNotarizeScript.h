#pragma once
// The alliance's confirm dialogs: 1810 (confirm and cancel, blue and cancel, or one OK) and
// 1815 (up to four buttons in three layouts). Every text and action comes in the record.
#include <functional>
#include <string>

#include "features/alliance/AllianceParams.h"
#include "ui/DialogWindow.h"

class Window_AllianceTwiceNotarizeScript : public DialogWindow {
public:
    using Param = alliance_param::TwiceNotarize;
    static constexpr int Id = 1810;

protected:
    void OnInit() override;
    void OnOpen() override;

private:
    Param mParam;
};

class Window_AllianceTwiceNotarize1Script : public DialogWindow {
public:
    struct Param {
        enum Kind { None = 0, One = 1, Two = 2, Three = 3 };
        int Type = None;
        std::string TitleText, DescText;
        std::string LeftText;
        std::function<void()> OnLeftClick;
        std::string MiddleText;
        std::function<void()> OnMiddleClick;
        std::string RightText1;
        std::function<void()> OnRightClick1;
        std::string RightText2;
        std::function<void()> OnRightClick2;
    };
    static constexpr int Id = 1815;

protected:
    void OnInit() override;
    void OnOpen() override;

private:
    Param mParam;
};
