// The tarot's own currency counts at a window the window build's size: for the counts a player holds
// (five to ten digits, in the widest digits) and after a draw through the table's buttons, each count
// is drawn whole inside its box and nothing drawn after it covers its digits; a restart shows the
// drawn table's counts the same way.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "AtHome.h"
#include "PlayerRoad.h"
#include "engine/DrawnSurvey.h"
#include "engine/SceneRenderer.h"
#include "engine/Sprite.h"
#include "engine/TextLayout.h"
#include "features/ViewTour.h"
#include "features/gifts/ActivityModel.h"
#include "features/gifts/CommonFlyManager.h"
#include "features/gifts/Window_TarotDrawCard.h"
#include "features/gifts/Window_TarotSelect.h"
#include "state/PlayerModel.h"

namespace {

using namespace window_person;

constexpr float kWindowScale = 0.45f;
constexpr const char* kCounts[] = {"Rect_Top/Rect_Gem/Text_GemNum", "Rect_Top/ResourceGroup/Rect_Food/Text_FoodNums",
                                   "Rect_Top/ResourceGroup/Rect_Mineral/Text_MineralNums"};

// Each of the window's counts, as the window shows it now: one line inside its box, left whole by
// the masks, and under nothing drawn after it.
void ExpectCountsWhole(Person& person, int window, const std::string& when) {
    engine::DrawnSurvey survey;
    engine::DrawnSurvey::Record(&survey);
    engine::SceneRenderer::RenderScreen(person.window());
    engine::DrawnSurvey::Record(nullptr);
    for (const char* path : kCounts) {
        const engine::SceneObject* object = AtPath(WindowRoot(window), path);
        ASSERT_NE(object, nullptr) << path;
        const auto text = std::find_if(survey.texts.begin(), survey.texts.end(), [&](const engine::DrawnText& t) { return t.object == object; });
        ASSERT_NE(text, survey.texts.end()) << path << " is drawn, " << when;
        ASSERT_EQ(text->lines.size(), 1u) << path << ", " << when;
        const auto& line = text->lines.front();
        EXPECT_GE(line.rect.x, text->box.x - 0.5f) << path << " \"" << line.text << "\", " << when;
        EXPECT_LE(line.rect.xMax(), text->box.xMax() + 0.5f) << path << " \"" << line.text << "\", " << when;
        EXPECT_EQ(line.visible, line.rect) << path << " \"" << line.text << "\" is cut by a mask, " << when;
        for (const engine::DrawnImage& image : survey.images)
            if (image.order > text->order && image.color.a > 0.0f && image.visible.Overlaps(line.rect))
                ADD_FAILURE() << PathOf(image.object) << " is drawn over " << path << " \"" << line.text << "\", " << when;
    }
}

std::size_t Turned() {
    const auto& open = ActivityModel::Instance().tarotOpenDict;
    return static_cast<std::size_t>(std::count_if(open.begin(), open.end(), [](const auto& card) { return card.second > 0; }));
}

TEST_F(AssembledClient, AtTheWindowTheTarotsCountsAreDrawnWholeForTheCountsAPlayerHoldsAndAfterADraw) {
    const bool fonts = !engine::FontLibrary::IsOpen() && engine::FontLibrary::Open();
    const bool art = engine::SpriteRegistry::Instance().LoadIconSets(std::string(std::getenv("GAME_BINARY_DIR")) + "/data/art") > 0;
    AtHome(*loop, *clock, [](Person& person) {
        Road road{person};
        PlayerModel& player = PlayerModel::Instance();
        const std::int64_t gem = player.Gem, food = player.Food, mineral = player.Mineral;
        for (const std::int64_t count : {std::int64_t{88888}, std::int64_t{444444}, std::int64_t{8888888}, std::int64_t{44444444},
                                         std::int64_t{888888888}, std::int64_t{3000000000}, std::int64_t{4444444444}, std::int64_t{9999999999}}) {
            player.Gem = player.Food = player.Mineral = count;
            UITwoManager::ShowWindow(Window_TarotSelect::Id);
            ASSERT_TRUE(road.Opens(Window_TarotSelect::Id));
            person.Frames(30);
            ExpectCountsWhole(person, Window_TarotSelect::Id, "holding " + std::to_string(count));
            UITwoManager::HideWindow(Window_TarotSelect::Id);
            person.Frames(10);
        }
        player.Gem = gem;
        player.Food = food;
        player.Mineral = mineral;

        // The picks made and the table laid as the tarot's usual opener lays it, then a card drawn.
        const auto& stops = ViewTour::Stops();
        const auto table = std::find_if(stops.begin(), stops.end(), [](const ViewTour::Stop& s) { return s.className == "Window_TarotDrawCard"; });
        ASSERT_NE(table, stops.end());
        table->open();
        ASSERT_TRUE(road.Opens(Window_TarotDrawCard::Id));
        person.Frames(30);
        ExpectCountsWhole(person, Window_TarotDrawCard::Id, "on the laid table");
        ASSERT_TRUE(road.Tap(Window_TarotDrawCard::Id, "Rect_Bottom/GameButton_Start", 60));
        ASSERT_TRUE(road.Until([] { return ActivityModel::Instance().tarotState == ActivityModel::TarotState::Start; }, "the draw started"));
        // The shuffle locks the table until the cards are laid again.
        ASSERT_TRUE(road.Until([] { return AtPath(WindowRoot(Window_TarotDrawCard::Id), "Lock") == nullptr; }, "the shuffle done", 900));
        person.Frames(10);
        // The first card is turned free, the second for gems: the counts change under the player's eyes.
        const std::int64_t before = player.Gem;
        for (const char* card : {"Rect_Middle/ItemParent/item1", "Rect_Middle/ItemParent/item2"}) {
            const std::size_t turned = Turned();
            ASSERT_TRUE(road.Tap(Window_TarotDrawCard::Id, card, 1));
            ASSERT_TRUE(road.Until([&] { return Turned() > turned; }, std::string(card) + " turned"));
            ASSERT_TRUE(road.Until([] { return AtPath(WindowRoot(Window_TarotDrawCard::Id), "Lock") == nullptr &&
                                               CommonFlyManager::Instance().flyItemList.empty(); },
                                   "the reward flown in", 900));
            person.Frames(30);
        }
        EXPECT_NE(player.Gem, before) << "the second card was paid for";
        EXPECT_EQ(TextOf(Window_TarotDrawCard::Id, kCounts[0]), std::to_string(player.Gem));
        ExpectCountsWhole(person, Window_TarotDrawCard::Id, "after a draw");
    }, {}, kWindowScale);
    AtHome(*loop, *clock, [](Person& person) {
        Road road{person};
        ASSERT_TRUE(road.Until([] { return ActivityModel::Instance().tarotState == ActivityModel::TarotState::Start; }, "the drawn table kept"));
        ActivityModel::Instance().OpenTarot();
        ASSERT_TRUE(road.Opens(Window_TarotDrawCard::Id));
        person.Frames(30);
        ExpectCountsWhole(person, Window_TarotDrawCard::Id, "after a restart");
        UITwoManager::HideWindow(Window_TarotDrawCard::Id);
    }, {}, kWindowScale);
    if (art) engine::SpriteRegistry::Instance().Clear();
    if (fonts) engine::FontLibrary::Close();
}

}  // namespace
