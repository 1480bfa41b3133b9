/*
 * Checks how the UI fits the screen, along with the constants and colours it relies on.
 * AspectRatioInfo turns a raw screen size into a clamped resolution, from which the enlargement
 * and notch height follow, and LayerManager hands that result to the canvas scaler. The layer
 * tests look at the tree LayerManager builds and at its projection through the UI camera. Screen
 * size, the layer tree and the initialize state are global, so tests set what they depend on
 * before checking it.
 */
#include "UiTestFixture.h"

#include <limits>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Screen.h"
#include "foundation/GlobalConstants.h"
#include "ui/AspectRatioInfo.h"
#include "ui/ColorUtil.h"
#include "ui/ResourcePath.h"
#include "ui/ShellConstants.h"

namespace {

TEST(AspectRatioInfoTest, ClampsTheScreenShapeAndEnlargesOneSide) {
    struct Case {
        float w, h;
        engine::Vector2 now;
        bool enlargeWidth;
        float enlarge, notch80;
        // Taken from the raw height, not the clamped one: at 2800 it is about 1.458 while the
        // enlargement is 2700 / 1920 = 1.40625. Rows without a usable size override it with 1.
        float real = h / 1920;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The width-to-height ratio may run from 1:2.5 (0.4) to 3:4 (0.75). 1080x2800 is about 0.386,
    // too narrow, so the height is cut to 1080 * 2.5 = 2700. 1536x2048 is exactly 0.75 and becomes
    // 1440x1920, enlarging the width by 1440 / 1080. The notch scales by clamped height over raw
    // height, so 80 becomes 80 * 1920 / 2048 = 75.
    const Case cases[] = {
        {1080, 2400, {1080, 2400}, false, 1.25f, 80},   // between the two ratios: no clamping
        {1536, 2048, {1440, 1920}, true, 1.3333334f, 75},  // exactly the minimum ratio: not clamped
        {1080, 2800, {1080, 2700}, false, 1.40625f, 80 * 2700.0f / 2800.0f},
        {2048, 1536, {1440, 1920}, true, 1.3333334f, 80 * 1920.0f / 1536.0f},  // landscape: clamped to 3:4
        // No size, or none that is a number: the design resolution.
        {0, 0, {1080, 1920}, true, 1, 80, 1},
        {1080, 0, {1080, 1920}, true, 1, 80, 1},
        {nan, 2400, {1080, 1920}, true, 1, 80, 1},
    };
    for (const Case& c : cases) {
        AspectRatioInfo info({1, 2.5f}, {3, 4}, {1080, 1920});
        info.CalculationNowResolution(c.w, c.h);
        EXPECT_FLOAT_EQ(info.NowResolution.x, c.now.x) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(info.NowResolution.y, c.now.y) << c.w << "x" << c.h;
        EXPECT_EQ(info.IsEnlargeWidth, c.enlargeWidth) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(info.EnlargeMultiple, c.enlarge) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(info.RealMultiple, c.real) << c.w << "x" << c.h;
        // Setting the notch height also moves this global state on from waiting, so each row has
        // to put it back first for the check below to mean anything.
        GlobalConstants::initializeState = InitializeState::GetNotchWait;
        info.SetNotchHeight(80);
        EXPECT_FLOAT_EQ(info.NotchHeight, c.notch80) << c.w << "x" << c.h;
        EXPECT_EQ(GlobalConstants::initializeState, InitializeState::LobbyLoginSucceed);
    }
}

TEST_F(UiTest, LayersAreNineContainersWithTheirOwnSortOrdersFromTheFaceLayerUp) {
    engine::SceneObject* root = LayerManager::UIRootObject();
    // Stops the test on a wrong count, since the loop below dereferences each child by index.
    ASSERT_EQ(root->childCount(), 9);
    const char* names[] = {"SoundLayer", "BackGroundLayer", "ScreenLayer", "FaceLayer", "WindowLayer",
                           "EffectLayer", "TipLayer", "GuideLayer", "TopLayer"};
    for (int i = 0; i < 9; ++i) {
        engine::SceneObject* layer = root->GetChild(i);
        EXPECT_EQ(layer->name(), names[i]);
        auto* canvas = layer->GetComponent<engine::Canvas>();
        // The three lowest layers carry no canvas of their own and so cannot have a separate sort
        // order.
        if (i < 3) {
            EXPECT_EQ(canvas, nullptr) << names[i];
        } else {
            ASSERT_NE(canvas, nullptr) << names[i];
            // Orders run in steps of ten, from 10 for FaceLayer (index 3) to 60 for TopLayer
            // (index 8).
            EXPECT_EQ(canvas->sortingOrder(), i * 10 - 20);
            EXPECT_NE(layer->GetComponent<engine::GraphicRaycaster>(), nullptr);
        }
    }
    LayerManager::Initialize();
    EXPECT_EQ(root->childCount(), 9) << "built once";
}

// The UI stands in world units of a hundred reference pixels, seen by the UI camera, and still fills
// the screen pixel for pixel.
TEST_F(UiTest, TheUIRootIsDrawnByTheUICameraAtAHundredPixelsAUnit) {
    engine::Camera* camera = GlobalConstants::UICamera();
    ASSERT_NE(camera, nullptr);
    auto* canvas = LayerManager::UIRootObject()->GetComponent<engine::Canvas>();
    EXPECT_EQ(canvas->renderMode, engine::RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(canvas->rootCamera(), camera);
    // Orthographic size is half the visible height in world units, so the pixel height is divided
    // by 2 and then by 100; a height of 2048 gives 10.24.
    EXPECT_FLOAT_EQ(camera->orthographicSize, static_cast<float>(engine::Screen::height()) / 200.0f);
    engine::SceneObject& layer = *LayerManager::UIRootObject()->GetChild(4);
    // Taken from a layer rather than the root, which also shows that the nested canvas adds no
    // scale of its own: one canvas unit is 1 / 100 of a world unit.
    EXPECT_NEAR(layer.transform().lossyScale().x, 0.01f, 1e-7f);
    // A point 100 canvas units right of the centre is one world unit right and 100 pixels on the screen.
    const engine::Vector3 world = layer.transform().TransformPoint({100.0f, 0.0f, 0.0f});
    const engine::Vector3 centre = layer.transform().position();
    EXPECT_NEAR(world.x - centre.x, 1.0f, 1e-5f);
    const engine::Vector3 screen = camera->WorldToScreenPoint(world);
    EXPECT_NEAR(screen.x, static_cast<float>(engine::Screen::width()) / 2.0f + 100.0f, 1e-3f);
    EXPECT_NEAR(screen.y, static_cast<float>(engine::Screen::height()) / 2.0f, 1e-3f);
}

TEST_F(UiTest, CanvasScaleKeepsTheNotchAndFollowsTheEnlargedSide) {
    engine::CanvasScaler scaler;
    engine::Screen::SetOverride(1536, 2048);
    // Set before the scaler is initialised, because the point is that initialising leaves it
    // alone. Scaling it again for this screen would give 30 * 1920 / 2048 = 28.125.
    LayerManager::Instance().UIAspectRatioInfo()->SetNotchHeight(30.0f);
    LayerManager::Instance().InitCanvasScale(scaler);
    // A match of 1 makes the scaler follow height alone, which goes with a screen whose width is
    // the enlarged side; the reference width is then the clamped 1440, not the design's 1080.
    EXPECT_EQ(scaler.matchWidthOrHeight, 1.0f);
    EXPECT_FLOAT_EQ(scaler.referenceResolution.x, 1440);
    EXPECT_EQ(LayerManager::Instance().UIAspectRatioInfo()->NotchHeight, 30.0f);
}

// Expected values are written out literally, odd spellings included: names are matched by their
// text, so tidying one would cut off whoever uses the old string.
TEST(ShellConstantsTest, NamesAndIdsKeepTheirExactValues) {
    EXPECT_EQ(ApplicationCMD::LOGIN_SUCESS, "ApplicationCMD_LOGIN_SUCESS");
    EXPECT_EQ(ApplicationCMD::LOGIN_Faild, "ApplicationCMD_LOGIN_Faild");
    EXPECT_EQ(ApplicationCMD::BASE, "ApplicationCMD_");
    EXPECT_EQ(ApplicationCMD::MAZE_TIME_CHANGE, "ApplicationCMD_maze_time_chang");
    // These two pairs share one string each, so a listener on either constant also hears messages
    // sent under the other.
    EXPECT_EQ(ApplicationCMD::ALLIANCE_REQUEST_RED, ApplicationCMD::ALLIANCE_CHAT_RED);
    EXPECT_EQ(ApplicationCMD::AllianceAddWarLog, ApplicationCMD::AllianceWarLockTarget);
    EXPECT_EQ(WindowType::Window_TroopAnimation, 11260);
    EXPECT_EQ(ScreenType::SCREEN_MAZE, 8);
    EXPECT_EQ(ClockType::LoadBattleResCheckTimeout, 15);
    EXPECT_EQ(ResourcePath::GetUIPrefabPath("Window_Bag/Window_Bag"), "Assets/TavoskAssets/GameUIPrefab/Window_Bag/Window_Bag");
}

// The bus goes by the text of a name, not by which constant supplied it: the listener is added
// under one and reached through the other.
TEST(ShellConstantsTest, SharedNameReachesListenersOfEitherConstant) {
    NotificationManager bus;
    int heard = 0;
    bus.Add(ApplicationCMD::ALLIANCE_CHAT_RED, MsgCallbackForVoid([&] { ++heard; }));
    bus.NotifyImmediate(ApplicationCMD::ALLIANCE_REQUEST_RED);
    EXPECT_EQ(heard, 1);
}

TEST(ColorUtilTest, QualityCountryAndMultipleTables) {
    EXPECT_EQ(ColorUtil::getColorByQuality(9), 0xFFFFFFu);
    // Compared with another lookup rather than a literal, so the two qualities must keep sharing a
    // colour even if that colour changes.
    EXPECT_EQ(ColorUtil::getColorByQuality(11), ColorUtil::getColorByQuality(6));
    EXPECT_EQ(ColorUtil::getColorByQualityHtml(11), "#d48dff");
    EXPECT_EQ(ColorUtil::getColorByCountry(12), 0x999999u);
    EXPECT_EQ(ColorUtil::getColorByMultiple(11), 0x999999u);
    // Black shows that leading zeros are kept: the tag needs all six digits.
    EXPECT_EQ(ColorUtil::addHtmlColor(ColorUtil::BLACK, "x"), "<font color='#000000'>x</font>");
}

}  // namespace
