// The battle screen as `--screenshot` renders it, at the first operate turn of the first campaign
// level, checked by pixels: at the centre of each hero card's portrait, of each board cell, of
// each enemy's ground ring and attack icon and of each hit point bar the picture shows that
// element's own colour (its art: a cell's jewel picture), neither white nor what lies behind it. The places come from each element's transform
// through the engine's own mapping, so small layout moves do not break the check.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/client/ClientClock.h"
#include "app/client/ClientRun.h"
#include "app/client/ClientStartup.h"
#include "assets/managers/AssetItemManager.h"
#include "battle/board/MatchItem.h"
#include "battle/presentation/Match3Manager.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/FrameLoop.h"
#include "engine/Graphic.h"
#include "engine/RectTransform.h"
#include "engine/RenderTarget.h"
#include "engine/SceneObject.h"
#include "engine/SceneRenderer.h"
#include "engine/Screen.h"
#include "engine/Sprite.h"
#include "engine/TextLayout.h"
#include "ui/NotificationManager.h"

namespace {

using engine::Color32;

// The elements that stand at one place of the screen, sampled at the centre of their rectangle.
struct Probe {
    std::string what;
    Color32 shown;                  // the picture there
    Color32 behind;                 // the same pixel with these elements hidden
    std::vector<Color32> expected;  // each element's colour there: its art's centre texel, or its flat colour
};

std::string Text(Color32 c) {
    std::ostringstream s;
    s << '(' << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ')';
    return s.str();
}

bool Near(Color32 a, Color32 b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

int Distance(Color32 a, Color32 b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

bool White(Color32 c) { return c.r > 235 && c.g > 235 && c.b > 235; }

// The camera that draws a camera canvas: the lowest-depth one on the screen that sees its layer.
const engine::Camera* CameraOf(const engine::SceneObject& canvasObject) {
    const engine::Camera* best = nullptr;
    for (const engine::Camera* c : engine::Camera::allCameras())
        if (!c->targetTexture && (c->cullingMask & (1 << (canvasObject.layer() & 31))) && (!best || c->depth < best->depth))
            best = c;
    return best;
}

// A point of the element's rectangle on the screen, in pixels from the lower left: (0.5, 0.5) is
// its centre, (0, y) its left edge.
engine::Vector2 ScreenPoint(const engine::RectTransform& rect, float fx, float fy) {
    const engine::Canvas* canvas = rect.gameObject().GetComponentInParent<engine::Canvas>();
    const engine::Canvas* root = canvas ? &const_cast<engine::Canvas*>(canvas)->rootCanvas() : nullptr;
    const engine::Camera* camera =
        root && root->renderMode != engine::RenderMode::ScreenSpaceOverlay ? CameraOf(root->gameObject()) : nullptr;
    const auto corners = rect.GetWorldCorners();  // lower left, upper left, upper right, lower right
    const engine::Vector2 ll = engine::RectTransformUtility::WorldToScreenPoint(camera, corners[0]);
    const engine::Vector2 ur = engine::RectTransformUtility::WorldToScreenPoint(camera, corners[2]);
    return {ll.x + (ur.x - ll.x) * fx, ll.y + (ur.y - ll.y) * fy};
}

engine::Vector2 ScreenCentre(const engine::RectTransform& rect) { return ScreenPoint(rect, 0.5f, 0.5f); }

// The art's texel at a point of the sprite ((0.5, 0.5) its centre), tinted by the image's colour.
Color32 ArtAt(const engine::Image& image, float fx, float fy) {
    const engine::SpritePtr& sprite = image.overrideSprite();
    const engine::Color tint = image.color();
    Color32 c{255, 255, 255, 255};
    if (sprite && sprite->texture)
        c = sprite->texture->GetPixel(static_cast<int>(sprite->rect.x + sprite->rect.width * fx),
                                      static_cast<int>(sprite->rect.y + sprite->rect.height * fy));
    auto ch = [](std::uint8_t v, float t) { return engine::RenderTarget::ColorByte(static_cast<float>(v) / 255.0f * t); };
    return {ch(c.r, tint.r), ch(c.g, tint.g), ch(c.b, tint.b), 255};
}

Color32 ArtCentre(const engine::Image& image) { return ArtAt(image, 0.5f, 0.5f); }

class BattleScreenPixels : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The client starts once a process: with another suite of this program in the same run
        // (the program run whole rather than test by test, as CTest runs it) this one stands aside.
        const auto& unit = *::testing::UnitTest::GetInstance();
        for (int i = 0; i < unit.total_test_suite_count(); ++i) {
            const ::testing::TestSuite& suite = *unit.GetTestSuite(i);
            if (suite.test_to_run_count() > 0 && std::string(suite.name()) != "BattleScreenPixels") sharesTheProcess = true;
        }
        if (sharesTheProcess) return;
        clock = new ClientClock;
        loop = new engine::FrameLoop(*clock);
        const std::string data = std::string(std::getenv("GAME_BINARY_DIR")) + "/data";
        ClientStartup::Start(data, std::getenv("GAME_PERSISTENT_DIR"));
        // As the screenshots do: the placeholder art and the font first.
        fontsOpen = engine::FontLibrary::Open();
        artLoaded = engine::SpriteRegistry::Instance().LoadIconSets(data + "/art");
        auto& bus = NotificationManager::Instance();
        const MsgCallbackForVoid firstTurn(&Capture);
        bus.Add("ApplicationCMD_PLAYER_OPERATE_TURN", firstTurn);
        ClientRun::Options options;
        options.battleClock = clock;
        options.contentDir = std::string(std::getenv("GAME_BINARY_DIR")) + "/content";
        testing::internal::CaptureStdout();
        ran = ClientRun::Run(*loop, options, [] { std::this_thread::yield(); });
        runOutput = testing::internal::GetCapturedStdout();
        bus.Remove("ApplicationCMD_PLAYER_OPERATE_TURN", firstTurn);
    }
    static void TearDownTestSuite() {
        if (sharesTheProcess) return;
        ClientStartup::Stop();
        if (fontsOpen) engine::FontLibrary::Close();
        engine::SpriteRegistry::Instance().Clear();
        delete loop;
        loop = nullptr;
        delete clock;
        clock = nullptr;
    }

    static Color32 Pixel(const engine::RenderTexture& picture, engine::Vector2 at) {
        return picture.GetPixel(static_cast<int>(at.x), static_cast<int>(at.y));
    }

    struct Element {
        engine::SceneObject* object;
        engine::Vector2 centre;
        Color32 colour;
    };

    // Elements of one kind that share a place (two enemies on one spot) are checked together: the
    // picture there shows one of them, and hiding them all shows something else.
    static void SampleByPlace(const std::string& kind, const std::vector<Element>& elements,
                              const engine::RenderTexture& picture) {
        std::vector<std::vector<const Element*>> places;
        for (const Element& e : elements) {
            auto same = [&e](const std::vector<const Element*>& p) {
                return std::abs(p[0]->centre.x - e.centre.x) < 2 && std::abs(p[0]->centre.y - e.centre.y) < 2;
            };
            auto it = std::find_if(places.begin(), places.end(), same);
            if (it == places.end()) places.push_back({&e});
            else it->push_back(&e);
        }
        engine::RenderTexture without(picture.width(), picture.height());
        int n = 0;
        for (const auto& place : places) {
            for (const Element* e : place) e->object->SetActive(false);
            engine::SceneRenderer::RenderScreen(without);
            for (const Element* e : place) e->object->SetActive(true);
            Probe probe{kind + " " + std::to_string(++n), Pixel(picture, place[0]->centre),
                        Pixel(without, place[0]->centre), {}};
            for (const Element* e : place) probe.expected.push_back(e->colour);
            probes.push_back(std::move(probe));
        }
    }

    static void Capture() {
        if (captured) return;
        captured = true;
        engine::Canvas::ForceUpdateCanvases();
        engine::RenderTexture picture(engine::Screen::width(), engine::Screen::height());
        engine::SceneRenderer::RenderScreen(picture);
        std::vector<Element> portraits, rings, ringGlows, cells, attackIcons, bars;
        for (engine::Image* image : engine::SceneObject::FindObjectsOfType<engine::Image>()) {
            engine::SceneObject& o = image->gameObject();
            if (!o.activeInHierarchy() || !image->enabled()) continue;
            const Element e{&o, ScreenCentre(image->rectTransform()), ArtCentre(*image)};
            if (o.name() == "heroImage") portraits.push_back(e);
            // The enemy's bar lies across the middle of its ground ring, and the ring's tinted
            // glow lies on it: the ring is read at its lower arc, below the bar, where it shows
            // the ring's art or the glow's colour.
            else if (o.name() == "circleImage") {
                const engine::Vector2 arc = ScreenPoint(image->rectTransform(), 0.5f, 0.06f);
                rings.push_back({&o, arc, ArtAt(*image, 0.5f, 0.06f)});
                if (auto* glow = o.transform().parent()->Find("CircleAnim"))
                    if (auto* glowImage = glow->gameObject().GetComponent<engine::Image>(); glowImage && glowImage->enabled())
                        ringGlows.push_back({&glow->gameObject(), arc, ArtAt(*glowImage, 0.5f, 0.06f)});
            }
            else if (o.name() == "xiaoBaojian") attackIcons.push_back(e);
            // A bar is read a tenth of its width in from the left, clear of the count written
            // across its middle, inside the fill of a full bar.
            else if (o.name() == "Hp" && image->fillAmount() > 0.0f)
                bars.push_back({&o, ScreenPoint(image->rectTransform(), 0.1f, 0.5f), e.colour});
            else if (o.GetComponent<MatchCellView>()) {
                cells.push_back(e);
                const MatchItem* jewel = Match3Manager::JewelOf(&o);
                const auto& rect = image->rectTransform();
                cellLooks.push_back({jewel ? jewel->sprite : std::string("no jewel"),
                                     image->sprite() ? image->sprite()->name : std::string("no picture"),
                                     rect.sizeDelta().x, rect.sizeDelta().y});
            }
        }
        cards = static_cast<int>(portraits.size());
        enemies = static_cast<int>(rings.size());
        cellCount = static_cast<int>(cells.size());
        attackIconCount = static_cast<int>(attackIcons.size());
        barCount = static_cast<int>(bars.size());
        for (const Element& ring : rings)
            ringPlaces += std::count_if(rings.begin(), rings.end(), [&ring](const Element& other) {
                return std::abs(other.centre.x - ring.centre.x) < 2 && std::abs(other.centre.y - ring.centre.y) < 2;
            }) == 1;
        SampleByPlace("hero card", portraits, picture);
        std::vector<Element> ringLooks = rings;
        ringLooks.insert(ringLooks.end(), ringGlows.begin(), ringGlows.end());
        SampleByPlace("enemy ring", ringLooks, picture);
        SampleByPlace("cell", cells, picture);
        SampleByPlace("enemy attack icon", attackIcons, picture);
        SampleByPlace("hit point bar", bars, picture);
        missing = AssetItemManager_IconObjectDictionary::Instance().MissingSprites();
    }

    inline static ClientClock* clock = nullptr;
    inline static engine::FrameLoop* loop = nullptr;
    inline static bool sharesTheProcess = false, fontsOpen = false, ran = false, captured = false;
    inline static int artLoaded = 0, cards = 0, enemies = 0, cellCount = 0, attackIconCount = 0, barCount = 0, ringPlaces = 0;
    inline static std::string runOutput;
    inline static std::vector<Probe> probes;
    // Per board cell: the picture its jewel names, the one its image shows, and the image's size.
    struct CellLook {
        std::string named, shown;
        float width, height;
    };
    inline static std::vector<CellLook> cellLooks;
    inline static std::set<std::string> missing;
};

TEST_F(BattleScreenPixels, CardsCellsAndTheEnemyShowTheirOwnColoursAtTheirCentres) {
    if (sharesTheProcess) GTEST_SKIP() << "the client starts once a process: run this test on its own";
    ASSERT_TRUE(ran) << runOutput;
    ASSERT_TRUE(captured) << "the battle never reached its first operate turn\n" << runOutput;
    ASSERT_GT(artLoaded, 0);
    // The first campaign level: a team of three against the first wave's two enemies, on the 7 by 5 board.
    EXPECT_EQ(cards, 3);
    EXPECT_EQ(enemies, 2);
    EXPECT_EQ(cellCount, 35);
    EXPECT_EQ(attackIconCount, 2);  // beside each enemy's count-down
    EXPECT_EQ(ringPlaces, 2) << "each enemy stands at its own place";
    EXPECT_EQ(barCount, 5) << "a hit point bar over each card and each enemy";
    for (const Probe& p : probes) {
        EXPECT_FALSE(White(p.shown)) << p.what << " is a white box";
        EXPECT_FALSE(Near(p.shown, p.behind, 6)) << p.what << " shows what lies behind it: " << Text(p.shown);
        // Its own colour, allowing for the fades and tints above it: nearer to it than to what is behind.
        const auto own = std::min_element(p.expected.begin(), p.expected.end(), [&p](Color32 a, Color32 b) {
            return Distance(p.shown, a) < Distance(p.shown, b);
        });
        EXPECT_LT(Distance(p.shown, *own), Distance(p.shown, p.behind))
            << p.what << " shows " << Text(p.shown) << ", its colour is " << Text(*own) << ", behind it " << Text(p.behind);
    }
    // A cell shows its own jewel's colour, not a neighbour's.
    std::vector<Color32> jewels;
    for (const Probe& p : probes)
        if (p.what.rfind("cell", 0) == 0 && std::find(jewels.begin(), jewels.end(), p.expected[0]) == jewels.end())
            jewels.push_back(p.expected[0]);
    EXPECT_GE(jewels.size(), 3u);
    for (const Probe& p : probes) {
        if (p.what.rfind("cell", 0) != 0) continue;
        const auto nearest = std::min_element(jewels.begin(), jewels.end(), [&p](Color32 a, Color32 b) {
            return Distance(p.shown, a) < Distance(p.shown, b);
        });
        EXPECT_EQ(Text(*nearest), Text(p.expected[0])) << p.what;
    }
    // Each cell shows the board set's picture its jewel names, at that picture's own 60 units in
    // the 88-unit pitch, so neighbours of one colour stand apart.
    for (const CellLook& look : cellLooks) {
        EXPECT_EQ(look.shown, look.named);
        EXPECT_FLOAT_EQ(look.width, 60.0f) << look.named;
        EXPECT_FLOAT_EQ(look.height, 60.0f) << look.named;
    }
    // Up to the first turn every picture the screens asked for is in the sample icon sets.
    EXPECT_EQ(missing, std::set<std::string>{});
}

}  // namespace
