// The hero list and the hero info drawn offscreen, checked by pixels: places of flat colour that
// the data decides (a row's frame takes its hero's element colour, the info's stat plate and panel
// take the colours of the hero's element row) show that colour, and show something else once the
// element is hidden. The places come from the elements' own transforms.
#include "HeroWindowFixture.h"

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

namespace {

engine::Color32 Byte(engine::Color c) {
    auto b = [](float v) { return engine::RenderTarget::ColorByte(v); };
    return {b(c.r), b(c.g), b(c.b), 255};
}

bool Near(engine::Color32 a, engine::Color32 b) {
    return std::abs(a.r - b.r) <= 8 && std::abs(a.g - b.g) <= 8 && std::abs(a.b - b.b) <= 8;
}

std::string Text(engine::Color32 c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

}  // namespace

class HeroPixels : public HeroWindowTest {
protected:
    // The pixel at a point given in the element's own units from its centre.
    static engine::Color32 At(const engine::RenderTexture& picture, engine::SceneObject& element, engine::Vector2 local) {
        const engine::Vector3 world = element.transform().TransformPoint({local.x, local.y, 0});
        const engine::Vector2 p = engine::RectTransformUtility::WorldToScreenPoint(GlobalConstants::UICamera(), world);
        return picture.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    // Draws the screen, samples, hides the element, draws again and samples there once more.
    void Check(const std::string& what, engine::SceneObject* element, engine::Vector2 local, engine::Color expected) {
        ASSERT_NE(element, nullptr) << what;
        engine::Canvas::ForceUpdateCanvases();
        engine::RenderTexture picture(engine::Screen::width(), engine::Screen::height());
        engine::SceneRenderer::RenderScreen(picture);
        const engine::Color32 shown = At(picture, *element, local);
        element->SetActive(false);
        engine::Canvas::ForceUpdateCanvases();
        engine::RenderTexture without(engine::Screen::width(), engine::Screen::height());
        engine::SceneRenderer::RenderScreen(without);
        const engine::Color32 behind = At(without, *element, local);
        element->SetActive(true);
        EXPECT_TRUE(Near(shown, Byte(expected))) << what << ": " << Text(shown) << " for " << Text(Byte(expected));
        EXPECT_FALSE(Near(shown, behind)) << what << " shows what lies behind it";
    }
};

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
