// The pointer as the window delivers it: SDL's mouse events, pumped by a window on SDL's dummy
// driver into the client's input between frames, as the window build runs.
#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>

#include "AssembledClient.h"
#include "engine/GameWindow.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "features/home/models/HomeModel.h"
#include "features/home/scene/HomeBuilding.h"
#include "features/home/scene/ScreenMoveCtl.h"
#include "features/home/windows/Window_BuildingOperate.h"
#include "foundation/GlobalConstants.h"
#include "ui/ShellConstants.h"
#include "ui/UIOneManager.h"
#include "ui/UITwoManager.h"

namespace {

engine::SceneObject* FindActive(engine::SceneObject& o, std::string_view name) {
    if (!o.activeInHierarchy()) return nullptr;
    if (o.name() == name) return &o;
    for (int i = 0; i < o.childCount(); ++i)
        if (engine::SceneObject* found = FindActive(*o.GetChild(i), name)) return found;
    return nullptr;
}

engine::SceneObject* FindActive(std::string_view name) {
    for (engine::SceneObject* root : engine::SceneObject::GetRootObjects())
        if (engine::SceneObject* found = FindActive(*root, name)) return found;
    return nullptr;
}

// A point of the element's rectangle in screen pixels, (0, 0) its lower left and (1, 1) its upper right.
engine::Vector2 PointOf(const engine::SceneObject& o, engine::Vector2 at) {
    const auto corners = o.GetComponent<engine::RectTransform>()->GetWorldCorners();
    const engine::Vector2 lo = engine::RectTransformUtility::WorldToScreenPoint(GlobalConstants::UICamera(), corners[0]);
    const engine::Vector2 hi = engine::RectTransformUtility::WorldToScreenPoint(GlobalConstants::UICamera(), corners[2]);
    return {lo.x + (hi.x - lo.x) * at.x, lo.y + (hi.y - lo.y) * at.y};
}

// A person at the window: each gesture is SDL events, taken by the window after a frame and
// heard by the next, as the window build's loop takes them.
class Person {
public:
    explicit Person(engine::FrameLoop& loop)
        : loop_(loop), window_(std::make_unique<engine::GameWindow>("test", engine::Screen::width(), engine::Screen::height())) {}

    // The offers of the first visit home, closed as a person closes them.
    void CloseOffers() {
        Frames(30);
        for (int i = 0; i < 40 && !UITwoManager::Navigator->ActiveWindows().empty(); ++i) {
            UITwoManager::HideAllWindow();
            Frames(5);
        }
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            loop_.RunFrame();
            window_->PumpEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
    }
    void Click(engine::Vector2 at) {
        Mouse(SDL_MOUSEMOTION, at);
        Mouse(SDL_MOUSEBUTTONDOWN, at);
        Frames(2);
        Mouse(SDL_MOUSEBUTTONUP, at);
        Frames(2);
    }
    void Drag(engine::Vector2 from, engine::Vector2 to) {
        Mouse(SDL_MOUSEMOTION, from);
        Mouse(SDL_MOUSEBUTTONDOWN, from);
        Frames(1);
        for (int i = 1; i <= 10; ++i) {
            Mouse(SDL_MOUSEMOTION, from + (to - from) * (static_cast<float>(i) / 10.0f));
            Frames(1);
        }
        Mouse(SDL_MOUSEBUTTONUP, to);
        Frames(2);
    }
    void Wheel(engine::Vector2 at, int notches) {
        Mouse(SDL_MOUSEMOTION, at);
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = notches;
        SDL_PushEvent(&e);
        Frames(2);
    }

private:
    // Screen pixels count rows from the bottom, the window's from the top.
    void Mouse(Uint32 type, engine::Vector2 at) {
        SDL_Event e{};
        e.type = type;
        const int x = static_cast<int>(at.x), y = engine::Screen::height() - static_cast<int>(at.y);
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
        window_->PumpEvents();
    }

    engine::FrameLoop& loop_;
    std::unique_ptr<engine::GameWindow> window_;
};

HomeBuilding* ViewOf(std::int32_t buildingId) {
    HomeBuilding* found = nullptr;
    const std::function<void(engine::SceneObject&)> visit = [&](engine::SceneObject& o) {
        if (auto* b = o.GetComponent<HomeBuilding>(); b && b->buildingData() && b->buildingData()->buildingId == buildingId) found = b;
        for (int i = 0; i < o.childCount() && !found; ++i) visit(*o.GetChild(i));
    };
    for (engine::SceneObject* root : engine::SceneObject::GetRootObjects())
        if (!found) visit(*root);
    return found;
}

// The main job's run up to its way home, then `steps` by a person at a window of the dummy driver,
// the offers of the first visit closed.
void AtHome(engine::FrameLoop& loop, ClientClock& clock, const std::function<void(Person&)>& steps) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ClientRun::Options options;
    options.battleClock = &clock;
    options.contentDir = std::string(std::getenv("GAME_BINARY_DIR")) + "/content";
    const auto walk = [&] {
        ClientRun::ReturnHome(loop, [] { std::this_thread::yield(); });
        std::unique_ptr<Person> person;
        try {
            person = std::make_unique<Person>(loop);
        } catch (const std::exception& e) {
            GTEST_SKIP() << e.what();
        }
        person->CloseOffers();
        steps(*person);
        ClientRun::ReturnHome(loop, [] { std::this_thread::yield(); });
    };
    testing::internal::CaptureStdout();
    const bool loggedIn = ClientRun::Run(loop, options, [] { std::this_thread::yield(); }, walk);
    const std::string summary = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(loggedIn) << summary;
}

// The home screen drags from its grass and zooms under the wheel, the whole MAP button opens the
// map, which drags from its ground, and a click on chapter 1 opens the chapter.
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
        person.Drag({540, 600}, {740, 700});
        person.Frames(30);
        EXPECT_GT(map->Point().x, mapBefore.x + 150.0f) << "a drag on the ground pans the world map";

        engine::SceneObject* chapter = FindActive("ChapterItem1");
        ASSERT_NE(chapter, nullptr);
        engine::SceneObject* button = FindActive(*chapter, "PolygonButton");
        ASSERT_NE(button, nullptr);
        person.Click(PointOf(*button, {0.5f, 0.5f}));
        person.Frames(60);
        EXPECT_TRUE(UITwoManager::IsOpen(1301)) << "a click at chapter 1's centre opens the chapter";
        UITwoManager::HideAllWindow();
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
