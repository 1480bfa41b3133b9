#pragma once
// Windows drawn offscreen and checked by pixels: a place of flat colour that the data decides shows
// that colour, and shows something else once its element is hidden. The places are given in the
// element's own units from its centre.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/DrawnSurvey.h"
#include "engine/Graphic.h"
#include "engine/RectTransform.h"
#include "engine/RenderTarget.h"
#include "engine/SceneRenderer.h"
#include "engine/Screen.h"
#include "foundation/GlobalConstants.h"

// Switches off what an element draws while it keeps its place: switching the element itself off
// would let its layout group move the next row into the spot before the picture is taken.
inline std::vector<engine::Graphic*> HideDrawing(engine::SceneObject& element) {
    std::vector<engine::Graphic*> hidden;
    for (engine::Graphic* g : element.GetComponentsInChildren<engine::Graphic>())
        if (g->enabled()) {
            g->SetEnabled(false);
            hidden.push_back(g);
        }
    return hidden;
}
inline void ShowDrawing(const std::vector<engine::Graphic*>& hidden) {
    for (engine::Graphic* g : hidden) g->SetEnabled(true);
}

template <class Fixture>
class PixelTest : public Fixture {
protected:
    // The colour a troop's star draws in.
    static inline const engine::Color kStar{1, 0.85f, 0.2f, 1};

    static engine::Color32 Byte(engine::Color c) {
        auto b = [](float v) { return engine::RenderTarget::ColorByte(v); };
        return {b(c.r), b(c.g), b(c.b), 255};
    }
    static bool Near(engine::Color32 a, engine::Color32 b) {
        return std::abs(a.r - b.r) <= 8 && std::abs(a.g - b.g) <= 8 && std::abs(a.b - b.b) <= 8;
    }
    static std::string Text(engine::Color32 c) {
        return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
    }
    // The pixel at a point given in the element's own units from its centre.
    static engine::Color32 At(const engine::RenderTexture& picture, engine::SceneObject& element, engine::Vector2 local) {
        const engine::Vector3 world = element.transform().TransformPoint({local.x, local.y, 0});
        const engine::Vector2 p = engine::RectTransformUtility::WorldToScreenPoint(GlobalConstants::UICamera(), world);
        return picture.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    // Draws the screen and samples it at a point of the element.
    static engine::Color32 Drawn(engine::SceneObject& element, engine::Vector2 local) {
        engine::Canvas::ForceUpdateCanvases();
        engine::RenderTexture picture(engine::Screen::width(), engine::Screen::height());
        engine::SceneRenderer::RenderScreen(picture);
        return At(picture, element, local);
    }
    // Draws the screen and keeps what the renderer measured of each text and image as it drew them.
    static engine::DrawnSurvey Survey() {
        engine::Canvas::ForceUpdateCanvases();
        engine::DrawnSurvey drawn;
        engine::DrawnSurvey::Record(&drawn);
        engine::RenderTexture picture(engine::Screen::width(), engine::Screen::height());
        engine::SceneRenderer::RenderScreen(picture);
        engine::DrawnSurvey::Record(nullptr);
        return drawn;
    }
    // Draws the screen, samples, hides the element, draws again and samples there once more.
    void Check(const std::string& what, engine::SceneObject* element, engine::Vector2 local, engine::Color expected) {
        ASSERT_NE(element, nullptr) << what;
        const engine::Color32 shown = Drawn(*element, local);
        const auto hidden = HideDrawing(*element);
        const engine::Color32 behind = Drawn(*element, local);
        ShowDrawing(hidden);
        EXPECT_TRUE(Near(shown, Byte(expected))) << what << ": " << Text(shown) << " for " << Text(Byte(expected));
        EXPECT_FALSE(Near(shown, behind)) << what << " shows what lies behind it";
    }
};
