// The world map's season plates and a chapter still to come, at a window of SDL's dummy driver
// against the loopback server: each answers a tap or takes none.
#include <SDL2/SDL.h>

#include <algorithm>
#include <string>

#include "AtHome.h"
#include "PlayerRoad.h"
#include "features/worldmap/campaign/WorldMapModel.h"
#include "ui/GameButton.h"
#include "ui/JumpManager.h"
#include "ui/UIOneManager.h"

namespace {

using namespace window_person;

TEST_F(AssembledClient, AtTheWindowTheSeasonPlatesAndAComingChapterAnswerOrTakeNoTap) {
    AtHome(*loop, *clock, [](Person& person) {
        Road road{person};
        ASSERT_TRUE(road.Tap(0, "GameButton_Map", 90));
        ASSERT_TRUE(road.Until([] { return UIOneManager::CurrentScreen() == ScreenType::SELECT_GATE; }, "the world map"));
        person.Frames(60);

        // The second season is still locked: its plate says when it opens.
        ASSERT_TRUE(road.Tap(0, "GameButton_S2", 30));
        EXPECT_TRUE(road.Until([] { return DriftTip() == LanguageManager::Instance().GetLanguageText("season_unlock_txt", 12); },
                               "the second season's opening"));
        // The first season is the one shown: its plate leaves the map as it is.
        ASSERT_TRUE(road.Tap(0, "GameButton_S1", 30));
        EXPECT_EQ(UIOneManager::CurrentScreen(), ScreenType::SELECT_GATE);
        EXPECT_EQ(JumpManager::Instance().WorldMapSeason(), 1);

        // A chapter still to come waits on levels beyond the sample's: locked, with no count-down
        // to a date, and its tap area takes no tap.
        engine::SceneObject* coming = FindActive("ChapterItem22");
        ASSERT_NE(coming, nullptr);
        EXPECT_NE(AtPath(coming, "Rect_Lock"), nullptr) << "locked";
        EXPECT_EQ(AtPath(coming, "Rect_Lock/Rect_LockTime"), nullptr) << "no opening date";
        auto* tap = AtPath(coming, "PolygonButton");
        ASSERT_NE(tap, nullptr);
        EXPECT_FALSE(tap->GetComponent<GameButton>()->IsButtonEnable) << "a chapter not open takes no tap";
        ASSERT_TRUE(road.Tap(0, "GameButton_Town", 90));
    });
}

// The first opening of the map centres the player's open chapter: its place stands at the middle
// of the screen, not wherever an old table row put the map.
TEST_F(AssembledClient, AtTheWindowTheWorldMapOpensOnTheOpenChapter) {
    AtHome(*loop, *clock, [](Person& person) {
        Road road{person};
        ASSERT_TRUE(road.Tap(0, "GameButton_Map", 90));
        ASSERT_TRUE(road.Until([] { return UIOneManager::CurrentScreen() == ScreenType::SELECT_GATE; }, "the world map"));
        person.Frames(30);
        const ChapterInfo* open = WorldMapModel::Instance().CurChapterInfo();
        ASSERT_NE(open, nullptr);
        const auto chapters = WorldMapModel::Instance().CurChapterInfoList();
        const auto at = std::find(chapters.begin(), chapters.end(), open);
        ASSERT_NE(at, chapters.end());
        const std::string place = "ChapterItem" + std::to_string(at - chapters.begin() + 1);
        engine::SceneObject* item = FindActive(place);
        ASSERT_NE(item, nullptr) << place;
        const engine::Vector2 centre = PointOf(*item, {0.5f, 0.5f});
        const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
        EXPECT_NEAR(centre.x, w / 2, w / 10) << place << " of chapter " << open->Id;
        EXPECT_NEAR(centre.y, h / 2, h / 10) << place << " of chapter " << open->Id;
        ASSERT_TRUE(road.Tap(0, "GameButton_Town", 90));
    });
}

}  // namespace
