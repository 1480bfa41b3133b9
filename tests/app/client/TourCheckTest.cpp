// The tour's check of a picture, on a small window per fault: each case draws its window offscreen
// and reads the one finding it should give, or none.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/client/TouchSweep.h"
#include "app/client/TourCheck.h"
#include "engine/Canvas.h"
#include "engine/ChildLookups.h"
#include "engine/DrawnSurvey.h"
#include "engine/LayoutRebuilder.h"
#include "engine/RenderTarget.h"
#include "engine/SceneRenderer.h"
#include "engine/Screen.h"
#include "engine/Sprite.h"
#include "engine/TextLayout.h"
#include "engine/UiFixture.h"
#include "engine/ViewTemplate.h"
#include "ui/RichTextEscape.h"

namespace {

using engine::SceneObject;

struct Case {
    const char* what;
    // The window's children, as its template writes them.
    const char* children;
    // What the window's code does with its copy.
    std::function<void(SceneObject& window)> code;
    std::optional<TourCheck::Kind> kind;  // none: the window is drawn whole
    const char* path = "";
    const char* detail = "";  // a part of the finding's numbers
};

std::string Rect(int w, int h, int x = 0, int y = 0) {
    return R"({"type": "RectTransform", "sizeDelta": [)" + std::to_string(w) + ", " + std::to_string(h) +
           R"(], "anchoredPosition": [)" + std::to_string(x) + ", " + std::to_string(y) + "]}";
}

engine::Text* TextOf(SceneObject& window, const char* path) {
    return window.transform().Find(path)->gameObject().GetComponent<engine::Text>();
}

class TourCheckTest : public engine::testing::UiTest {
public:
    void SetUp() override {
        UiTest::SetUp();
        engine::Screen::SetOverride(400, 300);
        ASSERT_TRUE(engine::FontLibrary::Open());
    }
    void TearDown() override {
        engine::ChildLookups::Record(nullptr);
        engine::DrawnSurvey::Record(nullptr);
        engine::FontLibrary::Close();
        UiTest::TearDown();
    }

    std::vector<TourCheck::Finding> Check(const Case& c) {
        const std::string text = R"({"name": "Window_Fixture", "components": [)" + Rect(400, 300) + R"(], "children": [)" +
                                 c.children + "]}";
        auto view = engine::ViewTemplate::FromText(text, "Window_Fixture");
        EXPECT_TRUE(view);
        if (!view) return {};
        SceneObject* canvas = MakeCanvas();
        SceneObject* window = view->Instantiate(canvas);
        std::vector<engine::ChildLookups::Miss> misses;
        engine::ChildLookups::Record(&misses);
        if (c.code) c.code(*window);
        engine::ChildLookups::Record(nullptr);
        engine::Canvas::ForceUpdateCanvases();
        engine::DrawnSurvey drawn;
        engine::DrawnSurvey::Record(&drawn);
        engine::RenderTexture target(400, 300);
        engine::SceneRenderer::RenderScreen(target);
        engine::DrawnSurvey::Record(nullptr);
        // The fixture's panned scene is the part named as a screen's map.
        const auto panned = [](const SceneObject& part) {
            for (const engine::Transform* at = &part.transform(); at; at = at->parent())
                if (at->gameObject().name() == "Rect_MapRoot") return true;
            return false;
        };
        const TourCheck::Scene scene{drawn, misses, [](std::string_view key) { return key == "known_key"; },
                                     [](const std::string&) { return std::string(); },
                                     [](std::string_view sprite) { return sprite == "coin_lettered"; }, panned};
        std::vector<TourCheck::Finding> found = TourCheck::Check(scene);
        engine::Object::Destroy(canvas);
        Frame();
        return found;
    }

    // Each case gives the one finding it names, or none.
    void ExpectEach(std::span<const Case> cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            const std::vector<TourCheck::Finding> found = Check(c);
            if (!c.kind) {
                EXPECT_TRUE(found.empty()) << found.front().Line();
                continue;
            }
            ASSERT_EQ(found.size(), 1u) << (found.empty() ? std::string("none") : found.back().Line());
            EXPECT_EQ(found[0].kind, *c.kind) << found[0].Line();
            EXPECT_EQ(found[0].view, "Window_Fixture");
            EXPECT_EQ(found[0].path, c.path);
            EXPECT_NE(found[0].detail.find(c.detail), std::string::npos) << found[0].Line();
        }
    }
};

const std::string kLabel = R"({"type": "Text", "fontSize": 20, "text": )";

TEST_F(TourCheckTest, EachFaultGivesOneFindingWithItsPathAndNumbersAndAWholeWindowNone) {
    const std::string bound = R"({"name": "Rect_Hero", "components": [)" + Rect(200, 100) + "]}";
    const std::string team = R"({"name": "Text_Team", "components": [)" + Rect(190, 30) +
                             R"(, {"type": "Text", "fontSize": 26, "text": "Team 1"}]})";
    const std::string skip = R"({"name": "Text_Skip", "components": [)" + Rect(200, 44) + ", " + kLabel + R"("Skip"}]})";
    const std::string edge = R"({"name": "Text_Edge", "components": [)" + Rect(160, 30, 150) + ", " + kLabel +
                             R"("Sample Alliance", "horizontalOverflow": 1}]})";
    // A building's timer in the layer that pans with the home scene, its building at the edge.
    const std::string sceneMark = R"({"name": "ScreenContainer", "components": [)" + Rect(400, 300) +
                                  R"(], "children": [{"name": "BuildingTimeContainer", "components": [)" + Rect(400, 300) +
                                  "], \"children\": [" + edge + "]}]}";
    const std::string key = R"({"name": "Text_Key", "components": [)" + Rect(200, 30) + ", " + kLabel + R"("no_such_key"}]})";
    const std::string known = R"({"name": "Text_Key", "components": [)" + Rect(200, 30) + ", " + kLabel + R"("known_key"}]})";
    const std::string blank = R"({"name": "Image_Icon", "components": [)" + Rect(60, 60) + R"(, {"type": "Image"}]})";
    const std::string panel = R"({"name": "Image_Bg", "components": [)" + Rect(60, 60) +
                              R"(, {"type": "Image", "color": [0.2, 0.2, 0.25, 1]}]})";
    const std::string two = R"({"name": "Text_Name", "components": [)" + Rect(200, 30) + ", " + kLabel +
                            R"("Sample Alliance"}]}, {"name": "Text_Power", "components": [)" + Rect(200, 30, 10, 4) + ", " +
                            kLabel + R"("Power 2714"}]})";
    const std::string apart = R"({"name": "Text_Name", "components": [)" + Rect(200, 30) + ", " + kLabel +
                              R"("Sample Alliance"}]}, {"name": "Text_Power", "components": [)" + Rect(200, 30, 0, 40) + ", " +
                              kLabel + R"("Power 2714"}]})";
    const std::string layered = R"({"name": "Text_Down", "components": [)" + Rect(200, 30) + ", " + kLabel +
                                R"("Spring Pack"}]}, {"name": "Text_Up", "components": [)" + Rect(200, 30, 0, 8) + ", " + kLabel +
                                R"("Spring Pack"}]})";
    const std::string back = R"({"name": "Text_Name", "components": [)" + Rect(200, 30) + ", " + kLabel +
                             R"("Healing Potion"}]}, {"name": "Image_Back", "components": [)" + Rect(220, 60) +
                             R"(, {"type": "Image", "color": [0.4, 0.2, 0.3, 1]}]}, {"name": "Text_Cost", "components": [)" +
                             Rect(200, 30, 10, 4) + ", " + kLabel + R"("60"}]})";
    const std::string count = R"({"name": "Text_Count", "components": [)" + Rect(390, 30) + ", " + kLabel +
                              R"("", "horizontalOverflow": 1}]})";
    // A placeholder a little larger than the icon, drawn after it.
    const auto cover = [](float alpha) {
        return R"({"name": "ImgNoData", "components": [)" + Rect(70, 70) + R"(, {"type": "Image", "color": [0.3, 0.3, 0.34, )" +
               std::to_string(alpha) + "]}]}";
    };
    const std::string hidden = blank + ", " + cover(1), seen = blank + ", " + cover(0.6f);
    // A "+" button drawn over a figure's digits, and a modal shade over the figure.
    const std::string gems = R"({"name": "Text_Gems", "components": [)" + Rect(200, 30) + ", " + kLabel + R"("3000000000"}]})";
    const std::string plus = gems + R"(, {"name": "Btn_Add", "components": [)" + Rect(40, 40, -20) +
                             R"(, {"type": "Image", "color": [0.3, 0.6, 0.3, 1]}, {"type": "Button"}]})";
    // The same figure as a place's name on the map the screen pans.
    const std::string onMap = R"({"name": "Rect_MapRoot", "components": [)" + Rect(400, 300) + R"(], "children": [)" + gems + "]}";
    const std::string shade = gems + R"(, {"name": "Image_Shade", "components": [)" + Rect(400, 300) +
                              R"(, {"type": "Image", "color": [0, 0, 0, 0.6]}]})";
    // A reward cell in its row, and one pushed half out of it.
    const auto row = [](int x) {
        return R"({"name": "Rect_Row", "components": [)" + Rect(300, 80) +
               R"(, {"type": "Image", "color": [0.2, 0.2, 0.25, 1]}], "children": [{"name": "Image_Cell", "components": [)" +
               Rect(60, 60, x) + R"(, {"type": "Image", "color": [0.4, 0.3, 0.2, 1]}]}]})";
    };
    const std::string outRow = row(150), inRow = row(100);
    // Four slots of 80 in a row group 300 wide.
    std::string slots = R"({"name": "Rect_Slots", "components": [)" + Rect(300, 80) +
                        R"(, {"type": "HorizontalLayoutGroup", "childForceExpandWidth": false, "childControlWidth": false}], "children": [)";
    for (int i = 0; i < 4; ++i)
        slots += std::string(i ? ", " : "") + R"({"name": "Image_Slot)" + std::to_string(i) + R"(", "components": [)" +
                 Rect(80, 80) + R"(, {"type": "Image", "color": [0.4, 0.3, 0.2, 1]}]})";
    slots += "]}";
    // A glow round its card, and the window's button hung below its panel or half over its edge.
    const std::string halo = R"({"name": "Image_Card", "components": [)" + Rect(100, 140) +
                             R"(, {"type": "Image", "color": [0.4, 0.3, 0.5, 1]}], "children": [{"name": "Image_Glow", "components": [)" +
                             Rect(120, 160) + R"(, {"type": "Image", "color": [0.9, 0.8, 0.3, 0.5]}]}]})";
    const auto hung = [](int y) {
        return R"({"name": "Image_Bg", "components": [)" + Rect(300, 150, 0, 40) +
               R"(, {"type": "Image", "color": [0.2, 0.2, 0.25, 1]}], "children": [{"name": "Btn_Upgrade", "components": [)" +
               Rect(160, 40, 0, y) + R"(, {"type": "Image", "color": [0.3, 0.6, 0.3, 1]}, {"type": "Button"}]}]})";
    };
    const std::string below = hung(-110), overEdge = hung(-80);
    const auto sized = [](int font) {
        return R"({"name": "Text_Hp", "components": [)" + Rect(200, 30) + R"(, {"type": "Text", "fontSize": )" +
               std::to_string(font) + R"(, "text": "1200/1200"}]})";
    };
    const std::string tiny = sized(12), readable = sized(16);
    const std::string emptyTip = R"({"name": "Text_Title", "components": [)" + Rect(200, 30) + ", " + kLabel +
                                 R"(""}]}, {"name": "Text_Desc", "components": [)" + Rect(200, 30, 0, 40) + ", " + kLabel + R"(""}]})";
    const std::string oneText = emptyTip + R"(, {"name": "Text_Body", "components": [)" + Rect(200, 30, 0, -40) + ", " + kLabel +
                                R"("Restores 50 energy"}]})";
    const std::string absent = R"({"name": "Image_Speaker", "components": [)" + Rect(60, 60) +
                               R"(, {"type": "Image", "sprite": "guide/speaker_absent", "color": [0.5, 0.4, 0.3, 1]}]})";
    // A card standing on a picture of the ground: scenery across the whole screen, or a picture
    // narrower than it.
    const auto ground = [](int width) {
        return R"({"name": "Rect_Road", "components": [)" + Rect(width, 100) + R"(], "children": [{"name": "Image_Ground", "components": [)" +
               Rect(width, 100) + R"(, {"type": "Image"}]}]}, {"name": "Image_Card", "components": [)" + Rect(80, 80) +
               R"(, {"type": "Image", "color": [0.6, 0.3, 0.2, 1]}]})";
    };
    const std::string scenery = ground(400), narrow = ground(300);
    const auto groundArt = [](SceneObject& w) {
        w.transform().Find("Rect_Road/Image_Ground")->gameObject().GetComponent<engine::Image>()->set_sprite(
            engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4, "bm_ground")));
    };
    // A plate drawn behind an icon, with the icon laid on it or pushed half off it.
    const auto plate = [](int iconX) {
        return R"({"name": "Image_Rim", "components": [)" + Rect(110, 110) +
               R"(, {"type": "Image", "color": [0.5, 0.2, 0.2, 1]}], "children": [{"name": "Image_Frame", "components": [)" +
               Rect(100, 100) + R"(, {"type": "Image"}]}]}, {"name": "Image_Icon", "components": [)" + Rect(70, 70, iconX) +
               R"(, {"type": "Image", "color": [0.8, 0.5, 0.2, 1]}]})";
    };
    const std::string onPlate = plate(0), offPlate = plate(40);
    const auto plateArt = [](SceneObject& w) {
        auto art = std::make_shared<engine::Texture2D>(4, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) art->SetPixel(x, y, engine::Color32{90, 60, 40, 255});
        auto sprite = engine::Sprite::Create(art);
        sprite->name = "ui_common_frame_plate";
        w.transform().Find("Image_Rim/Image_Frame")->gameObject().GetComponent<engine::Image>()->set_sprite(sprite);
        // The icon in a tone that stands out on its plate.
        auto face = std::make_shared<engine::Texture2D>(4, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) face->SetPixel(x, y, engine::Color32{255, 255, 255, 255});
        face->Apply();
        w.transform().Find("Image_Icon")->gameObject().GetComponent<engine::Image>()->set_sprite(engine::Sprite::Create(face));
    };
    // The same plate turned as the farm's winnower stands: its box's corners are bare, so the box
    // under the icon tells nothing of its art.
    const auto turnedPlateArt = [plateArt](SceneObject& w) {
        plateArt(w);
        w.transform().Find("Image_Rim/Image_Frame")->SetLocalEulerAngles({0.0f, 0.0f, 5.0f});
    };
    // A panel of the HUD drawn over the figure: one the HUD keeps there, or the chat preview the
    // player unfolds.
    const auto hudOver = [](std::string panel) {
        return [panel](SceneObject& w) {
            const std::string hud = R"({"name": "Windows_MainUI", "components": [)" + Rect(400, 300) +
                                    R"(], "children": [{"name": ")" + panel + R"(", "components": [)" + Rect(120, 60) +
                                    R"(, {"type": "Image", "color": [0.2, 0.2, 0.25, 1]}]}]})";
            auto view = engine::ViewTemplate::FromText(hud, "Windows_MainUI");
            ASSERT_TRUE(view);
            view->Instantiate(w.parent());
        };
    };
    // A label ending where its figure starts: "Ends in" with the time after it, and a figure with
    // its "+" button beside it.
    const auto endsIn = [](int gap) {
        return R"({"name": "Text_Ends", "components": [)" + Rect(100, 30, -50) + ", " + kLabel +
               R"("Ends in", "alignment": 5}]}, {"name": "Text_Time", "components": [)" + Rect(100, 30, 50 + gap) + ", " + kLabel +
               R"("2d 23h", "alignment": 3}]})";
    };
    const std::string runTogether = endsIn(1), fiveApart = endsIn(5);
    // The same label joined to its time in one text, with and without the blank between.
    const auto joined = [](const char* text) {
        return R"({"name": "Text_Ends", "components": [)" + Rect(300, 30) + ", " + kLabel + "\"" + text + "\"}]}";
    };
    const std::string joinedTight = joined("Ends in2d 23h"), joinedApart = joined("Ends in 2d 23h"), level = joined("World2 Lv3 x2 #ff0000 3D"),
                      countIntoName = joined("Warrior Crest*1Mage Crest*1");
    const auto beside = [](int gap) {
        return R"({"name": "Text_Gems", "components": [)" + Rect(200, 30, -100) + ", " + kLabel +
               R"("3000000000", "alignment": 5}]}, {"name": "Btn_Add", "components": [)" + Rect(40, 40, 20 + gap) +
               R"(, {"type": "Image", "color": [0.3, 0.6, 0.3, 1]}, {"type": "Button"}]})";
    };
    const std::string plusClose = beside(1), plusApart = beside(6);
    // Two count badges on one button, touching.
    const std::string badges = R"({"name": "RedDotItem1", "components": [)" + Rect(34, 34, 48, 48) +
                               R"(, {"type": "Image", "color": [0.85, 0.12, 0.12, 1]}]}, {"name": "RedDotItem2", "components": [)" +
                               Rect(34, 34, 18, 48) + R"(, {"type": "Image", "color": [0.85, 0.12, 0.12, 1]}]})";
    // A flag drawn as a square of its colour, an icon with its art, and a header's plain plate.
    const auto flat = [](const char* name) {
        return R"({"name": ")" + std::string(name) + R"(", "components": [)" + Rect(60, 60) +
               R"(, {"type": "Image", "color": [0.8, 0.2, 0.2, 1]}]})";
    };
    const std::string flag = flat("Image_AllianceFlag"), icon = flat("Image_Icon"), header = flat("Image_HeaderBg");
    // A count-down's clock, a waiting spinner and a card's emblem drawn as squares of their colour.
    const std::string clock = flat("ClockImage"), spinner = flat("Image_Spinner"), emblem = flat("Emblem");
    const auto iconArt = [](SceneObject& w) {
        auto art = std::make_shared<engine::Texture2D>(4, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) art->SetPixel(x, y, engine::Color32{250, 200, 120, 255});
        w.transform().Find("Image_Icon")->gameObject().GetComponent<engine::Image>()->set_sprite(engine::Sprite::Create(art));
    };
    // A picture's sprite as its icon set holds it, painted pixel by pixel; one that is a fill of a
    // colour or a letter stamped on one stands in for art.
    const auto art = [](const char* path, const char* name, std::function<engine::Color32(int x, int y)> paint) {
        return [=](SceneObject& w) {
            auto texture = std::make_shared<engine::Texture2D>(20, 20, name);
            for (int y = 0; y < 20; ++y)
                for (int x = 0; x < 20; ++x) texture->SetPixel(x, y, paint(x, y));
            auto sprite = engine::Sprite::Create(texture);
            sprite->name = name;
            w.transform().Find(path)->gameObject().GetComponent<engine::Image>()->set_sprite(sprite);
        };
    };
    const auto oneColour = [](int x, int y) {
        // A few points of another colour leave it flat.
        return x == 3 && y < 8 ? engine::Color32{40, 40, 40, 255} : engine::Color32{230, 190, 40, 255};
    };
    const auto shaded = [](int x, int y) {
        const auto v = static_cast<std::uint8_t>(120 + 6 * (x + y) / 2);
        return engine::Color32{v, static_cast<std::uint8_t>(v - 60), 30, 255};
    };
    const auto stamped = [](int x, int y) {
        return x >= 8 && x < 12 && y > 3 && y < 16 ? engine::Color32{255, 255, 255, 255} : engine::Color32{60, 90, 200, 255};
    };
    // The same letter with a rim of a third colour round its square.
    const auto rimmed = [stamped](int x, int y) {
        return x < 3 || y < 3 || x > 16 || y > 16 ? engine::Color32{30, 30, 60, 255} : stamped(x, y);
    };
    // A flat disc on a clear ground is a fill of one colour all the same.
    const auto disc = [](int x, int y) {
        return (x - 10) * (x - 10) + (y - 10) * (y - 10) < 64 ? engine::Color32{200, 40, 40, 255} : engine::Color32{0, 0, 0, 0};
    };
    const std::string star = flat("Image_Star"), coin = flat("Image_Coin"), starBg = flat("Image_StarBg"), coinSlot = flat("CoinSlot");
    const std::string cell = R"({"name": "Rect_Board", "components": [)" + Rect(200, 200) +
                             R"(], "children": [{"name": "MatchItem", "components": [)" + Rect(60, 60) +
                             R"(, {"type": "Image"}]}]})";
    // A list named a scroll view: its rows in a layout group with nothing to scroll them, as the
    // join requests' list had them, or in a scroll area's content.
    const std::string listRow = R"({"name": "Image_Row", "components": [)" + Rect(280, 60) +
                            R"(, {"type": "Image", "color": [0.2, 0.2, 0.25, 1]}]})";
    const std::string unscrolled = R"({"name": "ScrollViewLoop_AllianceApplyForList", "components": [)" + Rect(300, 200) +
                                   R"(, {"type": "VerticalLayoutGroup", "childControlHeight": false, "childForceExpandHeight": false}], "children": [)" +
                                   listRow + "]}";
    const std::string scrolled = R"({"name": "scrollViewLoop_HeroLoopList", "components": [)" + Rect(300, 200) +
                                 R"(, {"type": "RectMask2D"}, {"type": "ScrollRect", "content": "scrollViewLoop_HeroLoopList/Content", "vertical": true}], "children": [{"name": "Content", "components": [)" +
                                 Rect(300, 200) + "], \"children\": [" + listRow + "]}]}";
    const auto set = [](const char* path, std::string s) {
        return [path, s](SceneObject& w) { TextOf(w, path)->set_text(s); };
    };

    const std::vector<Case> cases = {
        {"a bound child the template lacks", bound.c_str(),
         [](SceneObject& w) { w.transform().Find("Rect_Hero/Text_Power"); }, TourCheck::Kind::MissingChild,
         "Rect_Hero/Text_Power", "not in the template"},
        {"the same lookup declared optional", bound.c_str(),
         [](SceneObject& w) {
             engine::ChildLookups::Optional optional;
             w.transform().Find("Rect_Hero/Text_Power");
         },
         std::nullopt},
        {"a line taller than its truncating box", team.c_str(), nullptr, TourCheck::Kind::TextNotDrawn, "Text_Team",
         "font 26, line 31, box 30"},
        {"a fitted font too large for its box", skip.c_str(),
         [](SceneObject& w) {
             engine::Text* t = TextOf(w, "Text_Skip");
             t->resizeTextForBestFit = true;
             t->resizeTextMinSize = 53;
             t->resizeTextMaxSize = 60;
         },
         TourCheck::Kind::TextNotDrawn, "Text_Skip", "font 53, line "},
        {"a fitted font size below one", skip.c_str(), [](SceneObject& w) { TextOf(w, "Text_Skip")->set_fontSize(-6); },
         TourCheck::Kind::TextNotDrawn, "Text_Skip", "font -6"},
        {"a text placed past the screen's edge", edge.c_str(), nullptr, TourCheck::Kind::TextNotDrawn, "Text_Edge",
         "off the screen 400x300"},
        {"the same text over a building the scene pans to the edge", sceneMark.c_str(), nullptr, std::nullopt},
        {"a key without a language row", key.c_str(), nullptr, TourCheck::Kind::NoLanguageRow, "Text_Key",
         "key no_such_key has no row"},
        {"a key with its row", known.c_str(), nullptr, std::nullopt},
        {"an enabled image without a sprite", blank.c_str(), nullptr, TourCheck::Kind::NoSprite, "Image_Icon",
         "no sprite, a white 60x60 square"},
        {"an image naming a sprite its set lacks", panel.c_str(),
         [](SceneObject& w) {
             auto sprite = std::make_shared<engine::Sprite>();
             sprite->name = "icon_token_food";
             w.transform().Find("Image_Bg")->gameObject().GetComponent<engine::Image>()->set_sprite(sprite);
         },
         TourCheck::Kind::NoSprite, "Image_Bg", "sprite icon_token_food not in its icon set"},
        {"a flat panel drawn in its colour", panel.c_str(), nullptr, std::nullopt},
        {"an image without a sprite under an opaque placeholder", hidden.c_str(), nullptr, std::nullopt},
        {"the same image under a see-through one", seen.c_str(), nullptr, TourCheck::Kind::NoSprite,
         "Image_Icon", "no sprite, a white 60x60 square"},
        {"two texts drawn over each other", two.c_str(), nullptr, TourCheck::Kind::TextsOverlap, "Text_Name",
         "over Text_Power"},
        {"two texts side by side", apart.c_str(), nullptr, std::nullopt},
        {"one label drawn in layers", layered.c_str(), nullptr, std::nullopt},
        {"a card's back drawn over its face", back.c_str(), nullptr, std::nullopt},
        {"a tag the layout does not know", count.c_str(), set("Text_Count", "<COLOR=#A1FF9D>X3</COLOR>"),
         TourCheck::Kind::RawMarkup, "Text_Count", "<COLOR=#A1FF9D> </COLOR>"},
        {"a tag cut short", count.c_str(), set("Text_Count", "<color=red>Ember</co"), TourCheck::Kind::RawMarkup, "Text_Count",
         "</co"},
        {"escaped player text", count.c_str(), set("Text_Count", "Chief " + RichTextEscape::Escape("<b>Borin</b>")),
         std::nullopt},
        {"a button over a figure's digits", plus.c_str(), nullptr, TourCheck::Kind::Covered, "Text_Gems",
         "hidden, under Btn_Add"},
        {"a figure under a modal shade", shade.c_str(), nullptr, std::nullopt},
        {"a figure under a panel of the HUD", gems.c_str(), hudOver("Rect_Box1"), TourCheck::Kind::Covered, "Text_Gems",
         "hidden, under Windows_MainUI Rect_Box1"},
        {"a figure under the chat preview the player unfolded", gems.c_str(), hudOver("chat_content"), std::nullopt},
        {"a place's name on a map the player pans, under a panel of the HUD", onMap.c_str(), hudOver("Rect_Box1"), std::nullopt},
        {"an icon laid on its plate", onPlate.c_str(), plateArt, std::nullopt},
        {"an icon pushed half off its plate", offPlate.c_str(), plateArt, TourCheck::Kind::Covered,
         "Image_Rim/Image_Frame", "hidden, under Image_Icon"},
        {"a turned plate whose box the icon lies on", offPlate.c_str(), turnedPlateArt, std::nullopt},
        {"a cell half out of its row", outRow.c_str(), nullptr, TourCheck::Kind::Outside, "Rect_Row/Image_Cell",
         "px outside Rect_Row"},
        {"a cell inside its row", inRow.c_str(), nullptr, std::nullopt},
        {"slots past their row group", slots.c_str(), nullptr, TourCheck::Kind::Outside, "Rect_Slots/Image_Slot3",
         "outside its layout group Rect_Slots"},
        {"a glow round its card", halo.c_str(), nullptr, std::nullopt},
        {"a button hung below its window's panel", below.c_str(), nullptr, std::nullopt},
        {"the button half over the panel's edge", overEdge.c_str(), nullptr, TourCheck::Kind::Outside, "Image_Bg/Btn_Upgrade",
         "px outside Image_Bg"},
        {"a 12-pixel text", tiny.c_str(), nullptr, TourCheck::Kind::TooSmall, "Text_Hp", "drawn 12 px high"},
        {"a 16-pixel text", readable.c_str(), nullptr, std::nullopt},
        {"a dialog whose texts are all empty", emptyTip.c_str(), nullptr, TourCheck::Kind::AllBlank, "Window_Fixture",
         "2 texts, all empty"},
        {"the dialog with one text", oneText.c_str(), nullptr, std::nullopt},
        {"a card on the ground across the screen", scenery.c_str(), groundArt, std::nullopt},
        {"a card over a picture narrower than the screen", narrow.c_str(), groundArt, TourCheck::Kind::Covered,
         "Rect_Road/Image_Ground", "hidden, under Image_Card"},
        {"a sprite its template names and the art lacks", absent.c_str(), nullptr, TourCheck::Kind::NoSprite,
         "Image_Speaker", "sprite guide/speaker_absent not in the art, a flat 60x60 square"},
        {"a label and its time a pixel apart", runTogether.c_str(), nullptr, TourCheck::Kind::RunTogether, "Text_Ends",
         "\"Ends in\" and Text_Time \"2d 23h\": 1 px apart"},
        {"the label and its time 5 px apart", fiveApart.c_str(), nullptr, std::nullopt},
        {"a label joined to its time with no blank", joinedTight.c_str(), nullptr, TourCheck::Kind::RunTogether, "Text_Ends",
         "\"in2d\" runs a word into a number"},
        {"the label joined to its time by a blank", joinedApart.c_str(), nullptr, std::nullopt},
        {"a count joined to the next name", countIntoName.c_str(), nullptr, TourCheck::Kind::RunTogether, "Text_Ends",
         "\"1Mage\" runs a word into a number"},
        {"a name, a level, a count and a colour code", level.c_str(), nullptr, std::nullopt},
        {"a figure against its button", plusClose.c_str(), nullptr, TourCheck::Kind::RunTogether, "Text_Gems",
         "and Btn_Add: 1 px apart"},
        {"the figure clear of its button", plusApart.c_str(), nullptr, std::nullopt},
        {"two badges touching", badges.c_str(), nullptr, TourCheck::Kind::RunTogether, "RedDotItem1",
         "badge against RedDotItem2: -4 px apart"},
        {"a flag with no art", flag.c_str(), nullptr, TourCheck::Kind::ArtMissing, "Image_AllianceFlag",
         "no sprite where its name asks for a picture, a flat 60x60 square"},
        {"a clock with no art", clock.c_str(), nullptr, TourCheck::Kind::ArtMissing, "ClockImage", "a flat 60x60 square"},
        {"a spinner with no art", spinner.c_str(), nullptr, TourCheck::Kind::ArtMissing, "Image_Spinner", "a flat 60x60 square"},
        {"an emblem with no art", emblem.c_str(), nullptr, TourCheck::Kind::ArtMissing, "Emblem", "a flat 60x60 square"},
        {"an icon with its art", icon.c_str(), iconArt, std::nullopt},
        {"a header's plate in plain colour", header.c_str(), nullptr, std::nullopt},
        {"a star whose sprite is one colour", star.c_str(), art("Image_Star", "star_gold", oneColour), TourCheck::Kind::ArtMissing,
         "Image_Star", "sprite star_gold 98% one colour #E6BE28, a flat 60x60 picture"},
        {"a star whose sprite is shaded", star.c_str(), art("Image_Star", "star_gold", shaded), std::nullopt},
        {"a flat disc on a clear ground", star.c_str(), art("Image_Star", "star_gold", disc), TourCheck::Kind::ArtMissing,
         "Image_Star", "100% one colour #C82828"},
        {"a letter stamped on a square", coin.c_str(), art("Image_Coin", "coin_stamped", stamped), TourCheck::Kind::ArtMissing,
         "Image_Coin", "sprite coin_stamped of two colours #3C5AC8 and #FFFFFF, a mark stamped"},
        {"the letter on a rimmed square", coin.c_str(), art("Image_Coin", "coin_stamped", rimmed), std::nullopt},
        {"a shaded sprite the art lists as drawn by its letter", coin.c_str(), art("Image_Coin", "coin_lettered", shaded),
         TourCheck::Kind::LetterTile, "Image_Coin", "sprite coin_lettered shows a letter of its name"},
        {"a star's plate of one colour", starBg.c_str(), art("Image_StarBg", "star_plate", oneColour), std::nullopt},
        {"a coin showing a cell's rim and face", coin.c_str(), art("Image_Coin", "calendar_cell_open", stamped), std::nullopt},
        {"a coin's slot of one colour", coinSlot.c_str(), art("CoinSlot", "coin_slot", oneColour), std::nullopt},
        {"a board cell without its jewel's art", cell.c_str(), art("Rect_Board/MatchItem", "1_1", stamped),
         TourCheck::Kind::ArtMissing, "Rect_Board/MatchItem", "sprite 1_1 of two colours"},
        {"a list named a scroll view with nothing to scroll it", unscrolled.c_str(), nullptr, TourCheck::Kind::NoScroll,
         "ScrollViewLoop_AllianceApplyForList", "no scroll component"},
        {"a list named a scroll view in its scroll area", scrolled.c_str(), nullptr, std::nullopt},
        {"a board cell with its jewel shaded", cell.c_str(), art("Rect_Board/MatchItem", "1_1", shaded), std::nullopt},
    };
    ExpectEach(cases);
}

// Texts and marks read against the pixels behind them: a text under 4.5:1 (3:1 from 24 px), an icon
// under 3:1, each found once with its ratio; an outline the renderer draws is what the glyphs meet.
TEST_F(TourCheckTest, TextsAndMarksBelowTheirContrastAreFoundWithTheirRatio) {
    const auto grey = [](int g) {
        const std::string v = std::to_string(static_cast<float>(g) / 255.0f);
        return "[" + v + ", " + v + ", " + v + ", 1]";
    };
    // White words on a plate of flat grey.
    const auto label = [&](int plate, int font, const char* effect = "") {
        return R"({"name": "Image_Plate", "components": [)" + Rect(300, 60) + R"(, {"type": "Image", "color": )" + grey(plate) +
               R"(}], "children": [{"name": "Text_Label", "components": [)" + Rect(280, 40) +
               R"(, {"type": "Text", "text": "Gem Pack", "fontSize": )" + std::to_string(font) + "}" + effect + "]}]}";
    };
    const std::string outline = R"(, {"type": "Outline", "effectColor": [0, 0, 0, 1], "effectDistance": [2, -2]})";
    // An icon of one grey on a dark ground.
    const auto iconSized = [&](int side) {
        return R"({"name": "Image_Ground", "components": [)" + Rect(200, 200) + R"(, {"type": "Image", "color": )" + grey(30) +
               R"(}], "children": [{"name": "Image_FoodIcon", "components": [)" + Rect(side, side) + R"(, {"type": "Image"}]}]})";
    };
    const std::string icon = iconSized(60), largestMark = iconSized(160), portrait = iconSized(170);
    const auto iconOf = [](int g) {
        return [g](SceneObject& w) {
            auto art = std::make_shared<engine::Texture2D>(4, 4);
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 4; ++x) {
                    const auto b = static_cast<std::uint8_t>(g);
                    art->SetPixel(x, y, engine::Color32{b, b, b, 255});
                }
            art->Apply();
            w.transform().Find("Image_Ground/Image_FoodIcon")->gameObject().GetComponent<engine::Image>()->set_sprite(
                engine::Sprite::Create(art));
        };
    };
    // The same icon turned about its upright axis, as the maze's marks spin.
    const auto turned = [&](float degrees) {
        return [degrees, paint = iconOf(102)](SceneObject& w) {
            paint(w);
            w.transform().Find("Image_Ground/Image_FoodIcon")->SetLocalEulerAngles({0, degrees, 0});
        };
    };
    // A confirm opened over the window, whose panel (400 x h at height y) cuts what lies there.
    const auto confirmOver = [](int h, int y) {
        return [h, y](SceneObject& w) {
            const std::string text = R"({"name": "Window_Confirm", "components": [)" + Rect(400, 300) +
                                     R"(], "children": [{"name": "Image_Panel", "components": [)" + Rect(400, h, 0, y) +
                                     R"(, {"type": "Image", "color": [0.12, 0.12, 0.12, 1]}]}]})";
            auto confirm = engine::ViewTemplate::FromText(text, "Window_Confirm");
            ASSERT_TRUE(confirm);
            confirm->Instantiate(w.transform().parent() ? &w.transform().parent()->gameObject() : &w);
        };
    };
    // The icon's lower third under it.
    const auto underConfirm = [paint = iconOf(102), cut = confirmOver(60, -40)](SceneObject& w) {
        paint(w);
        cut(w);
    };
    // The pale label with a confirm opened over its window, whose panel hides the lower half of its line.
    const auto labelUnderConfirm = [](SceneObject& w) {
        const std::string text = R"({"name": "Window_Confirm", "components": [)" + Rect(400, 300) +
                                 R"(], "children": [{"name": "Image_Panel", "components": [)" + Rect(400, 30, 0, -15) +
                                 R"(, {"type": "Image", "color": [0.12, 0.12, 0.12, 1]}]}]})";
        auto confirm = engine::ViewTemplate::FromText(text, "Window_Confirm");
        ASSERT_TRUE(confirm);
        confirm->Instantiate(w.transform().parent() ? &w.transform().parent()->gameObject() : &w);
    };
    // A dark icon on a pale ground, the margin round it under pale plates drawn after it: the
    // renderer leaves the ground under them undrawn, which the icon is never seen on.
    const auto plate = [&](const char* name, int w, int h, int x, int y) {
        return R"(, {"name": ")" + std::string(name) + R"(", "components": [)" + Rect(w, h, x, y) + R"(, {"type": "Image", "color": )" +
               grey(200) + "}]}";
    };
    const std::string underPlates = R"({"name": "Image_Ground", "components": [)" + Rect(200, 200) + R"(, {"type": "Image", "color": )" +
                                    grey(200) + R"(}], "children": [{"name": "Image_FoodIcon", "components": [)" + Rect(60, 60) +
                                    R"(, {"type": "Image"}]})" + plate("Image_Low", 200, 40, 0, -45) + plate("Image_Left", 70, 200, -65, 0) +
                                    plate("Image_Right", 70, 200, 65, 0) + "]}";
    // A white count on a dark plate, a pale rim or icon drawn before it behind part of its digits.
    const auto count = [&](int w, int h, int x, int y) {
        return R"({"name": "Image_Plate", "components": [)" + Rect(300, 60) + R"(, {"type": "Image", "color": )" + grey(40) +
               R"(}], "children": [{"name": "Image_Frame", "components": [)" + Rect(w, h, x, y) + R"(, {"type": "Image", "color": )" +
               grey(215) + R"(}]}, {"name": "Text_Nums", "components": [)" + Rect(280, 40) +
               R"(, {"type": "Text", "text": "120", "fontSize": 20, "alignment": 4}]}]})";
    };
    const std::string rimOverTop = count(300, 30, 0, 15), rimOverTopQuarter = count(300, 24, 0, 18), iconAtLeft = count(150, 60, -75, 0);
    // A white count printed over an icon whose art has a thin pale rim about a mid-grey face: where
    // the rim runs across the digits a band of each stroke is lost, though every half of the
    // backdrop is dark.
    const auto overIcon = [&](int x) {
        return R"({"name": "Image_Plate", "components": [)" + Rect(300, 120) + R"(, {"type": "Image", "color": [0, 0, 0, 1]}], "children": [)" +
               R"({"name": "Image_Icon", "components": [)" + Rect(80, 80) + R"(, {"type": "Image"}]}, {"name": "Text_Nums", "components": [)" +
               Rect(120, 40, x, 0) + R"(, {"type": "Text", "text": "120", "fontSize": 20, "alignment": 4}]}]})";
    };
    const auto rimmed = [](SceneObject& w) {
        auto art = std::make_shared<engine::Texture2D>(20, 20, "icon_item_potion");
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) {
                const bool rim = x == 0 || y == 0 || x == 19 || y == 19, middle = x >= 7 && x < 13 && y >= 7 && y < 13;
                art->SetPixel(x, y, rim ? engine::Color32{245, 245, 240, 255} : middle ? engine::Color32{200, 60, 60, 255} : engine::Color32{100, 100, 100, 255});
            }
        art->Apply();
        auto sprite = engine::Sprite::Create(art);
        sprite->name = "icon_item_potion";
        w.transform().Find("Image_Plate/Image_Icon")->gameObject().GetComponent<engine::Image>()->set_sprite(sprite);
    };
    const std::string acrossTheRim = overIcon(-38), onTheFace = overIcon(-14);
    const std::string at46 = label(117, 20), at44 = label(120, 20), large31 = label(147, 28), small31 = label(147, 20);
    const std::string pale = label(200, 20), outlined = label(200, 20, outline.c_str());
    using K = TourCheck::Kind;
    const Case cases[] = {
        {"a text at 4.6:1", at46.c_str(), nullptr, std::nullopt},
        {"a text at 4.4:1", at44.c_str(), nullptr, K::Contrast, "Image_Plate/Text_Label", "\"Gem Pack\" #FFFFFF on #787878: 4.42:1"},
        {"a text at 4.4:1 cut by a window opened over its own", at44.c_str(), confirmOver(20, 0), std::nullopt},
        {"a 28 px text at 3.1:1", large31.c_str(), nullptr, std::nullopt},
        {"a 20 px text at 3.1:1", small31.c_str(), nullptr, K::Contrast, "Image_Plate/Text_Label", "3.07:1"},
        {"white on pale grey", pale.c_str(), nullptr, K::Contrast, "Image_Plate/Text_Label", "1.67:1"},
        {"white on pale grey in a black outline", outlined.c_str(), nullptr, std::nullopt},
        {"white on pale grey half under a window opened over its own", pale.c_str(), labelUnderConfirm, std::nullopt},
        // The median of the whole backdrop is the dark plate; the digits' upper half or left end stands on white.
        {"a count whose upper half stands on a pale rim", rimOverTop.c_str(), nullptr, K::Contrast, "Image_Plate/Text_Nums",
         "\"120\" #FFFFFF on #D7D7D7"},
        {"a count whose top quarter stands on a pale rim", rimOverTopQuarter.c_str(), nullptr, std::nullopt},
        {"a count whose left end stands on a pale icon", iconAtLeft.c_str(), nullptr, K::Contrast, "Image_Plate/Text_Nums",
         "\"120\" #FFFFFF on #D7D7D7"},
        {"a count across an icon's pale rim", acrossTheRim.c_str(), rimmed, K::Contrast, "Image_Plate/Text_Nums",
         "#FFFFFF on #F5F5F0: 1.09:1 over 1"},
        {"the count on the icon's face, inside its rim", onTheFace.c_str(), rimmed, std::nullopt},
        {"an icon at 2.9:1", icon.c_str(), iconOf(102), K::Contrast, "Image_Ground/Image_FoodIcon",
         "mark 2.90:1 against what surrounds it"},
        {"an icon at 3.1:1", icon.c_str(), iconOf(106), std::nullopt},
        {"an icon at 2.9:1 a third under a window opened over its own", icon.c_str(), underConfirm, std::nullopt},
        // A picture a card's width across is read by what it shows, whatever its name; up to that
        // size an icon is still a mark.
        {"a 160 px icon at 2.9:1", largestMark.c_str(), iconOf(102), K::Contrast, "Image_Ground/Image_FoodIcon",
         "a 160x160 mark 2.90:1"},
        {"a 170 px portrait at 2.9:1", portrait.c_str(), iconOf(102), std::nullopt},
        // Near edge-on a spinning mark shows a sliver of its face, which is not what the player reads.
        {"an icon at 2.9:1 turned half-way to edge-on", icon.c_str(), turned(45), K::Contrast, "Image_Ground/Image_FoodIcon", "2.90:1"},
        {"an icon at 2.9:1 turned to a sliver", icon.c_str(), turned(80), std::nullopt},
        {"a dark icon on a pale ground, its margin under plates drawn after it", underPlates.c_str(), iconOf(40), std::nullopt},
    };
    ExpectEach(cases);
}

// The tour fills every list of row copies until they pass its area: one laid out by a layout group
// of its own then runs out of it; one in a scroll area whose content grows with its rows scrolls,
// downwards or sideways.
TEST_F(TourCheckTest, AListFilledPastItsAreaRunsOutOfItUnlessItScrolls) {
    const std::string rows = R"x({"name": "Row(Clone)", "components": [)x" + Rect(280, 60) +
                             R"(, {"type": "Image", "color": [0.2, 0.2, 0.25, 1]}]})";
    const std::string group = R"({"type": "VerticalLayoutGroup", "spacing": 10, "childControlHeight": false, "childForceExpandHeight": false})";
    const std::string bare = R"({"name": "ScrollViewLoop_AllianceApplyForList", "components": [)" + Rect(300, 200) + ", " + group +
                             R"(], "children": [)" + rows + ", " + rows + "]}";
    std::size_t added = 0;
    const auto fill = [&added](SceneObject&) {
        engine::Canvas::ForceUpdateCanvases();
        added = TourCheck::Overfill({}).size();
    };
    std::vector<TourCheck::Finding> found = Check({"the join requests in a layout group", bare.c_str(), fill, std::nullopt});
    EXPECT_EQ(added, 2u);
    std::vector<std::string> lines;
    for (const TourCheck::Finding& f : found) lines.push_back(std::string(TourCheck::KindName(f.kind)) + ": " + f.path);
    EXPECT_EQ(lines, (std::vector<std::string>{"outside its frame: ScrollViewLoop_AllianceApplyForList/Row",
                                               "list without a scroll: ScrollViewLoop_AllianceApplyForList"}));

    // A scroll area round the rows: `content` is its content's placing and fitting, `direction` the
    // scroll's axis.
    const auto scrolled = [](const std::string& rows, const std::string& layout, const std::string& content, const char* direction) {
        return R"({"name": "ItemBg", "components": [)" + Rect(300, 200) +
               R"(, {"type": "RectMask2D"}, {"type": "ScrollRect", "content": "ItemBg/Group", )" + direction +
               R"(}], "children": [{"name": "Group", "components": [)" + content + ", " + layout + R"(], "children": [)" + rows +
               ", " + rows + "]}]}";
    };
    const std::string downwards = scrolled(rows, group,
                                           R"({"type": "RectTransform", "sizeDelta": [300, 200], "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1]}, )"
                                           R"({"type": "ContentSizeFitter", "verticalFit": 2})",
                                           R"("horizontal": false, "vertical": true)");
    // A strip keeps its few slots centred in its whole width and grows past it with more.
    const std::string slots = R"x({"name": "Slot(Clone)", "components": [)x" + Rect(80, 60) +
                              R"(, {"type": "Image", "color": [0.2, 0.2, 0.25, 1]}]})";
    const std::string strip = R"({"type": "HorizontalLayoutGroup", "spacing": 10, "childAlignment": 4, "childControlWidth": false, "childForceExpandWidth": false})";
    const std::string left = R"({"type": "RectTransform", "sizeDelta": [300, 200], "anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5]})";
    const std::string sideways = scrolled(slots, strip, left + R"(, {"type": "LayoutElement", "minWidth": 300}, {"type": "ContentSizeFitter", "horizontalFit": 2})",
                                          R"("horizontal": true, "vertical": false)");
    const std::string fixedStrip = scrolled(slots, strip, left, R"("horizontal": true, "vertical": false)");
    // A strip that sizes its slots shares its width among them, however many: what each slot holds
    // keeps its size and lies over its neighbours'.
    const std::string heldSlot = R"x({"name": "Slot(Clone)", "components": [)x" + Rect(80, 60) +
                                 R"(, {"type": "Image", "color": [0.2, 0.2, 0.25, 1]}], "children": [{"name": "Plate", "components": [)" +
                                 Rect(60, 60) + R"(, {"type": "Image", "color": [0.5, 0.5, 0.6, 1]}]}]})";
    const std::string sharing = R"({"name": "Rect_Items", "components": [)" + Rect(300, 80) +
                                R"(, {"type": "HorizontalLayoutGroup", "spacing": 10}], "children": [)" + heldSlot + ", " + heldSlot + "]}";
    // Cells two to a line in a holder room for three lines, drawn smaller as a whole or not.
    const std::string cells = R"x({"name": "Cell(Clone)", "components": [)x" + Rect(120, 60) +
                              R"(, {"type": "Image", "color": [0.2, 0.2, 0.25, 1]}]})";
    const auto holder = [&cells](const char* fitter) {
        return R"({"name": "AwardItemBg", "components": [)" + Rect(250, 200) +
               R"(, {"type": "GridLayoutGroup", "cellSize": [120, 60], "spacing": [6, 10], "childAlignment": 1, "constraint": 1, )"
               R"("constraintCount": 2})" + fitter + R"(], "children": [)" + cells + ", " + cells + "]}";
    };
    const std::string fitted = holder(R"(, {"type": "ContentScaleFitter"})"), unfitted = holder("");
    // A holder its window finds by a fixed path, growing down from the top of a rectangle beside it
    // that it scrolls in (`scrolls`) and is clipped to (`clipped`). Filled, its third row stands
    // partly past that rectangle.
    const auto beside = [&](bool scrolls, bool clipped) {
        return R"({"name": "ListView", "components": [)" + Rect(300, 150) + R"(]}, {"name": "List", "components": [)" +
               R"({"type": "RectTransform", "sizeDelta": [300, 150], "anchoredPosition": [0, 75], "pivot": [0.5, 1]}, )" +
               R"({"type": "Image", "color": [0, 0, 0, 0]}, )" + group +
               R"(, {"type": "LayoutElement", "minHeight": 150}, {"type": "ContentSizeFitter", "verticalFit": 2})" +
               (scrolls ? R"(, {"type": "ScrollRect", "content": "List", "viewport": "ListView", "horizontal": false})" : "") +
               (clipped ? R"(, {"type": "ClipTo", "area": "ListView"})" : "") + R"(], "children": [)" + rows + ", " + rows + "]}";
    };
    const std::string throughClip = beside(true, true), unclipped = beside(true, false), unscrolled = beside(false, true);
    const Case cases[] = {
        {"rows in a scroll area", downwards.c_str(), fill, std::nullopt},
        {"slots in a strip that scrolls sideways", sideways.c_str(), fill, std::nullopt},
        {"slots in a scrolling strip that does not grow", fixedStrip.c_str(), fill, TourCheck::Kind::Outside, "ItemBg/Group/Slot",
         "outside its layout group"},
        {"cells in a holder that draws them smaller", fitted.c_str(), fill, std::nullopt},
        {"cells in a holder that keeps their scale", unfitted.c_str(), fill, TourCheck::Kind::Outside, "AwardItemBg/Cell",
         "outside its layout group"},
        {"slots a strip sizes, past its width", sharing.c_str(), fill, TourCheck::Kind::Outside, "Rect_Items/Slot", "squeezed to 0x"},
        {"rows scrolled through a clip to the rectangle beside them", throughClip.c_str(), fill, std::nullopt},
        {"rows scrolling beside a rectangle they are not clipped to", unclipped.c_str(), fill, TourCheck::Kind::Outside, "List/Row",
         "outside its layout group"},
        {"rows clipped to the rectangle beside them, with no scroll", unscrolled.c_str(), fill, TourCheck::Kind::Outside, "List/Row",
         "outside its layout group"},
    };
    for (const Case& c : cases) {
        ExpectEach(std::span(&c, 1));
        EXPECT_GE(added, 1u) << c.what << ": filled like any list";
        // Its fill stops at the first line past its room, where the cells first shrink.
        if (&c == &cases[3]) {
            EXPECT_EQ(added, 5u) << c.what;
        }
    }
}

// A list inside sections that grow with their rows, as the hero album's star sections do: filled,
// it pushes its own section's end down and the next section with it, as its window's rebuild does.
TEST_F(TourCheckTest, AListFilledInsideGrowingSectionsMovesTheSectionsAfterIt) {
    const std::string row = R"x({"name": "Row(Clone)", "components": [)x" + Rect(280, 30) +
                            R"(, {"type": "Image", "color": [0.2, 0.2, 0.25, 1]}]})";
    const std::string stack = R"({"type": "VerticalLayoutGroup", "spacing": 4, "childControlWidth": false, "childControlHeight": false, )"
                              R"("childForceExpandWidth": false, "childForceExpandHeight": false}, {"type": "ContentSizeFitter", "verticalFit": 2})";
    const auto section = [&](const char* name) {
        return R"({"name": ")" + std::string(name) + R"(", "components": [)" + Rect(300, 0) + ", " + stack +
               R"(], "children": [{"name": "Rows", "components": [)" + Rect(300, 0) + ", " + stack + R"(], "children": [)" + row +
               ", " + row + "]}]}";
    };
    const std::string sections = R"({"name": "Sections", "components": [)" + Rect(300, 0) + ", " + stack + R"(], "children": [)" +
                                 section("Section1") + ", " + section("Section2") + "]}";
    std::size_t added = 0;
    const auto fill = [&added](SceneObject& window) {
        // Laid out once as the window opens, inner lists first.
        for (const char* path : {"Sections/Section1/Rows", "Sections/Section2/Rows", "Sections/Section1", "Sections/Section2", "Sections"})
            if (auto* rect = dynamic_cast<engine::RectTransform*>(window.transform().Find(path)))
                engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
        engine::Canvas::ForceUpdateCanvases();
        added = TourCheck::Overfill({}).size();
    };
    EXPECT_TRUE(Check({"two star sections of the album", sections.c_str(), fill, std::nullopt}).empty());
    EXPECT_EQ(added, 2u);
}

// Tap areas, read off the live window as the hit test finds its controls.
class TourCheckTouchTest : public TourCheckTest {
public:
    // `hud`: the HUD's children, beneath the window.
    std::vector<TourCheck::Finding> Touch(const std::string& children, const std::string& hud) {
        SceneObject* canvas = MakeCanvas();
        for (const auto& [name, parts] : {std::pair{"Windows_MainUI", hud}, std::pair{"Window_Fixture", children}}) {
            const std::string text = R"({"name": ")" + std::string(name) + R"(", "components": [)" + Rect(400, 300) +
                                     R"(], "children": [)" + parts + "]}";
            auto view = engine::ViewTemplate::FromText(text, name);
            EXPECT_TRUE(view);
            if (view) view->Instantiate(canvas);
        }
        engine::Canvas::ForceUpdateCanvases();
        std::vector<TourCheck::Finding> found = TourCheck::CheckTouch({TouchSweep::TapTargets(), {}}).findings;
        engine::Object::Destroy(canvas);
        Frame();
        return found;
    }
};

std::string Button(const char* name, int w, int h, int x = 0, int y = 0) {
    return R"({"name": ")" + std::string(name) + R"(", "components": [)" + Rect(w, h, x, y) +
           R"(, {"type": "Image", "color": [0.3, 0.6, 0.3, 1]}, {"type": "Button"}]})";
}

TEST_F(TourCheckTouchTest, ATapAreaUnderAFingertipOrMostlyUnderAnotherControlIsFound) {
    // A blocker over the whole window, beneath a button that sits on it.
    const std::string blocker = R"({"name": "ModalBlocker", "components": [)" + Rect(400, 300) +
                                R"(, {"type": "Image", "color": [0, 0, 0, 0.6]}, {"type": "Button"}]}, )" + Button("Btn_Close", 90, 90);
    // A small "-" whose tap area its holder's larger picture gives it.
    const std::string grown = R"({"name": "Btn_Remove", "components": [)" + Rect(90, 90) +
                              R"(, {"type": "Button"}], "children": [{"name": "Image_Sign", "components": [)" + Rect(90, 90) +
                              R"(, {"type": "Image", "color": [0.8, 0.2, 0.2, 1]}]}, {"name": "Image_Minus", "components": [)" +
                              Rect(20, 5) + R"(, {"type": "Image", "color": [1, 1, 1, 1]}]}]})";
    const struct {
        const char* what;
        std::string children;
        const char* path;  // empty: no finding
        const char* detail = "";
        std::string hud = "";
    } cases[] = {
        {"a 90 px target", Button("Btn_Ok", 90, 90), ""},
        // Beside nothing that takes a tap, a control reaches past its art to a fingertip; on a card
        // that takes taps it has only its art.
        {"an 80 px target on a plain window", Button("Btn_Ok", 160, 80), ""},
        {"an 80 px target on a card", Button("Btn_Card", 300, 200) + ", " + Button("Btn_Ok", 160, 80), "Btn_Ok",
         "tap area 160x80, under 84 px"},
        {"a target over a modal blocker", blocker, ""},
        // A confirm whose tap-catcher covers the screen: the HUD's small button beneath takes no tap.
        {"an 80 px target under a window's tap-catcher",
         R"({"name": "GameButton_Image", "components": [)" + Rect(400, 300) + R"(, {"type": "Image", "color": [0, 0, 0, 0.01]}, {"type": "Button"}]})",
         "", "", Button("Btn_Ok", 160, 80)},
        {"a small mark inside its control's picture", grown, ""},
        {"two controls sharing most of their bounds", Button("Btn_Buy", 100, 100) + ", " + Button("Btn_Info", 100, 90, 0, 10),
         "Btn_Buy", "tap area 100x100, 85% under Btn_Info"},
        {"two controls side by side", Button("Btn_Buy", 100, 100, -60) + ", " + Button("Btn_Info", 100, 100, 50), ""},
        {"a window's close over the HUD's button", Button("Btn_Close", 90, 90, 100, 60), "Btn_Close",
         "tap area 90x90, 89% over Windows_MainUI Btn_Summon", Button("Btn_Summon", 150, 150, 100, 100)},
        {"a window's close beside the HUD's button", Button("Btn_Close", 90, 90, 100, -40), "", "",
         Button("Btn_Summon", 150, 150, 100, 100)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<TourCheck::Finding> found = Touch(c.children, c.hud);
        if (!*c.path) {
            EXPECT_TRUE(found.empty()) << found.front().Line();
            continue;
        }
        ASSERT_EQ(found.size(), 1u) << (found.empty() ? std::string("none") : found.back().Line());
        EXPECT_EQ(found[0].kind, TourCheck::Kind::TouchTarget);
        EXPECT_EQ(found[0].path, c.path);
        EXPECT_NE(found[0].detail.find(c.detail), std::string::npos) << found[0].Line();
    }
}

}  // namespace

// A listed finding excuses only its kind at its view and path (or below a path ending in "/"); an
// entry nothing in the run matched is reported stale, so a fixed fault cannot keep its excuse.
TEST(TourCheckKnownTest, AnEntryNoFindingMatchesIsStale) {
    using K = TourCheck::Kind;
    const TourCheck::KnownFinding listed[] = {
        {K::Covered, "1209", "Rect_Team/List/", "work"},
        {K::Outside, "1503", "Image_Bg/Btn_Up", "work"},  // found, but as another kind
        {K::TooSmall, "2", "hpLabel", "work"},            // found only at a longer path
        {K::Covered, "4", "Rect_Map/", "work"},           // found at another view
        {K::TouchTarget, "3", "Birds/", "work", true},    // a figure that flies in and out of view
    };
    const std::vector<TourCheck::Finding> found = {
        {K::Covered, "1209", "Rect_Team/List/Row3/Text_Name", ""},
        {K::Covered, "1503", "Image_Bg/Btn_Up", ""},
        {K::TooSmall, "2", "hpLabel/Text", ""},
        {K::Covered, "5", "Rect_Map/Place", ""},
    };
    std::vector<std::string> stale;
    for (const TourCheck::KnownFinding& k : TourCheck::Stale(listed, found)) stale.push_back(std::string(k.view) + " " + std::string(k.path));
    EXPECT_EQ(stale, (std::vector<std::string>{"1503 Image_Bg/Btn_Up", "2 hpLabel", "4 Rect_Map/"}));
    EXPECT_TRUE(TourCheck::Stale(listed, {found[0], {K::Outside, "1503", "Image_Bg/Btn_Up", ""}, {K::TooSmall, "2", "hpLabel", ""},
                                          {K::Covered, "4", "Rect_Map/Place/Text", ""}})
                    .empty());
}

// The overlays of the immediate-mode pass have no scene to read: their parts are read as painted.
TEST(TourCheckGuiTest, AnOverlayPartThatCannotHoldItsTextRunsOffTheScreenOrCoversAnothersTextIsFound) {
    using engine::GuiElement;
    using K = GuiElement::Kind;
    const engine::GuiSkin skin;
    const auto part = [&](K kind, engine::GuiRect rect, std::string text) {
        GuiElement e;
        e.kind = kind;
        e.rect = rect;
        e.text = std::move(text);
        e.style = kind == K::Box ? skin.box : kind == K::Button ? skin.button : kind == K::Toggle ? skin.toggle : skin.label;
        return e;
    };
    GuiElement scrolled = part(K::Box, {10, 950, 100, 200}, "an entry");  // runs past the screen, cut by its view
    scrolled.clipped = true;
    scrolled.clip = {0, 900, 400, 90};
    struct Case {
        const char* what;
        std::vector<GuiElement> painted;
        std::optional<TourCheck::Kind> kind;
        const char* path;
    };
    const Case cases[] = {
        {"a button that holds its caption", {part(K::Button, {0, 0, 100, 30}, "Clear")}, std::nullopt, ""},
        {"a caption wider than its button", {part(K::Button, {0, 0, 30, 30}, "a long caption")}, TourCheck::Kind::TextNotDrawn, "Button \"a long caption\""},
        {"a wrapped label too low for its lines", {part(K::Label, {0, 0, 60, 20}, "three words here and more")}, TourCheck::Kind::TextNotDrawn,
         "Label \"three words here and more\""},
        {"a panel past the right edge", {part(K::Box, {990, 0, 20, 20}, "")}, TourCheck::Kind::Outside, "Box \"\""},
        {"a part a scroll view cuts at the screen", {scrolled}, std::nullopt, ""},
        {"toggles over their header box", {part(K::Box, {0, 0, 300, 40}, ""), part(K::Toggle, {30, 5, 60, 30}, "Info")}, std::nullopt, ""},
        {"two buttons over each other", {part(K::Button, {0, 0, 100, 40}, "A"), part(K::Button, {50, 10, 100, 40}, "B")},
         TourCheck::Kind::TextsOverlap, "Button \"A\" / Button \"B\""},
    };
    for (const Case& c : cases) {
        const std::vector<TourCheck::Finding> found = TourCheck::CheckGui(c.painted, "0_Overlay", 1000, 1000);
        if (!c.kind) {
            EXPECT_TRUE(found.empty()) << c.what << ": " << found[0].Line();
            continue;
        }
        ASSERT_EQ(found.size(), 1u) << c.what;
        EXPECT_EQ(found[0].kind, *c.kind) << c.what;
        EXPECT_EQ(found[0].view, "0_Overlay");
        EXPECT_EQ(found[0].path, c.path) << c.what;
    }
}
