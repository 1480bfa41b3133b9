// The troop windows drawn offscreen, checked by pixels at places the data decides: the card's frame
// takes the element's colour, the level-up's experience bar fills to the preview's share, the
// result's band takes the element row's frame colour. Each place shows something else once its
// element is hidden.
#include "TroopWindowFixture.h"
#include "../PixelCheck.h"

#include "config/tables/ConfRelation.h"
#include "engine/RectTransform.h"
#include "features/heroes/HeroViewParts.h"
#include "features/teams/BagRows.h"
#include "features/teams/TroopsItem_New.h"
#include "ui/ScrollViewLoop.h"

class TroopPixels : public PixelTest<TroopWindowTest> {
protected:
    static engine::SceneObject* Element(int id, const std::string& path) {
        auto* t = Find<engine::RectTransform>(id, path);
        return t ? &t->gameObject() : nullptr;
    }
};

TEST_F(TroopPixels, TheCardIsFramedInItsTroopsElement) {
    for (int id : {100, 101}) {
        SCOPED_TRACE(id);
        Open(1112, std::any(Window_TroopInfoScript::ParamOf(Troop(id), OpenTroopInfoType::FromBag)));
        Frame();
        // Between the frame's edge and the inner panel only the frame is drawn.
        const engine::Color expected = id == 100 ? hero_view::Html("#D74140") : hero_view::Html("#4CA467");
        Check("frame", Element(1112, "Image_Bg"), {350, 0}, expected);
        UITwoManager::HideWindow(1112);
    }
}

TEST_F(TroopPixels, TheExperienceBarFillsToThePreviewsShare) {
    for (int i = 0; i < 3; ++i) {
        msg::DTroop d;
        d.set_id(300 + i);
        d.set_confid(21101);
        d.set_level(1);
        d.set_exp(0);
        d.set_locked(false);
        Store(d);
    }
    Open(1125, std::any(Window_TroopLevelUpScript::Param{Troop(100)}));
    Frame();
    auto* w = Opened<Window_TroopLevelUpScript>(1125);
    ASSERT_NE(w, nullptr);
    for (int i = 0; i < 3; ++i) w->Pick(Troop(300 + i));
    for (int i = 0; i < 60; ++i) Frame(0.05);  // the bar's run through the levels ends
    // 29 of 80: filled at a fifth of its width from the left, empty at two thirds.
    engine::SceneObject* fill = Element(1125, "Image_Bgbb/Rect_TroopInfo/Image_Bg/Slider_SliderExp/Fill");
    engine::SceneObject* bar = Element(1125, "Image_Bgbb/Rect_TroopInfo/Image_Bg/Slider_SliderExp");
    ASSERT_TRUE(fill && bar);
    Check("filled part", fill, {0, 0}, {0.3f, 0.75f, 0.35f, 1});
    const engine::Color32 empty = Drawn(*bar, {270 * 0.33f, 0});
    EXPECT_TRUE(Near(empty, Byte({0.15f, 0.15f, 0.2f, 1}))) << Text(empty);
}

TEST_F(TroopPixels, TheResultsBandTakesTheElementsFrameColour) {
    WindowParams::LevelUpResult result;
    result.lvelUpResultType = LvelUpResultType::Troop;
    result.OldTroopData = Troop(101);
    result.NewTroopData = Troop(101);
    Open(1126, std::any(result));
    Frame();
    const auto relation = ConfRelation::Get(Troop(101)->ConfTroops->relation);
    ASSERT_TRUE(relation);
    Check("top band", Element(1126, "Image_Bg2"), {0, 0}, hero_view::Html(std::string(relation->cardFrameColor)));
}

TEST_F(TroopPixels, EachTroopListCardIsFramedInItsTroopsElementAndTheNewTroopIsMarkedInTheBag) {
    Open(1124);
    Frame();
    auto* grid = Find<ScrollViewLoop>(1124, "scrollViewLoop_TroopLoopList");
    ASSERT_TRUE(grid && grid->content());
    engine::SceneObject& cells = grid->content()->gameObject();
    ASSERT_GE(cells.childCount(), 5);
    for (int i = 0; i < 5; ++i) {
        engine::SceneObject* row = cells.GetChild(i);
        const auto& troop = row->GetComponent<TroopsItem_New>()->troopData();
        ASSERT_TRUE(troop);
        // Left of the picture, beside the level: only the frame is there.
        Check("card " + std::to_string(i), hero_view::Find(row, "GameButton_Bg/Image_Fram"), {-85, -20},
              hero_view::ElementColour(troop->ConfTroops->relation));
    }
    UITwoManager::HideWindow(1124);

    msg::DTroop fresh = *Troop(104)->DTroop;
    fresh.set_isnew(true);
    Store(fresh);
    Open(1201);
    Frame();
    auto* list = Find<ScrollViewLoop>(1201, "Rect_Item");
    ASSERT_TRUE(list && list->content());
    engine::SceneObject* marked = nullptr;
    engine::SceneObject& rows = list->content()->gameObject();
    for (int i = 0; i < rows.childCount(); ++i)
        if (auto* row = rows.GetChild(i)->GetComponent<TroopsItemForBagScript>(); row && row->ID == 104) marked = &row->gameObject();
    ASSERT_NE(marked, nullptr);
    Check("new mark", hero_view::Find(marked, "Rect_New"), {-25, 0}, {0.9f, 0.2f, 0.2f, 1});
}
