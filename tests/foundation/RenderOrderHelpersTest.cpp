/*
 * Tests four scene components by building small scenes, running frames and reading the engine
 * state they leave behind. They cover the time scale keys, the sorting depth of particles, the
 * render queue of an effect material and a mask with a hole. Keys, time scale and the quit request
 * belong to the engine and not to a scene, so the fixture's destructor puts them back after every
 * test. Components that work per frame need Frame() between a change and its check, whereas the
 * mask is mostly rebuilt by direct calls.
 */
#include <gtest/gtest.h>

#include "engine/Animation.h"
#include "engine/Application.h"
#include "engine/Canvas.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "foundation/FoundationFixture.h"
#include "foundation/HollowOutMask.h"
#include "foundation/LogCapture.h"
#include "foundation/ParticleDepthAdjuster.h"
#include "foundation/RenderQueueModifier.h"
#include "foundation/TimeScaleScript.h"

namespace {

class RenderOrderTest : public FoundationTest {
protected:
    // The keys are released first and a frame is run so the input state settles. The time scale
    // and quit request are reset after that frame, so anything a script still does during it is
    // undone too.
    ~RenderOrderTest() override {
        for (auto key : held) engine::Input::ReleaseKey(key);
        Frame();
        engine::Time::SetTimeScale(1.0f);
        engine::Application::ResetQuitRequest();
    }
    void Hold(std::initializer_list<engine::KeyCode> keys) {
        // The old keys go up before the new ones go down. A key in both sets is therefore released
        // and pressed again, and none is left down without being recorded in held.
        for (auto key : held) engine::Input::ReleaseKey(key);
        held = keys;
        for (auto key : held) engine::Input::PressKey(key);
        Frame();
    }
    std::vector<engine::KeyCode> held;
};

TEST_F(RenderOrderTest, ShiftAndKeypadSetTheTimeScale) {
    using engine::KeyCode;
    engine::SceneObject::Create("dev")->AddComponent<TimeScaleScript>();
    struct Case {
        std::vector<KeyCode> keys;
        float scale;
    };
    // The rows run in order on one script, and the scale carries over between them. The period key
    // divides by ten (5 becomes 0.5), and with 2 and 7 both down the 7 wins. The last row expects
    // 0 only because the row before it set 0, so it cannot be moved freely.
    for (const Case& c : std::vector<Case>{{{KeyCode::LeftShift, KeyCode::Keypad5}, 5.0f},
                                           {{KeyCode::LeftShift, KeyCode::KeypadPeriod, KeyCode::Keypad5}, 0.5f},
                                           {{KeyCode::LeftShift, KeyCode::Keypad2, KeyCode::Keypad7}, 7.0f},
                                           {{KeyCode::LeftShift, KeyCode::Keypad0}, 0.0f},
                                           {{KeyCode::Keypad3}, 0.0f}}) {  // without Shift nothing changes
        // These are the same steps as in Hold, written out because Hold takes an initializer_list
        // and a vector does not convert to one.
        for (auto key : held) engine::Input::ReleaseKey(key);
        held = c.keys;
        for (auto key : held) engine::Input::PressKey(key);
        Frame();
        Frame();  // the script reads the keys the frame after they went down at the latest
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.scale);
    }
    // Escape alone comes first, while no quit has been requested yet. In the opposite order an
    // earlier request would still be set and this check would prove nothing.
    Hold({KeyCode::Escape});
    Frame();
    EXPECT_FALSE(engine::Application::isQuitRequested());
    Hold({KeyCode::LeftShift, KeyCode::Escape});
    Frame();
    EXPECT_TRUE(engine::Application::isQuitRequested());
}

TEST_F(RenderOrderTest, ParticlesTakeTheCanvasDepth) {
    LogCapture log;
    auto* window = engine::SceneObject::Create("window");
    auto* canvas = window->AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(12);
    auto* effect = engine::SceneObject::Create("fx");
    effect->AddComponent<engine::ParticleSystem>();
    auto* renderer = effect->AddComponent<engine::ParticleSystemRenderer>();
    auto* adjuster = effect->AddComponent<ParticleDepthAdjuster>();
    // Without a base canvas each call logs the message again and leaves the sorting order at 0;
    // two calls must give two entries.
    adjuster->Play();
    adjuster->Play();
    EXPECT_EQ(log.Count("ParticleDepthAdjuster base bg is null."), 2);
    EXPECT_EQ(renderer->sortingOrder, 0);
    // The canvas is handed over and Play is called once more, since it is Play that is expected to
    // copy the order (12) and the layer to the renderer.
    adjuster->SetBaseBg(canvas);
    adjuster->Play();
    EXPECT_EQ(renderer->sortingOrder, 12);
    EXPECT_EQ(renderer->sortingLayerID(), canvas->sortingLayerID());
}

TEST_F(RenderOrderTest, RenderQueueFollowsTheReferenceOnlyWhenItChanges) {
    // Both materials start from the shader's queue of 3000, so the 3001 expected later must come
    // from the modifier.
    auto shader = std::make_shared<engine::Shader>("ui", std::vector<std::string>{}, 3000);
    auto reference = std::make_shared<engine::Material>(shader);
    auto effectMaterial = std::make_shared<engine::Material>(shader);
    auto* ui = engine::SceneObject::Create("ui");
    ui->AddComponent<engine::RectTransform>();
    auto* image = ui->AddComponent<engine::Image>();
    image->set_material(reference);
    auto* fx = engine::SceneObject::Create("fx");
    fx->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(effectMaterial);
    auto* modifier = fx->AddComponent<RenderQueueModifier>();
    // The image on the UI object is the reference. The modifier changes the material of the
    // renderer on its own object, placing it one step after: 3000 + 1 = 3001.
    modifier->SetTarget(image);
    Frame(0.1);
    EXPECT_EQ(effectMaterial->renderQueue(), 3001);
    // A value set by hand survives the next frame, because the modifier writes only when the
    // reference queue differs from the one it last saw.
    effectMaterial->set_renderQueue(5);  // left alone while the reference stays
    Frame(0.1);
    EXPECT_EQ(effectMaterial->renderQueue(), 5);
    // The new reference queue and the BACK type are both in place before the frame, so a single
    // update yields 2000 - 1 = 1999.
    reference->set_renderQueue(2000);
    modifier->m_type = RenderQueueModifier::RenderType::BACK;
    Frame(0.1);
    EXPECT_EQ(effectMaterial->renderQueue(), 1999);
}

TEST_F(RenderOrderTest, HollowMaskCutsAHoleAndLetsClicksThroughIt) {
    auto* root = engine::SceneObject::Create("canvas");
    // Mask and canvas are 200 by 100 around a common centre, so the outer corners lie at x = -100
    // and 100 and at y = -50 and 50.
    root->AddComponent<engine::RectTransform>()->SetSizeDelta({200, 100});
    auto* maskObj = engine::SceneObject::Create("MaskBg");
    auto* maskRect = maskObj->AddComponent<engine::RectTransform>();
    maskObj->SetParent(root, false);
    maskRect->SetSizeDelta({200, 100});
    auto* mask = maskObj->AddComponent<HollowOutMask>();
    auto* buttonObj = engine::SceneObject::Create("button");
    auto* button = buttonObj->AddComponent<engine::RectTransform>();
    buttonObj->SetParent(root, false);
    button->SetSizeDelta({20, 10});
    // A 20 by 10 button centred at x = 30 covers x from 20 to 40 and y from -5 to 5. These are the
    // hole bounds expected below, in the mask's own coordinates.
    button->SetAnchoredPosition({30, 0});

    // With no target the mask is one plain quad of four vertices.
    mask->Rebuild();
    EXPECT_EQ(mask->mesh().currentVertCount(), 4);
    mask->SetTarget(button);
    EXPECT_EQ(mask->targetMin(), (engine::Vector3{20, -5, 0}));
    EXPECT_EQ(mask->targetMax(), (engine::Vector3{40, 5, 0}));
    mask->Rebuild();
    // Vertices 0 to 3 are the outer corners and 4 to 7 the corners of the hole, both clockwise
    // from the upper left, so number 6 is the hole's lower right. The ASSERT guards the indexing
    // that follows.
    ASSERT_EQ(mask->mesh().currentVertCount(), 8);
    EXPECT_EQ(mask->mesh().vertices()[0].position, (engine::Vector3{-100, 50, 0}));
    EXPECT_EQ(mask->mesh().vertices()[6].position, (engine::Vector3{40, -5, 0}));
    // Each side of the frame takes two triangles, for example 4-0-1 and 4-1-5 for the top. No
    // triangle joins three hole corners, which leaves the middle open.
    EXPECT_EQ(mask->mesh().indices(), (std::vector<int>{4, 0, 1, 4, 1, 5, 5, 1, 2, 5, 2, 6, 6, 2, 3, 6, 3, 7, 7, 3, 0, 7, 0, 4}));

    // Pending rebuilds are worked off before the count is read; otherwise one left over from the
    // earlier calls would be blamed on the repeated SetTarget.
    engine::Graphic::RebuildPending();
    const int built = mask->rebuildCount();
    mask->SetTarget(button);  // same target, same layout
    engine::Graphic::RebuildPending();
    EXPECT_EQ(mask->rebuildCount(), built);

    const engine::Vector2 inside = static_cast<engine::Vector2>(button->position());
    // The button is 10 wide on either side of its centre, so 11 to the right lies just outside the
    // hole.
    const engine::Vector2 outside{inside.x + 11.0f, inside.y};
    // True means that the mask takes the click. The hole alone is only visual; clicks pass through
    // it once penetration is switched on.
    EXPECT_TRUE(mask->IsRaycastLocationValid(inside));
    mask->SetRayPenetration(true);
    EXPECT_FALSE(mask->IsRaycastLocationValid(inside));
    EXPECT_TRUE(mask->IsRaycastLocationValid(outside));

    // Penetration is still on here, but without a target there is no hole, so the mask is a full
    // quad again and takes the click everywhere.
    mask->SetTarget(nullptr);
    mask->Rebuild();
    EXPECT_EQ(mask->mesh().currentVertCount(), 4);
    EXPECT_TRUE(mask->IsRaycastLocationValid(inside));
}

}  // namespace
