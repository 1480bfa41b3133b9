// Offscreen renders of small canvases, checked by pixels at known places.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <utility>

#include "UiFixture.h"
#include "engine/Animation.h"
#include "engine/Camera.h"
#include "engine/DrawCalls.h"
#include "engine/DrawnSurvey.h"
#include "engine/EventSystem.h"
#include "engine/GameWindow.h"
#include "engine/ImageConversion.h"
#include "engine/InputField.h"
#include "engine/LineRenderer.h"
#include "engine/Mask.h"
#include "engine/Selectable.h"
#include "engine/RenderTarget.h"
#include "engine/SceneRenderer.h"
#include "engine/Swirl.h"
#include "engine/TextLayout.h"
#include "engine/Tilemap.h"
#include "engine/Time.h"
#include "engine/TrailRenderer.h"
#include "engine/ViewTemplate.h"
#include "engine/PalettePng.h"

namespace engine::testing {
namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

class RenderTest : public UiTest {
public:
    void SetUp() override {
        UiTest::SetUp();
        Screen::SetOverride(200, 100);
        ASSERT_TRUE(FontLibrary::Open());
    }
    void TearDown() override {
        FontLibrary::Close();
        UiTest::TearDown();
    }

    SceneObject* Canvas(int order) {
        SceneObject* c = MakeCanvas();
        c->GetComponent<engine::Canvas>()->SetSortingOrder(order);
        return c;
    }
    Image* Box(SceneObject* parent, Vector2 center, Vector2 size, Color color) {
        RectTransform* rt = MakeRect("Box", parent, center, size);
        auto* image = rt->gameObject().AddComponent<Image>();
        image->set_color(color);
        return image;
    }
    Text* Label(SceneObject* parent, Vector2 center, Vector2 size, const std::string& s, int fontSize = 16) {
        RectTransform* rt = MakeRect("Label", parent, center, size);
        auto* text = rt->gameObject().AddComponent<Text>();
        text->set_text(s);
        text->set_fontSize(fontSize);
        return text;
    }
    // Renders the screen; canvases fit the 200 x 100 screen first.
    void Render() {
        engine::Canvas::ForceUpdateCanvases();
        SceneRenderer::RenderScreen(target);
    }
    Color32 At(int x, int y) const { return target.GetPixel(x, y); }
    // Pixels inside (or outside) a screen rectangle that differ from black.
    int InkCount(Rect r, bool inside) const {
        int n = 0;
        auto pixels = target.ReadPixels(0, 0, target.width(), target.height());
        for (int y = 0; y < target.height(); ++y)
            for (int x = 0; x < target.width(); ++x) {
                Color32 p = pixels[static_cast<std::size_t>(y * target.width() + x)];
                bool ink = p.r > 40 || p.g > 40 || p.b > 40;
                bool in = r.Contains({x + 0.5f, y + 0.5f});
                if (ink && in == inside) ++n;
            }
        return n;
    }

    RenderTexture target{200, 100};
};

TEST_F(RenderTest, AButtonShowsItsColourAtItsCentreAndTheLaterCanvasDrawsOnTop) {
    SceneObject* low = Canvas(5);
    SceneObject* high = Canvas(1);
    Box(high, {-40, 0}, {60, 40}, kBlue);
    Image* button = Box(low, {-40, 0}, {60, 40}, kRed);
    button->gameObject().AddComponent<Button>();
    Box(low, {50, 0}, {40, 40}, {0, 1, 0, 1});
    Render();
    const int rebuilds = button->rebuildCount();
    const int components = button->gameObject().componentCount();
    // Screen centre is (100, 50): the red button of the order-5 canvas covers the blue one of order 1.
    EXPECT_EQ(At(60, 50), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(At(150, 50), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(At(100, 50), (Color32{0, 0, 0, 255}));
    low->GetComponent<engine::Canvas>()->SetSortingOrder(0);
    Render();
    EXPECT_EQ(At(60, 50), (Color32{0, 0, 255, 255}));
    // Drawing only reads: nothing was rebuilt or added.
    EXPECT_EQ(button->rebuildCount(), rebuilds);
    EXPECT_EQ(button->gameObject().componentCount(), components);
}

TEST_F(RenderTest, MaterialColourAndCanvasGroupAlphaTintTheImage) {
    SceneObject* canvas = Canvas(0);
    Image* tinted = Box(canvas, {-50, 0}, {40, 40}, Color::white());
    auto material = std::make_shared<Material>(nullptr, "Tint");
    material->set_color({0, 1, 0, 1});
    tinted->set_material(material);
    Image* faded = Box(canvas, {50, 0}, {40, 40}, Color::white());
    faded->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
    Render();
    EXPECT_EQ(At(50, 50), (Color32{0, 255, 0, 255}));
    Color32 half = At(150, 50);
    EXPECT_NEAR(half.r, 128, 2);
    EXPECT_EQ(half.r, half.g);
}

TEST_F(RenderTest, NothingIsDrawnOutsideAMaskOrARectMask) {
    for (bool rectMask : {false, true}) {
        SceneObject* canvas = Canvas(0);
        Image* window = Box(canvas, {0, 0}, {40, 20}, {0.2f, 0.2f, 0.2f, 1});
        if (rectMask) window->gameObject().AddComponent<RectMask2D>();
        else window->gameObject().AddComponent<Mask>();
        Box(&window->gameObject(), {0, 0}, {180, 90}, kRed);
        Render();
        // The mask covers x 80..120, y 40..60.
        EXPECT_EQ(At(100, 50), (Color32{255, 0, 0, 255})) << rectMask;
        EXPECT_EQ(InkCount(Rect{80, 40, 40, 20}, false), 0) << rectMask;
        Object::DestroyImmediate(canvas);
    }
}

// A list's holder grown past the area it shows through, a sibling beside it: what lies past the
// area is neither drawn nor tapped, in each copy of the template.
TEST_F(RenderTest, AClipToASiblingCutsTheDrawingAndTheTapsOfTheHolderAndItsRows) {
    const char* text = R"({"name": "Window", "components": [{"type": "RectTransform", "sizeDelta": [200, 100]}], "children": [
        {"name": "ListView", "components": [{"type": "RectTransform", "sizeDelta": [80, 40]}]},
        {"name": "List", "components": [{"type": "RectTransform", "sizeDelta": [80, 100]}, {"type": "Image", "color": [0, 0, 0, 0]},
                                        {"type": "ClipTo", "area": "ListView"}],
         "children": [{"name": "Inside", "components": [{"type": "RectTransform", "sizeDelta": [20, 20]}, {"type": "Image", "color": [1, 0, 0, 1]}]},
                      {"name": "Outside", "components": [{"type": "RectTransform", "sizeDelta": [20, 20], "anchoredPosition": [0, 35]},
                                                         {"type": "Image", "color": [0, 0, 1, 1]}]}]}]})";
    auto view = ViewTemplate::FromText(text, "ClipFixture");
    ASSERT_TRUE(view);
    SceneObject* canvas = Canvas(0);
    view->Instantiate(canvas)->SetActive(false);
    SceneObject* window = view->Instantiate(canvas);
    const auto find = [window](const char* path) { return &window->transform().Find(path)->gameObject(); };
    auto* clip = find("List")->GetComponent<ClipTo>();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->area(), find("ListView")->GetComponent<RectTransform>()) << "the copy clips to its own sibling";

    DrawnSurvey survey;
    DrawnSurvey::Record(&survey);
    Render();
    DrawnSurvey::Record(nullptr);
    // The area covers x 60..140, y 30..70; the row outside it stands at y 75..95.
    EXPECT_EQ(At(100, 50), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(InkCount(Rect{60, 30, 80, 40}, false), 0);
    const auto outside = std::find_if(survey.images.begin(), survey.images.end(),
                                      [&](const DrawnImage& d) { return d.object == find("List/Outside"); });
    ASSERT_NE(outside, survey.images.end());
    EXPECT_LE(outside->visible.height, 0.5f) << "recorded as hidden";

    const auto hitAt = [](Vector2 p) {
        std::vector<std::string> names;
        for (const RaycastResult& hit : EventSystem::current().RaycastAll(p)) names.push_back(hit.gameObject->name());
        return names;
    };
    EXPECT_EQ(hitAt({100, 50}), (std::vector<std::string>{"Inside", "List"}));
    EXPECT_TRUE(hitAt({100, 85}).empty()) << "neither the row nor the holder past the area takes a tap";

    // An area that is not a sibling clips nothing, in the drawing as in the taps.
    clip->set_area(find("List/Inside")->GetComponent<RectTransform>());
    EXPECT_EQ(clip->area(), nullptr);
    Render();
    EXPECT_EQ(At(100, 85), (Color32{0, 0, 255, 255}));
    EXPECT_FALSE(hitAt({100, 85}).empty());
    Object::DestroyImmediate(canvas);
}

TEST_F(RenderTest, TextInkStaysInsideItsLabelAndFollowsTheAlignment) {
    SceneObject* canvas = Canvas(0);
    Text* label = Label(canvas, {0, 0}, {120, 40}, "Hello world, wrapped", 14);
    label->alignment = TextAnchor::MiddleCenter;
    Render();
    Rect box{40, 30, 120, 40};
    EXPECT_GT(InkCount(box, true), 50);
    EXPECT_EQ(InkCount(box, false), 0);
    // Right-aligned text leaves the left half of the label empty.
    label->set_text("Hi");
    label->alignment = TextAnchor::UpperRight;
    Render();
    EXPECT_EQ(InkCount(Rect{40, 30, 60, 40}, true), 0);
    EXPECT_GT(InkCount(Rect{100, 30, 60, 40}, true), 0);
}

TEST_F(RenderTest, RichTextColoursItsRunsAndAnOutlineDrawsAroundThem) {
    SceneObject* canvas = Canvas(0);
    Text* label = Label(canvas, {0, 0}, {180, 60}, "<color=#00ff00>III</color>", 40);
    label->set_color(kRed);
    Render();
    int green = 0, red = 0;
    for (auto p : target.ReadPixels(0, 0, 200, 100)) {
        green += p.g > 200 && p.r < 50;
        red += p.r > 200 && p.g < 50;
    }
    EXPECT_GT(green, 20);
    EXPECT_EQ(red, 0);
    const int plain = InkCount({0, 0, 200, 100}, true);
    label->gameObject().AddComponent<Outline>()->effectColor = {1, 1, 1, 1};
    Render();
    EXPECT_GT(InkCount({0, 0, 200, 100}, true), plain);
}

TEST_F(RenderTest, TextWrapsAtTheFontsOwnAdvancesAndLayoutUsesThem) {
    TTF_Font* font = FontLibrary::Get(20, FontStyle::Normal);
    ASSERT_NE(font, nullptr);
    int w = 0, h = 0;
    TTF_SizeUTF8(font, "alpha beta", &w, &h);
    SceneObject* canvas = Canvas(0);
    Text* label = Label(canvas, {0, 0}, {static_cast<float>(w) + 2, 100}, "alpha beta alpha beta", 20);
    EXPECT_FLOAT_EQ(Label(canvas, {0, 0}, {10, 10}, "alpha beta", 20)->preferredWidth(), static_cast<float>(w));
    TextBlock block = TextLayout::Layout(*label, static_cast<float>(w) + 2);
    ASSERT_EQ(block.lines.size(), 2u);
    EXPECT_EQ(block.lines[0].runs[0].text, "alpha beta");
    EXPECT_EQ(block.lines[1].runs[0].text, "alpha beta");
    for (const auto& line : block.lines) EXPECT_LE(line.width, static_cast<float>(w) + 2);
    EXPECT_FLOAT_EQ(label->preferredHeight(), 2.0f * static_cast<float>(TTF_FontLineSkip(font)));
    // A size tag sets its run in the larger face.
    TextBlock sized = TextLayout::Layout("a<size=40>b</size>", true, 20, FontStyle::Normal, 1.0f, 0);
    ASSERT_EQ(sized.lines[0].runs.size(), 2u);
    EXPECT_EQ(sized.lines[0].runs[1].size, 40);
    EXPECT_FLOAT_EQ(sized.height, static_cast<float>(TTF_FontLineSkip(FontLibrary::Get(40, FontStyle::Normal))));
    // A line break tag breaks the line as a newline does, in the layout and in the plain text.
    TextBlock broken = TextLayout::Layout("alpha<br>beta", true, 20, FontStyle::Normal, 1.0f, 0);
    ASSERT_EQ(broken.lines.size(), 2u);
    EXPECT_EQ(broken.lines[1].runs[0].text, "beta");
    EXPECT_EQ(Text::StripRichText("a<br>b</br><br=1>"), "a\nb</br><br=1>");
    EXPECT_EQ(TextLayout::Layout("alpha<br>beta", false, 20, FontStyle::Normal, 1.0f, 0).lines.size(), 1u);
}

// A wide character the family lacks is set in the fallback face, in a run of its own, so that it
// draws as its glyph and not as an empty box; the family's own characters keep its face.
TEST_F(RenderTest, WideCharactersTheFamilyLacksAreSetInTheFallbackFace) {
    TTF_Font* family = FontLibrary::Get(20, FontStyle::Normal);
    TTF_Font* fallback = FontLibrary::Fallback(20);
    ASSERT_NE(family, nullptr);
    ASSERT_NE(fallback, nullptr) << "the fallback font is one of the packages the build installs";
    ASSERT_FALSE(TTF_GlyphIsProvided32(family, 0x751F));  // 生
    const TextBlock& block = TextLayout::Layout("ab\xE7\x94\x9F\xE6\x88\x90" "cd", false, 20, FontStyle::Normal, 1.0f, 0);
    ASSERT_EQ(block.lines.size(), 1u);
    const auto& runs = block.lines[0].runs;
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].font, family);
    EXPECT_EQ(runs[1].font, fallback);
    EXPECT_EQ(runs[1].text, "\xE7\x94\x9F\xE6\x88\x90");
    EXPECT_EQ(runs[2].font, family);
    int w = 0, h = 0;
    TTF_SizeUTF8(fallback, runs[1].text.c_str(), &w, &h);
    EXPECT_FLOAT_EQ(runs[1].width, static_cast<float>(w));
    EXPECT_FLOAT_EQ(runs[2].x, runs[1].x + runs[1].width);
}

TEST_F(RenderTest, CarriageReturnsBreakLinesAsNewlinesDoAndDrawNoGlyph) {
    const TextBlock& plain = TextLayout::Layout("Level", false, 20, FontStyle::Normal, 1.0f, 0);
    for (const char* text : {"Level\r\n", "Level\r", "Level\n"}) {
        const TextBlock& block = TextLayout::Layout(text, true, 20, FontStyle::Normal, 1.0f, 0);
        EXPECT_FLOAT_EQ(block.width, plain.width) << text;
        ASSERT_EQ(block.lines.size(), 2u) << text;
        EXPECT_EQ(block.lines[0].runs[0].text, "Level") << text;
    }
    struct Case { const char* text; std::size_t lines; };
    for (const Case& c : {Case{"a\r\nb", 2}, Case{"a\rb", 2}, Case{"a\r\rb", 3}, Case{"a\n\rb", 3}, Case{"a\r\n\nb", 3}})
        EXPECT_EQ(TextLayout::Layout(c.text, false, 20, FontStyle::Normal, 1.0f, 0).lines.size(), c.lines) << c.text;
}

// A sprite tag of a rich text stands for its picture: set as one square as high as the line's
// letters among the words, and drawn there; outside rich text it is only characters.
TEST_F(RenderTest, ASpriteTagDrawsItsPictureInlineSizedToTheLine) {
    auto texture = std::make_shared<Texture2D>(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) texture->SetPixel(x, y, Color32{0, 0, 255, 255});
    texture->Apply();
    const SpritePtr blue = Sprite::Create(texture);
    TextSprites::Set([blue](int index) { return index == 3 ? blue : nullptr; });

    const TextBlock block = TextLayout::Layout("a <sprite=3> b", true, 20, FontStyle::Normal, 1.0f, 0);
    EXPECT_TRUE(block.rawTags.empty());
    ASSERT_EQ(block.lines.size(), 1u);
    const TextLine& line = block.lines[0];
    std::string text;
    const TextRun* picture = nullptr;
    for (const TextRun& run : line.runs) {
        text += run.text;
        if (run.sprite == 3) picture = &run;
    }
    EXPECT_EQ(text, "a  b");
    ASSERT_NE(picture, nullptr);
    EXPECT_GE(picture->width, 20.0f);
    EXPECT_LE(picture->width, line.height + 0.5f);
    EXPECT_GT(picture->x, 0.0f) << "after the first word";
    EXPECT_EQ(TextLayout::Layout("<sprite=3>", false, 20, FontStyle::Normal, 1.0f, 0).lines[0].runs[0].text, "<sprite=3>");

    // Drawn in the label's middle, as high as its line, in the picture's own colour.
    SceneObject* canvas = Canvas(0);
    Text* label = Label(canvas, {0, 0}, {180, 60}, "<sprite=3>", 20);
    label->supportRichText = true;
    label->alignment = TextAnchor::MiddleCenter;
    label->set_color(kRed);
    Render();
    int drawn = 0, red = 0, rows = 0;
    for (int y = 0; y < 100; ++y) {
        bool row = false;
        for (int x = 0; x < 200; ++x) {
            const Color32 p = At(x, y);
            if (p.b > 200 && p.r < 50) drawn++, row = true;
            red += p.r > 200;
        }
        rows += row;
    }
    EXPECT_GE(rows, 20);
    EXPECT_LE(static_cast<float>(rows), line.height + 1);
    EXPECT_GE(drawn, rows * rows * 9 / 10) << "a square";
    EXPECT_EQ(red, 0) << "no characters of the tag";
    TextSprites::Set(nullptr);
}

TEST_F(RenderTest, FilledAndSlicedImagesDrawTheirParts) {
    SceneObject* canvas = Canvas(0);
    Image* bar = Box(canvas, {0, 25}, {100, 20}, kRed);
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    bar->set_fillAmount(0.25f);
    Image* dial = Box(canvas, {0, -25}, {40, 40}, kBlue);
    dial->type = Image::Type::Filled;
    dial->fillMethod = Image::FillMethod::Radial360;
    dial->set_fillAmount(0.5f);
    Render();
    EXPECT_EQ(At(60, 75), (Color32{255, 0, 0, 255}));  // the first quarter of x 50..150
    EXPECT_EQ(At(90, 75), (Color32{0, 0, 0, 255}));
    // Half a dial from the bottom, clockwise: the left half.
    EXPECT_EQ(At(90, 25), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(At(110, 25), (Color32{0, 0, 0, 255}));

    // A sliced frame keeps its 2-pixel white border and stretches the black middle.
    auto texture = std::make_shared<Texture2D>(6, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) texture->SetPixel(x, y, x < 2 || x > 3 || y < 2 || y > 3 ? Color32{255, 255, 255, 255} : Color32{0, 0, 0, 255});
    texture->Apply();
    auto sprite = Sprite::Create(texture);
    sprite->border = {2, 2, 2, 2};
    Object::DestroyImmediate(canvas);
    canvas = Canvas(0);
    Image* frame = Box(canvas, {0, 0}, {60, 40}, Color::white());
    frame->set_sprite(sprite);
    frame->type = Image::Type::Sliced;
    Render();
    EXPECT_EQ(At(71, 50), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(At(73, 50), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(At(100, 31), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(At(100, 33), (Color32{0, 0, 0, 255}));
}

std::shared_ptr<Texture2D> Solid(Color32 c) {
    auto texture = std::make_shared<Texture2D>(2, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) texture->SetPixel(x, y, c);
    texture->Apply();
    return texture;
}

void ExpectPixelNear(Color32 actual, Color32 expected, const std::string& what) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(actual.r, expected.r, 1);
    EXPECT_NEAR(actual.g, expected.g, 1);
    EXPECT_NEAR(actual.b, expected.b, 1);
}

TEST_F(RenderTest, TheFillShaderTintsTowardItsColourByItsPhaseAndKeepsTheAlpha) {
    auto material = std::make_shared<Material>(std::make_shared<Shader>(ShaderLook::FillShader, std::vector<std::string>{}));
    material->SetColor("_FillColor", kRed);
    SceneObject* canvas = Canvas(0);
    Image* textured = Box(canvas, {-60, 0}, {30, 30}, Color::white());
    textured->set_sprite(Sprite::Create(Solid({0, 0, 255, 255})));
    Image* flat = Box(canvas, {0, 0}, {30, 30}, kBlue);
    // Half transparent over the black screen: the fill colour's alpha must not make it opaque.
    Image* faint = Box(canvas, {60, 0}, {30, 30}, {0, 0, 1, 0.5f});
    for (Image* image : {textured, flat, faint}) image->set_material(material);
    const struct {
        float phase;
        Color32 opaque, faint;
    } cases[] = {
        {0.0f, {0, 0, 255, 255}, {0, 0, 128, 255}},
        {0.5f, {128, 0, 128, 255}, {64, 0, 64, 255}},
        {1.0f, {255, 0, 0, 255}, {128, 0, 0, 255}},
        {3.0f, {255, 0, 0, 255}, {128, 0, 0, 255}},  // past full stays full
    };
    // One material changed between frames, as the flashes do: each frame draws its phase.
    for (const auto& c : cases) {
        material->SetFloat("_FillPhase", c.phase);
        Render();
        const std::string phase = "phase " + std::to_string(c.phase);
        ExpectPixelNear(At(40, 50), c.opaque, phase + " textured");
        ExpectPixelNear(At(100, 50), c.opaque, phase + " untextured");
        ExpectPixelNear(At(160, 50), c.faint, phase + " half transparent");
    }
    // A shader that is not the fill one leaves the same values unseen.
    material->set_shader(std::make_shared<Shader>("UI/Default", std::vector<std::string>{}));
    Render();
    ExpectPixelNear(At(40, 50), {0, 0, 255, 255}, "other shader");
}

// Three pictures on two bones: red behind blue (slot order), and a green bar on a bone turned a
// quarter, so it stands upright.
constexpr const char* kFigure = R"({
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 40, "rotation": 90}],
  "attachments": [{"name": "back", "picture": "figure/red", "width": 60, "height": 20},
                  {"name": "front", "picture": "figure/blue", "x": 20, "width": 20, "height": 20},
                  {"name": "bar", "picture": "figure/green", "width": 40, "height": 10}],
  "slots": [{"name": "back", "bone": "root", "attachment": "back"},
            {"name": "front", "bone": "root", "attachment": "front"},
            {"name": "bar", "bone": "arm", "attachment": "bar"}]})";

TEST_F(RenderTest, ASkeletonDrawsItsSlotsInOrderOnTheirBonesTintedAndUnderTheFillLook) {
    for (auto [name, c] : {std::pair{"red", Color32{255, 0, 0, 255}}, {"blue", {0, 0, 255, 255}}, {"green", {0, 255, 0, 255}}}) {
        SpritePtr sprite = Sprite::Create(Solid(c));
        sprite->name = name;
        SpriteRegistry::Instance().Register("figure", sprite);
    }
    SceneObject* canvas = Canvas(0);
    SceneObject* body = &MakeRect("Body", canvas, {0, 0}, {10, 10})->gameObject();
    auto* skeleton = body->AddComponent<SkeletalAnimation>();
    skeleton->set_skeletonData(SkeletonData::FromJson(kFigure, "figure.json"));
    auto* graphic = body->AddComponent<SkeletonGraphic>();
    Render();
    // The body stands at the screen's centre (100, 50).
    ExpectPixelNear(At(80, 50), {255, 0, 0, 255}, "back");
    ExpectPixelNear(At(120, 50), {0, 0, 255, 255}, "front over back");
    ExpectPixelNear(At(140, 33), {0, 255, 0, 255}, "the bar's top, turned upright by its bone");
    ExpectPixelNear(At(140, 67), {0, 255, 0, 255}, "the bar's bottom");
    ExpectPixelNear(At(152, 50), {0, 0, 0, 255}, "nothing where the unturned bar would reach");

    // The skeleton's colour times the graphic's, then the fill look of the graphic's material.
    skeleton->color = {1, 1, 1, 0.5f};
    graphic->set_color({1, 0, 1, 1});
    Render();
    ExpectPixelNear(At(80, 50), {128, 0, 0, 255}, "half faded red");
    ExpectPixelNear(At(140, 50), {0, 0, 0, 255}, "green under a magenta graphic");
    auto fill = std::make_shared<Material>(std::make_shared<Shader>(ShaderLook::FillShader, std::vector<std::string>{}));
    fill->SetColor("_FillColor", {1, 1, 1, 1});
    fill->SetFloat("_FillPhase", 1.0f);
    graphic->set_material(fill);
    skeleton->color = Color::white();
    Render();
    ExpectPixelNear(At(120, 50), {255, 255, 255, 255}, "filled white");

    // A skeleton without a file draws nothing (its graphic's rectangle neither); one without a
    // graphic draws plainly.
    graphic->set_material(nullptr);
    skeleton->set_skeletonData(std::make_shared<SkeletonData>());
    Render();
    EXPECT_EQ(InkCount({0, 0, 200, 100}, true), 0);
    Object::DestroyImmediate(graphic);
    skeleton->set_skeletonData(SkeletonData::FromJson(kFigure, "figure.json"));
    Render();
    ExpectPixelNear(At(120, 50), {0, 0, 255, 255}, "without a graphic");
    SpriteRegistry::Instance().Clear();
}

TEST_F(RenderTest, GreyShadersDrawTheLuminance) {
    auto gray = std::make_shared<Material>(std::make_shared<Shader>(ShaderLook::GrayShader, std::vector<std::string>{}));
    auto grayAndColor =
        std::make_shared<Material>(std::make_shared<Shader>(ShaderLook::GrayAndColorShader, std::vector<std::string>{}));
    SceneObject* canvas = Canvas(0);
    Image* redTexture = Box(canvas, {-70, 0}, {20, 20}, Color::white());
    redTexture->set_sprite(Sprite::Create(Solid({255, 0, 0, 255})));
    Image* green = Box(canvas, {-30, 0}, {20, 20}, {0, 1, 0, 1});
    // White texels tinted red: grey of the product, or grey texels then the tint.
    auto white = Sprite::Create(Solid({255, 255, 255, 255}));
    Image* tintedGray = Box(canvas, {10, 0}, {20, 20}, kRed);
    tintedGray->set_sprite(white);
    Image* tintedColor = Box(canvas, {50, 0}, {20, 20}, kRed);
    tintedColor->set_sprite(white);
    for (Image* image : {redTexture, green, tintedGray}) image->set_material(gray);
    tintedColor->set_material(grayAndColor);
    Render();
    ExpectPixelNear(At(30, 50), {76, 76, 76, 255}, "red texture");
    ExpectPixelNear(At(70, 50), {150, 150, 150, 255}, "green colour");
    ExpectPixelNear(At(110, 50), {76, 76, 76, 255}, "tinted grey");
    ExpectPixelNear(At(150, 50), {255, 0, 0, 255}, "grey and colour");
}

// The rows (or columns) of the screen that hold ink, as the span from the first to the last.
struct InkSpan {
    int first = -1, last = -1;
    int size() const { return first < 0 ? 0 : last - first + 1; }
};

InkSpan InkRows(const RenderTarget& target, bool columns) {
    InkSpan span;
    auto pixels = target.ReadPixels(0, 0, target.width(), target.height());
    for (int y = 0; y < target.height(); ++y)
        for (int x = 0; x < target.width(); ++x) {
            Color32 p = pixels[static_cast<std::size_t>(y * target.width() + x)];
            if (p.r <= 40 && p.g <= 40 && p.b <= 40) continue;
            int at = columns ? x : y;
            if (span.first < 0 || at < span.first) span.first = at;
            if (at > span.last) span.last = at;
        }
    return span;
}

TEST_F(RenderTest, BestFitTextGrowsToItsLabelAndShrinksToTheMinimumAtMost) {
    SceneObject* canvas = Canvas(0);
    Text* label = Label(canvas, {0, 0}, {180, 40}, "Fit", 10);
    label->alignment = TextAnchor::MiddleCenter;
    Render();
    const int plain = InkRows(target, false).size();
    label->resizeTextForBestFit = true;
    label->resizeTextMinSize = 6;
    label->resizeTextMaxSize = 80;
    Render();
    const InkSpan fitted = InkRows(target, false);
    // A 40-unit line at most: the glyphs fill most of it, far more than at size 10.
    EXPECT_GT(fitted.size(), 2 * plain);
    EXPECT_EQ(InkCount(Rect{10, 30, 180, 40}, false), 0);
    // Too long for the label even at the minimum: drawn at the minimum, wrapped and truncated.
    label->set_text("a text far too long to fit this label at any size of the range at all, on and on and on");
    label->resizeTextMinSize = 6;
    label->resizeTextMaxSize = 7;
    Render();
    EXPECT_GT(InkCount(Rect{10, 30, 180, 40}, true), 0);
    EXPECT_EQ(InkCount(Rect{10, 30, 180, 40}, false), 0);
}

TEST_F(RenderTest, ATiledImageRepeatsItsSpriteAtNativeSizeAndCutsTheLastTile) {
    // 4 x 4: red on the left half, blue on the right; the top row green.
    auto texture = std::make_shared<Texture2D>(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            texture->SetPixel(x, y, y == 3 ? Color32{0, 255, 0, 255} : x < 2 ? Color32{255, 0, 0, 255} : Color32{0, 0, 255, 255});
    texture->Apply();
    SceneObject* canvas = Canvas(0);
    // Screen x 95..105, y 48..54: two and a half tiles across, one and a half up.
    Image* tiles = Box(canvas, {0, 1}, {10, 6}, Color::white());
    tiles->set_sprite(Sprite::Create(texture));
    tiles->type = Image::Type::Tiled;
    Render();
    const Color32 red{255, 0, 0, 255}, blue{0, 0, 255, 255}, green{0, 255, 0, 255};
    const int xs[5] = {95, 97, 99, 101, 103};
    const Color32 bottom[5] = {red, blue, red, blue, red};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(At(xs[i], 48), bottom[i]) << "x " << xs[i];
    EXPECT_EQ(At(95, 51), green);  // the first row's top
    EXPECT_EQ(At(95, 52), red);    // the cut second row keeps the tile's bottom rows
    EXPECT_EQ(At(95, 54), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(At(105, 48), (Color32{0, 0, 0, 255}));
}

// Two colours side by side: `left` on the texture's left half.
std::shared_ptr<Texture2D> Halves(int width, int height, Color32 left, Color32 right) {
    auto texture = std::make_shared<Texture2D>(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) texture->SetPixel(x, y, x < width / 2 ? left : right);
    texture->Apply();
    return texture;
}

TEST_F(RenderTest, ATileMapDrawsItsCellsBackToFrontEachMovedByItsOwnTransform) {
    SceneObject* canvas = Canvas(0);
    RectTransform* rt = MakeRect("Tilemap", canvas, {0, 0}, {4, 2});
    rt->SetLocalScale({40, 40, 1});  // a cell is 40 x 20 pixels; local (0, 0) is the screen's centre
    auto* map = rt->gameObject().AddComponent<Tilemap>();
    auto tile = [](Color32 c) {
        auto t = std::make_shared<Tile>();
        t->sprite = Sprite::Create(Solid(c));
        return t;
    };
    const Color32 red{255, 0, 0, 255}, blue{0, 0, 255, 255}, black{0, 0, 0, 255};
    // Cell (1, 0) stands behind (0, 0) and overlaps it at local (0.25, 0.375).
    map->SetTile({1, 0, 0}, tile(blue));
    map->SetTile({0, 0, 0}, tile(red));
    auto at = [&](float x, float y) { return At(static_cast<int>(100 + 40 * x), static_cast<int>(50 + 40 * y)); };
    Render();
    EXPECT_EQ(at(0.25f, 0.375f), red) << "the front cell covers the one behind";
    EXPECT_EQ(at(0.75f, 0.6f), blue);
    EXPECT_EQ(at(-0.25f, 0.1f), red);
    EXPECT_EQ(at(-0.75f, 0.6f), black) << "no tile there";
    Matrix4x4 sunk = Matrix4x4::identity();
    sunk.m[1][3] = -0.25f;  // sunk below the cell behind
    map->SetTransformMatrix({0, 0, 0}, sunk);
    Render();
    EXPECT_EQ(at(0.25f, 0.375f), blue);
    EXPECT_EQ(at(-0.25f, -0.1f), red);
    map->SetTile({1, 0, 0}, nullptr);
    EXPECT_FALSE(map->HasTile({1, 0, 0}));
    map->ClearAllTiles();
    Render();
    EXPECT_EQ(at(-0.25f, -0.1f), black);
    // Every cell's centre maps back to the cell, on both layouts.
    for (Tilemap::Layout layout : {Tilemap::Layout::Isometric, Tilemap::Layout::Rectangle}) {
        map->cellLayout = layout;
        for (Vector3Int cell : {Vector3Int{0, 0, 0}, {3, -2, 0}, {-4, 5, 0}, {7, 7, 0}})
            EXPECT_EQ(map->LocalToCell(map->GetCellCenterLocal(cell)), cell) << cell.x << "," << cell.y;
    }
}

TEST_F(RenderTest, TheScrollingLineRepeatsItsTextureAlongTheWayAndMovesItTowardTheEnd) {
    SceneObject* canvas = Canvas(0);
    RectTransform* rt = MakeRect("Line", canvas, {0, 0}, {0, 0});
    auto* line = rt->gameObject().AddComponent<LineRenderer>();
    line->width = 10;  // one tile is 10 pixels: 5 red, then 5 blue
    line->set_positionCount(2);
    line->SetPositions({{20, 50, 0}, {180, 50, 0}});
    auto material = std::make_shared<Material>(std::make_shared<Shader>(LineRenderer::ScrollShader, std::vector<std::string>{}));
    material->set_mainTexture(Halves(2, 1, {255, 0, 0, 255}, {0, 0, 255, 255}));
    line->set_material(material);
    Frame(0.5);
    const Color32 red{255, 0, 0, 255}, blue{0, 0, 255, 255};
    const struct {
        float tiles;  // how far the texture has moved by now
        Color32 nearStart, later;
    } cases[] = {{0.0f, red, blue}, {0.25f, blue, red}, {0.5f, blue, red}, {1.0f, red, blue}};
    for (const auto& c : cases) {
        material->SetFloat("_Speed", c.tiles / Time::time());
        Render();
        // 1.5 and 6.5 pixels along, repeated in the fifth tile.
        for (int tileStart : {20, 60}) {
            EXPECT_EQ(At(tileStart + 1, 50), c.nearStart) << c.tiles << " tiles moved, tile at " << tileStart;
            EXPECT_EQ(At(tileStart + 6, 50), c.later) << c.tiles << " tiles moved, tile at " << tileStart;
        }
    }
    EXPECT_EQ(At(100, 44), (Color32{0, 0, 0, 255})) << "nothing beside the strip";
    // Under another shader the strip is plain in the line's colour.
    material->set_shader(std::make_shared<Shader>("UI/Default", std::vector<std::string>{}));
    Render();
    EXPECT_EQ(At(21, 50), At(26, 50));
}

TEST_F(RenderTest, TheSwirlTwistsThePictureAboutItsCentreWithinItsRadius) {
    SceneObject* canvas = Canvas(0);
    // 64 x 32 texels drawn at twice their size over screen x 36..164, y 18..82.
    Image* picture = Box(canvas, {0, 0}, {128, 64}, Color::white());
    picture->set_sprite(Sprite::Create(Halves(64, 32, {255, 0, 0, 255}, {0, 0, 255, 255})));
    auto material = std::make_shared<Material>(std::make_shared<Shader>(Swirl::Shader, std::vector<std::string>{}));
    picture->set_material(material);
    const Color32 red{255, 0, 0, 255}, blue{0, 0, 255, 255};
    const struct {
        float angle, radius;
        Color32 right, left;  // a quarter of the height from the centre on either side
    } cases[] = {
        {0.0f, 1.1f, blue, red},  // not yet turning
        {0.5f, 1.1f, red, blue},  // turned past a quarter: each side shows the other's colour
        {0.5f, 0.2f, blue, red},  // outside the radius nothing moves
    };
    for (const auto& c : cases) {
        material->SetFloat("_Angle", c.angle);
        material->SetFloat("_Radius", c.radius);
        Render();
        EXPECT_EQ(At(116, 50), c.right) << c.angle << " " << c.radius;
        EXPECT_EQ(At(84, 50), c.left) << c.angle << " " << c.radius;
        EXPECT_EQ(At(40, 80), red) << "the corners stay";
        EXPECT_EQ(At(160, 20), blue) << "the corners stay";
    }
}

TEST_F(RenderTest, ARotatedLabelDrawsItsTextAlongTheRotation) {
    SceneObject* canvas = Canvas(0);
    Text* label = Label(canvas, {0, 0}, {80, 24}, "WWWWWWWW", 14);
    label->alignment = TextAnchor::MiddleCenter;
    Render();
    const InkSpan flatRows = InkRows(target, false), flatColumns = InkRows(target, true);
    EXPECT_GT(flatColumns.size(), flatRows.size());
    label->rectTransform().SetLocalEulerAngles({0, 0, 90});
    Render();
    const InkSpan rows = InkRows(target, false), columns = InkRows(target, true);
    // A quarter turn: the line runs up the screen.
    EXPECT_GT(rows.size(), columns.size());
    EXPECT_NEAR(rows.size(), flatColumns.size(), 2);
    EXPECT_NEAR(columns.size(), flatRows.size(), 2);
    EXPECT_EQ(InkCount(Rect{88, 10, 24, 80}, false), 0);
}

// Pictures come from archives and downloads: only PNG is decoded, and a size the header gives that
// is empty or beyond the limits is refused before anything is allocated or decoded, as is a chunk
// that runs past the bytes or fails its CRC, whatever the decoder would make of it.
TEST(ImageConversionTest, OnlyAWholePngOfASaneSizeIsDecoded) {
    Texture2D palette(2, 3);
    ASSERT_TRUE(ImageConversion::LoadImage(palette, PalettePng()));
    EXPECT_EQ(palette.width(), 3);
    EXPECT_EQ(palette.GetPixels32()[1].a, 0x80);
    std::vector<std::uint8_t> badCrc = PalettePng(), cut = PalettePng(), noEnd = PalettePng();
    badCrc[0x50] ^= 1;  // a byte of the IDAT data
    cut.resize(0x50);
    noEnd.resize(noEnd.size() - 12);

    const auto header = [](std::uint32_t w, std::uint32_t h) {
        std::vector<std::uint8_t> b{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
        for (std::uint32_t v : {w, h})
            for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<std::uint8_t>(v >> shift));
        for (std::uint8_t rest : {8, 6, 0, 0, 0, 0, 0, 0, 0}) b.push_back(rest);  // depth, colour type, ..., a CRC
        return b;
    };
    struct Case {
        std::vector<std::uint8_t> bytes;
        const char* why;
    };
    std::vector<std::uint8_t> tga{0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 32, 8, 1, 2, 3, 4};
    for (const Case& c : std::vector<Case>{{header(40000, 40000), "40000 x 40000"},
                                           {header(0, 5), "0 x 5"},
                                           {header(0x80000001u, 1), "2147483649 x 1"},
                                           {header(1, 8193), "1 x 8193"},
                                           {header(4097, 4097), "4097 x 4097"},
                                           {tga, "not a PNG"},
                                           {{}, "not a PNG"},
                                           {PalettePngWithTrnsPastItsEnd(), "tRNS chunk of 262146 bytes runs past its end"},
                                           {badCrc, "IDAT chunk fails its CRC"},
                                           {cut, "IDAT chunk of 12 bytes runs past its end"},
                                           {noEnd, "ends before its IEND chunk"}}) {
        SCOPED_TRACE(c.why);
        Texture2D texture(2, 3);
        std::string error;
        EXPECT_FALSE(ImageConversion::LoadImage(texture, c.bytes, &error));
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
        EXPECT_EQ(texture.width(), 2);
        EXPECT_EQ(texture.GetPixels32().size(), 6u);
    }
}

TEST_F(RenderTest, APngLoadedAndDrawnComesBackWithItsPixels) {
    auto path = std::filesystem::path(GAME_TEST_PERSISTENT_DIR) / "quad.png";
    std::filesystem::create_directories(path.parent_path());
    Texture2D source(2, 2);
    source.SetPixel(0, 0, {255, 0, 0, 255});    // lower left
    source.SetPixel(1, 0, {0, 255, 0, 255});
    source.SetPixel(0, 1, {0, 0, 255, 255});    // upper left
    source.SetPixel(1, 1, {255, 255, 0, 255});
    ASSERT_TRUE(ImageConversion::WritePNG(source, path.string()));
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto loaded = std::make_shared<Texture2D>(0, 0);
    ASSERT_TRUE(ImageConversion::LoadImage(*loaded, bytes));
    std::filesystem::remove(path);
    EXPECT_EQ(loaded->width(), 2);
    EXPECT_EQ(loaded->GetPixels32(), source.GetPixels32());
    std::string error;
    EXPECT_FALSE(ImageConversion::LoadImage(*loaded, {1, 2, 3}, &error));
    EXPECT_FALSE(error.empty());

    SceneObject* canvas = Canvas(0);
    Box(canvas, {0, 0}, {40, 40}, Color::white())->set_sprite(Sprite::Create(loaded));
    Render();
    // The image covers x 80..120, y 30..70: each texel a 20-pixel square.
    EXPECT_EQ(At(90, 40), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(At(110, 40), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(At(90, 60), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(At(110, 60), (Color32{255, 255, 0, 255}));
}

TEST_F(RenderTest, ATrailKeepsItsPointsForItsTimeDrawsThemAsAStripAndClears) {
    SceneObject* canvas = Canvas(0);
    engine::Canvas::ForceUpdateCanvases();
    RectTransform* head = MakeRect("Trail", canvas, {-80, 0}, {0, 0});
    auto* trail = head->gameObject().AddComponent<TrailRenderer>();
    trail->time = 0.35f;
    trail->width = 10;
    trail->color = kRed;
    trail->minVertexDistance = 1;
    for (float x : {-80.0f, 0.0f, 80.0f}) {
        head->SetAnchoredPosition({x, 0});
        Frame(0.1);
    }
    ASSERT_EQ(trail->positionCount(), 3);
    Render();
    // Along the way it came, newest brightest; nothing beside the strip.
    EXPECT_GT(At(60, 50).r, 60);
    EXPECT_GT(At(140, 50).r, At(60, 50).r);
    EXPECT_EQ(At(60, 40), (Color32{0, 0, 0, 255}));

    Frame(0.1);  // standing still adds no point
    EXPECT_EQ(trail->positionCount(), 3);
    Frame(0.1);  // the first point is past its time
    ASSERT_EQ(trail->positionCount(), 2);
    Render();
    EXPECT_EQ(At(60, 50), (Color32{0, 0, 0, 255}));
    EXPECT_GT(At(140, 50).r, 0);

    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
    Render();
    EXPECT_EQ(At(140, 50), (Color32{0, 0, 0, 255}));
    Frame(0.1);  // a new trail starts where the head stands
    ASSERT_EQ(trail->positionCount(), 1);
    EXPECT_EQ(trail->GetPosition(0), head->position());
}

TEST_F(RenderTest, ScreenAndWorldRoundTripThroughTheCamera) {
    SceneObject* o = SceneObject::Create("Main Camera");
    o->SetTag("MainCamera");
    auto* camera = o->AddComponent<Camera>();
    o->transform().SetPosition({3, -2, -10});
    EXPECT_EQ(Camera::main(), camera);
    for (bool ortho : {true, false}) {
        camera->orthographic = ortho;
        o->transform().SetRotation(Quaternion::Euler(ortho ? 0.0f : 10.0f, ortho ? 0.0f : 20.0f, 0.0f));
        for (Vector3 screen : {Vector3{0, 0, 5}, Vector3{100, 50, 10}, Vector3{173, 12, 2.5f}}) {
            Vector3 back = camera->WorldToScreenPoint(camera->ScreenToWorldPoint(screen));
            EXPECT_NEAR(back.x, screen.x, 1e-3) << ortho;
            EXPECT_NEAR(back.y, screen.y, 1e-3) << ortho;
            EXPECT_NEAR(back.z, screen.z, 1e-3) << ortho;
        }
    }
    // The centre of the screen looks straight along the camera's forward axis.
    camera->orthographic = true;
    o->transform().SetRotation(Quaternion::identity());
    Vector3 centre = camera->ScreenToWorldPoint({100, 50, 10});
    EXPECT_NEAR(centre.x, 3, 1e-4);
    EXPECT_NEAR(centre.y, -2, 1e-4);
    Vector3 corner = camera->ViewportToWorldPoint({1, 1, 0});
    EXPECT_NEAR(corner.y, -2 + camera->orthographicSize, 1e-4);
    EXPECT_NEAR(corner.x, 3 + camera->orthographicSize * 2, 1e-4);  // aspect 2
    o->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

// A frame starts from the first camera's clear, or from black when that camera keeps what lies
// under it (a camera drawing into its own texture does not count), never from the last frame.
TEST_F(RenderTest, AFrameStartsFromTheFirstScreenCamerasClearOrFromBlack) {
    auto* offscreen = SceneObject::Create("Offscreen")->AddComponent<Camera>();
    RenderTexture elsewhere{20, 10};
    offscreen->targetTexture = &elsewhere;
    offscreen->clearFlags = Camera::ClearFlags::SolidColor;
    offscreen->depth = -1;
    auto* camera = SceneObject::Create("Eye")->AddComponent<Camera>();
    camera->clearFlags = Camera::ClearFlags::SolidColor;
    camera->backgroundColor = kRed;
    Render();
    EXPECT_EQ(At(10, 10), (Color32{255, 0, 0, 255}));
    for (auto flags : {Camera::ClearFlags::Depth, Camera::ClearFlags::Nothing}) {
        camera->clearFlags = flags;
        Render();
        EXPECT_EQ(At(10, 10), (Color32{0, 0, 0, 255})) << static_cast<int>(flags);
        camera->clearFlags = Camera::ClearFlags::SolidColor;
        Render();
    }
}

// A camera-mode canvas stands in its camera's world units (here a hundred pixels to the unit), yet
// draws, takes pointers and maps screen points on the same pixels an overlay canvas would.
TEST_F(RenderTest, ACameraCanvasStandsInWorldUnitsAndDrawsAndTakesPointersWhereItShows) {
    SceneObject* eye = SceneObject::Create("UICamera");
    eye->transform().SetPosition({2, 1, -100});
    auto* camera = eye->AddComponent<Camera>();
    camera->orthographicSize = 0.5f;
    camera->clearFlags = Camera::ClearFlags::Depth;
    SceneObject* root = Canvas(0);
    auto* canvas = root->GetComponent<engine::Canvas>();
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = camera;
    Image* box = Box(root, {50, 20}, {20, 20}, kRed);
    // Another camera does not draw a canvas given its own.
    SceneObject* other = SceneObject::Create("Other");
    other->AddComponent<Camera>()->clearFlags = Camera::ClearFlags::Depth;
    other->GetComponent<Camera>()->depth = 1;
    Render();

    EXPECT_NEAR(root->transform().lossyScale().x, 0.01f, 1e-7f);
    const Vector3 world = box->transform().position();
    EXPECT_NEAR(world.x, 2.5f, 1e-5f);
    EXPECT_NEAR(world.y, 1.2f, 1e-5f);
    EXPECT_NEAR(world.z, 0.0f, 1e-5f) << "at the plane distance in front of the camera";
    const Vector3 screen = camera->WorldToScreenPoint(world);
    EXPECT_NEAR(screen.x, 150.0f, 1e-3f);
    EXPECT_NEAR(screen.y, 70.0f, 1e-3f);

    EXPECT_EQ(At(150, 70), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(InkCount({140, 60, 20, 20}, false), 0) << "nothing drawn twice or elsewhere";
    auto hits = EventSystem::current().RaycastAll({150, 70});
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().gameObject, &box->gameObject());
    EXPECT_TRUE(EventSystem::current().RaycastAll({120, 70}).empty());
    const auto* rect = static_cast<const RectTransform*>(&box->transform());
    const Vector2 local = engine::Canvas::ScreenToLocal(*rect, {155, 72});
    EXPECT_NEAR(local.x, 5.0f, 1e-3f);
    EXPECT_NEAR(local.y, 2.0f, 1e-3f);
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*rect, {159, 79}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*rect, {161, 70}));
}

// A window of the 200 x 100 screen on SDL's dummy driver, or null with the reason.
std::unique_ptr<GameWindow> DummyWindow(std::string& why, float scale = 1.0f) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    try {
        return std::make_unique<GameWindow>("test", 200, 100, scale);
    } catch (const std::exception& e) {
        why = e.what();
        return nullptr;
    }
}

TEST_F(RenderTest, AWindowFeedsItsMouseAndKeysIntoInput) {
    std::string why;
    std::unique_ptr<GameWindow> window = DummyWindow(why);
    if (!window) GTEST_SKIP() << why;
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 30;
    e.button.y = 10;
    window->HandleEvent(e);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition().x, 30);
    EXPECT_EQ(Input::mousePosition().y, 90);  // rows counted from the bottom
    e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    window->HandleEvent(e);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    SceneObject* canvas = Canvas(0);
    Box(canvas, {0, 0}, {20, 20}, kRed);
    Canvas::ForceUpdateCanvases();
    window->Present();
    EXPECT_EQ(SceneRenderer::screen(), window.get());
    window.reset();
    EXPECT_EQ(SceneRenderer::screen(), nullptr);
}

// A frame listed without drawing and then issued draws the very pixels of a frame drawn directly:
// fills opaque and translucent, copies plain, scaled and tinted, a turned copy, text, a mask.
TEST_F(RenderTest, AFrameListedDryAndIssuedDrawsThePixelsOfADirectFrame) {
    SceneObject* canvas = Canvas(0);
    Box(canvas, {-60, 20}, {50, 30}, kRed);
    Box(canvas, {-50, 10}, {50, 30}, {0, 1, 0, 0.5f});
    auto texture = std::make_shared<Texture2D>(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) texture->SetPixel(x, y, Color32{static_cast<Uint8>(60 * x), static_cast<Uint8>(60 * y), 200, static_cast<Uint8>(x == 0 ? 128 : 255)});
    texture->Apply();
    Image* plain = Box(canvas, {0, 20}, {4, 4}, Color::white());
    plain->set_sprite(Sprite::Create(texture));
    Image* scaled = Box(canvas, {30, 20}, {24, 16}, {1, 0.5f, 0.5f, 0.8f});
    scaled->set_sprite(Sprite::Create(texture));
    Image* turned = Box(canvas, {60, -20}, {20, 10}, Color::white());
    turned->set_sprite(Sprite::Create(texture));
    turned->rectTransform().SetLocalEulerAngles({0, 0, 30});
    Label(canvas, {-40, -30}, {90, 24}, "Same pixels", 14);
    Image* window = Box(canvas, {20, -25}, {30, 20}, {0.2f, 0.2f, 0.2f, 1});
    window->gameObject().AddComponent<Mask>();
    Box(&window->gameObject(), {0, 0}, {90, 60}, kBlue);
    Render();
    const std::vector<Color32> direct = target.ReadPixels(0, 0, 200, 100);

    RenderTexture other(200, 100);
    std::vector<DrawCall> calls;
    engine::Canvas::ForceUpdateCanvases();
    DrawCalls::Record(&calls, true);
    SceneRenderer::RenderScreen(other);
    DrawCalls::Record(nullptr);
    const std::vector<Color32> blank = other.ReadPixels(0, 0, 200, 100);
    EXPECT_TRUE(std::all_of(blank.begin(), blank.end(), [](Color32 p) { return p.r == 0 && p.g == 0 && p.b == 0; }));
    ASSERT_GT(calls.size(), 8u);
    DrawCalls::Issue(other, calls);
    EXPECT_EQ(other.ReadPixels(0, 0, 200, 100), direct);
}

// What a later opaque panel covers is left out of a frame drawn into pixels in memory, and the
// frame comes out byte for byte as when everything is drawn (a frame drawn while its calls are
// listed leaves nothing out). The scene is a window over a screen: a camera's clear, sprites
// scaled, tinted and turned, labels, a half-covered fill, a full shade, then panels stacked at
// fractional places, some of them pictures with clear corners; a panel inside a mask covers only
// what the mask shows, and a faded one and a turned one cover nothing.
TEST_F(RenderTest, AFrameLeavesOutWhatLaterOpaquePanelsCoverAndKeepsEveryByte) {
    auto* camera = SceneObject::Create("Eye")->AddComponent<Camera>();
    camera->clearFlags = Camera::ClearFlags::SolidColor;
    camera->backgroundColor = {0.1f, 0.3f, 0.2f, 1};
    auto texture = std::make_shared<Texture2D>(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            texture->SetPixel(x, y, Color32{static_cast<Uint8>(30 * x), static_cast<Uint8>(30 * y), 90, static_cast<Uint8>(x < 2 ? 100 : 255)});
    texture->Apply();
    SceneObject* screen = Canvas(0);
    // Each of its own size, so that each is a prepared copy of its own.
    for (int i = 0; i < 6; ++i) {
        Image* icon = Box(screen, {-85.0f + 33.7f * static_cast<float>(i), 25.5f}, {21.3f + static_cast<float>(i), 17.0f},
                          {1, 0.8f, 0.6f, 0.9f});
        icon->set_sprite(Sprite::Create(texture));
    }
    Image* plain = Box(screen, {-4, -8}, {8, 8}, Color::white());
    plain->set_sprite(Sprite::Create(texture));
    Image* turned = Box(screen, {10, -12}, {20, 10}, Color::white());
    turned->set_sprite(Sprite::Create(texture));
    turned->rectTransform().SetLocalEulerAngles({0, 0, 30});
    Label(screen, {-40, -30}, {90, 24}, "Under the window", 14);
    Box(screen, {60, -10}, {70, 50}, {0.9f, 0.7f, 0.1f, 1});
    Box(screen, {0, 0}, {200, 100}, {0, 0, 0, 0.7f});
    SceneObject* window = Canvas(1);
    Image* outer = Box(window, {0, 0}, {120, 80}, {0.4f, 0.4f, 0.5f, 1});
    Image* middle = Box(window, {0, 0}, {100, 64}, {0.6f, 0.2f, 0.2f, 1});
    Image* inner = Box(window, {0, 0}, {90, 50}, {0.9f, 0.9f, 0.8f, 1});
    Label(window, {0, 10}, {80, 20}, "On the panel", 12);
    Image* masked = Box(window, {-70, 30}, {30, 20}, {0.2f, 0.2f, 0.2f, 0.5f});
    masked->gameObject().AddComponent<Mask>();
    Box(&masked->gameObject(), {10, -5}, {60, 40}, kBlue);
    Image* faded = Box(window, {75, -35}, {40, 24}, kRed);
    faded->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
    Image* textured = Box(window, {-75, -35}, {40, 24}, Color::white());
    textured->set_sprite(Sprite::Create(texture));
    Image* tilted = Box(window, {40, 40}, {30, 16}, kBlue);
    tilted->rectTransform().SetLocalEulerAngles({0, 0, 10});
    Box(window, {20, -20}, {40, 20}, {0, 1, 0, 0.5f});
    // Panels drawn from a picture with clear corners and a translucent texel on its centre row:
    // scaled and tinted, unscaled, and faded (which covers nothing).
    auto notched = std::make_shared<Texture2D>(16, 12);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x) {
            const bool corner = (x < 3 || x > 12) && (y < 2 || y > 9);
            notched->SetPixel(x, y, Color32{static_cast<Uint8>(200 - 9 * x), 120, static_cast<Uint8>(15 * y), static_cast<Uint8>(corner ? 0 : (x == 1 || x == 14) && y == 5 ? 200 : 255)});
        }
    notched->Apply();
    Image* card = Box(window, {-62.3f, 22.6f}, {61.7f, 41.2f}, {0.9f, 1, 0.7f, 1});
    card->set_sprite(Sprite::Create(notched));
    Image* tag = Box(window, {-4, -8}, {16, 12}, Color::white());
    tag->set_sprite(Sprite::Create(notched));
    Image* ghost = Box(window, {80, 20}, {30, 30}, {1, 1, 1, 0.9f});
    ghost->set_sprite(Sprite::Create(notched));

    struct Place {
        Vector2 at;
        float grow;
    };
    for (const Place& place : {Place{{0, 0}, 0}, Place{{0.3f, -0.6f}, 0.5f}, Place{{-0.5f, 0.5f}, 0.25f}, Place{{7.7f, -3.2f}, 0}}) {
        outer->rectTransform().SetAnchoredPosition(place.at);
        middle->rectTransform().SetAnchoredPosition({place.at.x + 0.45f, place.at.y});
        inner->rectTransform().SetAnchoredPosition({place.at.x - 0.2f, place.at.y + 0.7f});
        inner->rectTransform().SetSizeDelta({90 + place.grow, 50 + place.grow});
        RenderTexture drawn(200, 100), listed(200, 100);
        std::vector<DrawCall> calls;
        // Twice each: a scaled copy asked for again is prepared, unless it is left out.
        for (int frame = 0; frame < 2; ++frame) {
            engine::Canvas::ForceUpdateCanvases();
            SceneRenderer::RenderScreen(drawn);
            calls.clear();
            DrawCalls::Record(&calls);
            SceneRenderer::RenderScreen(listed);
            DrawCalls::Record(nullptr);
        }
        EXPECT_EQ(drawn.ReadPixels(0, 0, 200, 100), listed.ReadPixels(0, 0, 200, 100)) << place.at.x << ", " << place.at.y;
        EXPECT_LT(drawn.texturesMade(), listed.texturesMade()) << "the covered icons were drawn";
    }
}

// A still screen is walked every frame but drawn only when what it would show changes: a colour, a
// text, a place, or the display losing the picture.
TEST_F(RenderTest, AWindowDrawsOnlyAFrameThatWouldLookDifferent) {
    std::string why;
    std::unique_ptr<GameWindow> window = DummyWindow(why);
    if (!window) GTEST_SKIP() << why;
    SceneObject* canvas = Canvas(0);
    Image* box = Box(canvas, {0, 0}, {20, 20}, kRed);
    Text* label = Label(canvas, {40, 0}, {60, 20}, "12");
    const auto frame = [&] {
        engine::Canvas::ForceUpdateCanvases();
        return window->Present();
    };
    EXPECT_TRUE(frame());
    EXPECT_FALSE(frame());
    EXPECT_FALSE(frame());
    box->set_color(kBlue);
    EXPECT_TRUE(frame());
    EXPECT_FALSE(frame());
    label->set_text("13");
    EXPECT_TRUE(frame());
    box->rectTransform().SetAnchoredPosition({1, 0});
    EXPECT_TRUE(frame());
    EXPECT_FALSE(frame());
    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    window->HandleEvent(exposed);
    EXPECT_TRUE(frame());
    EXPECT_EQ(window->framesShown(), 5u);
    EXPECT_EQ(window->framesUnchanged(), 4u);
}

// What the window's surface shows at (x, y), rows from the top, as the engine's colour.
Color32 Shown(GameWindow& window, int x, int y) {
    SDL_Surface* s = SDL_GetWindowSurface(window.handle());
    const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
    Uint32 word = 0;
    std::memcpy(&word, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
    Color32 c{0, 0, 0, 255};
    SDL_GetRGB(word, s->format, &c.r, &c.g, &c.b);
    return c;
}

// A window draws again only the parts a frame changed and hands only what differs to the display,
// yet every frame is, byte for byte, the frame drawn whole into memory, and the display shows it.
// The changes: a box that moves past a scaled copy and a turned one (a part they cross grows to
// take them whole), a colour under a translucent box, a text, a box inside a mask, one gone.
TEST_F(RenderTest, AWindowDrawsOnlyWhatChangedAndShowsTheWholeFramesPixels) {
    std::string why;
    std::unique_ptr<GameWindow> window = DummyWindow(why);
    if (!window) GTEST_SKIP() << why;
    auto texture = std::make_shared<Texture2D>(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) texture->SetPixel(x, y, Color32{static_cast<Uint8>(60 * x), static_cast<Uint8>(60 * y), 200, 255});
    texture->Apply();
    SceneObject* canvas = Canvas(0);
    Box(canvas, {0, 0}, {200, 100}, {0.1f, 0.1f, 0.3f, 1});
    Image* scaled = Box(canvas, {-40, 20}, {27, 17}, Color::white());
    scaled->set_sprite(Sprite::Create(texture));
    Image* turned = Box(canvas, {20, 20}, {20, 10}, Color::white());
    turned->set_sprite(Sprite::Create(texture));
    turned->rectTransform().SetLocalEulerAngles({0, 0, 30});
    Image* moving = Box(canvas, {-80, 20}, {12, 12}, kRed);
    Image* under = Box(canvas, {60, 25}, {30, 20}, {0, 1, 0, 1});
    Box(canvas, {65, 30}, {30, 20}, {1, 1, 1, 0.5f});
    Text* label = Label(canvas, {-40, -30}, {90, 24}, "Parts", 14);
    Image* masked = Box(canvas, {50, -25}, {40, 30}, {0.2f, 0.2f, 0.2f, 1});
    masked->gameObject().AddComponent<Mask>();
    Image* tail = Box(canvas, {-90, -45}, {8, 8}, kBlue);
    const auto whole = [] {
        RenderTexture other(200, 100);
        SceneRenderer::RenderScreen(other);
        return other.ReadPixels(0, 0, 200, 100);
    };
    const std::function<void()> changes[] = {
        [&] { moving->rectTransform().SetAnchoredPosition({-50, 18}); },
        [&] { moving->rectTransform().SetAnchoredPosition({12, 22}); },
        [&] { under->set_color({1, 1, 0, 1}); },
        [&] { label->set_text("Parts 2"); },
        [&] { Box(&masked->gameObject(), {10, 0}, {90, 10}, kBlue); },
        [&] { tail->gameObject().SetActive(false); },
        [&] { turned->rectTransform().SetLocalEulerAngles({0, 0, 45}); },
    };
    Canvas::ForceUpdateCanvases();
    ASSERT_TRUE(window->Present());
    const std::uint64_t firstPresented = window->pixelsPresented();
    EXPECT_EQ(firstPresented, 200u * 100u);
    std::uint64_t drawn = window->pixelsDrawn(), presented = firstPresented;
    int step = 0;
    for (const auto& change : changes) {
        change();
        Canvas::ForceUpdateCanvases();
        ASSERT_TRUE(window->Present()) << "change " << step;
        const std::vector<Color32> pixels = whole();
        EXPECT_EQ(window->ReadPixels(0, 0, 200, 100), pixels) << "change " << step;
        if (step == 0) {
            EXPECT_LT(window->pixelsDrawn() - drawn, 200u * 100u / 2) << "a moved box redraws about its places";
            EXPECT_LT(window->pixelsPresented() - presented, 200u * 100u / 4) << "and hands over what differs";
        }
        drawn = window->pixelsDrawn();
        presented = window->pixelsPresented();
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x) {
                const Color32 want = pixels[static_cast<std::size_t>((99 - y) * 200 + x)], got = Shown(*window, x, y);
                ASSERT_TRUE(want.r == got.r && want.g == got.g && want.b == got.b) << "change " << step << " at " << x << ", " << y;
            }
        ++step;
    }
}

// The offscreen frame (rows from the bottom) shrunk to `sw` x `sh`, rows from the top: each pixel
// the rounded mean of the screen pixels under it, place i of n covering [i * size / n, (i + 1) * size / n).
std::vector<Color32> Shrunk(const std::vector<Color32>& frame, int w, int h, int sw, int sh) {
    std::vector<Color32> out;
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x) {
            int r = 0, g = 0, b = 0, n = 0;
            for (int fy = y * h / sh; fy < (y + 1) * h / sh; ++fy)
                for (int fx = x * w / sw; fx < (x + 1) * w / sw; ++fx, ++n) {
                    const Color32 c = frame[static_cast<std::size_t>((h - 1 - fy) * w + fx)];
                    r += c.r, g += c.g, b += c.b;
                }
            out.push_back({static_cast<Uint8>((r + n / 2) / n), static_cast<Uint8>((g + n / 2) / n), static_cast<Uint8>((b + n / 2) / n), 255});
        }
    return out;
}

// At 0.45 of its screen's size (the client's window) the window shows each pixel as the mean of
// the screen pixels under it, the first frame and one that changed a few pixels alike, and hears
// the pointer in screen pixels.
TEST_F(RenderTest, AShrunkWindowShowsTheMeanOfTheScreenPixelsUnderEachOfItsOwn) {
    std::string why;
    std::unique_ptr<GameWindow> window = DummyWindow(why, 0.45f);
    if (!window) GTEST_SKIP() << why;
    ASSERT_EQ(window->shownWidth(), 90);
    ASSERT_EQ(window->shownHeight(), 45);
    SceneObject* canvas = Canvas(0);
    Box(canvas, {-50, 0}, {100, 100}, kRed);
    Box(canvas, {50, 0}, {100, 100}, kBlue);
    Image* dot = Box(canvas, {1, 1}, {2, 2}, {0, 1, 0, 1});
    Label(canvas, {-40, -30}, {90, 24}, "+3% Fury", 14);
    const auto matches = [&](const char* when) {
        Canvas::ForceUpdateCanvases();
        ASSERT_TRUE(window->Present()) << when;
        const std::vector<Color32> want = Shrunk(window->ReadPixels(0, 0, 200, 100), 200, 100, 90, 45);
        for (int y = 0; y < 45; ++y)
            for (int x = 0; x < 90; ++x) {
                const Color32 w = want[static_cast<std::size_t>(y * 90 + x)], got = Shown(*window, x, y);
                ASSERT_TRUE(w.r == got.r && w.g == got.g && w.b == got.b) << when << " at " << x << ", " << y;
            }
    };
    matches("first frame");
    dot->rectTransform().SetAnchoredPosition({-7, 5});
    matches("a moved dot");
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 45;
    e.motion.y = 9;
    window->HandleEvent(e);
    EXPECT_NEAR(Input::mousePosition().x, 100, 1e-3);
    EXPECT_NEAR(Input::mousePosition().y, 80, 1e-3);
}

// The longest runs of dark pixels down a column and along a row of [left, right) x [top, bottom).
std::pair<int, int> Strokes(const std::function<bool(int, int)>& dark, int left, int right, int top, int bottom) {
    int down = 0, across = 0;
    for (int x = left; x < right; ++x) {
        int n = 0;
        for (int y = top; y < bottom; ++y) n += dark(x, y);
        down = std::max(down, n);
    }
    for (int y = top; y < bottom; ++y) {
        int n = 0;
        for (int x = left; x < right; ++x) n += dark(x, y);
        across = std::max(across, n);
    }
    return {down, across};
}

// Five "+" of 22 pixels set a screen pixel apart (so their strokes fall at every place between
// the steps of a shrink to 0.45), each in a 30-pixel cell about (centre(i), 0) of `parent`.
float PlusCentre(int i) { return -80.0f + 37.0f * static_cast<float>(i); }

// A "+" keeps both its strokes in a window at 0.45, wherever its strokes fall between the
// window's pixels: each shows a run of ink down and one across.
TEST_F(RenderTest, APlusAtTheWindowsScaleKeepsBothItsStrokes) {
    std::string why;
    std::unique_ptr<GameWindow> window = DummyWindow(why, 0.45f);
    if (!window) GTEST_SKIP() << why;
    SceneObject* canvas = Canvas(0);
    Box(canvas, {0, 0}, {200, 100}, Color::white());
    for (int i = 0; i < 5; ++i) {
        Text* plus = Label(canvas, {PlusCentre(i), 0}, {30, 30}, "+", 22);
        plus->alignment = TextAnchor::MiddleCenter;
        plus->set_color({0, 0, 0, 1});
    }
    Canvas::ForceUpdateCanvases();
    ASSERT_TRUE(window->Present());
    for (int i = 0; i < 5; ++i) {
        const float centre = (100.0f + PlusCentre(i)) * 0.45f;
        const auto [down, across] = Strokes([&](int x, int y) { return Shown(*window, x, y).r < 200; },
                                            static_cast<int>(centre - 6), static_cast<int>(centre + 6), 50 * 45 / 100 - 6, 50 * 45 / 100 + 6);
        EXPECT_GE(down, 4) << "plus " << i << " lost its upright stroke";
        EXPECT_GE(across, 4) << "plus " << i << " lost its cross stroke";
    }
}

// A text in a node shown at 0.45 is set at the size it is shown: the "+" keeps both its strokes
// in the frame itself, as its own pixels shrunk step by step would not.
TEST_F(RenderTest, ATextShownShrunkIsSetAtTheSizeItIsShown) {
    SceneObject* canvas = Canvas(0);
    Box(canvas, {0, 0}, {200, 100}, Color::white());
    RectTransform* shrunk = MakeRect("Shrunk", canvas, {0, 0}, {200, 100});
    shrunk->SetLocalScale({0.45f, 0.45f, 1});
    for (int i = 0; i < 5; ++i) {
        Text* plus = Label(&shrunk->gameObject(), {PlusCentre(i), 0}, {30, 30}, "+", 22);
        plus->alignment = TextAnchor::MiddleCenter;
        plus->set_color({0, 0, 0, 1});
    }
    Render();
    for (int i = 0; i < 5; ++i) {
        const float centre = 100.0f + PlusCentre(i) * 0.45f;
        const auto [down, across] = Strokes([&](int x, int y) { return At(x, y).r < 200; },
                                            static_cast<int>(centre - 6), static_cast<int>(centre + 6), 50 - 6, 50 + 6);
        EXPECT_GE(down, 4) << "plus " << i << " lost its upright stroke";
        EXPECT_GE(across, 4) << "plus " << i << " lost its cross stroke";
    }
}

// Typing as the window hears it: the clicked field asks for composed text, takes it at its caret
// with the editing keys, keeps its limit, and gives the keyboard back when it loses the selection.
TEST_F(RenderTest, AWindowTypesIntoTheSelectedFieldAtItsCaret) {
    std::string why;
    std::unique_ptr<GameWindow> window = DummyWindow(why);
    if (!window) GTEST_SKIP() << why;
    SceneObject* canvas = Canvas(0);
    auto* field = Box(canvas, {0, 0}, {100, 40}, kRed)->gameObject().AddComponent<InputField>();
    field->characterLimit = 8;
    std::vector<std::string> ends;
    field->onEndEdit.AddListener([&](const std::string& t) { ends.push_back(t); });
    const auto send = [&](SDL_Event e) {
        SDL_PushEvent(&e);
        window->PumpEvents();
        Frame();
    };
    const auto button = [](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = 100;
        e.button.y = 50;
        return e;
    };
    const auto text = [](const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        std::snprintf(e.text.text, sizeof e.text.text, "%s", utf8);
        return e;
    };
    const auto key = [](SDL_Keycode k, bool repeat = false) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        e.key.repeat = repeat ? 1 : 0;
        return e;
    };
    window->PumpEvents();
    EXPECT_FALSE(SDL_IsTextInputActive()) << "no field edited, no composed text";
    send(button(SDL_MOUSEBUTTONDOWN));
    send(button(SDL_MOUSEBUTTONUP));
    ASSERT_TRUE(field->isFocused());
    window->PumpEvents();
    EXPECT_TRUE(SDL_IsTextInputActive());

    send(text("h\xc3\xa9llo"));
    EXPECT_EQ(field->text(), "h\xc3\xa9llo");
    send(key(SDLK_BACKSPACE));
    EXPECT_EQ(field->text(), "h\xc3\xa9ll");
    send(key(SDLK_HOME));
    send(key(SDLK_RIGHT));
    send(key(SDLK_DELETE));
    EXPECT_EQ(field->text(), "hll") << "the caret counts characters, not bytes";
    send(text("e"));
    send(key(SDLK_END));
    send(text("o world"));
    EXPECT_EQ(field->text(), "hello wo") << "the limit holds";
    send(key(SDLK_BACKSPACE));
    send(key(SDLK_BACKSPACE, true));
    EXPECT_EQ(field->text(), "hello ") << "a held Backspace repeats";
    send(key(SDLK_RETURN));
    EXPECT_EQ(ends, std::vector<std::string>{"hello "}) << "Enter submits";
    send(text("x"));
    EXPECT_EQ(field->text(), "hello ");
    window->PumpEvents();
    EXPECT_FALSE(SDL_IsTextInputActive());
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {

// The translucent fill written straight into the pixels must leave the bytes the software
// renderer's own blended fill leaves, for every alpha, over every byte value, and cover the same
// pixels for rectangles that are fractional, partly outside or clipped.
TEST(BlendFillTest, MatchesTheSoftwareRenderersBlendedFill) {
    RenderTexture ours{256, 40}, theirs{256, 40};
    for (RenderTexture* t : {&ours, &theirs}) {
        SDL_SetRenderDrawBlendMode(t->renderer(), SDL_BLENDMODE_NONE);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 256; ++x) {
                SDL_SetRenderDrawColor(t->renderer(), x, (x * 7 + y * 31) & 255, 255 - x, (x + y * 13) & 255);
                SDL_RenderDrawPoint(t->renderer(), x, y);
            }
        SDL_SetRenderDrawBlendMode(t->renderer(), SDL_BLENDMODE_BLEND);
    }
    const auto same = [&] { return ours.ReadPixels(0, 0, 256, 40) == theirs.ReadPixels(0, 0, 256, 40); };
    // A translucent fill blends, an opaque one replaces (the renderer's unblended fill).
    const auto fill = [&](SDL_FRect r, SDL_Color c, const SDL_Rect* clip) {
        for (RenderTexture* t : {&ours, &theirs}) SDL_RenderSetClipRect(t->renderer(), clip);
        ASSERT_TRUE(c.a == 255 ? ours.ReplaceFill(r, c) : ours.BlendFill(r, c));
        SDL_SetRenderDrawColor(theirs.renderer(), c.r, c.g, c.b, c.a);
        if (c.a == 255) SDL_SetRenderDrawBlendMode(theirs.renderer(), SDL_BLENDMODE_NONE);
        SDL_RenderFillRectF(theirs.renderer(), &r);
        SDL_SetRenderDrawBlendMode(theirs.renderer(), SDL_BLENDMODE_BLEND);
    };
    for (int a = 1; a < 255; a += 3) fill({0, 0, 256, 20}, {static_cast<Uint8>(a * 5), 90, 255, static_cast<Uint8>(a)}, nullptr);
    EXPECT_TRUE(same());
    const SDL_Rect clip{30, 5, 100, 20};
    const struct { SDL_FRect rect; bool clipped; } cases[] = {
        {{10.7f, 3.2f, 50.9f, 7.9f}, false},   // fractional: truncated
        {{-20.5f, -4.0f, 60.0f, 30.0f}, false},  // off the top left
        {{240.0f, 35.0f, 100.0f, 100.0f}, false},  // off the bottom right
        {{100.0f, 10.0f, 0.4f, 0.2f}, false},   // thinner than a pixel
        {{0, 0, 256, 40}, true},               // the clip bounds it
        {{200, 0, 50, 40}, true},              // outside the clip: nothing
    };
    for (const auto& c : cases)
        for (Uint8 alpha : {128, 255}) {
            fill(c.rect, {10, 200, 30, alpha}, c.clipped ? &clip : nullptr);
            EXPECT_TRUE(same()) << c.rect.x << "," << c.rect.y << " " << c.rect.w << "x" << c.rect.h << " alpha " << int{alpha};
        }
    // A fill queued before a direct one still lands under it, and a clear covers the clip's outside.
    for (RenderTexture* t : {&ours, &theirs}) {
        SDL_RenderSetClipRect(t->renderer(), &clip);
        SDL_SetRenderDrawColor(t->renderer(), 1, 2, 3, 255);
        const SDL_FRect under{0, 0, 40, 40};
        SDL_RenderFillRectF(t->renderer(), &under);
    }
    fill({20, 10, 30, 10}, {200, 100, 50, 255}, &clip);
    EXPECT_TRUE(same());
    ours.Clear({0.2f, 0.4f, 0.6f, 0.8f});
    SDL_SetRenderDrawColor(theirs.renderer(), RenderTarget::ColorByte(0.2f), RenderTarget::ColorByte(0.4f),
                           RenderTarget::ColorByte(0.6f), RenderTarget::ColorByte(0.8f));
    SDL_SetRenderDrawBlendMode(theirs.renderer(), SDL_BLENDMODE_NONE);
    SDL_RenderClear(theirs.renderer());
    EXPECT_TRUE(same());
}

}  // namespace engine::testing

namespace engine::testing {
namespace {

// Two targets over the same background: one draws a texture's copies into its pixels itself, the
// other through the software renderer, so every byte of the two can be compared.
class DirectCopyTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 300, kHeight = 320;
    RenderTexture ours{kWidth, kHeight}, theirs{kWidth, kHeight};

    void SetUp() override {
        std::vector<std::uint32_t> under(static_cast<std::size_t>(kWidth * kHeight));
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                under[static_cast<std::size_t>(y * kWidth + x)] = std::uint32_t((x * 3 + y) & 255) << 24 | std::uint32_t(x & 255) << 16 |
                                                                   std::uint32_t((x * 7 + y * 31) & 255) << 8 | std::uint32_t((255 - y) & 255);
        for (RenderTexture* t : {&ours, &theirs}) {
            SDL_Texture* background = SDL_CreateTexture(t->renderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kWidth, kHeight);
            SDL_UpdateTexture(background, nullptr, under.data(), kWidth * 4);
            SDL_SetTextureBlendMode(background, SDL_BLENDMODE_NONE);
            SDL_RenderCopy(t->renderer(), background, nullptr, nullptr);
            SDL_RenderFlush(t->renderer());
            SDL_DestroyTexture(background);
        }
    }
    bool Same() const { return ours.ReadPixels(0, 0, kWidth, kHeight) == theirs.ReadPixels(0, 0, kWidth, kHeight); }
    // One text run, made in ours and in theirs (the fonts open until the test closes them); empty
    // when it could not be made.
    std::pair<TextTexture, TextTexture> Runs(int size, const char* text) {
        TTF_Font* font = FontLibrary::Open() ? FontLibrary::Get(size, FontStyle::Normal) : nullptr;
        if (!font) return {};
        return {ours.TextOf(font, text), theirs.TextOf(font, text)};
    }
    // The copy drawn directly into ours (which must take it) and by the renderer into theirs.
    void Copy(SDL_Texture* mine, SDL_Texture* its, SDL_Rect source, SDL_FRect dst, SDL_Color mod, bool blend, const SDL_Rect* clip = nullptr) {
        for (RenderTexture* t : {&ours, &theirs}) SDL_RenderSetClipRect(t->renderer(), clip);
        ASSERT_TRUE(ours.DirectCopy(mine, source, dst, mod, blend));
        SDL_SetTextureBlendMode(its, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(its, mod.r, mod.g, mod.b);
        SDL_SetTextureAlphaMod(its, mod.a);
        SDL_RenderCopyF(theirs.renderer(), its, &source, &dst);
        SDL_RenderFlush(theirs.renderer());
    }
};

// Every source byte at every alpha, blended over varied bytes: unmodulated (the renderer's own
// per-pixel blend, which divides by shifting), modulated by colour, by alpha or both (its
// general blit, which divides by 255), and the plain copy that replaces; then the rectangles it
// truncates, clips and cuts to the texture as the renderer does.
TEST_F(DirectCopyTest, MatchesTheSoftwareRenderersCopies) {
    auto texture = std::make_shared<Texture2D>(256, 256);
    std::vector<Color32> pixels;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            pixels.push_back({static_cast<std::uint8_t>(x), static_cast<std::uint8_t>((x * 7 + y) & 255), static_cast<std::uint8_t>(255 - x),
                              static_cast<std::uint8_t>(y)});
    texture->SetPixels32(std::move(pixels));
    texture->Apply();
    SDL_Texture* mine = ours.TextureOf(texture);
    SDL_Texture* its = theirs.TextureOf(texture);
    ASSERT_TRUE(mine && its);
    const SDL_Rect whole{0, 0, 256, 256};
    const SDL_Color mods[] = {{255, 255, 255, 255}, {255, 255, 255, 64}, {255, 255, 255, 1}, {255, 255, 255, 0},
                              {200, 100, 30, 255},  {13, 250, 128, 177}, {0, 0, 0, 254},      {255, 255, 254, 255}};
    int shift = 0;
    for (const SDL_Color& m : mods) {
        Copy(mine, its, whole, {static_cast<float>(shift), static_cast<float>(shift * 2), 256, 256}, m, true);
        EXPECT_TRUE(Same()) << "mod " << int{m.r} << "," << int{m.g} << "," << int{m.b} << "," << int{m.a};
        shift = (shift + 5) % 40;
    }
    Copy(mine, its, {10, 20, 100, 90}, {150, 200, 100, 90}, {255, 255, 255, 255}, false);
    EXPECT_TRUE(Same()) << "the plain copy";

    const SDL_Rect clip{30, 5, 200, 150};
    const struct {
        SDL_Rect source;
        SDL_FRect dst;
        bool clipped;
    } cases[] = {
        {whole, {10.7f, 3.2f, 256.9f, 256.5f}, false},    // fractional: truncated
        {whole, {-20.5f, -4.9f, 256, 256}, false},        // off the top left: truncated toward zero
        {whole, {200, 250, 256, 256}, false},             // off the bottom right
        {{30, 40, 60, 70}, {5, 6, 60, 70}, false},        // a part of the texture
        {{-10, 200, 100, 100}, {0, 0, 90, 56}, false},    // a source past the texture's edges, cut to it
        {whole, {0, 0, 256, 256}, true},                  // the clip bounds it
        {{0, 0, 20, 20}, {250, 200, 20, 20}, true},       // outside the clip: nothing
        {{0, 0, 20, 20}, {-30, 10, 20, 20}, false},       // outside the target: nothing
    };
    for (const auto& c : cases)
        for (const SDL_Color m : {SDL_Color{255, 255, 255, 255}, SDL_Color{90, 200, 255, 128}}) {
            Copy(mine, its, c.source, c.dst, m, true, c.clipped ? &clip : nullptr);
            EXPECT_TRUE(Same()) << c.dst.x << "," << c.dst.y << " " << c.dst.w << "x" << c.dst.h << " alpha " << int{m.a};
        }
    for (RenderTexture* t : {&ours, &theirs}) SDL_RenderSetClipRect(t->renderer(), nullptr);

    // A copy queued before a direct one still lands under it.
    for (RenderTexture* t : {&ours, &theirs}) {
        SDL_SetRenderDrawColor(t->renderer(), 1, 2, 3, 255);
        const SDL_FRect under{0, 0, 120, 120};
        SDL_RenderFillRectF(t->renderer(), &under);
    }
    Copy(mine, its, whole, {50, 50, 256, 256}, {255, 255, 255, 100}, true);
    EXPECT_TRUE(Same());

    // Left to the renderer, with nothing drawn: a scaled copy, a modulated one that replaces, a
    // texture whose pixels the target does not keep.
    EXPECT_FALSE(ours.DirectCopy(mine, whole, {0, 0, 128, 256}, {255, 255, 255, 255}, true));
    EXPECT_FALSE(ours.DirectCopy(mine, whole, {0, 0, 256, 256}, {255, 255, 255, 128}, false));
    SDL_Texture* unkept = SDL_CreateTexture(ours.renderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 8, 8);
    EXPECT_FALSE(ours.DirectCopy(unkept, {0, 0, 8, 8}, {0, 0, 8, 8}, {255, 255, 255, 255}, true));
    SDL_DestroyTexture(unkept);
    EXPECT_TRUE(Same());
}

// Texts are drawn tinted, and outlined texts four times more: a run's copy keeps the renderer's
// bytes too, and a prepared copy (a tinted, scaled sprite) is copied directly as well.
TEST_F(DirectCopyTest, TextRunsAndPreparedCopiesMatchTheRenderersCopies) {
    const auto [mine, its] = Runs(30, "Outlined 1,234");
    ASSERT_TRUE(mine.texture && its.texture);
    const SDL_Rect run{0, 0, mine.width, mine.height};
    int y = 0;
    for (const SDL_Color m : {SDL_Color{0, 0, 0, 255}, SDL_Color{255, 255, 255, 255}, SDL_Color{250, 200, 40, 191}}) {
        Copy(mine.texture, its.texture, run, {3.5f, static_cast<float>(y) + 0.25f, static_cast<float>(mine.width), static_cast<float>(mine.height)},
             m, true);
        EXPECT_TRUE(Same()) << "text tinted " << int{m.r} << "," << int{m.g} << "," << int{m.b} << "," << int{m.a};
        y += mine.height / 2;
    }
    FontLibrary::Close();

    auto texture = std::make_shared<Texture2D>(16, 16);
    for (int i = 0; i < 256; ++i) texture->SetPixel(i % 16, i / 16, {static_cast<std::uint8_t>(i), 90, 200, static_cast<std::uint8_t>(255 - i)});
    texture->Apply();
    bool opaque = true;
    SDL_Texture* prepared = ours.PreparedOf(ours.TextureOf(texture), {0, 0, 16, 16}, 50, 70, {200, 120, 255, 255}, opaque);
    ASSERT_NE(prepared, nullptr);
    EXPECT_FALSE(opaque);
    SDL_Texture* source = theirs.TextureOf(texture);
    for (RenderTexture* t : {&ours, &theirs}) SDL_RenderSetClipRect(t->renderer(), nullptr);
    ASSERT_TRUE(ours.DirectCopy(prepared, {0, 0, 50, 70}, {100.5f, 150.5f, 50.5f, 70.5f}, {255, 255, 255, 160}, true));
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(source, 200, 120, 255);
    SDL_SetTextureAlphaMod(source, 160);
    const SDL_Rect from{0, 0, 16, 16};
    const SDL_FRect to{100.5f, 150.5f, 50.5f, 70.5f};
    SDL_RenderCopyF(theirs.renderer(), source, &from, &to);
    SDL_RenderFlush(theirs.renderer());
    EXPECT_TRUE(Same()) << "a prepared copy against the renderer's scaled, tinted one";
}

// While a tween scales a window its texts are scaled too, each outlined one five times a frame at
// one size: a run wholly inside the target and its clip is sampled straight into it, every time it
// is asked for, to the bytes of the renderer's own scaled, tinted copy (outline black, white, tinted
// and faded; enlarged, shrunk, both); one cut by the target's edge or the clip is left to the
// renderer, with nothing drawn.
TEST_F(DirectCopyTest, AScaledTextRunIsSampledToTheRenderersScaledCopysBytes) {
    const auto [mine, its] = Runs(26, "Gift 1,234 left");
    ASSERT_TRUE(mine.texture && its.texture);
    const SDL_Rect run{0, 0, mine.width, mine.height};
    const SDL_Rect clip{30, 5, 200, 150};
    const struct {
        int width, height;
        SDL_Color tint;
        float x, y;
        bool clipped;
        bool ours;  // sampled by the target, or left to the renderer
    } cases[] = {
        {mine.width * 13 / 10, mine.height * 13 / 10, {0, 0, 0, 255}, 4.5f, 3.5f, false, true},
        {mine.width * 13 / 10, mine.height * 13 / 10, {0, 0, 0, 255}, 6.5f, 1.5f, false, true},  // the outline's next copy
        {mine.width * 3 / 4, mine.height * 3 / 4, {255, 255, 255, 255}, 20.5f, 60.5f, false, true},
        {mine.width * 11 / 10, mine.height * 4 / 5, {250, 200, 40, 191}, 10.5f, 120.5f, false, true},
        {mine.width * 4 / 5, mine.height * 6 / 5, {255, 255, 255, 64}, 40.5f, 200.5f, true, true},
        {mine.width * 6 / 5, mine.height * 6 / 5, {255, 255, 255, 255}, 250.5f, 280.5f, false, false},  // past the bottom right
        {mine.width * 6 / 5, mine.height * 6 / 5, {90, 90, 255, 255}, 10.5f, 130.5f, true, false},      // cut by the clip
    };
    for (const auto& c : cases) {
        for (RenderTexture* t : {&ours, &theirs}) SDL_RenderSetClipRect(t->renderer(), c.clipped ? &clip : nullptr);
        const SDL_FRect dst{c.x, c.y, static_cast<float>(c.width) + 0.5f, static_cast<float>(c.height) + 0.5f};
        const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height) + " at " + std::to_string(c.x) + "," +
                                 std::to_string(c.y) + " tint " + std::to_string(c.tint.r) + "," + std::to_string(c.tint.a);
        EXPECT_EQ(ours.SampledCopy(mine.texture, run, c.width, c.height, c.tint, dst), c.ours) << what;
        if (!c.ours) {
            EXPECT_TRUE(Same()) << what << ": nothing drawn";
            continue;
        }
        SDL_SetTextureBlendMode(its.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(its.texture, c.tint.r, c.tint.g, c.tint.b);
        SDL_SetTextureAlphaMod(its.texture, c.tint.a);
        SDL_RenderCopyF(theirs.renderer(), its.texture, &run, &dst);
        SDL_RenderFlush(theirs.renderer());
        EXPECT_TRUE(Same()) << what;
    }
    EXPECT_FALSE(ours.SampledCopy(mine.texture, run, mine.width, mine.height, {0, 0, 0, 255}, {50.5f, 50.5f, 0, 0}))
        << "an unscaled run is the direct copy's";
    for (RenderTexture* t : {&ours, &theirs}) SDL_RenderSetClipRect(t->renderer(), nullptr);
    FontLibrary::Close();
}

// Each frame of a tween that scales a window asks for its sprites at a new size: such a copy, asked
// for once, is drawn sampled straight into the target, to the bytes its prepared copy would draw
// (translucent and opaque texels, tinted or not, faded or not, a part of the texture, clipped, off
// the target's edges, stretched many times over with parts a later draw covers cutting its rows
// into runs), and again when asked for twice in one frame or after a frame without it; asked for
// again in the next frame, it is left to be prepared.
TEST_F(DirectCopyTest, ACopyAskedForOnceDrawsItsPreparedCopysBytesWithoutMakingIt) {
    auto translucent = std::make_shared<Texture2D>(16, 16), opaque = std::make_shared<Texture2D>(16, 16);
    for (int i = 0; i < 256; ++i) {
        translucent->SetPixel(i % 16, i / 16, {static_cast<std::uint8_t>(i), 90, 200, static_cast<std::uint8_t>(255 - i)});
        opaque->SetPixel(i % 16, i / 16, {static_cast<std::uint8_t>(i * 7), static_cast<std::uint8_t>(255 - i), 31, 255});
    }
    translucent->Apply();
    opaque->Apply();
    const SDL_Rect clip{30, 5, 200, 150};
    const struct {
        std::shared_ptr<Texture2D> texture;
        SDL_Rect source;
        int width, height;
        SDL_Color tint;
        int x, y;
        bool clipped;
        bool covered = false;
    } cases[] = {
        {translucent, {0, 0, 16, 16}, 50, 70, {200, 120, 255, 255}, 100, 150, false},
        {translucent, {0, 0, 16, 16}, 43, 9, {255, 255, 255, 160}, 7, 300, false},     // scaled and faded
        {translucent, {3, 2, 9, 11}, 37, 5, {10, 250, 128, 64}, 250, 20, false},       // a part, past the right edge
        {opaque, {0, 0, 16, 16}, 61, 33, {255, 255, 255, 255}, -20, -7, false},        // opaque, off the top left
        {opaque, {0, 0, 16, 16}, 12, 200, {90, 90, 255, 255}, 20, 100, false},         // tinted, past the bottom
        {opaque, {1, 1, 14, 14}, 240, 100, {255, 255, 255, 200}, 0, 0, true},          // the clip bounds it
        {translucent, {0, 0, 16, 16}, 20, 20, {255, 255, 255, 255}, -40, 10, false},   // outside the target: nothing
        // Stretched as a small panel picture over a window, rows cut by covers, shrunk in one way.
        {translucent, {2, 1, 13, 14}, 190, 163, {140, 115, 191, 255}, 40, 60, false, true},
        {opaque, {0, 0, 16, 16}, 170, 150, {255, 255, 255, 64}, 30, 100, false, true},
        {opaque, {0, 0, 16, 16}, 9, 140, {255, 255, 255, 255}, 200, 90, false, true},
    };
    // A hole in the middle of each covered copy, a band across its top rows and one down its left
    // edge, an odd row and column past a stretched texel's first.
    const SDL_Rect covers[] = {{95, 121, 57, 33}, {0, 107, 300, 5}, {20, 0, 33, 320}, {201, 95, 3, 200}};
    for (const auto& c : cases) {
        for (RenderTexture* t : {&ours, &theirs}) {
            SDL_RenderSetClipRect(t->renderer(), c.clipped ? &clip : nullptr);
            t->SetCovered(covers, c.covered ? std::size(covers) : 0);
        }
        const SDL_FRect dst{static_cast<float>(c.x) + 0.5f, static_cast<float>(c.y) + 0.5f, static_cast<float>(c.width) + 0.5f,
                            static_cast<float>(c.height) + 0.5f};
        const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height) + " at " + std::to_string(c.x) + "," +
                                 std::to_string(c.y) + " alpha " + std::to_string(c.tint.a);
        ASSERT_TRUE(ours.SampledCopy(ours.TextureOf(c.texture), c.source, c.width, c.height, c.tint, dst)) << what;
        bool allOpaque = false;
        SDL_Texture* prepared = theirs.PreparedOf(theirs.TextureOf(c.texture), c.source, c.width, c.height, c.tint, allOpaque);
        ASSERT_NE(prepared, nullptr) << what;
        ASSERT_TRUE(theirs.DirectCopy(prepared, {0, 0, c.width, c.height}, dst, {255, 255, 255, c.tint.a}, c.tint.a != 255 || !allOpaque));
        EXPECT_TRUE(Same()) << what;
        // The same picture twice in one frame is sampled twice.
        ASSERT_TRUE(ours.SampledCopy(ours.TextureOf(c.texture), c.source, c.width, c.height, c.tint, dst)) << what << ", twice";
        ASSERT_TRUE(theirs.DirectCopy(prepared, {0, 0, c.width, c.height}, dst, {255, 255, 255, c.tint.a}, c.tint.a != 255 || !allOpaque));
        EXPECT_TRUE(Same()) << what << ", twice";
    }
    // A frame later, each is worth its prepared copy: nothing is drawn.
    for (RenderTexture* t : {&ours, &theirs}) {
        t->SetCovered(nullptr, 0);
        SDL_RenderSetClipRect(t->renderer(), nullptr);
        t->Clear(Color{0.2f, 0.4f, 0.6f, 0.8f});
    }
    for (const auto& c : cases) {
        const SDL_FRect dst{static_cast<float>(c.x) + 0.5f, static_cast<float>(c.y) + 0.5f, static_cast<float>(c.width) + 0.5f,
                            static_cast<float>(c.height) + 0.5f};
        EXPECT_FALSE(ours.SampledCopy(ours.TextureOf(c.texture), c.source, c.width, c.height, c.tint, dst))
            << c.width << "x" << c.height << ", asked again a frame later";
    }
    EXPECT_TRUE(Same()) << "a copy asked for again a frame later draws nothing";

    // Drawn in whole frames, a copy is worth preparing when it stands still, asked for in two
    // frames running; one asked for again after a frame without it is sampled again.
    RenderTexture framed(200, 200);
    SDL_Texture* tex = framed.TextureOf(opaque);
    const auto frame = [&] {
        framed.StartFrame();
        framed.Clear(Color::black());
    };
    const auto ask = [&](int width) {
        return framed.SampledCopy(tex, {0, 0, 16, 16}, width, 40, {255, 255, 255, 255}, {10.5f, 10.5f, static_cast<float>(width) + 0.5f, 40.5f});
    };
    frame();
    EXPECT_TRUE(ask(100));
    EXPECT_TRUE(ask(90));
    frame();
    EXPECT_FALSE(ask(100)) << "standing still";
    frame();
    EXPECT_TRUE(ask(90)) << "asked again after a frame without it";
    frame();
    EXPECT_FALSE(ask(90)) << "standing still again";
}

}  // namespace
}  // namespace engine::testing
