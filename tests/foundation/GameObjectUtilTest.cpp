/*
 * Checks the scene helpers on small object trees built by hand: child lookup by name or path, the
 * modal blocker, UI object creation, transform copying, and destruction that strips assets first.
 * Click listening and asset unloading are hooks on the helper class, so the tests install
 * recorders there and the fixture removes them again. The trees come from SceneObject::Create and
 * the fixture's Child(), and their sibling order decides several of the expected results.
 */
#include <gtest/gtest.h>

#include "engine/Animation.h"
#include "engine/Graphic.h"
#include "engine/SceneObject.h"
#include "foundation/FoundationFixture.h"
#include "foundation/GameObjectUtil.h"

using Framework::Util::GameObjectUtil;

namespace {

class GameObjectUtilTest : public FoundationTest {
protected:
    // The recorders refer to locals of the finished test, so leaving them installed would let a
    // later test call into dead variables.
    ~GameObjectUtilTest() override {
        GameObjectUtil::SetClickListener.Install(nullptr);
        GameObjectUtil::UnloadUnusedAssets.Install(nullptr);
    }
    // Makes a child that has its RectTransform before it is attached. Siblings stand in the order
    // of the calls, which the depth-first and index checks rely on.
    static engine::SceneObject* Child(engine::SceneObject* parent, const char* name) {
        auto* o = engine::SceneObject::Create(name);
        o->AddComponent<engine::RectTransform>();
        o->SetParent(parent, false);
        return o;
    }
};

TEST_F(GameObjectUtilTest, FindChildSearchesDepthFirstOrFollowsAPath) {
    // root ─ a ─ x ─ b        a deep "b" comes before the direct "b" further on
    //      └ b ─ c
    auto* root = engine::SceneObject::Create("root");
    auto* a = Child(root, "a");
    auto* x = Child(a, "x");
    auto* deepB = Child(x, "b");
    auto* b = Child(root, "b");
    auto* c = Child(b, "c");
    auto* deepA = Child(b, "a");
    auto* deepAc = Child(deepA, "c");
    (void)deepAc;

    // The search starts with the given object itself, not with its children.
    EXPECT_EQ(GameObjectUtil::FindChild(root, "root"), root);
    // The whole subtree of a is searched before root's second child, so a/x/b is met before the
    // direct b.
    EXPECT_EQ(GameObjectUtil::FindChild(root, "b"), deepB);
    // A slash switches from searching to walking: each part has to be a direct child of the one
    // before. Here b is therefore root's own child and not the deeper one, which has no c.
    EXPECT_EQ(GameObjectUtil::FindChild(root, "b/c"), c);
    EXPECT_EQ(GameObjectUtil::FindChild(root, "x/b"), nullptr);  // x is no direct child of root
    EXPECT_EQ(GameObjectUtil::FindChild(root, "a/c"), nullptr);  // the a below b is not searched for
    EXPECT_EQ(GameObjectUtil::FindChild(root, "missing"), nullptr);
    // The cast gives the bare null a type; a null root yields null and no failure.
    EXPECT_EQ(GameObjectUtil::FindChild(static_cast<engine::SceneObject*>(nullptr), "a"), nullptr);

    c->AddComponent<engine::Image>();
    // The first c in search order is b's direct child, which has the Image. The c under b/a comes
    // later and is not reached.
    EXPECT_NE(GameObjectUtil::FindChildComponent<engine::Image>(root, "c"), nullptr);
    EXPECT_EQ(GameObjectUtil::FindChildComponent<engine::Text>(root, "c"), nullptr);
    EXPECT_NE(GameObjectUtil::FindChildComponentByPath<engine::Image>(root, "b/c"), nullptr);
    // By path, a single name means a direct child of root, so the c that the search found by name
    // is not found here.
    EXPECT_EQ(GameObjectUtil::FindChildComponentByPath<engine::Image>(root, "c"), nullptr);

    EXPECT_EQ(GameObjectUtil::GetChildAtIndex(&root->transform(), 1), &b->transform());
    // Root has two children, so 0 and 1 are the valid indexes; one step outside on either side
    // gives null.
    EXPECT_EQ(GameObjectUtil::GetChildAtIndex(&root->transform(), -1), nullptr);
    EXPECT_EQ(GameObjectUtil::GetChildAtIndex(&root->transform(), 2), nullptr);
}

TEST_F(GameObjectUtilTest, ModalBlockerIsMadeOnceAndFoundAnywhereBelow) {
    std::vector<std::function<void(engine::SceneObject*)>> listeners;
    // Stores the callbacks and wires nothing, so the test can fire a click by hand and count how
    // many listeners were set.
    GameObjectUtil::SetClickListener.Install(
        [&](engine::SceneObject&, std::function<void(engine::SceneObject*)> f) { listeners.push_back(std::move(f)); });
    auto* window = engine::SceneObject::Create("window");
    window->AddComponent<engine::RectTransform>();
    int clicks = 0;
    engine::Image* first = GameObjectUtil::AddModalBlocker(&window->transform(), [&] { ++clicks; }, 0.7f);
    // This call finds the blocker already there and returns it unchanged: the 0.2 alpha and the
    // second handler are both ignored. Had the handler been taken, the click below would add 100.
    engine::Image* second = GameObjectUtil::AddModalBlocker(&window->transform(), [&] { clicks += 100; }, 0.2f);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->gameObject().name(), "ModalBlocker");
    EXPECT_EQ(first->color(), (engine::Color{0, 0, 0, 0.7f}));
    auto& rect = static_cast<engine::RectTransform&>(first->transform());
    EXPECT_EQ(rect.anchorMin(), (engine::Vector2{0, 0}));
    EXPECT_EQ(rect.anchorMax(), (engine::Vector2{1, 1}));
    ASSERT_EQ(listeners.size(), 1u);
    listeners[0](&first->gameObject());
    EXPECT_EQ(clicks, 1);

    // A blocker nested deeper under another parent is still found.
    auto* outer = engine::SceneObject::Create("outer");
    auto* inner = Child(outer, "inner");
    // A null click handler is accepted.
    engine::Image* nested = GameObjectUtil::AddModalBlocker(&inner->transform(), nullptr, 0.5f);
    EXPECT_EQ(GameObjectUtil::AddModalBlocker(&outer->transform(), nullptr, 0.1f), nested);
}

TEST_F(GameObjectUtilTest, AddUiAndCopyTransform) {
    // The numbers are x, y, width and height. A null parent leaves the object at the top level,
    // and the object is named after its component type.
    auto* text = GameObjectUtil::AddUi<engine::Text>(nullptr, 5.0f, 6.0f, 70.0f, 30.0f);
    EXPECT_EQ(text->gameObject().parent(), nullptr);
    EXPECT_EQ(text->gameObject().name(), "Text");
    auto& rect = static_cast<engine::RectTransform&>(text->transform());
    EXPECT_EQ(rect.sizeDelta(), (engine::Vector2{70, 30}));
    EXPECT_EQ(rect.localPosition(), (engine::Vector3{5, 6, 0}));

    auto* plain = engine::SceneObject::Create("plain");
    GameObjectUtil::CopyTransform(text->gameObject(), *plain);
    // The transform is fetched after the copy, because plain was created without a RectTransform
    // and the copy gives it one.
    auto* copied = dynamic_cast<engine::RectTransform*>(&plain->transform());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->sizeDelta(), rect.sizeDelta());
    EXPECT_EQ(copied->anchoredPosition(), rect.anchoredPosition());
}

TEST_F(GameObjectUtilTest, DestroyObjectStripsAssetsFirst) {
    int unloads = 0;
    GameObjectUtil::UnloadUnusedAssets.Install([&] { ++unloads; });
    auto* root = engine::SceneObject::Create("fx");
    auto* child = Child(root, "part");
    // An inactive child shows that the stripping also reaches objects that are switched off.
    child->SetActive(false);
    child->AddComponent<engine::Image>()->set_material(std::make_shared<engine::Material>(nullptr));
    // The test keeps its own reference so it can look at the material after the renderer is gone.
    // The texture is taken off the shared material itself, so another renderer using the same
    // material would lose it too.
    auto material = std::make_shared<engine::Material>(nullptr);
    material->set_mainTexture(std::make_shared<engine::Texture2D>(2, 2));
    child->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(material);
    // The raw pointer must not be used after the destruction; the weak reference can still be
    // asked.
    engine::WeakRef<engine::SceneObject> alive(root);

    GameObjectUtil::DestroyObject(root, true);
    EXPECT_EQ(material->mainTexture(), nullptr);
    // The object is gone as soon as the call returns, without a frame being stepped.
    EXPECT_FALSE(alive);
    EXPECT_EQ(unloads, 1);
    // A null object returns before the unload step, so the count stays at 1.
    GameObjectUtil::DestroyObject(nullptr, true);
    EXPECT_EQ(unloads, 1);
}

TEST_F(GameObjectUtilTest, CheckIsNotNullAlwaysAnswersTrue) {
    int calls = 0;
    auto* obj = engine::SceneObject::Create("x");
    EXPECT_TRUE(GameObjectUtil::CheckIsNotNull(obj, [&] { ++calls; }));
    // The result says nothing about the object: null gives true as well. The callback runs twice
    // over these two calls, and a null callback is skipped.
    EXPECT_TRUE(GameObjectUtil::CheckIsNotNull(nullptr, [&] { ++calls; }));
    EXPECT_TRUE(GameObjectUtil::CheckIsNotNull(nullptr, nullptr));
    EXPECT_EQ(calls, 2);
    EXPECT_FLOAT_EQ(UIColor::red3.g, 83.0f / 255.0f);
}

}  // namespace
