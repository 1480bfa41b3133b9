// Drawing a 2,000-element canvas (panels, icons and labels) offscreen, per frame: the scene
// renderer walking the canvas against the same rectangles, icons and text runs drawn by SDL
// calls straight from a list prepared once (text textures made in advance, no walk, no sort).
// Then a frame of the same canvas in a window (SDL's dummy video driver where no display is).
#include <SDL2/SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "BenchMain.h"
#include "engine/Canvas.h"
#include "engine/Clock.h"
#include "engine/FrameLoop.h"
#include "engine/GameWindow.h"
#include "engine/Graphic.h"
#include "engine/RectTransform.h"
#include "engine/RenderTarget.h"
#include "engine/SceneRenderer.h"
#include "engine/Screen.h"
#include "engine/TextLayout.h"

using namespace engine;

namespace {

// Owns what the benchmarks draw: the constructor builds the canvas, and Prepare later finds its
// images and labels by type, so no pointers to them are kept. The clock must stay declared before
// the loop, which is constructed from it, as members are initialised in declaration order.
struct Scene {
    VirtualClock clock;
    FrameLoop loop{clock};
    std::shared_ptr<Texture2D> icon = std::make_shared<Texture2D>(64, 64, "icon");
    SpritePtr sprite;

    Scene() {
        Screen::SetOverride(1080, 1920);
        FontLibrary::Open();
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                icon->SetPixel(x, y, {static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 4), 128, 255});
        icon->Apply();
        sprite = Sprite::Create(icon);
        SceneObject* canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        int made = 0;
        // A row is one panel and up to 19 cells, so 100 rows of 20 reach exactly 2,000: 100
        // panels, 1,600 icons and 300 labels (columns 4, 9 and 14). Both loops test the count, so
        // a total that is no multiple of 20 would end in mid-row.
        for (int row = 0; made < 2000; ++row) {
            SceneObject* panel = Add(canvas, {0, 900.0f - 19.0f * static_cast<float>(row)}, {1040, 18});
            panel->AddComponent<Image>()->set_color({0.2f, 0.3f, 0.4f, 1});
            ++made;
            for (int c = 0; c < 19 && made < 2000; ++c, ++made) {
                SceneObject* cell = Add(panel, {-500.0f + 55.0f * static_cast<float>(c), 0}, {50, 16});
                if (c % 5 == 4) {
                    auto* t = cell->AddComponent<Text>();
                    t->set_text("Lv " + std::to_string(c));
                    t->set_fontSize(12);
                    t->horizontalOverflow = HorizontalWrapMode::Overflow;
                } else {
                    cell->AddComponent<Image>()->set_sprite(sprite);
                }
            }
        }
        // Nothing here steps the loop, and Prepare may read world rectangles before anything has
        // been drawn, so the canvas is brought up to date at once.
        Canvas::ForceUpdateCanvases();
    }
    ~Scene() { FontLibrary::Close(); }

    static SceneObject* Add(SceneObject* parent, Vector2 at, Vector2 size) {
        SceneObject* o = SceneObject::Create("Cell");
        auto* rt = o->AddComponent<RectTransform>();
        o->SetParent(parent, false);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(at);
        return o;
    }
};

// Built on the first call and shared afterwards, since the library may call a benchmark function
// several times to settle its iteration count. Each benchmark calls this ahead of its timed loop,
// which keeps the building out of the figures.
Scene& TheScene() {
    static Scene scene;
    return scene;
}

// The same picture as a list: each image's screen rectangle and colour or icon, each label's run.
struct Prepared {
    struct Call {
        SDL_FRect dst;
        SDL_Color color;
        SDL_Texture* texture;
    };
    std::vector<Call> calls;
};

// Lists the images first and the labels second, so Draw puts text over the images. The textures
// come from this target, and SDL ties a texture to the renderer that made it, so the list is good
// only for drawing to the same target.
Prepared Prepare(RenderTarget& target) {
    Prepared p;
    const float h = static_cast<float>(target.height());
    for (Image* image : SceneObject::FindObjectsOfType<Image>()) {
        Rect r = image->rectTransform().worldRect();
        Color c = image->color();
        SDL_Texture* tex = image->sprite() ? target.TextureOf(image->sprite()->texture) : nullptr;
        // World y grows upwards and SDL's downwards, so the top edge is the height less yMax: y
        // 100 and height 18 on a 1,920-high target give 1,802. Colours are cut to whole numbers,
        // the panels' 0.2, 0.3, 0.4 becoming 51, 76, 102.
        p.calls.push_back({{r.x, h - r.yMax(), r.width, r.height},
                           {static_cast<Uint8>(c.r * 255), static_cast<Uint8>(c.g * 255), static_cast<Uint8>(c.b * 255), 255},
                           tex});
    }
    for (Text* text : SceneObject::FindObjectsOfType<Text>()) {
        Rect r = text->rectTransform().worldRect();
        TextTexture run = target.TextOf(FontLibrary::Get(text->fontSize(), FontStyle::Normal), text->text());
        p.calls.push_back({{r.x, h - r.yMax(), static_cast<float>(run.width), static_cast<float>(run.height)},
                           {255, 255, 255, 255}, run.texture});
    }
    return p;
}

void Draw(SDL_Renderer* r, const Prepared& p) {
    for (const auto& call : p.calls) {
        if (!call.texture) {
            SDL_SetRenderDrawColor(r, call.color.r, call.color.g, call.color.b, call.color.a);
            SDL_RenderFillRectF(r, &call.dst);
        } else {
            // Modulation stays on an SDL texture until it is changed, and the icons share one
            // texture, so both values are set before each copy.
            SDL_SetTextureColorMod(call.texture, call.color.r, call.color.g, call.color.b);
            SDL_SetTextureAlphaMod(call.texture, call.color.a);
            SDL_RenderCopyF(r, call.texture, nullptr, &call.dst);
        }
    }
}

void BM_Draw2000_SceneRenderer(benchmark::State& state) {
    TheScene();
    RenderTexture target(1080, 1920);
    for (auto _ : state) {
        target.Clear(Color::black());
        SceneRenderer::DrawCanvases(target);
        benchmark::DoNotOptimize(target.renderer());
    }
    // Read after the timed loop. The direct benchmark reports the same pixel, so the two pictures
    // can be compared at that point.
    state.counters["pixel"] = target.GetPixel(540, 1800).b;
}

void BM_Draw2000_DirectSdl(benchmark::State& state) {
    TheScene();
    RenderTexture target(1080, 1920);
    Prepared p = Prepare(target);
    for (auto _ : state) {
        target.Clear(Color::black());
        Draw(target.renderer(), p);
        benchmark::DoNotOptimize(target.renderer());
    }
    state.counters["pixel"] = target.GetPixel(540, 1800).b;
    state.counters["calls"] = static_cast<double>(p.calls.size());
}

void BM_WindowFrame2000(benchmark::State& state) {
    TheScene();
    // SDL picks its video driver when video starts, so the hint has to be set before the window is
    // made.
    if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    std::unique_ptr<GameWindow> window;
    try {
        window = std::make_unique<GameWindow>("bench", 1080, 1920, 0.45f);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    for (auto _ : state) {
        window->PumpEvents();
        window->Present();
    }
}

}  // namespace

BENCHMARK(BM_Draw2000_SceneRenderer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Draw2000_DirectSdl)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WindowFrame2000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    bench::RatioReporter reporter("BM_Draw2000_SceneRenderer", "scene renderer", "BM_Draw2000_DirectSdl",
                                  "direct SDL calls", false);
    return bench::RunWithRatio(argc, argv, reporter);
}
