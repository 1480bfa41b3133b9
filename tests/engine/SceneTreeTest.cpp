/*
 * Checks the object tree and what hangs on it: copying, component and name searches, sibling
 * order, placement under parents, scene changes and the frame clocks. Most tests build a small
 * tree with Child, change one thing and compare names, pointers or world positions. The searches
 * differ in whether they count inactive objects and whether they look at one object, its subtree,
 * its ancestors or everything. The last two tests also step frames, because a scene change and a
 * time scale set within the run take effect at frame boundaries.
 */
#include <cmath>

#include "EngineFixture.h"
#include "engine/SceneManager.h"

namespace engine::testing {
namespace {

using Lines = std::vector<std::string>;

// A component that Instantiate carries over, unlike Plain below, which is absent from the copy.
// Its value shows that data is copied, and woke shows which object it was awoken on.
class Counter : public Copyable<Counter> {
public:
    int value = 0;
    // Null until Awake has run, so it also tells whether the component was awoken at all.
    SceneObject* woke = nullptr;

protected:
    void Awake() override { woke = &gameObject(); }
};

SceneObject* Child(SceneObject* parent, const char* name) {
    SceneObject* o = SceneObject::Create(name);
    // With false the child keeps its local placement and so moves along with the parent instead of
    // staying where it was in the world.
    o->SetParent(parent, false);
    return o;
}

TEST_F(EngineTest, CopyOfATreeCopiesNamesStateAndComponentsAndWakesTheCopies) {
    SceneObject* root = SceneObject::Create("Item");
    root->SetLayer(5);
    root->SetTag("Enemy");
    root->transform().SetLocalPosition({1, 2, 3});
    root->transform().SetLocalScale({2, 2, 2});
    SceneObject* icon = Child(root, "Icon");
    SceneObject* hidden = Child(root, "Hidden");
    // Deactivated before its Counter is added, so that Counter is not awoken either.
    hidden->SetActive(false);
    Counter* counter = icon->AddComponent<Counter>();
    counter->value = 7;
    counter->SetEnabled(false);
    hidden->AddComponent<Counter>();
    root->AddComponent<Plain>();

    SceneObject* holder = SceneObject::Create("Holder");
    // Far from the origin, so a copy that kept its world position would show a different local
    // one.
    holder->transform().SetLocalPosition({100, 0, 0});
    SceneObject* copy = SceneObject::Instantiate(*root, holder);

    EXPECT_EQ(copy->name(), "Item(Clone)");
    EXPECT_EQ(copy->parent(), holder);
    EXPECT_EQ(copy->layer(), 5);
    EXPECT_TRUE(copy->CompareTag("Enemy"));
    EXPECT_EQ(copy->transform().localPosition(), (Vector3{1, 2, 3}));  // local kept under the new parent
    EXPECT_EQ(copy->transform().localScale(), (Vector3{2, 2, 2}));
    // Fatal on a mismatch, since the lines below dereference both children.
    ASSERT_EQ(copy->childCount(), 2);
    EXPECT_EQ(copy->GetChild(0)->name(), "Icon");
    EXPECT_FALSE(copy->GetChild(1)->activeSelf());
    EXPECT_EQ(copy->GetComponent<Plain>(), nullptr);

    Counter* copied = copy->GetChild(0)->GetComponent<Counter>();
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, counter);
    EXPECT_EQ(copied->value, 7);
    EXPECT_FALSE(copied->enabled());
    EXPECT_EQ(copied->woke, copy->GetChild(0));  // awoken on its own object
    EXPECT_EQ(copy->GetChild(1)->GetComponent<Counter>()->woke, nullptr);  // inactive: asleep
    EXPECT_NE(copy->GetInstanceID(), root->GetInstanceID());

    // Changing the copy must leave the original alone: the two share no state.
    copied->value = 9;
    EXPECT_EQ(counter->value, 7);

    // A copy of a component is that component on a copy of its object; a root
    // copy lands where the original is in the world.
    Counter* again = SceneObject::Instantiate(*counter);
    EXPECT_EQ(again->gameObject().name(), "Icon(Clone)");
    EXPECT_EQ(again->gameObject().parent(), nullptr);
    // The copy has no parent, so its position has to include what icon inherits from root.
    ExpectNear(again->transform().position(), icon->transform().position(), 1e-4f);
}

TEST_F(EngineTest, ComponentsByTypeInChildrenWithAndWithoutInactive) {
    SceneObject* root = SceneObject::Create("R");
    SceneObject* a = Child(root, "A");
    SceneObject* b = Child(root, "B");
    SceneObject* a1 = Child(a, "A1");
    Counter* ca1 = a1->AddComponent<Counter>();
    Counter* cb = b->AddComponent<Counter>();
    Counter* cb2 = b->AddComponent<Counter>();
    // A1 stays active itself but is now inactive in the hierarchy, which is enough to hide ca1
    // from the default searches.
    a->SetActive(false);

    EXPECT_EQ(root->GetComponentInChildren<Counter>(), cb);
    EXPECT_EQ(root->GetComponentInChildren<Counter>(true), ca1);  // depth-first, inactive included
    EXPECT_EQ(root->GetComponentsInChildren<Counter>(), (std::vector<Counter*>{cb, cb2}));
    EXPECT_EQ(root->GetComponentsInChildren<Counter>(true), (std::vector<Counter*>{ca1, cb, cb2}));
    // Two components of one type may sit on one object; they come back in the order they were
    // added.
    EXPECT_EQ(b->GetComponents<Counter>(), (std::vector<Counter*>{cb, cb2}));
    // The search upwards begins with the object itself, so it finds its own transform before its
    // parent's.
    EXPECT_EQ(a1->GetComponentInParent<Transform>(), &a1->transform());
    EXPECT_EQ(ca1->GetComponentInParent<Counter>(), ca1);
    // Looks at the object alone, not at the children that hold the counters.
    EXPECT_EQ(root->GetComponent<Counter>(), nullptr);
    EXPECT_EQ(SceneObject::FindObjectsOfType<Counter>(), (std::vector<Counter*>{cb, cb2}));
}

TEST_F(EngineTest, FindByNameAndPath) {
    // UI
    //   Panel
    //     Item          (deep)
    //   Item
    //     Label
    //   Off (inactive)
    //     Only
    SceneObject* ui = SceneObject::Create("UI");
    SceneObject* panel = Child(ui, "Panel");
    SceneObject* deepItem = Child(panel, "Item");
    SceneObject* item = Child(ui, "Item");
    SceneObject* label = Child(item, "Label");
    SceneObject* off = Child(ui, "Off");
    SceneObject* only = Child(off, "Only");
    off->SetActive(false);
    Transform& t = ui->transform();

    // Paths name direct children, inactive ones included.
    EXPECT_EQ(t.Find("Item/Label"), &label->transform());
    EXPECT_EQ(t.Find("Panel/Item"), &deepItem->transform());
    EXPECT_EQ(t.Find("Off/Only"), &only->transform());
    EXPECT_EQ(t.Find("Label"), nullptr);
    EXPECT_EQ(t.Find("Item/Missing"), nullptr);
    // Names are searched depth-first, the start itself first.
    EXPECT_EQ(t.FindDescendant("Item"), &deepItem->transform());
    EXPECT_EQ(t.FindDescendant("UI"), &t);
    EXPECT_EQ(t.FindDescendant("Only"), &only->transform());
    // A path works here too, and its first part may match at any depth. The first "Item" found,
    // under Panel, has no Label, so the search must go on to the second.
    EXPECT_EQ(t.FindDescendant("Item/Label"), &label->transform());
    EXPECT_EQ(t.FindDescendant("Nobody"), nullptr);
    // The global search sees active objects only.
    EXPECT_EQ(SceneObject::Find("Label"), label);
    // Only is active itself; its inactive parent hides it.
    EXPECT_EQ(SceneObject::Find("Only"), nullptr);
    EXPECT_EQ(SceneObject::Find("/UI/Item/Label"), label);
    EXPECT_EQ(SceneObject::Find("/Item/Label"), nullptr);  // "/" anchors at a root
    // Without the leading "/" the path may begin below a root, as Item does here.
    EXPECT_EQ(SceneObject::Find("Item/Label"), label);
    EXPECT_EQ(SceneObject::Find("Off/Only"), nullptr);
}

TEST_F(EngineTest, SiblingOrderAndParentingKeepPlacement) {
    SceneObject* p = SceneObject::Create("P");
    SceneObject* a = Child(p, "A");
    SceneObject* b = Child(p, "B");
    SceneObject* c = Child(p, "C");
    // Joins the children's names in sibling order, so one string shows the whole arrangement.
    auto order = [p] {
        std::string s;
        for (int i = 0; i < p->childCount(); ++i) s += p->GetChild(i)->name();
        return s;
    };
    c->transform().SetAsFirstSibling();
    EXPECT_EQ(order(), "CAB");
    // An index past the end is taken as the last place.
    c->transform().SetSiblingIndex(99);
    EXPECT_EQ(order(), "ABC");
    // The index is the place after the move: with A taken out, B and C remain, and A goes in at 1
    // between them.
    a->transform().SetSiblingIndex(1);
    EXPECT_EQ(order(), "BAC");
    EXPECT_EQ(c->transform().GetSiblingIndex(), 2);
    // Three children have indexes 0 to 2; one past the end gives null.
    EXPECT_EQ(p->GetChild(3), nullptr);

    p->transform().SetLocalPosition({10, 0, 0});
    p->transform().SetLocalScale({2, 2, 2});
    p->transform().SetLocalEulerAngles({0, 0, 90});
    b->transform().SetLocalPosition({1, 0, 0});
    // (1,0,0) doubles to (2,0,0), a quarter turn about z makes it (0,2,0), and the parent's offset
    // gives (10,2,0).
    ExpectNear(b->transform().position(), {10, 2, 0}, 1e-4f);  // scaled, turned a quarter, moved
    ExpectNear(b->transform().lossyScale(), {2, 2, 2}, 1e-4f);

    b->SetParent(nullptr);  // world placement stays
    ExpectNear(b->transform().position(), {10, 2, 0}, 1e-4f);
    // What came from the parent now has to be stored in the object itself: its local scale goes
    // from 1 to 2 and its angle from 0 to 90.
    ExpectNear(b->transform().localScale(), {2, 2, 2}, 1e-4f);
    ExpectNear(b->transform().eulerAngles(), {0, 0, 90}, 1e-4f);
    b->SetParent(p, false);  // local placement stays
    ExpectNear(b->transform().localPosition(), {10, 2, 0}, 1e-4f);
    b->transform().SetPosition({0, 0, 0});
    // The same steps undone: less the offset it is (-10,0,0), turned back a quarter (0,10,0),
    // halved (0,5,0).
    ExpectNear(b->transform().localPosition(), {0, 5, 0}, 1e-4f);

    // b is already a child of p, so accepting this would make each the ancestor of the other.
    p->SetParent(b);  // a cycle is refused
    EXPECT_EQ(p->parent(), nullptr);
}

TEST_F(EngineTest, EulerAnglesRoundTrip) {
    const Vector3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 45, 0}, {0, 0, 60}, {10, 20, 30}, {350, 190, 5}, {90, 0, 0}};
    for (Vector3 e : cases) {
        Quaternion q = Quaternion::Euler(e);
        Quaternion back = Quaternion::Euler(q.eulerAngles());
        Vector3 probe{0.3f, -0.5f, 0.8f};
        // Compares where both rotations take a point rather than the angles, as different angles
        // can describe the same rotation.
        ExpectNear(q * probe, back * probe, 1e-4f);
    }
    ExpectNear(Quaternion::Euler(10, 20, 30).eulerAngles(), {10, 20, 30}, 1e-4f);
}

TEST_F(EngineTest, SceneLoadKeepsPersistentRootsOnly) {
    int built = 0;
    // Scenes are numbered in the order they are added: this one is 0 and Battle is 1. It has no
    // build function, so loading it creates nothing.
    SceneManager::AddScene("Start");
    SceneManager::AddScene("Battle", [&built] {
        ++built;
        SceneObject::Create("Board");
    });
    SceneObject* keep = SceneObject::Create("Keep");
    SceneObject* kept = Child(keep, "Kept");
    SceneObject::DontDestroyOnLoad(kept);  // keeps its whole root
    SceneObject::Create("Drop")->AddComponent<Recorder>(log, "drop");
    // Turns false if the object is destroyed, so it can be tested after the load without touching
    // a dead pointer.
    WeakRef<SceneObject> weakKeep = keep;
    log.Take();

    SceneManager::LoadScene("Battle");  // outside a frame: at once
    EXPECT_EQ(log.Take(), (Lines{"drop.OnDisable", "drop.OnDestroy"}));
    EXPECT_TRUE(weakKeep);
    EXPECT_TRUE(kept->persistent());
    EXPECT_EQ(built, 1);
    EXPECT_EQ(SceneManager::activeSceneName(), "Battle");
    EXPECT_EQ(SceneManager::activeSceneIndex(), 1);
    EXPECT_NE(SceneObject::Find("Board"), nullptr);

    // Inside a frame the old scene finishes the frame first.
    Recorder* r = SceneObject::Find("Board")->AddComponent<Recorder>(log, "board");
    r->onUpdate = [](Recorder& self) {
        // Only requests the change here: the board still gets its LateUpdate in this frame and is
        // torn down after it.
        SceneManager::LoadScene(0);
        self.onUpdate = nullptr;
    };
    log.Take();
    Frame();
    EXPECT_EQ(log.Take(), (Lines{"board.Start", "board.Update", "board.LateUpdate", "board.OnDisable", "board.OnDestroy"}));
    EXPECT_EQ(SceneManager::activeSceneName(), "Start");
    // Keep has now survived two loads, while Board went with its scene.
    EXPECT_EQ(SceneObject::GetRootObjects(), std::vector<SceneObject*>{keep});
    SceneManager::LoadScene(7);  // not in the list: refused
    EXPECT_EQ(SceneManager::activeSceneName(), "Start");
}

TEST_F(EngineTest, ClocksFrameCountAndFrameTasks) {
    Lines order;
    // The id is kept because the task is removed later; the end-of-frame task stays for both
    // frames.
    FrameLoop::TaskId early = loop.AddFrameTask(FramePhase::EarlyUpdate, [&order] {
        order.push_back("early@" + std::to_string(Time::frameCount()));
    });
    loop.AddFrameTask(FramePhase::EndOfFrame, [&order] { order.push_back("end"); });
    Recorder* r = SceneObject::Create("A")->AddComponent<Recorder>(log, "a");
    float realInUpdate = 0.0f;
    r->onUpdate = [&](Recorder&) {
        clock.Advance(0.25);  // real time moves inside a frame; frame time does not
        realInUpdate = Time::realtimeSinceStartup();
    };
    EXPECT_EQ(Time::frameCount(), 0);
    Frame(0.5);
    EXPECT_EQ(Time::frameCount(), 1);
    EXPECT_FLOAT_EQ(Time::time(), 0.5f);
    // 0.5 s before the frame began plus the 0.25 s added during Update.
    EXPECT_FLOAT_EQ(realInUpdate, 0.75f);
    Time::SetTimeScale(0.5f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.5f);  // a new scale applies from the next frame
    loop.RemoveFrameTask(early);
    Frame(0.25);  // 0.5 s since the previous frame began, 0.25 of them inside it
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.5f);
    // The 0.5 s step at the new scale of 0.5. Scaled time thus reaches 0.5 + 0.25 = 0.75 s while
    // unscaled time reaches 1 s.
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.25f);
    EXPECT_FLOAT_EQ(Time::time(), 0.75f);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 1.0f);
    // The early task ran in frame 1 only, as it was removed before the second frame; the other ran
    // in both.
    EXPECT_EQ(order, (Lines{"early@1", "end", "end"}));
    Time::SetTimeScale(-1.0f);  // refused
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
}

}  // namespace
}  // namespace engine::testing
