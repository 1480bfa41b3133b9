#pragma once
#include <string>

#include "ui/DialogServices.h"
#include "ui/DialogWindow.h"

// What a locked button needs (window 1130): a title, the condition and a picture; with an action
// it offers going on (confirm) or closing, without one its only button closes it.
class Window_FunctionOpenTip : public DialogWindow {
public:
    struct Param {
        std::string TitleID;  // key
        std::string InfoID;   // key or finished text
        std::string BtnID;    // key; empty: the default caption
        ::IconType IconType = ::IconType::MainUI;
        std::string Icon;
        DialogAction action;
    };

    Param param;
    DialogAction action;

    // The outposts' lock while no watchtower stands: its button leads to the home grid it is built on.
    static void ShowOutpostLock(const std::string& titleKey, const std::string& infoKey);

protected:
    void OnInit() override;
    void OnData() override;

private:
    void confirm();

    engine::Text* Text_Title = nullptr;
    engine::Text* Text_Info = nullptr;
    engine::Text* Text_Btn = nullptr;
    GameButton* GameButton_Close = nullptr;
    engine::SceneObject* Icon = nullptr;
};

// Uses one energy item to refill its energy (window 1113).
class Window_AddVitScript : public DialogWindow {
public:
    struct Param {
        int itemId = 0;
    };

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void use();

    Param param_;
    GameButton* GameButton_Close = nullptr;
    engine::Text* Text_Title = nullptr;
    engine::SceneObject* Image_Icon = nullptr;
    engine::Text* Text_Info = nullptr;
    engine::Text* Text_Nums = nullptr;
    engine::SceneObject* Image_TokenIcon = nullptr;
    engine::Text* Text_TokenNum = nullptr;
};
