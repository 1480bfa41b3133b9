// The world map's season plates and a chapter still to come, at a window of SDL's dummy driver
// against the loopback server: each answers a tap or takes none.
#include <SDL2/SDL.h>

#include <algorithm>
#include <functional>
#include <vector>
#include <string>

#include "AtHome.h"
#include "PlayerRoad.h"
#include "config/tables/ConfLevelInfo.h"
#include "engine/Animation.h"
#include "engine/Skeleton.h"
#include "features/worldmap/campaign/WorldMapModel.h"
#include "ui/NotificationManager.h"
#include "ui/GameButton.h"
#include "ui/JumpManager.h"
#include "ui/UIOneManager.h"
#include "loginroad/SharedPlayer.h"

namespace {

using namespace window_person;

// The HUD's map button, as a player takes it from the town: the season-1 map, settled.
void OpenTheWorldMap(Road& road, Person& person, int frames) {
    ASSERT_TRUE(road.Tap(0, "GameButton_Map", 90));
    ASSERT_TRUE(road.Until([] { return UIOneManager::CurrentScreen() == ScreenType::SELECT_GATE; }, "the world map"));
    person.Frames(frames);
}

TEST_F(AssembledClient, AtTheWindowTheSeasonPlatesAndAComingChapterAnswerOrTakeNoTap) {
    AtHome(*loop, *clock, [](Person& person) {
        Road road{person};
        ASSERT_NO_FATAL_FAILURE(OpenTheWorldMap(road, person, 60));

        // The second season is still locked: its plate says when it opens.
        ASSERT_TRUE(road.Tap(0, "GameButton_S2", 30));
        EXPECT_TRUE(road.Until([] { return DriftTip() == LanguageManager::Instance().GetLanguageText("season_unlock_txt", 2); },
                               "the second season's opening"));
        // The first season is the one shown: its plate leaves the map as it is.
        ASSERT_TRUE(road.Tap(0, "GameButton_S1", 30));
        EXPECT_EQ(UIOneManager::CurrentScreen(), ScreenType::SELECT_GATE);
        EXPECT_EQ(JumpManager::Instance().WorldMapSeason(), 1);

        // A chapter still to come waits on levels beyond the sample's: locked, with no count-down
        // to a date, and its tap area takes no tap.
        engine::SceneObject* coming = FindActive("ChapterItem22");
        ASSERT_NE(coming, nullptr);
        EXPECT_NE(AtPath(coming, "Rect_Lock"), nullptr) << "locked";
        EXPECT_EQ(AtPath(coming, "Rect_Lock/Rect_LockTime"), nullptr) << "no opening date";
        auto* tap = AtPath(coming, "PolygonButton");
        ASSERT_NE(tap, nullptr);
        EXPECT_FALSE(tap->GetComponent<GameButton>()->IsButtonEnable) << "a chapter not open takes no tap";
        ASSERT_TRUE(road.Tap(0, "GameButton_Town", 90));
    });
}

// A player who has won the chapters before the second season's opening chapter finds its plate
// open: it leads to the season-2 map, lit on the season shown, and the first season's plate back.
TEST_F(AssembledClient, AtTheWindowTheSecondSeasonOpensOnceItsChapterIsReached) {
    const auto wonTheFirstChapter = [](loopserver::LoopServer&, loginroad::SamplePlayer& player) {
        for (const auto& level : ConfLevelInfo::array)
            if (level->isFormal == 1 && level->difficult == 1 && level->chapter == 1 && !loginroad::LevelPassed(player, level->sn))
                player.campaign.add_stagelevels()->set_levelid(level->sn);
    };
    AtHome(*loop, *clock, [](Person& person) {
        Road road{person};
        ASSERT_NO_FATAL_FAILURE(OpenTheWorldMap(road, person, 60));
        ASSERT_TRUE(road.Tap(0, "GameButton_S2", 30));
        ASSERT_TRUE(road.Until([] { return UIOneManager::CurrentScreen() == ScreenType::SELECT_GATE_S2; }, "the season-2 map"));
        EXPECT_EQ(JumpManager::Instance().WorldMapSeason(), 2);
        EXPECT_EQ(DriftTip(), "") << "no tip that the season is locked";
        person.Frames(60);
        ASSERT_TRUE(road.Tap(0, "GameButton_S1", 30));
        ASSERT_TRUE(road.Until([] { return UIOneManager::CurrentScreen() == ScreenType::SELECT_GATE; }, "the season-1 map"));
        EXPECT_EQ(JumpManager::Instance().WorldMapSeason(), 1);
        person.Frames(60);
        // The chapter now open wears the open chapter's glow, as the first one did.
        engine::SceneObject* open = FindActive("ChapterItem2");
        ASSERT_NE(open, nullptr);
        EXPECT_NE(AtPath(open, "Rect_Entrance/Rect_Working"), nullptr);
        EXPECT_EQ(AtPath(open, "Rect_Lock"), nullptr);
        ASSERT_TRUE(road.Tap(0, "GameButton_Town", 90));
    }, wonTheFirstChapter);
}

// The first opening of the map centres the player's open chapter: its place stands at the middle
// of the screen, not wherever an old table row put the map.
TEST_F(AssembledClient, AtTheWindowTheWorldMapOpensOnTheOpenChapter) {
    AtHome(*loop, *clock, [](Person& person) {
        Road road{person};
        ASSERT_NO_FATAL_FAILURE(OpenTheWorldMap(road, person, 30));
        const ChapterInfo* open = WorldMapModel::Instance().CurChapterInfo();
        ASSERT_NE(open, nullptr);
        const auto chapters = WorldMapModel::Instance().CurChapterInfoList();
        const auto at = std::find(chapters.begin(), chapters.end(), open);
        ASSERT_NE(at, chapters.end());
        const std::string place = "ChapterItem" + std::to_string(at - chapters.begin() + 1);
        engine::SceneObject* item = FindActive(place);
        ASSERT_NE(item, nullptr) << place;
        const engine::Vector2 centre = PointOf(*item, {0.5f, 0.5f});
        const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
        EXPECT_NEAR(centre.x, w / 2, w / 10) << place << " of chapter " << open->Id;
        EXPECT_NEAR(centre.y, h / 2, h / 10) << place << " of chapter " << open->Id;
        ASSERT_TRUE(road.Tap(0, "GameButton_Town", 90));
    });
}

struct ScreenBox {
    engine::Vector2 lo, hi;
    bool Meets(const ScreenBox& o) const { return lo.x < o.hi.x && o.lo.x < hi.x && lo.y < o.hi.y && o.lo.y < hi.y; }
};

ScreenBox BoxOf(const engine::SceneObject& o) { return {PointOf(o, {0, 0}), PointOf(o, {1, 1})}; }

// Where the boss and its glow are drawn: each picture of the figure's pose, and each image of the
// glow, in screen pixels. The figure's pictures are measured from the pose, so the box holds
// whether or not the run draws the art.
std::vector<ScreenBox> BossParts(engine::SceneObject& holder) {
    std::vector<ScreenBox> parts;
    const std::function<void(engine::SceneObject&)> visit = [&](engine::SceneObject& o) {
        if (!o.activeInHierarchy()) return;
        if (const auto* figure = o.GetComponent<engine::SkeletalAnimation>(); figure && figure->skeletonData()) {
            const engine::SkeletonData& data = *figure->skeletonData();
            const engine::SkeletonPose& pose = figure->pose();
            for (std::size_t i = 0; i < std::min(data.slots.size(), pose.slots().size()); ++i) {
                const auto* attachment = pose.slots()[i].attachment.empty() ? nullptr : data.FindAttachment(pose.slots()[i].attachment);
                const auto bone = static_cast<std::size_t>(data.slots[i].bone);
                if (!attachment || bone >= pose.bones().size()) continue;
                const engine::Affine2 m = pose.bones()[bone].world * engine::Affine2::Of(attachment->x, attachment->y, attachment->rotation, 1, 1);
                ScreenBox box{{1e9f, 1e9f}, {-1e9f, -1e9f}};
                for (const engine::Vector2 corner : {engine::Vector2{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}}) {
                    const engine::Vector2 local = m.Apply({corner.x * attachment->width, corner.y * attachment->height});
                    const engine::Vector3 world = o.transform().TransformPoint({local.x, local.y, 0});
                    const engine::Vector2 at = engine::RectTransformUtility::WorldToScreenPoint(GlobalConstants::UICamera(), world);
                    box.lo = {std::min(box.lo.x, at.x), std::min(box.lo.y, at.y)};
                    box.hi = {std::max(box.hi.x, at.x), std::max(box.hi.y, at.y)};
                }
                parts.push_back(box);
            }
        } else if (o.GetComponent<engine::Image>() && o.GetComponent<engine::RectTransform>()) {
            parts.push_back(BoxOf(o));
        }
        for (int i = 0; i < o.childCount(); ++i) visit(*o.GetChild(i));
    };
    visit(holder);
    return parts;
}

// The boss on a chapter's last level stands beside its level: clear of the level's button, its
// boss plate and its chapter box, and of the HUD's boxes that stay over the chapter view.
TEST_F(AssembledClient, AtTheWindowAChaptersBossStandsBesideItsLevelAndTheHudsBoxes) {
    AtHome(*loop, *clock, [](Person& person) {
        Road road{person};
        ASSERT_NO_FATAL_FAILURE(OpenTheWorldMap(road, person, 30));
        engine::SceneObject* place = FindActive("ChapterItem1");
        ASSERT_NE(place, nullptr);
        engine::SceneObject* tap = FindActive(*place, "PolygonButton");
        ASSERT_NE(tap, nullptr);
        road.Tap(*tap, 30);
        ASSERT_TRUE(road.Opens(1301));
        engine::SceneObject* level = nullptr;
        engine::SceneObject* holder = nullptr;
        const auto bossShows = [&] {
            const std::function<void(engine::SceneObject&)> visit = [&](engine::SceneObject& o) {
                if (o.name() == "Rect_ModelParent" && o.activeInHierarchy())
                    for (int i = 0; i < o.childCount(); ++i)
                        if (o.GetChild(i)->GetComponent<engine::SkeletalAnimation>()) holder = &o;
                for (int i = 0; i < o.childCount() && !holder; ++i) visit(*o.GetChild(i));
            };
            if (engine::SceneObject* window = WindowRoot(1301)) visit(*window);
            return holder != nullptr;
        };
        ASSERT_TRUE(road.Until(bossShows, "the boss figure on the chapter's last level"));
        person.Frames(30);
        level = holder->parent()->parent();  // Rect_State
        std::vector<std::pair<std::string, ScreenBox>> clear;
        for (const char* part : {"GameButton_Atk", "Rect_Unlock", "Rect_Working", "Rect_Lock", "Rect_Box", "Rect_UnlockBoss", "Rect_WorkingBoss", "Rect_LockBoss", "Rect_awardHero", "Rect_Coin"})
            if (engine::SceneObject* o = AtPath(level, part); o && o->activeInHierarchy()) clear.emplace_back(part, BoxOf(*o));
        for (const char* box : {"Rect_Box1", "Rect_Box2", "Rect_Box3"})
            if (engine::SceneObject* o = FindActive(box)) clear.emplace_back(std::string("the HUD's ") + box, BoxOf(*o));
        ASSERT_GE(clear.size(), 5u);
        const std::vector<ScreenBox> boss = BossParts(*holder);
        ASSERT_FALSE(boss.empty());
        const float w = static_cast<float>(engine::Screen::width());
        for (const ScreenBox& part : boss) {
            EXPECT_GE(part.lo.x, 0.0f) << "the boss stands on the screen";
            EXPECT_LE(part.hi.x, w) << "the boss stands on the screen";
            for (const auto& [name, box] : clear)
                EXPECT_FALSE(part.Meets(box)) << "the boss at " << part.lo.x << ".." << part.hi.x << " x " << part.lo.y << ".."
                                              << part.hi.y << " covers " << name;
        }
        UITwoManager::HideAllWindow();
        NotificationManager::Instance().Notify("ApplicationCMD_JumpChapterToMap");
        person.Frames(60);
        ASSERT_TRUE(road.Tap(0, "GameButton_Town", 90));
    });
}

}  // namespace
