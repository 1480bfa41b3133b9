// The HUD drawn offscreen on its packaged template, checked by pixels at each panel: the player's
// experience bar filled to its share, the summon button, the map button, the first menu row (the
// second one slid away), a mission box shown only for a record. Places come from each element's
// own rectangle through the UI camera, so small layout moves do not break the check.
#include "HudFixture.h"

#include <cstdlib>
#include <sstream>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/RectTransform.h"
#include "engine/RenderTarget.h"
#include "engine/SceneRenderer.h"
#include "engine/Screen.h"

namespace {

using engine::Color32;

const engine::Camera* CameraOf(const engine::SceneObject& canvasObject) {
    const engine::Camera* best = nullptr;
    for (const engine::Camera* c : engine::Camera::allCameras())
        if (!c->targetTexture && (c->cullingMask & (1 << (canvasObject.layer() & 31))) && (!best || c->depth < best->depth))
            best = c;
    return best;
}

// A point of the element's rectangle on the screen, (0, 0) its lower left and (1, 1) its upper right.
engine::Vector2 ScreenPoint(const engine::Component* c, float fx, float fy) {
    const auto& rect = dynamic_cast<const engine::RectTransform&>(const_cast<engine::Component*>(c)->gameObject().transform());
    const engine::Canvas* canvas = rect.gameObject().GetComponentInParent<engine::Canvas>();
    const engine::Canvas* root = canvas ? &const_cast<engine::Canvas*>(canvas)->rootCanvas() : nullptr;
    const engine::Camera* camera =
        root && root->renderMode != engine::RenderMode::ScreenSpaceOverlay ? CameraOf(root->gameObject()) : nullptr;
    const auto corners = rect.GetWorldCorners();  // lower left, upper left, upper right, lower right
    const engine::Vector2 a = engine::RectTransformUtility::WorldToScreenPoint(camera, corners[0]);
    const engine::Vector2 b = engine::RectTransformUtility::WorldToScreenPoint(camera, corners[2]);
    return {a.x + (b.x - a.x) * fx, a.y + (b.y - a.y) * fy};
}

Color32 Of(float r, float g, float b) {
    return {engine::RenderTarget::ColorByte(r), engine::RenderTarget::ColorByte(g), engine::RenderTarget::ColorByte(b), 255};
}

bool Near(Color32 a, Color32 b) {
    return std::abs(a.r - b.r) <= 6 && std::abs(a.g - b.g) <= 6 && std::abs(a.b - b.b) <= 6;
}

std::string Text(Color32 c) {
    std::ostringstream s;
    s << '(' << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ')';
    return s.str();
}

class HudPixels : public HudTest {
protected:
    Color32 At(const engine::Component* c, float fx, float fy) {
        const engine::Vector2 p = ScreenPoint(c, fx, fy);
        return picture->GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    void Render() {
        engine::Canvas::ForceUpdateCanvases();
        picture = std::make_unique<engine::RenderTexture>(engine::Screen::width(), engine::Screen::height());
        engine::SceneRenderer::RenderScreen(*picture);
    }
    std::unique_ptr<engine::RenderTexture> picture;
};

TEST_F(HudPixels, EachPanelDrawsItsWidgetsWhereTheTemplatePutsThem) {
    PlayerModel::Instance().Exp = 50;
    PlayerModel::Instance().MaxExp = 100;
    msg::DBoxMission box;
    box.set_type(1);
    MissionModel::Instance().boxMissonDic = {{1, box}};
    Windows_MainUIScript& h = Make();
    Frames(30);  // the panels' show tweens end
    Render();

    const auto* exp = h.leftUpper->Slider_PlayerExp;
    ASSERT_NE(exp, nullptr);
    const Color32 filled = At(exp, 0.2f, 0.5f), empty = At(exp, 0.8f, 0.5f);
    EXPECT_TRUE(Near(filled, Of(0.35f, 0.6f, 0.95f))) << "experience bar's filled half " << Text(filled);
    EXPECT_TRUE(Near(empty, Of(0.12f, 0.12f, 0.16f))) << "experience bar's empty half " << Text(empty);

    const Color32 summon = At(h.rightUpper->GameButton_Summon, 0.15f, 0.8f);
    EXPECT_TRUE(Near(summon, Of(0.45f, 0.25f, 0.65f))) << "summon button " << Text(summon);

    const Color32 map = At(h.leftLower->GameButton_Map, 0.15f, 0.85f);
    EXPECT_TRUE(Near(map, Of(0.25f, 0.55f, 0.3f))) << "map button " << Text(map);

    MainUI_BottomMenu& menu = *h.rightLower->bottomMenu;
    const Color32 heroes = At(menu.GameButton_Heros, 0.15f, 0.15f);
    EXPECT_TRUE(Near(heroes, Of(0.3f, 0.45f, 0.7f))) << "heroes button " << Text(heroes);
    EXPECT_LT(ScreenPoint(menu.GameButton_Ranking, 0.5f, 1.0f).y, 0.0f) << "the second row waits below the screen";

    EXPECT_TRUE(h.leftUpper->Box1->gameObject().activeInHierarchy());
    EXPECT_FALSE(h.leftUpper->Box2->gameObject().activeInHierarchy());
}

TEST_F(HudPixels, TheMenuSwitchBringsTheSecondRowUp) {
    Windows_MainUIScript& h = Make();
    h.rightLower->onHandleMenu();
    Frames(20);
    Render();
    MainUI_BottomMenu& menu = *h.rightLower->bottomMenu;
    const Color32 shop = At(menu.GameButton_Shop, 0.15f, 0.15f);
    EXPECT_TRUE(Near(shop, Of(0.7f, 0.3f, 0.35f))) << "shop button " << Text(shop);
    EXPECT_LT(ScreenPoint(menu.GameButton_Heros, 0.5f, 1.0f).y, 0.0f) << "the first row slid below the screen";
}

}  // namespace
