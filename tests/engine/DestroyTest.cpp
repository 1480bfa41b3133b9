/*
 * Checks what is gone, and when, after an object, a component or a whole loop is destroyed.
 * Recorder hooks write to a transcript that gives the order of teardown, while weak references
 * show the moment a target stops being reachable. Deferred destruction finishes at the end of a
 * frame, so those tests look both before and after one; immediate destruction is checked without a
 * frame between.
 */
#include "EngineFixture.h"

namespace engine::testing {
namespace {

using Lines = std::vector<std::string>;

TEST_F(EngineTest, DeferredDestroyDetachesNowAndEmptiesWeakRefsAtTheEndOfTheFrame) {
    SceneObject* parent = SceneObject::Create("P");
    SceneObject* child = SceneObject::Create("C");
    SceneObject* grandchild = SceneObject::Create("G");
    child->SetParent(parent);
    grandchild->SetParent(child);
    child->transform().SetLocalPosition({1, 2, 3});
    parent->transform().SetLocalPosition({10, 0, 0});
    Recorder* rec = child->AddComponent<Recorder>(log, "c");
    WeakRef<SceneObject> weakChild = child;
    WeakRef<SceneObject> weakGrandchild = grandchild;
    WeakRef<Recorder> weakRec = rec;

    Object::Destroy(child);
    Object::Destroy(child);  // a second request is the same request
    EXPECT_EQ(parent->childCount(), 0);
    EXPECT_EQ(child->parent(), nullptr);
    // The parent's (10, 0, 0) plus the local (1, 2, 3): detaching folds the parent's offset into
    // the child.
    EXPECT_EQ(child->transform().position(), (Vector3{11, 2, 3}));  // world placement kept
    EXPECT_TRUE(weakChild);
    EXPECT_EQ(weakRec.get(), rec);

    // Drops the lines logged so far, so that the next check sees only this frame.
    log.Take();
    Frame();
    // The component still starts and updates in its last frame. The teardown hooks appear once
    // although Destroy was called twice.
    EXPECT_EQ(log.Take(), (Lines{"c.Start", "c.Update", "c.LateUpdate", "c.OnDisable", "c.OnDestroy"}));
    EXPECT_FALSE(weakChild);
    EXPECT_FALSE(weakGrandchild);
    EXPECT_EQ(weakRec, nullptr);
    EXPECT_EQ(SceneObject::GetRootObjects(), std::vector<SceneObject*>{parent});
}

TEST_F(EngineTest, ImmediateDestroyRunsHooksAndEmptiesWeakRefsAtOnce) {
    SceneObject* parent = SceneObject::Create("P");
    SceneObject* child = SceneObject::Create("C");
    child->SetParent(parent);
    child->AddComponent<Recorder>(log, "c");
    SceneObject::Create("D")->SetParent(child);
    WeakRef<SceneObject> weakChild = child;
    log.Take();

    Object::DestroyImmediate(child);
    // No Start is logged, because no frame has run since the component was added.
    EXPECT_EQ(log.Take(), (Lines{"c.OnDisable", "c.OnDestroy"}));
    EXPECT_FALSE(weakChild);
    EXPECT_EQ(parent->childCount(), 0);
    // Null is accepted by both forms and does nothing, as the quiet frame below confirms.
    Object::DestroyImmediate(nullptr);
    Object::Destroy(nullptr);
    Frame();
    EXPECT_EQ(log.Take(), Lines{});
}

// The token a weak ref holds is counted by hand: every copy, move and assignment keeps it alive
// past its object, and none reads the object once it is gone.
TEST_F(EngineTest, WeakRefsCopiedMovedAndAssignedAllReadEmptyOnceTheirObjectIsGone) {
    SceneObject* o = SceneObject::Create("A");
    Plain* plain = o->AddComponent<Plain>();
    WeakRef<Plain> first = plain;
    WeakRef<Plain> copy = first;
    WeakRef<Plain> moved = std::move(copy);
    WeakRef<Plain> assigned;
    assigned = moved;
    // Self-assignment must not drop the token before taking it again.
    assigned = assigned;
    WeakRef<Component> base = first;
    EXPECT_EQ(copy, nullptr);
    for (const WeakRef<Plain>* ref : {&first, &moved, &assigned}) EXPECT_EQ(ref->get(), plain);
    EXPECT_EQ(base.get(), plain);

    Object::DestroyImmediate(o);
    for (const WeakRef<Plain>* ref : {&first, &moved, &assigned}) EXPECT_FALSE(*ref);
    EXPECT_FALSE(base);
    // Copying a reference that is already empty has to work as well, without touching the lost
    // object.
    WeakRef<Plain> late = moved;
    EXPECT_FALSE(late);
    first.reset();
    moved = std::move(assigned);
    EXPECT_FALSE(moved);
}

TEST_F(EngineTest, DestroyingAComponentLeavesItsObject) {
    SceneObject* o = SceneObject::Create("A");
    Recorder* rec = o->AddComponent<Recorder>(log, "a");
    o->AddComponent<Plain>();
    WeakRef<Component> weak = rec;
    log.Take();

    Object::Destroy(rec);
    EXPECT_EQ(o->GetComponent<Recorder>(), rec);  // still there until the end of the frame
    Frame();
    EXPECT_EQ(log.Take(), (Lines{"a.Start", "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_FALSE(weak);
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
    EXPECT_NE(o->GetComponent<Plain>(), nullptr);

    Object::DestroyImmediate(&o->transform());  // refused: an object always has its transform
    // The transform and the Plain remain.
    EXPECT_EQ(o->componentCount(), 2);
}

TEST_F(EngineTest, ObjectsDestroyedByAHookAreFreedOnlyWhenTheHookReturns) {
    // A hook destroying its own object immediately, then touching itself,
    // must not read freed memory (the sanitizer build checks this).
    SceneObject* o = SceneObject::Create("A");
    Recorder* rec = o->AddComponent<Recorder>(log, "a");
    // Stays 0 if the hook never runs, so 1 proves both that it ran and that the component still
    // read as enabled after its object was destroyed.
    int after = 0;
    rec->onUpdate = [&after](Recorder& self) {
        Object::DestroyImmediate(&self.gameObject());
        after = self.enabled() ? 1 : 2;
    };
    Frame();
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(SceneObject::GetRootObjects().empty());
}

TEST_F(EngineTest, TheLoopDestroysEverythingWhenItEnds) {
    // Kept outside the block because the teardown hooks write to it while the inner loop is
    // ending.
    Transcript outer;
    {
        VirtualClock c;
        FrameLoop inner(c);
        SceneObject::Create("A")->AddComponent<Recorder>(outer, "a");
        EXPECT_EQ(FrameLoop::Current(), &inner);
    }
    EXPECT_EQ(outer.Take(), (Lines{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(FrameLoop::Current(), &loop);

    // Loops ending out of order leave the newest live one current.
    VirtualClock c;
    auto older = std::make_unique<FrameLoop>(c);
    auto newer = std::make_unique<FrameLoop>(c);
    // The older loop is not the current one, so ending it must leave newer in place. Ending newer
    // must then fall back to the fixture's loop, not to the one already gone.
    older.reset();
    EXPECT_EQ(FrameLoop::Current(), newer.get());
    newer.reset();
    EXPECT_EQ(FrameLoop::Current(), &loop);
}

}  // namespace
}  // namespace engine::testing
