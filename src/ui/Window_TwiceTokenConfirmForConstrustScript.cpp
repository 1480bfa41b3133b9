/*
 * Offers to buy a missing resource with gems, and has a second dialog for a storage that is too
 * small. OnData looks up the resource row, OnOpen fills the labels and settles two questions,
 * whether the gems suffice and whether the amount fits under the cap, and getWith picks one of
 * three ways from the answers. The shop can be reached from the add button, which brings this
 * dialog back afterwards, or through the not-enough-gems dialog, which does not. The second dialog
 * maps the resource type to its texts and to the building it jumps to.
 */
#include "ui/Window_TwiceTokenConfirmForConstrustScript.h"

#include <any>
#include <memory>

#include "engine/LayoutGroup.h"
#include "ui/DialogServices.h"
#include "ui/LanguageManager.h"
#include "ui/ScaleBackEffect.h"
#include "ui/ShellConstants.h"
#include "ui/ShopWindowParam.h"
#include "ui/UITwoManager.h"
#include "ui/Window_TwiceNotarizeScript.h"
#include "ui/ZiShiYingHuaFeiButton.h"

void Window_TwiceTokenConfirmForConstrustScript::OnInit() {
    Effect = std::make_shared<ScaleBackEffect>();
    Text_Tok = Bind<engine::Text>("Image_Bg/InfoBg/Text_Tok");
    Image_Tok = Bind("Image_Bg/InfoBg/Image_Tok");
    Text_HaveGemNum = Bind<engine::Text>("Image_Bg/Rect_Tok/Text_HaveGemNum");
    Text_NeedGemNum = Bind<engine::Text>("Image_Bg/GameButton_GetWith/Text_NeedGemNum");
    CostButton = Bind<ZiShiYingHuaFeiButton>("Image_Bg/GameButton_GetWith");
    // The gem icon is the same for any resource, so these three are set once here, while the
    // resource's own icon waits for OnOpen.
    for (const char* gem : {"Image_Bg/InfoBg/Image_Gem", "Image_Bg/Rect_Tok/Image_GemIcon", "Image_Bg/GameButton_GetWith/Image_Gem"})
        DialogServices::SetIcon(Bind(gem), IconType::Token, GemIcon);
    OnClick(Bind<GameButton>("Image_Bg/Rect_Top/GameButton_Close"), [this] { Close(); });
    OnClick(Bind<GameButton>("Image_Bg/GameButton_NotNow"), [this] { Close(); });
    OnClick(Bind<GameButton>("Image_Bg/Rect_Tok/GameButton_Add"), [this] { toShop(true); });
    OnClick(Bind<GameButton>("Image_Bg/GameButton_GetWith"), [this] { getWith(); });
}

void Window_TwiceTokenConfirmForConstrustScript::OnData() {
    ReadParam(param_);
    // The row may be null for an unknown number; the later uses fall back to empty strings.
    confGameResource = ConfGameResource::Get(param_.ConfGameResourceSn);
    title = Text("UI_Window_TwiceNotarize_12");
    info = Text("UI_Window_TwiceNotarize_13");
}

void Window_TwiceTokenConfirmForConstrustScript::OnOpen() {
    DialogWindow::OnOpen();
    const std::string name = confGameResource ? confGameResource->name : std::string();
    const std::string resType = confGameResource ? confGameResource->resType : std::string();
    // The resource name is itself a key: it is looked up first and then inserted into the
    // sentence.
    SetText(Text_Tok, LanguageManager::Instance().GetLanguageText("UI_TwiceTokenConfirmForConstrust_02", Text(name)));
    DialogServices::SetIcon(Image_Tok, IconType::Token, confGameResource ? confGameResource->resIcon : std::string());
    const std::int64_t gems = DialogServices::PlayerModelGem();
    SetText(Text_HaveGemNum, std::to_string(gems));
    SetText(Text_NeedGemNum, std::to_string(param_.NeedGemNum));
    // The label's width is refitted at once, since its text has just changed.
    if (Text_NeedGemNum)
        if (auto* fitter = Text_NeedGemNum->gameObject().GetComponent<engine::ContentSizeFitter>()) fitter->SetLayoutHorizontal();
    if (CostButton) CostButton->Init(Text("UI_TwiceTokenConfirmForConstrust_05"), std::to_string(param_.NeedGemNum));
    // getWith relies on these two answers from the opening. With 500 gems, a price of 300, a cap
    // of 1000 and a need of 1200, the gems suffice but the limit does not, so the click leads to
    // the storage dialog.
    gemEnough = gems >= param_.NeedGemNum;
    resourceLimitEnough = DialogServices::PlayerModelGetTokMax(resType) >= param_.NeedTokenNum;
}

void Window_TwiceTokenConfirmForConstrustScript::getWith() {
    // Gems are tested before the cap, so a player short of both sees the not-enough-gems dialog.
    if (!gemEnough) {
        Window_TwiceNotarizeScript::Param p = Window_TwiceNotarizeScript::NotEnoughGems([this] { toShop(false); });
        p.TitleID = title;
        p.InfoID = info;
        UITwoManager::ShowWindow(WindowType::Window_TwiceNotarize, p);
    } else if (resourceLimitEnough) {
        Run(param_.ac);
        // Spending is reported as a negative change, so a price of 300 gives "-300". The cast
        // widens the number before the sign is turned, which keeps the negation from overflowing
        // 32 bits.
        DialogServices::SDKManagerCurrencyChange("changeValue", std::to_string(-static_cast<std::int64_t>(param_.NeedGemNum)),
                                                 "goodsName", confGameResource ? confGameResource->name : std::string());
    } else {
        UITwoManager::ShowWindow(WindowType::Window_TwiceResourceLimitEnough,
                                 Window_TwiceResourceLimitEnoughScript::Param{confGameResource ? confGameResource->resType : ""});
    }
    // Reached from all three branches, after the purchase action has run or the follow-up dialog
    // has been requested.
    Close();
}

void Window_TwiceTokenConfirmForConstrustScript::toShop(bool reopen) {
    // The hero ascension window is hidden before the shop is shown, if it is open.
    if (UITwoManager::IsOpen(WindowType::Window_HeroAscended)) UITwoManager::HideWindow(WindowType::Window_HeroAscended);
    Window_ShopScriptParam shop{OpenShopType::Gems, param_.ac2, {}};
    if (reopen) {
        // The callback keeps its own copy of the record, so the dialog reopens with the same
        // resource, price and actions whatever param_ holds by then.
        Param again = param_;
        shop.CloseCallBack2 = [again] { UITwoManager::ShowWindow(WindowType::Window_TwiceTokenConfirmForConstrust, again); };
    }
    UITwoManager::ShowWindow(WindowType::Window_Shop, shop);
}

void Window_TwiceResourceLimitEnoughScript::OnInit() {
    Effect = std::make_shared<ScaleBackEffect>();
    Text_Info = Bind<engine::Text>("Image/Text_Info");
    Text_Goto = Bind<engine::Text>("GameButton_Goto/Text_Goto");
    OnClick(Bind<GameButton>("GameButton_Close"), [this] { Close(); });
    // The jump decides what stays open.
    OnClick(Bind<GameButton>("GameButton_Goto"), [this] {
        // "Mineral" leads to building 4; any other type, not just "Food", leads to building 3. The
        // grid argument is 2 for both.
        DialogServices::HomeModelJumpUpgradableBuildingOrGrid(param_.TokenType == "Mineral" ? kIronStorage : kFoodStorage,
                                                             kStorageGrid);
    });
}

void Window_TwiceResourceLimitEnoughScript::OnData() {
    ReadParam(param_);
}

void Window_TwiceResourceLimitEnoughScript::OnOpen() {
    DialogWindow::OnOpen();
    // A type other than these two leaves both labels as they are.
    if (param_.TokenType == "Food") {
        SetText(Text_Info, Text("out_or_food_storage_desc_001"));
        SetText(Text_Goto, Text("out_or_food_storage_btn_001"));
    } else if (param_.TokenType == "Mineral") {
        SetText(Text_Info, Text("out_or_iron_storage_desc_001"));
        SetText(Text_Goto, Text("out_or_iron_storage_btn_001"));
    }
}
