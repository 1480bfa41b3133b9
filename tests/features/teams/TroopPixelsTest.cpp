// The troop windows drawn offscreen, checked by pixels at places the data decides: the card's frame
// takes the element's colour, the level-up's experience bar fills to the preview's share, the
// result's band takes the element row's frame colour. Each place shows something else once its
// element is hidden.
#include "TroopWindowFixture.h"
#include "../PixelCheck.h"

#include "config/tables/ConfRelation.h"
#include "engine/RectTransform.h"
#include "features/viewparts/ViewElements.h"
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
    // 29 of 80 on the preview bar over the experience bar (0 of 80 before the picks): filled
    // at a fifth of its width from the left, empty at two thirds.
    engine::SceneObject* fill = Element(1125, "Image_Bgbb/Rect_TroopInfo/Image_Bg/Slider_qian/Fill");
    engine::SceneObject* bar = Element(1125, "Image_Bgbb/Rect_TroopInfo/Image_Bg/Slider_SliderExp");
    ASSERT_TRUE(fill && bar);
    const engine::Color32 filled = Drawn(*bar, {-270 + 540 * 0.2f, 0});
    const engine::Color32 empty = Drawn(*bar, {-270 + 540 * 0.66f, 0});
    EXPECT_FALSE(Near(filled, empty)) << Text(filled);
    EXPECT_TRUE(Near(empty, Byte({0.15f, 0.15f, 0.2f, 1}))) << Text(empty);
    fill->SetActive(false);
    EXPECT_TRUE(Near(Drawn(*bar, {-270 + 540 * 0.2f, 0}), empty)) << "the fill is the preview's";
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

// The bag's list stretches over the window: its rows are drawn, each framed around its item's icon.
TEST_F(TroopPixels, TheBagsRowsAreDrawnEachFramedAroundItsIcon) {
    Open(1201, std::any(Window_BagScript::Param{BagPage::BattleItems}));
    Frame();
    auto* list = Find<ScrollViewLoop>(1201, "Rect_Item");
    ASSERT_TRUE(list && list->content());
    int drawn = 0;
    engine::Transform& content = *list->content();
    for (int i = 0; i < content.childCount(); ++i) {
        engine::SceneObject& row = content.GetChild(i)->gameObject();
        if (!row.activeInHierarchy()) continue;
        engine::Transform* frame = row.transform().Find("GameButton_Bg/Image_Frame");
        ASSERT_NE(frame, nullptr);
        // Between the frame's edge and the icon only the frame is drawn.
        Check("row " + std::to_string(i), &frame->gameObject(), {135, 0}, {0.3f, 0.3f, 0.38f, 1});
        ++drawn;
    }
    EXPECT_EQ(drawn, 3);  // the sample's three battle items
}
