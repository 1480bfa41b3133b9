// The world map's season plates and a chapter still to come, at a window of SDL's dummy driver
// against the loopback server: each answers a tap or takes none.
#include <SDL2/SDL.h>

#include "AtHome.h"
#include "PlayerRoad.h"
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

}  // namespace
