#include <gtest/gtest.h>

#include <limits>

#include "engine/Input.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "foundation/FoundationFixture.h"
#include "foundation/LogCapture.h"
#include "foundation/OrbexUtil.h"

namespace {

using Strings = std::vector<std::string>;

struct Host : engine::Copyable<Host> {};

struct DelayTest : FoundationTest {
    ~DelayTest() override {
        engine::Time::SetTimeScale(1.0f);
        OrbexUtil::LoadGameObject.Install(nullptr);
        OrbexUtil::AppEngineInstance.Install(nullptr);
    }
    // A host component on a new root, or under `parent`.
    Host* host(const std::string& name, engine::SceneObject* parent = nullptr) {
        auto* o = engine::SceneObject::Create(name);
        if (parent) o->SetParent(parent);
        return o->AddComponent<Host>();
    }
};

engine::SceneObject* child(engine::SceneObject* parent, const std::string& name) {
    auto* o = engine::SceneObject::Create(name);
    o->SetParent(parent);
    return o;
}

TEST_F(DelayTest, FrameDelaysRunInTheCountthFrameAfterTheCall) {
    std::vector<std::pair<int, int>> ran;  // (count, frame of the run)
    int frame = 0;
    for (int count : {0, -3, 1, 3}) OrbexUtil::SetFrameOut(count, [&, count] { ran.emplace_back(count, frame); });
    EXPECT_EQ(ran, (std::vector<std::pair<int, int>>{{0, 0}, {-3, 0}}));
    for (frame = 1; frame <= 4; ++frame) Frame();
    EXPECT_EQ(ran, (std::vector<std::pair<int, int>>{{0, 0}, {-3, 0}, {1, 1}, {3, 3}}));

    int withArgs = 0;
    OrbexUtil::DelayFrameCall(0, host("h"), [&](const OrbexUtil::Args& a) { withArgs = std::any_cast<int>(a.at(0)); }, {7});
    EXPECT_EQ(withArgs, 7);
}

TEST_F(DelayTest, InactiveHostsDropOrRefuseTheirCalls) {
    auto* parent = engine::SceneObject::Create("Parent");
    Host* under = host("Under", parent);
    parent->SetActive(false);
    LogCapture log;
    bool ran = false;
    OrbexUtil::DelayFrameCall(0, under, [&] { ran = true; });
    EXPECT_FALSE(ran);
    EXPECT_TRUE(log.Entries().empty());  // silently

    Host* self = host("SelfOff");
    self->gameObject().SetActive(false);
    EXPECT_FALSE(OrbexUtil::DelayTimeCall(1.0f, self, [&] { ran = true; }));
    EXPECT_EQ(log.Count("SelfOff"), 1);
    // Active itself under an inactive parent: the own-flag test passes and the engine refuses.
    EXPECT_FALSE(OrbexUtil::DelayTimeCall(1.0f, under, [&] { ran = true; }));
    EXPECT_EQ(log.Count("Under"), 0);
}

TEST_F(DelayTest, TimeDelaysFollowScaledTimeAndDieWithTheirHost) {
    engine::Time::SetTimeScale(0.5f);
    int fired = 0;
    auto handle = OrbexUtil::SetTimeOut(2.0f, [&] { ++fired; });
    EXPECT_TRUE(handle);
    Frame(1.0, 3);
    EXPECT_EQ(fired, 0);
    Frame(1.0);  // four real seconds: two of game time
    EXPECT_EQ(fired, 1);

    OrbexUtil::SetTimeOut(0.0f, [&] { ++fired; });  // a zero delay still waits for the routine
    EXPECT_EQ(fired, 1);
    Frame();
    EXPECT_EQ(fired, 2);

    engine::Time::SetTimeScale(0.0f);
    OrbexUtil::SetTimeOut(2.0f, [&] { ++fired; });
    Frame(1.0, 5);
    EXPECT_EQ(fired, 2);  // time stands still
    engine::Time::SetTimeScale(1.0f);
    Frame(1.0, 3);
    EXPECT_EQ(fired, 3);

    Host* h = host("Doomed");
    OrbexUtil::DelayTimeCall(0.5f, h, [&] { ++fired; });
    OrbexUtil::DelayFrameCall(1, h, [&] { ++fired; });
    engine::Object::DestroyImmediate(&h->gameObject());
    Frame(1.0, 2);
    EXPECT_EQ(fired, 3);

    auto stopped = OrbexUtil::SetTimeOut(0.5f, [&] { ++fired; });
    OrbexUtil::StopCoroution(stopped);
    OrbexUtil::StopCoroution({});
    Frame(1.0);
    EXPECT_EQ(fired, 3);
}

// A wait longer than the nanosecond clock counts is not wrapped into one already over.
TEST_F(DelayTest, AnEndlessOrUncountableDelayNeverFires) {
    int fired = 0;
    for (const float seconds : {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(), 1e10f, 3e38f})
        OrbexUtil::SetTimeOut(seconds, [&] { ++fired; });
    OrbexUtil::SetTimeOut(-std::numeric_limits<float>::infinity(), [&] { fired += 100; });
    Frame(1e6, 3);
    EXPECT_EQ(fired, 100);
}

TEST_F(DelayTest, ACallbackThatThrowsIsReportedAndTheRoutineEnds) {
    int reported = 0;
    EventHelper::OnException = [&](std::exception_ptr) { ++reported; };
    OrbexUtil::SetFrameOut(1, [] { throw std::runtime_error("effect"); });
    Frame();
    EXPECT_EQ(reported, 1);
}

TEST_F(DelayTest, ClearChildrenHidesAtOnceAndDestroysOnePerFrame) {
    auto* node = engine::SceneObject::Create("Node");
    std::vector<engine::WeakRef<engine::SceneObject>> kids;
    for (int i = 0; i < 5; ++i) kids.emplace_back(child(node, "c" + std::to_string(i)));
    auto* keep = kids[2].get();
    OrbexUtil::ClearChildren(&node->transform(), keep);
    ASSERT_EQ(node->childCount(), 1);
    EXPECT_EQ(node->GetChild(0), keep);
    for (int i : {0, 1, 3, 4}) {
        EXPECT_FALSE(kids[i]->activeSelf());
        EXPECT_EQ(kids[i]->parent(), nullptr);
    }
    Strings alive;
    for (int frame = 1; frame <= 5; ++frame) {
        Frame();
        std::string s;
        for (auto& k : kids) s += k ? "1" : "0";
        alive.push_back(s);
    }
    // Slot k goes in frame k+1; the kept child's slot uses its frame and destroys nothing.
    EXPECT_EQ(alive, (Strings{"01111", "00111", "00111", "00101", "00100"}));

    auto* empty = engine::SceneObject::Create("Empty");
    OrbexUtil::ClearChildren(&empty->transform(), nullptr);
    Frame();
}

TEST_F(DelayTest, ImmediateAndDeferredClearing) {
    auto* node = engine::SceneObject::Create("Node");
    for (int i = 0; i < 3; ++i) child(node, "c");
    OrbexUtil::ClearChildrenImmediate(&node->transform());
    EXPECT_EQ(node->childCount(), 0);
    engine::WeakRef<engine::SceneObject> a = child(node, "a");
    OrbexUtil::DestoryAllChild(&node->transform());
    EXPECT_EQ(node->childCount(), 0);
    Frame();
    EXPECT_FALSE(a);

    for (int i = 0; i < 4; ++i) child(node, "k" + std::to_string(i));
    std::set<const engine::Transform*> skip{&node->GetChild(3)->transform()};
    OrbexUtil::ActiveChildren(&node->transform(), false, 1, &skip);
    EXPECT_EQ(OrbexUtil::GetChildCount(&node->transform(), false), 2);
    EXPECT_EQ(OrbexUtil::GetChildCount(&node->transform(), true), 4);
}

TEST_F(DelayTest, FindChildTestsAWholeLevelBeforeGoingDown) {
    auto* root = engine::SceneObject::Create("Root");
    auto* first = child(root, "First");
    child(first, "ItemA");
    auto* second = child(root, "Item2");
    EXPECT_EQ(OrbexUtil::FindChild(&root->transform(), "Item", true), &second->transform());
    EXPECT_EQ(OrbexUtil::FindChild(&root->transform(), "I.emA", true)->gameObject().name(), "ItemA");
    EXPECT_EQ(OrbexUtil::FindChild(&root->transform(), "ItemA", false), nullptr);
    EXPECT_EQ(OrbexUtil::FindChildIndexOfName(&root->transform(), "tem2", false), &second->transform());
    EXPECT_EQ(OrbexUtil::FindChildIndexOfName(&root->transform(), "I.emA", true)->gameObject().name(), "ItemA");

    OrbexUtil::UpdateLayer(root, 5, true);
    EXPECT_EQ(first->GetChild(0)->layer(), 5);
}

TEST_F(DelayTest, ObjectsFromTemplatesTakeTheirPlacementInOneStep) {
    auto* prefab = engine::SceneObject::Create("Row");
    prefab->transform().SetLocalPosition({1, 2, 3});
    prefab->transform().SetLocalScale({2, 2, 2});
    prefab->AddComponent<Host>();
    OrbexUtil::LoadGameObject.Install([&](const std::string& path) -> const engine::SceneObject* {
        return path == "Rows/Row" ? prefab : nullptr;
    });
    auto* parent = engine::SceneObject::Create("List");
    parent->SetLayer(5);

    auto* loose = OrbexUtil::CreateObject("Rows/Row", nullptr, true);
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->transform().localPosition(), (engine::Vector3{1, 2, 3}));
    auto* placed = OrbexUtil::CreateObject("Rows/Row", &parent->transform(), true);
    EXPECT_EQ(placed->parent(), parent);
    EXPECT_EQ(placed->transform().localPosition(), engine::Vector3::zero());
    EXPECT_EQ(placed->transform().localScale(), (engine::Vector3{2, 2, 2}));
    EXPECT_EQ(placed->layer(), 5);
    EXPECT_EQ(OrbexUtil::CreateObject(prefab, &parent->transform(), false)->transform().localScale(), engine::Vector3::one());

    LogCapture log;
    EXPECT_EQ(OrbexUtil::CreateObject("Rows/None", nullptr, false), nullptr);
    EXPECT_EQ(log.Count("Load Rows/None failed."), 1);
    EXPECT_EQ(OrbexUtil::CreateObject(nullptr, &parent->transform(), false), nullptr);
    EXPECT_EQ(log.Count("Try to Instantiate null Object."), 1);
    EXPECT_NE(OrbexUtil::CreateObject<Host>("Rows/Row", &parent->transform(), false), nullptr);
    struct Absent : engine::Component {};
    EXPECT_EQ(OrbexUtil::CreateObject<Absent>(prefab, &parent->transform(), false), nullptr);
    EXPECT_EQ(log.Of(engine::LogType::Error).back().find("Missing Component '"), 0u);

    const int before = parent->childCount();
    EXPECT_EQ(OrbexUtil::CreateItemByIndex<Host>(&parent->transform(), 0, prefab), parent->GetChild(0)->GetComponent<Host>());
    EXPECT_NE(OrbexUtil::CreateItemByIndex<Host>(&parent->transform(), before, prefab), nullptr);
    EXPECT_EQ(parent->childCount(), before + 1);
}

TEST_F(DelayTest, TransformMatrixHoldsTheWorldRotationOnly) {
    auto* parent = engine::SceneObject::Create("parent");
    parent->transform().SetLocalEulerAngles({0, 90, 0});
    parent->transform().SetLocalScale({3, 3, 3});
    auto* node = engine::SceneObject::Create("node");
    node->SetParent(parent, false);
    node->transform().SetLocalPosition({5, 6, 7});
    node->transform().SetLocalEulerAngles({90, 0, 0});
    const engine::Matrix4x4 m = OrbexUtil::GetTransformMatrix(node->transform());
    const engine::Vector3 p{1, 2, 3};
    const engine::Vector3 expected = node->transform().rotation() * p;
    const engine::Vector3 got = m.MultiplyPoint(p);
    EXPECT_NEAR(got.x, expected.x, 1e-5f);
    EXPECT_NEAR(got.y, expected.y, 1e-5f);
    EXPECT_NEAR(got.z, expected.z, 1e-5f);
    EXPECT_EQ(m.MultiplyPoint(engine::Vector3::zero()), engine::Vector3::zero());  // no translation
    EXPECT_NEAR(m.MultiplyVector({1, 0, 0}).magnitude(), 1.0f, 1e-6f);            // unit scale
}

TEST_F(DelayTest, InputPositionPrefersTheFirstTouch) {
    engine::Input::Reset();
    engine::Input::SetMousePosition({10, 20});
    EXPECT_EQ(OrbexUtil::GetInputPos(), (engine::Vector3{10, 20, 0}));
    engine::Input::BeginTouch(3, {5, 6});
    EXPECT_EQ(OrbexUtil::GetInputPos(), (engine::Vector3{5, 6, 0}));
    engine::Input::Reset();
}

}  // namespace
