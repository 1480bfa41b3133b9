// The hero upgrade shows on the virtual clock: the show's still body (placed under the hero's
// configured place and size), and the
// pulse presentation's chain: one flight per eaten hero, a burst between flights, the flash values
// in their steps, the end that closes the show's window, and a tap that closes it at any moment.
#include "HeroWindowFixture.h"


#include "engine/Animation.h"
#include "engine/EngineRandom.h"
#include "engine/Material.h"
#include "features/viewparts/ViewElements.h"
#include "features/heroes/Window_HeroAnimationScript.h"
#include "features/heroes/Window_HeroAnimationScriptNew.h"

class HeroUpgradeShows : public HeroWindowTest {
protected:
    HeroUpgradeShows() { engine::EngineRandom::Seed(7); }
    SampleAssets assets;
    std::vector<std::shared_ptr<HeroData>> Eaten(int n) {
        std::vector<std::shared_ptr<HeroData>> out;
        for (int id = 1006; id < 1006 + n; ++id) out.push_back(HeroModel::Instance().KeyChaData(id));
        return out;
    }
};

TEST_F(HeroUpgradeShows, TheShowsBodyIsTheHerosStillFigureBelowItsPlace) {
    UITwoManager::RegistWindow<Window_HeroAnimationScriptNew>(1115, "Window_Hero/Window_HeroAnimation",
                                                              "Window_Hero/Window_HeroAnimation", true, true, AlignType::Center,
                                                              false, 2);
    WindowParams::HeroAnimation show;
    show.HeroData = HeroModel::Instance().KeyChaData(1000);
    show.OpenHeroAnimationType = OpenHeroAnimationType::HeroLevelUp;
    Open(1115, std::any(show));
    Frame();
    engine::SceneObject* holder = hero_view::Find(UITwoManager::GetWindow(1115)->ViewRoot(), "RectPos/PosObj/PosObj2");
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(holder->childCount(), 1);
    engine::SceneObject* body = holder->GetChild(0);
    EXPECT_TRUE(body->activeSelf());
    auto* skeleton = body->GetComponentInChildren<engine::SkeletonGraphic>(true);
    ASSERT_NE(skeleton, nullptr);
    EXPECT_EQ(body->GetComponentInChildren<engine::SkeletalAnimation>(true)->timeScale, 0.0f);
    const ConfHero& conf = *show.HeroData->ConfHero;
    EXPECT_EQ(holder->GetComponent<engine::RectTransform>()->anchoredPosition(), engine::Vector2(conf.PosX, conf.PosY - 320));
    EXPECT_EQ(holder->transform().localScale(), engine::Vector3(conf.cardSize, conf.cardSize, conf.cardSize));
}

class HeroPulseShow : public HeroUpgradeShows {
protected:
    HeroPulseShow() {
        UITwoManager::RegistWindow<Window_HeroAnimationScript>(1115, "Window_Hero/Window_HeroAnimationPulse",
                                                               "Window_Hero/Window_HeroAnimationPulse", true, true,
                                                               AlignType::Center, false, 2);
    }
    Window_HeroAnimationScript* OpenPulse(int eaten) {
        Window_HeroAnimationScript::Param param;
        param.HeroData = HeroModel::Instance().KeyChaData(1000);
        param.HeroLevelEats = Eaten(eaten);
        param.OpenHeroAnimationType = OpenHeroAnimationType::HeroLevelUp;
        Open(1115, std::any(param));
        return dynamic_cast<Window_HeroAnimationScript*>(UITwoManager::GetWindow(1115));
    }
    // What a run shows, frame by frame until the window closes or `seconds` have passed.
    struct Run {
        int bursts = 0, finalBursts = 0;
        std::vector<float> phases;
        double closedAt = -1;
    };
    Run Watch(Window_HeroAnimationScript* w, double seconds) {
        Run run;
        // A burst is counted when its holder shows an object it did not show the frame before, told
        // apart by instance id: a burst replaces the one before it, and may be made at its address.
        std::int64_t shownOnce = 0;
        std::int64_t shownLast = 0;
        const auto arrived = [](engine::SceneObject* holder, std::int64_t& shown) {
            const std::int64_t now = holder->childCount() ? holder->GetChild(0)->GetInstanceID() : 0;
            const bool fresh = now != 0 && now != shown;
            shown = now;
            return fresh;
        };
        engine::SceneObject* root = w->ViewRoot();
        engine::SceneObject* once = hero_view::Find(root, "Rect_OnceEffectPos");
        engine::SceneObject* last = hero_view::Find(root, "Rect_LastEffectPos");
        auto* figure = w->body()->childCount() ? w->body()->GetChild(0)->GetComponentInChildren<engine::SkeletonGraphic>(true) : nullptr;
        const engine::MaterialPtr material = figure ? figure->material() : nullptr;
        for (double t = 0; t < seconds; t += 0.01) {
            Frame(0.01);
            if (arrived(once, shownOnce)) ++run.bursts;
            if (arrived(last, shownLast)) ++run.finalBursts;
            if (material) {
                const float phase = material->GetFloat("_FillPhase");
                if (run.phases.empty() || run.phases.back() != phase) run.phases.push_back(phase);
            }
            if (!UITwoManager::IsOpen(1115)) {
                run.closedAt = t;
                break;
            }
        }
        return run;
    }
};

TEST_F(HeroPulseShow, EachEatenHeroFliesInWithABurstBetweenFlightsThenTheEndClosesTheShow) {
    struct Case {
        int eaten, bursts;
    };
    for (const Case c : {Case{1, 0}, Case{3, 2}}) {
        SCOPED_TRACE(c.eaten);
        auto* w = OpenPulse(c.eaten);
        ASSERT_NE(w, nullptr);
        const Run run = Watch(w, 20);
        EXPECT_EQ(w->Heroindex(), c.eaten);
        EXPECT_EQ(run.bursts, c.bursts);
        EXPECT_EQ(run.finalBursts, 1);
        // The swell alone lasts 3 s: the show ends after it, not before.
        EXPECT_GT(run.closedAt, 3.0);
        // Every arrival flashes white (0.5 then full), the end flashes back to none.
        ASSERT_GE(run.phases.size(), 3u);
        EXPECT_EQ(run.phases.back(), 0.0f);
        EXPECT_NE(std::find(run.phases.begin(), run.phases.end(), 0.5f), run.phases.end());
        EXPECT_NE(std::find(run.phases.begin(), run.phases.end(), 1.0f), run.phases.end());
        if (c.eaten == 1) {
            // One arrival: white (0.5, then 1), then back (0.5, then 0) with the final burst.
            const std::vector<float> tail(run.phases.end() - 4, run.phases.end());
            EXPECT_EQ(tail, (std::vector<float>{0.5f, 1.0f, 0.5f, 0.0f}));
        }
    }
}

TEST_F(HeroPulseShow, WithNothingEatenItWaitsForATapAndATapClosesTheShowAtAnyMoment) {
    auto* w = OpenPulse(0);
    const Run idle = Watch(w, 8);
    EXPECT_LT(idle.closedAt, 0);
    EXPECT_EQ(idle.bursts, 0);
    Click(1115, "GameButton_Close");
    EXPECT_FALSE(UITwoManager::IsOpen(1115));

    // Mid-flight: the tap ends it, and nothing of the chain runs on.
    w = OpenPulse(3);
    Frame(0.4);
    Click(1115, "GameButton_Close");
    EXPECT_FALSE(UITwoManager::IsOpen(1115));
    const int index = w->Heroindex();
    for (int i = 0; i < 100; ++i) Frame(0.05);
    EXPECT_EQ(w->Heroindex(), index);
}
