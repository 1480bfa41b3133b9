// The VIP pop-ups (2309 after the end, 2310 the renewal reminder) on their packaged templates: drawn
// offscreen, and the go button taking the player to the gem shop with the VIP packages over it.
#include <gtest/gtest.h>

#include <any>

#include "engine/TextGradient.h"
#include "ui/CommonUtil.h"
#include "engine/Tweens.h"
#include "features/PixelCheck.h"
#include "features/shop/Window_VipNoticeScripts.h"
#include "ui/DialogFixture.h"
#include "ui/MessageQueueManager.h"
#include "ui/ShellConstants.h"
#include "ui/ShopWindowParam.h"
#include "ui/UIOneManager.h"
#include "ui/WindowData.h"

// Drives the two pop-ups through real registration, opening, clicking and frame stepping, then
// checks pixels, components and which windows are open. The constructor empties the message queue
// and registers both windows before a test body runs; the tests then open a pop-up through
// OpenNotice and reach into its view with Part or Find. The queue and the window manager are
// reached through static calls, so state set there can outlive one fixture object, and the
// destructor empties the queue again.
class VipPopUps : public PixelTest<DialogTest> {
protected:
    VipPopUps() {
        MessageQueueManager::Instance().Clear();
        UITwoManager::RegistWindow<Window_VipPast>(2309, "Window_Shop/Window_VipPast", "Window_Shop/Window_VipPast", true, false,
                                                   AlignType::Center, false, 2);
        UITwoManager::RegistWindow<Window_VipRenew>(2310, "Window_Shop/Window_VipRenew", "Window_Shop/Window_VipRenew", true, false,
                                                    AlignType::Center, false, 2);
        Window(2301, 1);
        Window(2306, 2);
    }
    ~VipPopUps() override { MessageQueueManager::Instance().Clear(); }
    // The first frame comes before the lookup of the view, and the second runs after the root's
    // tweens are forced to their end, so checks see the final pose and not a point midway through
    // an opening animation. If the window or its view is absent the tween step is skipped, and the
    // caller's own assertions have to report it.
    void OpenNotice(int id) {
        Open(id);
        Frame();
        if (UIWindow* w = UITwoManager::GetWindow(id); w && w->ViewRoot()) engine::Tweens::Complete(&w->ViewRoot()->transform());
        Frame();
    }
    // Gives null when the window, its view root or the child path is missing; the path is relative
    // to the view root.
    static engine::SceneObject* Part(int id, const char* path) {
        UIWindow* w = UITwoManager::GetWindow(id);
        engine::Transform* t = w && w->ViewRoot() ? w->ViewRoot()->transform().Find(path) : nullptr;
        return t ? &t->gameObject() : nullptr;
    }
};

TEST_F(VipPopUps, BothPopUpsAreDrawnWithTheirGoButtonAndStyledTitle) {
    for (int id : {2309, 2310}) {
        OpenNotice(id);
        ASSERT_TRUE(UITwoManager::IsOpen(id)) << id;
        Check("the go button", Part(id, "GameButton_Ok"), {-150, 0}, {0.85f, 0.55f, 0.15f, 1});
        Check("the plate", Part(id, "Image_Bg"), {-400, -300}, {0.2f, 0.16f, 0.32f, 1});
        auto* gradient = Find<engine::TextGradient>(id, "Title");
        ASSERT_TRUE(gradient) << id;
        EXPECT_EQ(gradient->bottomLeft, CommonUtil::GetColorFromHtml("#f19c49"));
        EXPECT_TRUE(Find<engine::Outline>(id, "Title"));
        // Hidden before the next id opens, so that the 2309 pass leaves nothing on screen for the
        // pixel checks of 2310.
        UITwoManager::HideWindow(id);
        Frame();
    }
    // The reminder's description lines carry their own outlines: the second one orange.
    OpenNotice(2310);
    // The loop has hidden 2310 by now, hence the fresh OpenNotice before this lookup.
    auto* second = Find<engine::Outline>(2310, "LayoutItemList/Item2/Desc");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->effectColor, CommonUtil::GetColorFromHtml("#f3890c"));
}

TEST_F(VipPopUps, GoOpensTheGemShopAndThePackagesAndThePopUpGoes) {
    OpenNotice(2309);
    Click(2309, "GameButton_Ok");
    CompleteLoads();
    Frame();
    Frame();
    EXPECT_FALSE(UITwoManager::IsOpen(2309));
    EXPECT_TRUE(UITwoManager::IsOpen(2306));
    WindowData* shop = UITwoManager::GetWindowData(2301);
    ASSERT_TRUE(shop);
    // The pointer form of any_cast yields null for a different stored type instead of throwing, so
    // a wrong parameter type fails at the assertion below.
    const auto* param = std::any_cast<Window_ShopScriptParam>(&shop->Data);
    ASSERT_TRUE(param);
    EXPECT_EQ(param->OpenShopType, OpenShopType::Gems);
}

// Closing either pop-up lets the home screen's queue show what waits next: the other pop-up here.
TEST_F(VipPopUps, ClosingEitherPopUpShowsTheNextQueuedOne) {
    Template("S3");
    UIOneManager::RegistScreen<RecordingScreen>(ScreenType::HOME_SCREEN, "S3", "S3", AlignType::None);
    UIOneManager::ShowScreen(ScreenType::HOME_SCREEN);
    CompleteLoads();
    MessageQueueManager::Models().PlayerModelID.Install([] { return std::int64_t{77}; });
    struct Case {
        int closed, next;
        MessageQueueType queued;
    };
    // Each pass queues the message of the other pop-up: the first closes 2309 with VipRenew
    // waiting and expects 2310, the second runs the reverse.
    for (const Case c : {Case{2309, 2310, MessageQueueType::VipRenew}, Case{2310, 2309, MessageQueueType::VipPast}}) {
        OpenNotice(c.closed);
        MessageQueueManager::Instance().AddMessage(c.queued, false, MessageQueueManager::Data{std::int64_t{1'700'000'000'000}});
        Click(c.closed, "GameButton_Close");
        for (int i = 0; i < 4; ++i) Frame();
        CompleteLoads();
        EXPECT_FALSE(UITwoManager::IsOpen(c.closed));
        EXPECT_TRUE(UITwoManager::IsOpen(c.next)) << "after closing " << c.closed;
        // An empty list shows that the message was consumed, not merely that its window opened.
        EXPECT_TRUE(MessageQueueManager::Instance().MessageList().empty());
        // The window shown here is the one the second pass opens and closes itself, so it must
        // start hidden.
        UITwoManager::HideWindow(c.next);
        Frame();
    }
    // The installed callback is reached through a static call and would stay for later tests. An
    // ASSERT failing in the loop would return before this reset, whereas EXPECT carries on to it.
    MessageQueueManager::Models().PlayerModelID.Install({});
}
