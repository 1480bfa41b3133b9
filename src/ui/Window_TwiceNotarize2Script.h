#pragma once
#include <string>

#include "ui/DialogWindow.h"

// The confirm dialog with keyed texts and a cancel button that may be disabled (window 1120).
class Window_TwiceNotarize2Script : public DialogWindow {
public:
    struct Param {
        std::string TitleID;  // keys, all four
        std::string InfoID;
        DialogAction NotarizeAc;
        DialogAction CancelAc;
        std::string NotarizeID;
        std::string CancelID;
        bool IsCancelEnable = true;
    };

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;

private:
    Param param_;
    engine::Text* Text_Title = nullptr;
    engine::Text* Text_Info = nullptr;
    GameButton* GameButton_Cancel = nullptr;
    GameButton* GameButton_Notarize = nullptr;
    GameButton* GameButton_Close = nullptr;
    engine::Text* Text_Cancel = nullptr;
    engine::Text* Text_Notarize = nullptr;
};

// The warning dialog with Yes and No (window 1127); No closes without running anything.
class Window_RedTwiceNotarizeScript : public DialogWindow {
public:
    struct Param {
        std::string TitleID;  // texts, all four shown as they stand
        std::string InfoID;
        DialogAction YesAc;
        DialogAction NoAc;
        std::string YesID;
        std::string NoID;
    };

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;

private:
    Param param_;
    engine::Text* Text_Title = nullptr;
    engine::Text* Text_Info = nullptr;
    engine::Text* Text_No = nullptr;
    engine::Text* Text_Yes = nullptr;
};
