/*
 * Writes the bag's icon and its two sizes into the pop-up each time it opens, from data that
 * OnData must have read first.
 */
#include "features/teams/Window_ExtenHeroBagScript.h"

#include <memory>
#include <string>

#include "features/viewparts/ViewElements.h"
#include "ui/GameButton.h"
#include "ui/ScaleBackEffect.h"
#include "ui/UITwoManager.h"

void Window_ExtenHeroBagScript::OnInit() {
    DialogWindow::OnInit();
    Effect = std::make_shared<ScaleBackEffect>();
    bindingData();
}

void Window_ExtenHeroBagScript::bindingData() {
    Image_Pic = Bind("Image/Image_Pic");
    Text_BeFore = Bind<engine::Text>("Image/Text_BeFore");
    Text_Now = Bind<engine::Text>("Image/Text_Now");
    // Both buttons only hide the window: no request is sent from here, so closing and OK are the
    // same to the player's data.
    OnClick(Bind<GameButton>("GameButton_Close"), [this] { closeUI(); });
    OnClick(Bind<GameButton>("GameButton_OK"), [this] { closeUI(); });
}

void Window_ExtenHeroBagScript::OnData() {
    DialogWindow::OnData();
    // Starting from a blank record keeps the sizes of an earlier opening from showing again.
    param_ = Param{};
    ReadParam(param_);
}

void Window_ExtenHeroBagScript::OnOpen() {
    DialogWindow::OnOpen();
    initUI();
}

void Window_ExtenHeroBagScript::initUI() {
    hero_view::SetIcon(Image_Pic, IconType::Shop, BagIcon);
    hero_view::SetText(Text_BeFore, std::to_string(param_.oldNum));
    hero_view::SetText(Text_Now, std::to_string(param_.newNum));
}

void Window_ExtenHeroBagScript::closeUI() { UITwoManager::HideWindow(Id); }
