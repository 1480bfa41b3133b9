#include <gtest/gtest.h>

#include <climits>

#include "foundation/FoundationFixture.h"
#include "foundation/PoolManager.h"

using namespace BattleFramework;
using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;

namespace {
class PoolManagerTest : public FoundationTest {
protected:
    PoolManagerTest() {
        Pool::AddEffectObject.Install([this](SceneObject&) { ++effects; });
        template_ = SceneObject::Create("Spark");
        template_->AddComponent<ObjectID>();  // any component marks a copy
        parent = SceneObject::Create("Parent");
    }
    ~PoolManagerTest() override {
        Pool::AddEffectObject.Install(nullptr);
        if (auto* m = PoolManager::SingleTon()) engine::Object::DestroyImmediate(&m->gameObject());
    }
    int effects = 0;
    SceneObject* template_;
    SceneObject* parent;
};

TEST_F(PoolManagerTest, ReadyCopiesAreReusedLastFirstThenNewOnesAreMade) {
    PoolManager* m = PoolManager::SingleTon();
    EXPECT_EQ(m, PoolManager::SingleTon());
    Pool* pool = m->AddPool("spark", template_, 2, parent);
    EXPECT_EQ(parent->childCount(), 2);
    EXPECT_EQ(effects, 0);
    SceneObject* first = parent->GetChild(0);
    SceneObject* second = parent->GetChild(1);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(first->name(), "Spark");
    EXPECT_EQ(first->childCount(), 1);

    EXPECT_EQ(m->Spawn("spark", nullptr, Vector3(1, 2, 3), Quaternion::identity(), 5), second);
    EXPECT_EQ(m->Spawn("spark", nullptr, Vector3(), Quaternion::identity(), 5), first);
    SceneObject* third = m->Spawn("spark", nullptr, Vector3(), Quaternion::identity(), 5);
    EXPECT_TRUE(third->activeSelf());
    EXPECT_EQ(pool->GetTotalCount(), 3);

    m->UnSpawn(first);
    m->UnSpawn(first);
    EXPECT_EQ(m->Spawn("spark", nullptr, Vector3(), Quaternion::identity(), 5), first);
    EXPECT_NE(m->Spawn("spark", nullptr, Vector3(), Quaternion::identity(), 5), first);  // held once

    m->AddPool("spark", template_, 3, parent);
    EXPECT_EQ(pool->GetTotalCount(), 7);  // adds, does not fill up
    EXPECT_EQ(effects, 3);
    // Nothing is made when the pool already holds the count or more, however far below it lies.
    for (int count : {1, 7, 0, -1, -2147483647, INT32_MIN}) {
        pool->MatchPopulation(count);
        EXPECT_EQ(pool->GetTotalCount(), 7) << count;
    }
    pool->MatchPopulation(9);
    EXPECT_EQ(pool->GetTotalCount(), 9);
}

TEST_F(PoolManagerTest, ClearedPoolsDestroyReturnedHoldersAndIdsAreNotReused) {
    PoolManager* m = PoolManager::SingleTon();
    SceneObject* held = m->Spawn("a", template_, Vector3(), Quaternion::identity(), 1);
    const int firstId = held->GetComponent<ObjectID>()->GetID();
    m->ClearOnePool("a");
    EXPECT_FALSE(m->IsHasPool("a"));
    engine::WeakRef<SceneObject> watch(held);
    m->UnSpawn(held);
    Frame();
    EXPECT_FALSE(watch);

    auto* other = SceneObject::Create("Template2");
    SceneObject* again = m->Spawn("a", other, Vector3(), Quaternion::identity(), 1);
    EXPECT_NE(again->GetComponent<ObjectID>()->GetID(), firstId);

    auto* plain = SceneObject::Create("plain");
    engine::WeakRef<SceneObject> plainWatch(plain);
    m->UnSpawn(plain);
    Frame();
    EXPECT_FALSE(plainWatch);

    m->ClearRes();
    EXPECT_FALSE(m->IsHasPool("a"));
    EXPECT_EQ(m->CurrentId(), 2);
}

TEST_F(PoolManagerTest, TimedSpawnReturnsTheHolderAfterItsDelay) {
    PoolManager* m = PoolManager::SingleTon();
    m->AddPool("b", template_, 1, parent);
    SceneObject* ready = parent->GetChild(0);
    m->Spawn("b", nullptr, Vector3(), Quaternion::identity(), 0.5f, 1.0f);
    ready->SetActive(true);
    Frame(0.25, 4);
    EXPECT_TRUE(ready->activeSelf());
    Frame(0.25, 3);
    EXPECT_FALSE(ready->activeSelf());
}

}  // namespace
