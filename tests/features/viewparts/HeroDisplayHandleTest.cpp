// The hero display slots: the small image first, the animation when its load completes, and the
// loads that complete too late.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "config/SampleGame.h"
#include "config/tables/ConfHero.h"
#include "engine/Animation.h"
#include "engine/Asset.h"
#include "engine/Clock.h"
#include "engine/FrameLoop.h"
#include "engine/Graphic.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/ViewTemplate.h"
#include "features/viewparts/HeroDisplayHandle.h"

namespace {

// Loads that complete when the test says so.
struct ManualLoads {
    // Kept in the order the loads were asked for, and entries are not removed on completion, so an
    // index stays valid for the whole test.
    std::vector<std::pair<std::string, AssetItemCallback>> pending;
    ManualLoads() {
        // The hook is static and captures this fixture's object, so it must not outlive it; the
        // destructor clears it for that reason.
        HeroDisplayLoads::Load = [this](const std::string& name, AssetItemCallback done) {
            pending.emplace_back(name, std::move(done));
        };
    }
    ~ManualLoads() { HeroDisplayLoads::Load = nullptr; }
    // Completes the i-th load asked for with a skeletal template of that name.
    void Complete(std::size_t i) {
        // An index with no matching request makes at() throw, so a handle that never asked for its
        // load fails the test here.
        auto item = std::make_shared<LoadAssetItem>();
        item->FileName = pending.at(i).first;
        item->Obj = engine::Asset::Make(item->FileName, engine::ViewTemplate::FromText(
            R"({"name": ")" + item->FileName + R"(", "components": [{"type": "RectTransform"}, {"type": "SkeletalAnimation"}]})",
            item->FileName));
        pending.at(i).second(item);
    }
};

class HeroDisplay : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(sample_game::Loaded()); }

    HeroDisplay() {
        // The order of the two names matters: Container() and Small() find the parts by child
        // index, 0 for spineParent and 1 for Image_SmallIcon.
        slot = engine::SceneObject::Create("Image_Body");
        slot->AddComponent<engine::RectTransform>();
        for (const char* name : {"spineParent", "Image_SmallIcon"}) {
            engine::SceneObject* part = engine::SceneObject::Create(name);
            part->transform().SetParent(&slot->transform(), false);
            part->AddComponent<engine::RectTransform>();
            if (std::string(name) == "Image_SmallIcon") part->AddComponent<engine::Image>();
        }
    }
    // This body runs before the members are destroyed, so the slot's components go while the load
    // hook and the clock still exist.
    ~HeroDisplay() override { engine::Object::DestroyImmediate(slot); }

    engine::SceneObject* Container() { return slot->GetChild(0); }
    engine::SceneObject* Small() { return slot->GetChild(1); }
    std::string Shown() {
        engine::SceneObject* c = Container();
        return c->childCount() ? c->GetChild(0)->name() : "";
    }

    engine::VirtualClock clock;
    engine::FrameLoop loop{clock};
    engine::SceneObject* slot = nullptr;
    ManualLoads loads;
    // References to the pointers Get returns, not copies: the fixture takes no share in owning the
    // rows.
    const std::shared_ptr<const ConfHero>& a = ConfHero::Get(10001);
    const std::shared_ptr<const ConfHero>& b = ConfHero::Get(10002);
};

TEST_F(HeroDisplay, TwoQuickCallsShowOnlyTheSecondHero) {
    auto* handle = slot->AddComponent<HeroDisplayHandle>();
    std::vector<std::string> called;
    handle->SetData(a, [&] { called.push_back("a"); });
    EXPECT_TRUE(Small()->activeSelf());
    EXPECT_FALSE(Container()->activeSelf());
    handle->SetData(b, [&] { called.push_back("b"); });
    // Index 1 is b's request and 0 is a's, so the loads complete in the reverse of the order
    // asked.
    loads.Complete(1);
    loads.Complete(0);  // the first hero's load, late
    // rfind from position 0 is a prefix test: the instance's name may carry a suffix after the
    // card name. With nothing placed, Shown() is empty and a non-empty card does not match.
    EXPECT_EQ(Shown().rfind(std::string(b->card), 0), 0u) << Shown();
    EXPECT_EQ(Container()->childCount(), 1);
    EXPECT_FALSE(Small()->activeSelf());
    EXPECT_EQ(called, (std::vector<std::string>{"b"}));
}

TEST_F(HeroDisplay, ALoadAfterDisposePlacesNothing) {
    auto* handle = slot->AddComponent<HeroDisplayHandle>();
    bool called = false;
    handle->SetData(a, [&] { called = true; });
    handle->Dispose();
    // The stored callback outlives Dispose, so the handle itself has to recognise the load as
    // stale.
    loads.Complete(0);
    EXPECT_EQ(Container()->childCount(), 0);
    EXPECT_EQ(handle->skeletonObj(), nullptr);
    EXPECT_FALSE(called);
    // The painting view needs a placed animation.
    handle->ShowLiHui(true);
    EXPECT_EQ(handle->skeletonObj(), nullptr);
}

TEST_F(HeroDisplay, ThePoolVariantStillPlacesALoadFinishingAfterDispose) {
    auto* pool = slot->AddComponent<HeroDisplayHandlePool>();
    bool called = false;
    pool->SetData(a, [&] { called = true; });
    pool->Dispose();
    loads.Complete(0);
    // It compares the asset name only: the instance shows, without the callback.
    EXPECT_FALSE(called);
    EXPECT_EQ(pool->loadResName(), std::string(a->card));
    EXPECT_NE(pool->skeletonObj(), nullptr);
    // The next SetData gives it back.
    pool->SetData(b, nullptr);
    // b's load is still pending here, so null can only mean that a's instance was released, not
    // that b's took its place.
    EXPECT_EQ(pool->skeletonObj(), nullptr);
}

TEST_F(HeroDisplay, ASmallSizeOfZeroScalesTheHandlesImageByOne) {
    auto* handle = slot->AddComponent<HeroDisplayHandle>();
    handle->SetData(a, nullptr);
    // The expectation follows the row: a size of 0.8 expects 0.8, while 0 or less expects 1.
    const float expected = a->smallSize > 0 ? a->smallSize : 1.0f;
    EXPECT_FLOAT_EQ(Small()->transform().localScale().x, expected);
}

}  // namespace
