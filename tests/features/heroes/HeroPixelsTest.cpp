// The hero list and the hero info drawn offscreen, checked by pixels: places of flat colour that
// the data decides (a row's frame takes its hero's element colour, the info's stat plate and panel
// take the colours of the hero's element row) show that colour, and show something else once the
// element is hidden. The places come from the elements' own transforms.
#include "HeroWindowFixture.h"
#include "../PixelCheck.h"

#include <cstdlib>

#include "config/tables/ConfRelation.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/RectTransform.h"
#include "engine/RenderTarget.h"
#include "engine/SceneRenderer.h"
#include "engine/Screen.h"
#include "features/heroes/HeroItem_New.h"
#include "features/heroes/HeroViewParts.h"
#include "foundation/GlobalConstants.h"
#include "ui/ScrollViewLoop.h"

class HeroPixels : public PixelTest<HeroWindowTest> {};

TEST_F(HeroPixels, EachHeroRowIsFramedInItsHerosElement) {
    OpenList();
    Frame();
    auto* grid = Find<ScrollViewLoop>(1202, "scrollViewLoop_HeroLoopList");
    ASSERT_TRUE(grid && grid->content());
    engine::SceneObject& cells = grid->content()->gameObject();
    ASSERT_GE(cells.childCount(), 5);
    // The first line: five rows, of more than one element in the sample.
    for (int i = 0; i < 5; ++i) {
        engine::SceneObject* row = cells.GetChild(i);
        const auto& hero = row->GetComponent<HeroItem_New>()->heroData();
        ASSERT_TRUE(hero);
        // Left of the avatar, between the level and the power: only the frame is there.
        Check("row " + std::to_string(i), hero_view::Find(row, "Rect_Hero/Image_Frame"), {-93, -53},
              hero_view::ElementColour(hero->ConfHero->relation));
    }
}

TEST_F(HeroPixels, TheInfosStatsAndPanelTakeTheColoursOfTheHerosElement) {
    const auto hero = HeroModel::Instance().KeyChaData(1000);
    OpenInfo(hero, OpenHeroInfoType::FromHeroList);
    Frame(0.5);
    const auto& row = ConfRelation::Get(hero->ConfHero->relation);
    ASSERT_TRUE(row);
    engine::SceneObject* root = Info()->ViewRoot();
    Check("panel plate", hero_view::Find(root, "Rect_SetActive2/Image_PropertyValueBg"), {-490, -440},
          hero_view::Html(row->cardBgColor));
    Check("attack plate", hero_view::Find(root, "Rect_SetActive2/Rect_PropertyValue/Image_Attack"), {-140, 0},
          hero_view::Html(row->cardTextLight));
}
