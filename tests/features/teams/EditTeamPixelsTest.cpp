// The team editor and the hero bag's enlargement drawn offscreen: the shown team's slots hold its
// troops' cards with their stars and its empty slots the empty panel; the enlargement shows the bag's
// icon.
#include "EditTeamWindowFixture.h"
#include "../PixelCheck.h"

#include "config/tables/ConfTroops.h"
#include "features/teams/HeroAndSoldierItem_New.h"
#include "features/teams/TroopsItem_New.h"
#include "features/teams/Window_ExtenHeroBagScript.h"
#include "state/TroopData.h"

namespace {
// The expected colour of an empty slot's panel; it has to follow the panel if its look changes.
const engine::Color kEmptySlot{0.18f, 0.18f, 0.22f, 1};
}  // namespace

class EditTeamPixels : public PixelTest<EditTeamWindow> {
protected:
    // Gives null for a missing row as well as for a path that isn't found.
    static engine::SceneObject* Child(engine::Component* row, const std::string& path) {
        engine::Transform* t = row ? row->transform().Find(path) : nullptr;
        return t ? &t->gameObject() : nullptr;
    }
};

TEST_F(EditTeamPixels, TheFirstTeamsSlotsShowItsTroopsStarsAndItsEmptySlotsThePanel) {
    OpenEditor(OpenEditTeamType::FromBattleBefore, 1);
    ASSERT_NE(Editor(), nullptr);
    TeamData* team = &EditTeamNewModel::Instance().GetShowTeamData(1);
    for (std::int32_t position = 1; position <= Window_EditTeam::kSlots; ++position) {
        SCOPED_TRACE(position);
        HeroAndSoldierItem_New* slot = Editor()->Slot(1, position);
        ASSERT_NE(slot, nullptr);
        const auto troop = team->GetTroopData(position);
        // The hero decides whether a slot counts as empty; a slot with a hero must also have a
        // troop, or the test stops below.
        if (!team->GetHeroData(position)) {
            // The panel's lower part, below its text.
            Check("empty slot", Child(slot, "GameButton_NoData"), {0, -200}, kEmptySlot);
            continue;
        }
        ASSERT_TRUE(troop && troop->ConfTroops);
        auto* card = slot->gameObject().GetComponentInChildren<TroopsItem_New>();
        ASSERT_NE(card, nullptr);
        // Compares the pointers, so the card must show the team's own troop object and not an
        // equal one.
        ASSERT_EQ(card->troopData(), troop);
        const int star = troop->ConfTroops->star;
        // Stars are numbered from 0: a three-star troop has Star2 as its last lit star, and Star3
        // must not have the star colour. At five stars Star4 is the last, so there is none beyond
        // to look at.
        Check("the troop's last star", Child(card, "GameButton_Bg/Rect_Stars/Star" + std::to_string(star - 1)), {0, 0}, kStar);
        if (star < 5) {
            engine::SceneObject* beyond = Child(card, "GameButton_Bg/Rect_Stars/Star" + std::to_string(star));
            ASSERT_NE(beyond, nullptr);
            EXPECT_FALSE(Near(Drawn(*beyond, {0, 0}), Byte(kStar)));
        }
    }
}

TEST_F(EditTeamPixels, TheBagEnlargementShowsTheBagsIconAndBothSizes) {
    // Clears the id first, so that the window opened below is the class registered here.
    UITwoManager::UnRegistWindow(1123);
    UITwoManager::RegistWindow<Window_ExtenHeroBagScript>(1123, "Window_ExtenHeroBag/Window_ExtenHeroBag",
                                                          "Window_ExtenHeroBag/Window_ExtenHeroBag", true, true, AlignType::Center,
                                                          false, 2);
    Open(1123, std::any(WindowParams::ExtenHeroBag{40, 45}));
    // Half a second of frames lets the window load and settle before it is read.
    for (int i = 0; i < 10; ++i) Frame(0.05);
    EXPECT_EQ(TextAt(1123, "Image/Text_BeFore"), "40");
    EXPECT_EQ(TextAt(1123, "Image/Text_Now"), "45");
    auto* icon = Find<engine::RectTransform>(1123, "Image/Image_Pic");
    ASSERT_NE(icon, nullptr);
    // The icon's middle is drawn over the panel.
    const engine::Color32 shown = Drawn(icon->gameObject(), {0, 0});
    // The same point is drawn again with the icon hidden. A different colour proves the icon was
    // drawn there, and the panel's colour behind it proves the second sample hit the panel and not
    // something else.
    icon->gameObject().SetActive(false);
    const engine::Color32 behind = Drawn(icon->gameObject(), {0, 0});
    EXPECT_FALSE(Near(shown, behind)) << Text(shown);
    EXPECT_TRUE(Near(behind, Byte({0.24f, 0.25f, 0.32f, 1}))) << Text(behind);
    Click(1123, "GameButton_OK");
    Frame();
    // The OK button must close the window within one frame.
    EXPECT_FALSE(UITwoManager::GetWindow(1123)->IsOpen);
}
