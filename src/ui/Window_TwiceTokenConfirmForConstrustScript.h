#pragma once
#include <cstdint>
#include <string>

#include "config/tables/ConfGameResource.h"
#include "ui/DialogWindow.h"
#include "ui/ZiShiYingHuaFeiButton.h"

// Buys the missing amount of a resource with gems (window 1514): too few gems lead to the
// not-enough-gems dialog, a storage too small for the amount to dialog 1515.
class Window_TwiceTokenConfirmForConstrustScript : public DialogWindow {
public:
    struct Param {
        std::int32_t ConfGameResourceSn = 0;
        std::int32_t NeedGemNum = 0;
        DialogAction ac;
        // The amount of the resource the purchase needs in all; it must fit under the cap.
        std::int32_t NeedTokenNum = 0;
        DialogAction ac2;
    };

    bool gemEnough = false;
    bool resourceLimitEnough = false;
    ConfGameResource::RowPtr confGameResource;
    std::string title, info;

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;

private:
    void getWith();
    // The shop on its gem page; with reopen set, closing the shop brings this dialog back.
    void toShop(bool reopen);

    Param param_;
    engine::Text* Text_Tok = nullptr;
    engine::SceneObject* Image_Tok = nullptr;
    engine::Text* Text_HaveGemNum = nullptr;
    engine::Text* Text_NeedGemNum = nullptr;
    ZiShiYingHuaFeiButton* CostButton = nullptr;
};

// The storage is too small (window 1515): a jump to a storage building to upgrade.
class Window_TwiceResourceLimitEnoughScript : public DialogWindow {
public:
    struct Param {
        std::string TokenType;  // "Food" or "Mineral"
    };

    static constexpr int kFoodStorage = 3, kIronStorage = 4, kStorageGrid = 2;

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;

private:
    Param param_;
    engine::Text* Text_Info = nullptr;
    engine::Text* Text_Goto = nullptr;
};
