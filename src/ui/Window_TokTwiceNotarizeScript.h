#pragma once
#include <cstdint>
#include <string>

#include "ui/DialogWindow.h"
#include "ui/ZiShiYingHuaFeiButton.h"

// A confirmation with a gem price (window 1117); too few gems lead to the not-enough-gems dialog.
class Window_TokTwiceNotarizeScript : public DialogWindow {
public:
    struct Param {
        std::string TitleID;  // keys
        std::string InfoID;
        DialogAction CloseAc;
        DialogAction NotarizeAc;
        DialogAction CancelAc;
        std::string NotarizeID;  // keys
        std::string CancelID;
        std::string TokenIcon;
        std::int32_t TokenNum = 0;
        bool IsGoHeroList = false;
        DialogAction ShopAc;
    };

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void confirm();

    Param param_;
    engine::Text* Text_Title = nullptr;
    engine::Text* Text_Info = nullptr;
    GameButton* GameButton_Notarize = nullptr;
    GameButton* GameButton_GoHeroList = nullptr;
    engine::Text* Text_Cancel = nullptr;
    engine::Text* Text_Notarize = nullptr;
    engine::SceneObject* Image_Token = nullptr;
    engine::Text* Text_NeedNum = nullptr;
    ZiShiYingHuaFeiButton* CostButton = nullptr;
};

// A plain gem payment (window 1118). It does not refuse a confirm when gems fall short: the callers
// check before they open it.
class Window_TwiceTokenConfirmScript : public DialogWindow {
public:
    struct Param {
        DialogAction Action_Close;
        DialogAction Action_Confirm;
        std::int32_t NeedGemNum = 0;
    };

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
    void OnClose() override;

private:
    Param param_;
    engine::SceneObject* Image_TokenIcon = nullptr;
    engine::Text* Text_TokenNum = nullptr;
    engine::Text* Text_NeedTokenNum = nullptr;
    engine::SceneObject* Image_NeedTokenIcon = nullptr;
};
