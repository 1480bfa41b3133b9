/*
 * Checks shader lookup, warm-up and image effects in ShaderManager, and the life of timed effects
 * in ParticleManager, on an engine driven by a virtual clock. View templates come from a map in
 * the fixture, and a path absent from it loads as null. The managers keep state in statics, so the
 * fixture clears them before and after a test. ParticleManagerTest builds on the same fixture and
 * adds a component that steps TimerManager inside the frame, so stepping the loop drives the
 * effects' clocks too.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "assets/managers/AssetItemManager.h"
#include "foundation/LogCapture.h"
#include "engine/Animation.h"
#include "engine/FrameLoop.h"
#include "engine/Graphic.h"
#include "engine/Material.h"
#include "engine/SceneObject.h"
#include "engine/ViewTemplate.h"
#include "foundation/GameLoop.h"
#include "ui/LayerManager.h"
#include "ui/ParticleManager.h"
#include "ui/ShaderManager.h"
#include "ui/TimerManager.h"
#include "ui/ViewTemplateLoader.h"

namespace {

using Framework::Manager::ParticleManager;
using Framework::Manager::ShaderManager;
using Framework::Manager::ShaderType;

class ShaderManagerTest : public ::testing::Test {
protected:
    ShaderManagerTest() {
        reset();
        gray = engine::Shader::Register("UGUI/ImageGray", {});
        ViewTemplateLoader::TemplateSource = [this](const std::string& path) -> ViewTemplateLoader::Template {
            auto it = templates.find(path);
            return it == templates.end() ? nullptr : engine::ViewTemplate::FromText(it->second, path);
        };
    }
    // The installed template source captures this fixture and reads its map, so the engine's own
    // loader goes back in before the fixture is gone.
    ~ShaderManagerTest() override {
        reset();
        ViewTemplateLoader::TemplateSource = &ViewTemplateLoader::LoadFromEngine;
    }
    static void reset() {
        ShaderManager::ResetRun();
        engine::Shader::ClearRegistry();
        engine::MaterialRegistry::Instance().Clear();
        TimerManager::Reset();
        ParticleManager::particleMap().clear();
    }
    // Splices the given JSON members unchanged into the holder's one component, so they must be
    // valid and comma-separated. It just stores text: InitShaders does the loading, and a second
    // call replaces the first template, since the path is the same.
    void Holder(const std::string& fields) {
        templates[ShaderManager::ShaderHolderPath] =
            R"({"name": "ShadersHolder", "components": [{"type": "ShadersHolder", )" + fields + "}]}";
    }

    // A panel holding three images and a label.
    engine::SceneObject* Panel() {
        auto* panel = engine::SceneObject::Create("Panel");
        for (const char* name : {"A", "B", "C"}) {
            auto* o = engine::SceneObject::Create(name);
            o->SetParent(panel, false);
            images.push_back(o->AddComponent<engine::Image>());
        }
        auto* label = engine::SceneObject::Create("Label");
        label->SetParent(panel, false);
        text = label->AddComponent<engine::Text>();
        return panel;
    }

    engine::VirtualClock clock;
    engine::FrameLoop loop{clock};
    std::map<std::string, std::string> templates;
    std::shared_ptr<engine::Shader> gray;
    std::vector<engine::Image*> images;
    engine::Text* text = nullptr;
    LogCapture log;
};

TEST_F(ShaderManagerTest, AMissingShaderIsNullAndLoggedAndTheHolderIsAskedAfterTheEngine) {
    EXPECT_EQ(ShaderManager::FindShader("UGUI/ImageGray"), gray);  // before InitShaders: the engine alone
    EXPECT_EQ(ShaderManager::FindShader("Holder/Glow"), nullptr);
    EXPECT_EQ(log.Count("###shader not find Holder/Glow"), 1);

    Holder(R"("List": ["Holder/Glow", "UGUI/ImageGray", "Holder/Glow"])");
    ShaderManager::InitShaders();
    auto glow = ShaderManager::FindShader("Holder/Glow");
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->name(), "Holder/Glow");
    // The holder's shaders stay out of the engine's registry, which proves that the pointer above
    // came from the holder.
    EXPECT_EQ(engine::Shader::Find("Holder/Glow"), nullptr);
    // The engine's own shader wins over the holder's of the same name.
    EXPECT_EQ(ShaderManager::FindShader("UGUI/ImageGray"), gray);
    EXPECT_EQ(ShaderManager::FindShader("UI/White"), nullptr);
}

// The grey of disabled buttons comes from the holder's shader when the engine has none of its own.
TEST_F(ShaderManagerTest, TheGreyInterfaceMaterialFindsTheHoldersShader) {
    // Drops the grey shader that the constructor registered; otherwise the engine would answer
    // before the holder.
    engine::Shader::ClearRegistry();
    Holder(R"("List": ["UGUI/ImageGray"])");
    ShaderManager::InitShaders();
    // The asset manager reaches the shader search through this static hook. It is emptied right
    // after the call, so the lambda does not stay installed for later tests.
    AssetItemManager_YouXianJiaZai::ShaderManagerFindShader.Install([](const std::string& name) { return ShaderManager::FindShader(name); });
    const auto grey = AssetItemManager_YouXianJiaZai::Instance().GrayMaterial();
    AssetItemManager_YouXianJiaZai::ShaderManagerFindShader.Install(nullptr);
    ASSERT_NE(grey, nullptr);
    ASSERT_NE(grey->shader(), nullptr);
    EXPECT_EQ(grey->shader()->name(), "UGUI/ImageGray");
}

TEST_F(ShaderManagerTest, InitShadersWarmsUpAndLogsEachStep) {
    Holder(R"("List": ["Holder/Glow"], "svc": ["Holder/Glow"])");
    ShaderManager::InitShaders();
    EXPECT_EQ(gray->warmUpCount(), 1);  // the variant collection stands in for a second full warm-up
    EXPECT_EQ(ShaderManager::FindShader("Holder/Glow")->warmUpCount(), 1);
    auto logged = log.Of(engine::LogType::Log);
    ASSERT_EQ(logged.size(), 3u);
    EXPECT_EQ(logged[0].rfind("******first warnup shader hold ", 0), 0u);
    EXPECT_EQ(logged[1].rfind("******load shader hold ", 0), 0u);
    EXPECT_EQ(logged[2].rfind("******warmup shader svc ", 0), 0u);

    log.Clear();
    // The gray shader object keeps its count across ResetRun. Without a variant collection the
    // engine's shaders are warmed twice in a run, so the count goes from 1 to 1 + 2 = 3.
    ShaderManager::ResetRun();
    Holder(R"("List": [])");
    ShaderManager::InitShaders();
    EXPECT_EQ(gray->warmUpCount(), 3);
    EXPECT_EQ(log.Of(engine::LogType::Log).back().rfind("******warmup shader hold ", 0), 0u);
}

TEST_F(ShaderManagerTest, WithoutAHolderTheStartUpGoesOnWithTheEngineSearchAlone) {
    // InstallHook puts ShaderManager behind GameLoop::InitShaders, so the start-up path itself
    // runs here. The map has no holder template, so the load gives null and two lines are logged
    // instead of three.
    ShaderManager::InstallHook();
    GameLoop::InitShaders();
    GameLoop::InitShaders.Install(nullptr);
    EXPECT_FALSE(ShaderManager::HasShaderHolder());
    EXPECT_EQ(log.Of(engine::LogType::Log).size(), 2u);
    EXPECT_EQ(ShaderManager::FindShader("UGUI/ImageGray"), gray);
}

TEST_F(ShaderManagerTest, SetEffectSharesOneMaterialAndLeavesLabelsAlone) {
    engine::SceneObject* panel = Panel();
    ShaderManager::SetEffect(&panel->transform(), ShaderType::Gray);
    auto material = images[0]->material();
    EXPECT_EQ(material->shader(), gray);
    for (auto* image : images) EXPECT_EQ(image->material(), material);
    EXPECT_FALSE(text->hasCustomMaterial());

    // Out of range changes nothing.
    for (int type : {10, -1}) ShaderManager::SetEffect(&panel->transform(), type);
    EXPECT_EQ(images[2]->material(), material);

    // None, and an effect whose shader is nowhere, give the default material back.
    for (ShaderType type : {ShaderType::None, ShaderType::White}) {
        // Gray goes on first so that the return to the default is visible. White is registered
        // neither with the engine nor in a holder, so its lookup fails.
        ShaderManager::SetEffect(&panel->transform(), ShaderType::Gray);
        ShaderManager::SetEffect(&panel->transform(), type);
        for (auto* image : images) EXPECT_FALSE(image->hasCustomMaterial());
    }

    // Inactive graphics keep what they have; the skeletal graphic effect takes the shared asset.
    engine::Shader::Register("Skeletal/UIGraphic", {});
    auto skeletal = engine::MaterialRegistry::Instance().Register(ShaderManager::SkeletonGraphicMaterialPath,
                                                                  "Skeletal/UIGraphic");
    // After the loop above no image has a custom material, so B still lacking one after the call
    // shows that it was skipped while inactive.
    images[1]->gameObject().SetActive(false);
    ShaderManager::SetEffect(&panel->transform(), ShaderType::ColorGraphic);
    EXPECT_EQ(images[0]->material(), skeletal);
    EXPECT_FALSE(images[1]->hasCustomMaterial());
}

// --- ParticleManager -------------------------------------------------------------------------

// Steps the clocks inside each frame, where the frame engine does.
class TimerTick : public engine::Copyable<TimerTick> {
protected:
    // Runs within loop.Step, so a test here must not call TimerManager::Update as well, or clocks
    // would be stepped twice in a frame.
    void Update() override { TimerManager::Update(); }
};

class ParticleManagerTest : public ShaderManagerTest {
protected:
    ParticleManagerTest() { engine::SceneObject::Create("Timers")->AddComponent<TimerTick>(); }
    // The object is inactive while it is put together, so order and duration are already set when
    // SetActive(true) wakes the components. The renderer member points at the latest effect made,
    // so read it before making another.
    ParticleManager* Effect(float duration, int order = 3) {
        auto* o = engine::SceneObject::Create("Effect");
        o->SetActive(false);
        auto* manager = o->AddComponent<ParticleManager>();
        manager->Order = order;
        auto* system = o->AddComponent<engine::ParticleSystem>();
        system->duration = duration;
        system->playOnAwake = false;
        renderer = o->AddComponent<engine::ParticleSystemRenderer>();
        o->SetActive(true);
        return manager;
    }
    void Frames(int n) {
        // A quarter second is exact in binary, so frame sums meet the durations exactly: 6 frames
        // make 1.5 s and 2 make 0.5 s.
        loop.Step(0.25, n);
    }
    engine::ParticleSystemRenderer* renderer = nullptr;
};

TEST_F(ParticleManagerTest, DefaultIdsAreNumberedByTheRegistrySize) {
    ParticleManager* first = Effect(1);
    Frames(1);
    EXPECT_EQ(renderer->sortingOrder, 3);  // the template's order, before it is renumbered
    ParticleManager* second = Effect(1);
    ParticleManager* third = Effect(1);
    Frames(1);
    // The final digit is the registry size at that moment: 0 for the first effect, 1 for both
    // later ones, because the map still has a single entry. Default ids can therefore repeat.
    EXPECT_EQ(first->Id, "ParticleManager10");
    EXPECT_EQ(second->Id, "ParticleManager11");
    EXPECT_EQ(third->Id, "ParticleManager11");
    ASSERT_EQ(ParticleManager::particleMap().size(), 1u);
    // The entry is keyed by the bare name, without the digits, and the later effects did not
    // replace the first.
    EXPECT_EQ(ParticleManager::particleMap().at("ParticleManager").get(), first);
}

TEST_F(ParticleManagerTest, AOneShotEffectClearsItselfAfterItsDuration) {
    ParticleManager* effect = Effect(1.5f);
    effect->Id = "Boom";
    Frames(1);
    // Completion destroys the object, so the raw effect pointer must not be used after it; the
    // weak reference turns false instead.
    engine::WeakRef<engine::SceneObject> object(&effect->gameObject());
    int completed = 0;
    effect->Play([&completed] { ++completed; });
    EXPECT_TRUE(effect->GetComponent<engine::ParticleSystem>()->isPlaying());
    // Five frames make 1.25 s, short of the 1.5 s duration; the sixth reaches it.
    Frames(5);
    EXPECT_EQ(completed, 0);
    Frames(1);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(object);
    EXPECT_EQ(TimerManager::Get("Boom"), nullptr);
    EXPECT_TRUE(ParticleManager::particleMap().empty());
}

TEST_F(ParticleManagerTest, LoopingAndZeroLengthEffectsStayUntilClearedFromOutside) {
    ParticleManager* looping = Effect(1);
    looping->Id = "Loop";
    ParticleManager* empty = Effect(0);
    empty->Id = "Empty";
    Frames(1);
    looping->Play({}, true);
    empty->Play();
    // Twelve frames are 3 s, three lengths of the looping effect, and neither effect has cleared
    // itself.
    Frames(12);
    engine::WeakRef<engine::SceneObject> a(&looping->gameObject()), b(&empty->gameObject());
    EXPECT_TRUE(a);
    EXPECT_TRUE(b);
    ParticleManager::Stop("Loop");
    ParticleManager::ClearAll();
    Frames(1);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_TRUE(ParticleManager::particleMap().empty());
}

TEST_F(ParticleManagerTest, AModalEffectLeavesTheEffectLayersBlockerHiddenWhenDone) {
    LayerManager::Initialize();
    ParticleManager* effect = Effect(0.5f);
    Frames(1);
    int completed = 0;
    effect->Play([&completed] { ++completed; }, false, true);
    Frames(2);
    EXPECT_EQ(completed, 1);
    engine::Transform* blocker = LayerManager::Instance().GetLayerContainer(LayerType::EffectLayer)->Find("ModalBlocker");
    ASSERT_NE(blocker, nullptr);
    // The blocker is switched off but not destroyed, so Find still returns it.
    EXPECT_FALSE(blocker->gameObject().activeSelf());
    // The fixture's reset does not cover the layers, so this test takes down what it set up.
    LayerManager::ResetRun();
}

}  // namespace
