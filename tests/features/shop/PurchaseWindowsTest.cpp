// The purchase wait window and the gems-received window on their packaged templates and the virtual
// clock; the gems-received window checked by pixels.
#include <any>
#include <cstdlib>

#include "config/SampleGame.h"
#include "engine/Canvas.h"
#include "engine/RenderTarget.h"
#include "engine/SceneRenderer.h"
#include "engine/Screen.h"
#include "engine/Tweens.h"
#include "features/shop/PurchaseWindows.h"
#include "foundation/GlobalConstants.h"
#include "ui/DialogFixture.h"

class PurchaseWindows : public DialogTest {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(sample_game::Loaded()); }
    PurchaseWindows() {
        UITwoManager::RegistWindow<Window_PurchaseLoadingScript>(2308, "Window_PurchaseLoading/Window_PurchaseLoading",
                                                                 "Window_PurchaseLoading/Window_PurchaseLoading", false,
                                                                 false, AlignType::Center, false, 2);
        UITwoManager::RegistWindow<Window_GetDiamondScript>(2305, "Window_Shop/Window_GetAward", "Window_Shop/Window_GetAward",
                                                            false, false, AlignType::Center, false, 2);
    }
    // Frames of 50 ms for that long.
    void Run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 0.05) {
            Frame(0.05);
            CompleteLoads();
        }
    }
    static Window_GetDiamondScript* Gems() { return dynamic_cast<Window_GetDiamondScript*>(UITwoManager::GetWindow(2305)); }
    void OpenGems(const std::string& count) {
        shop_param::GetAward got{"Purchase completed", IconType::Token, "icon_resource_gem", count, {}};
        Open(2305, std::any(got));
        Run(0.1);
        // The window grows in on opening: it counts as open once grown.
        if (Gems() && Gems()->ViewRoot()) engine::Tweens::Complete(&Gems()->ViewRoot()->transform());
        Run(0.05);
    }
};

TEST_F(PurchaseWindows, TheWaitWindowsSelfCloseBelongsToItsOwnOpening) {
    // Open at 0 s, closed at 1 s, opened again at 2 s: the second opening lasts its own 3 s.
    Open(2308);
    Run(1.0);
    ASSERT_TRUE(UITwoManager::IsOpen(2308));
    UITwoManager::HideWindow(2308);
    Run(1.0);
    Open(2308);
    Run(1.5);
    EXPECT_TRUE(UITwoManager::IsOpen(2308)) << "closed by the first opening's delay";
    Run(1.7);
    EXPECT_FALSE(UITwoManager::IsOpen(2308));
}

TEST_F(PurchaseWindows, BothButtonsOfThePurchaseCompletedWindowConfirmAndAnOpenersActionKeepsItOpen) {
    UITwoManager::RegistWindow<Window_GetAwardScript>(2304, "Window_Shop/Window_GetAward", "Window_Shop/Window_GetAward", false,
                                                      false, AlignType::Center, false, 2);
    for (const char* button : {"Rect_Top/GameButton_Close", "GameButton_Claim"}) {
        int confirmed = 0;
        Open(2304, std::any(shop_param::GetAward{"Purchase completed", IconType::Item, "icon_item", "3", [&] { ++confirmed; }}));
        Run(0.5);
        Click(2304, button);
        EXPECT_EQ(confirmed, 1) << button;
        EXPECT_TRUE(UITwoManager::IsOpen(2304)) << button << ": the action closes it when it wants";
        UITwoManager::HideWindow(2304);
        Run(0.5);
        Open(2304, std::any(shop_param::GetAward{"Purchase completed", IconType::Item, "icon_item", "3", {}}));
        Run(0.5);
        Click(2304, button);
        Run(0.5);
        EXPECT_FALSE(UITwoManager::IsOpen(2304)) << button;
    }
}

TEST_F(PurchaseWindows, ASecondCollectWhileTheGemsFlyIsIgnored) {
    OpenGems("330");
    Window_GetDiamondScript* w = Gems();
    ASSERT_NE(w, nullptr);
    auto* count = w->FindChildComponentByPath<engine::Text>("Image_Bg/Text_Nums");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->text(), "x330");
    w->OnClickClamEvent();
    Run(0.5);
    w->OnClickClamEvent();  // ignored: it would land its own flight later
    EXPECT_TRUE(w->Flying());
    // Fifteen gems leave a tenth of a second apart; the last one's landing closes the window.
    Run(2.5);
    EXPECT_FALSE(UITwoManager::IsOpen(2305));
    // Opened again, the window collects afresh; the ignored press left no flight behind.
    OpenGems("60");
    Run(0.6);
    EXPECT_TRUE(UITwoManager::IsOpen(2305));
    EXPECT_FALSE(Gems()->Flying());
}

TEST_F(PurchaseWindows, TheGemsWindowShowsItsPlateAndCollectButtonOnScreen) {
    OpenGems("330");
    Window_GetDiamondScript* w = Gems();
    ASSERT_TRUE(w && w->ViewRoot());
    engine::SceneObject* claim = w->FindChild("GameButton_Claim");
    ASSERT_NE(claim, nullptr);
    engine::Tweens::Complete(&w->ViewRoot()->transform());
    engine::Canvas::ForceUpdateCanvases();
    engine::RenderTexture picture(engine::Screen::width(), engine::Screen::height());
    engine::SceneRenderer::RenderScreen(picture);
    auto at = [&](engine::SceneObject& o, engine::Vector2 local) {
        const engine::Vector3 world = o.transform().TransformPoint({local.x, local.y, 0});
        const engine::Vector2 p = engine::RectTransformUtility::WorldToScreenPoint(GlobalConstants::UICamera(), world);
        return picture.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    // The collect button's green, left of its caption.
    const engine::Color32 button = at(*claim, {-120, 0});
    EXPECT_LT(std::abs(button.r - 69), 10);
    EXPECT_LT(std::abs(button.g - 158), 10);
    // The count's plate, beside the count.
    const engine::Color32 plate = at(*w->FindChild("Image_Bg"), {-190, 130});
    EXPECT_LT(std::abs(plate.r - 61), 10);
    EXPECT_LT(std::abs(plate.b - 94), 10);
}
