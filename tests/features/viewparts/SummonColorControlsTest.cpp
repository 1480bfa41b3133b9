// The colour-fill reveals on the virtual clock: the clip's end event runs the callback once, a skip
// is refused only once the fill has nearly finished (and always allowed without a material), and a
// cleared callback runs nothing, also when the callback itself replaces or clears it.
#include <gtest/gtest.h>

#include <string>

#include "engine/Animation.h"
#include "engine/FrameLoop.h"
#include "engine/Material.h"
#include "engine/Object.h"
#include "features/viewparts/SummonColorControls.h"
#include "ui/UiTestFixture.h"

namespace {

engine::AnimationClipPtr Reveal() {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "reveal";
    clip->length = 1.0f;
    engine::AnimationEvent end;
    end.time = 1.0f;
    end.functionName = "OnAnimtionComplete";
    clip->events.push_back(end);
    return clip;
}

}  // namespace

class SummonColorControls : public UiTest {
protected:
    SummonColorControls() {
        go = engine::SceneObject::Create("Reveal");
        auto* anim = go->AddComponent<engine::Animation>();
        anim->AddClip(Reveal());
        anim->set_clip(anim->GetClip("reveal"));
        hero = go->AddComponent<SummonHeroColorControl>();
        troop = go->AddComponent<SummonTroopColorControl>();
    }
    ~SummonColorControls() override { engine::Object::DestroyImmediate(go); }
    engine::SceneObject* go = nullptr;
    SummonHeroColorControl* hero = nullptr;
    SummonTroopColorControl* troop = nullptr;
    int calls = 0;
};

TEST_F(SummonColorControls, TheClipsEndRunsTheCallbackOnceAndASkipBeforeItStopsTheClip) {
    hero->PlayAnimation([this] { ++calls; }, "reveal", true);
    for (int i = 0; i < 12; ++i) Frame(0.1);
    EXPECT_EQ(calls, 1);

    hero->PlayAnimation([this] { ++calls; }, "reveal", true);
    Frame(0.1);
    hero->JumpAnim();
    EXPECT_EQ(calls, 2);
    for (int i = 0; i < 12; ++i) Frame(0.1);
    EXPECT_EQ(calls, 2);  // stopped: no end event after the skip

    hero->PlayAnimation([this] { ++calls; }, "reveal", true);
    hero->Clear();
    for (int i = 0; i < 12; ++i) Frame(0.1);
    EXPECT_EQ(calls, 2);
}

TEST_F(SummonColorControls, ASkipIsRefusedOnlyOnceTheFillHasNearlyFinished) {
    auto material = std::make_shared<engine::Material>(nullptr, "fill");
    struct Case { bool withMaterial; float fill; bool skips; };
    for (const Case& c : {Case{true, 0.9f, true}, Case{true, 0.95f, false}, Case{false, 0.95f, true}}) {
        calls = 0;
        hero->InitMaterial(c.withMaterial ? material : nullptr, nullptr);
        hero->PlayAnimation([this] { ++calls; });
        hero->ColorFillPhase = c.fill;
        hero->JumpAnim();
        EXPECT_EQ(calls, c.skips ? 1 : 0) << c.withMaterial << " " << c.fill;
    }
    for (const Case& c : {Case{true, 0.9f, true}, Case{true, 0.95f, false}}) {
        calls = 0;
        troop->PlayAnimation([this] { ++calls; }, "reveal");
        troop->ColorFillPhase = c.fill;
        troop->JumpAnim();
        EXPECT_EQ(calls, c.skips ? 1 : 0) << c.fill;
    }
}

TEST_F(SummonColorControls, TheTroopsDefaultClipStartsFullyFilledAndOpaque) {
    auto* image = go->AddComponent<engine::Image>();
    image->set_material(std::make_shared<engine::Material>(nullptr, "troop"));
    troop->TroopImage = image;
    troop->PlayAnimation([] {});
    EXPECT_FLOAT_EQ(image->material()->GetFloat("_FillPhase"), 1.0f);
    EXPECT_FLOAT_EQ(image->material()->GetFloat("_Alpha"), 1.0f);
    troop->PlayAnimation([] {}, "reveal");
    EXPECT_FLOAT_EQ(image->material()->GetFloat("_FillPhase"), 0.0f);
    Frame(0.1);
    EXPECT_FLOAT_EQ(image->material()->GetFloat("_Alpha"), 1.0f);  // the component's own values from the first frame
}

// A reveal's end often starts the next reveal or drops the callback: the callback that runs may
// replace itself without pulling its own captures away from under it.
TEST_F(SummonColorControls, ACallbackMayReplaceOrClearItselfWhileItRuns) {
    std::string seen;
    const std::string word(64, 'w');  // held on the heap, where a freed capture shows
    hero->PlayAnimation([this, word, &seen] {
        hero->Clear();
        seen = word;
    });
    hero->JumpAnim();
    EXPECT_EQ(seen, word);
    seen.clear();
    troop->PlayAnimation([this, word, &seen] {
        troop->PlayAnimation([] {}, "reveal");
        seen = word;
    }, "reveal");
    troop->JumpAnim();
    EXPECT_EQ(seen, word);
    seen.clear();
    hero->PlayAnimation([this, word, &seen] {
        hero->PlayAnimation([] {}, "reveal", true);
        seen = word;
    }, "reveal", true);
    for (int i = 0; i < 12; ++i) Frame(0.1);
    EXPECT_EQ(seen, word);
}
