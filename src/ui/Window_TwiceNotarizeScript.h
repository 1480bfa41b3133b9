#pragma once
#include <string>

#include "ui/DialogWindow.h"

enum class OpenTwiceNotarizeType : int { TwoButtonNormal = 0, TwoButtonNormal_Blue = 1, TwoButton_Ok_Cancel = 2, OneOK = 3 };

// The confirm dialog (windows 1114 and 1210): a title, a message and one of four button layouts;
// it runs the caller's callbacks and decides nothing itself.
class Window_TwiceNotarizeScript : public DialogWindow {
public:
    struct Param {
        std::string TitleID;  // shown as it stands
        std::string InfoID;   // shown as it stands
        DialogAction NotarizeAc;
        DialogAction CancelAc;
        DialogAction OK;
        DialogAction CloseAc;
        std::string NotarizeID;  // caption keys
        std::string CancelID;
        std::string OKID;
        OpenTwiceNotarizeType OpenType = OpenTwiceNotarizeType::TwoButtonNormal;
    };

    // The tutorial's id of the OK button.
    static constexpr int kGuideOkButton = 1051006;

    // The record of the not-enough-gems dialog, which features open on window 1114 when the price
    // is above the player's gems: its OK leads to the shop.
    static Param NotEnoughGems(DialogAction toShop, DialogAction closeAc = {});

    void OnBack() override;
    const Param& param() const { return param_; }

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void layout();
    void close();

    Param param_;
    engine::Text* Text_Title = nullptr;
    engine::Text* Text_Info = nullptr;
    GameButton* GameButton_Cancel = nullptr;
    GameButton* GameButtonBlue_Cancel = nullptr;
    GameButton* GameButton_Notarize = nullptr;
    GameButton* GameButton_OK = nullptr;
    GameButton* GameButton_Close = nullptr;
    engine::Text* Text_Cancel = nullptr;
    engine::Text* Text_BlueCancel = nullptr;
    engine::Text* Text_Notarize = nullptr;
    engine::Text* Text_OK = nullptr;
    float cancelY_ = 0, notarizeY_ = 0;
};
