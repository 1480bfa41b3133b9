// The pointer as the window delivers it: SDL's mouse events, pumped by a window on SDL's dummy
// driver into the client's input between frames, as the window build runs.
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

#include "AtHome.h"
#include "features/home/models/HomeModel.h"
#include "features/home/scene/HomeBuilding.h"
#include "features/viewparts/ScreenMoveCtl.h"
#include "features/home/windows/Window_BuildingOperate.h"
#include "ui/NotificationManager.h"
#include "ui/ShellConstants.h"
#include "ui/UIOneManager.h"
#include "ui/UITwoManager.h"

namespace {

using window_person::AtHome;
using window_person::FindActive;
using window_person::Person;
using window_person::PointOf;
using window_person::TopmostAt;
using window_person::ViewOf;

// The home screen drags from its grass and zooms under the wheel, the whole MAP button opens the
// map, which drags from its ground; a tap on the alliance titan's marker opens its hunt, and a
// click on chapter 1 opens the chapter, as a press held on it for long does.
TEST_F(AssembledClient, AtTheWindowTheMapsAndTheMapButtonAnswerThePointer) {
    AtHome(*loop, *clock, [](Person& person) {
        ASSERT_EQ(UIOneManager::CurrentScreen(), ScreenType::HOME_SCREEN);
        ScreenMoveCtl* home = ScreenMoveCtl::Current;
        ASSERT_NE(home, nullptr);
        const engine::Vector2 grass{540, 960};
        const engine::Vector2 before = home->Point();
        person.Drag(grass, grass + engine::Vector2{200, 100});
        person.Frames(30);
        EXPECT_GT(home->Point().x, before.x + 150.0f) << "a drag on the grass pans the home screen";
        EXPECT_GT(home->Point().y, before.y + 50.0f);
        const float scale = home->CurrentScale();
        person.Wheel(grass, -1);
        EXPECT_NEAR(home->CurrentScale(), scale - 0.105f, 1e-4f) << "a wheel notch over the grass zooms";

        engine::SceneObject* mapButton = FindActive("GameButton_Map");
        ASSERT_NE(mapButton, nullptr);
        person.Click(PointOf(*mapButton, {0.5f, 0.85f}));  // the upper part, where a glow lay over it
        person.Frames(90);
        ASSERT_EQ(UIOneManager::CurrentScreen(), ScreenType::SELECT_GATE) << "the MAP button took the click";
        ScreenMoveCtl* map = ScreenMoveCtl::Current;
        ASSERT_NE(map, nullptr);
        const engine::Vector2 mapBefore = map->Point();
        // The map opens on the player's chapter, and the titan's marker or a place may stand
        // anywhere near it: the drag starts where the picture itself is the topmost.
        engine::SceneObject* picture = FindActive("Image_Map");
        ASSERT_NE(picture, nullptr);
        std::optional<engine::Vector2> ground;
        for (float y = 400; y <= 1500 && !ground; y += 100)
            for (float x = 140; x <= 740 && !ground; x += 100)
                if (TopmostAt({x, y}) == picture) ground = engine::Vector2{x, y};
        ASSERT_TRUE(ground) << "some ground shows between the places";
        person.Drag(*ground, *ground + engine::Vector2{200, 100});
        person.Frames(30);
        EXPECT_GT(map->Point().x, mapBefore.x + 150.0f) << "a drag on the ground pans the world map";

        engine::SceneObject* titan = FindActive("BossItem");
        ASSERT_NE(titan, nullptr) << "the sample alliance's titan stands on the map";
        engine::SceneObject* titanButton = FindActive(*titan, "GameButton_Item");
        ASSERT_NE(titanButton, nullptr);
        person.Click(PointOf(*titanButton, {0.5f, 0.5f}));
        person.Frames(60);
        EXPECT_TRUE(UITwoManager::IsOpen(WindowType::Window_AllianceTitanHunt)) << "a tap on the titan opens its hunt";
        UITwoManager::HideAllWindow();
        person.Frames(30);

        engine::SceneObject* chapter = FindActive("ChapterItem1");
        ASSERT_NE(chapter, nullptr);
        engine::SceneObject* button = FindActive(*chapter, "PolygonButton");
        ASSERT_NE(button, nullptr);
        const auto opensTheChapter = [&](const std::function<void(engine::Vector2)>& press, const char* what) {
            press(PointOf(*button, {0.5f, 0.5f}));
            person.Frames(60);
            EXPECT_TRUE(UITwoManager::IsOpen(1301)) << what;
            UITwoManager::HideAllWindow();
            NotificationManager::Instance().Notify("ApplicationCMD_JumpChapterToMap");
            person.Frames(90);
        };
        opensTheChapter([&](engine::Vector2 at) { person.Click(at); }, "a click at chapter 1's centre opens the chapter");
        opensTheChapter([&](engine::Vector2 at) { person.Hold(at, 1.5); }, "a long press on chapter 1 opens it too");
    });
}

// A keep under upgrade shows its busy picture and count-down in place of itself: a click on
// either opens its ring, and the ring offers the speed-up.
TEST_F(AssembledClient, AtTheWindowABuildingUnderWorkAndItsCountDownOpenItsRingWithTheSpeedUp) {
    AtHome(*loop, *clock, [](Person& person) {
        constexpr int kRing = 1501;
        const auto keeps = HomeModel::Instance().GetBuildings(eBuildingType::Stronghold);
        ASSERT_FALSE(keeps.empty());
        const std::int32_t keep = keeps.front()->buildingId;
        HomeModel::Instance().CSUpgradeBuilding(keep);  // as the upgrade window's button sends it
        person.Frames(60);
        person.CloseOffers();
        ASSERT_TRUE(HomeModel::Instance().GetBuildingByBId(keep)->IsBusy());
        HomeBuilding* view = ViewOf(keep);
        ASSERT_NE(view, nullptr);
        const BuildingTime* bar = view->times()->construction();
        ASSERT_NE(bar, nullptr) << "the upgrade counts down over the keep";
        const auto opensTheRing = [&](const engine::SceneObject& where, const char* what) {
            person.Click(PointOf(where, {0.5f, 0.5f}));
            person.Frames(90);
            const auto* ring = dynamic_cast<const Window_BuildingOperate*>(UITwoManager::GetWindow(kRing));
            ASSERT_TRUE(UITwoManager::IsOpen(kRing) && ring) << what;
            const auto& buttons = ring->SelectList();
            EXPECT_NE(std::find(buttons.begin(), buttons.end(), eBuildSelect::BuildingSpeedUp), buttons.end()) << what;
            UITwoManager::HideWindow(kRing);
            person.Frames(10);
        };
        opensTheRing(view->buildingImage()->gameObject(), "a click on the keep");
        opensTheRing(*bar->view(), "a click on its count-down");
    });
}

}  // namespace
