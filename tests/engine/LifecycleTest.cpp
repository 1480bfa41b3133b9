/*
 * Checks the order in which the frame loop calls component hooks. Most scenarios are rows of one
 * table: a row builds objects with Recorder components, which write hook names to a shared
 * transcript, and one parameterised test steps the loop and compares the transcript after set-up
 * and after each frame. Taking the transcript also empties it, so each frame is judged by its own
 * lines. The separate tests cover fixed steps, leaving the tick list, subtree activation,
 * application events, quitting and hook exceptions.
 */
#include <stdexcept>

#include "EngineFixture.h"
#include "engine/Application.h"
#include "engine/EngineLog.h"

namespace engine::testing {
namespace {

using Lines = std::vector<std::string>;

// One scenario: set up, then run frames; `expected[0]` is what the set-up
// itself logs, `expected[i]` what frame i logs.
struct OrderCase {
    // Also gives the test its name, reduced to letters and digits, so two rows must still differ
    // after that.
    const char* name;
    // Hooks attached here run after this function has returned, so they may capture object
    // pointers by value and the transcript by reference, but no local by reference.
    std::function<void(Transcript&)> setUp;
    // Needs at least the set-up entry. Its size also sets how many frames run: three entries mean
    // two frames. An empty entry demands a silent frame.
    std::vector<Lines> expected;
    std::size_t reports = 0;  // hook exceptions the loop must report
};

// Returns the new component so that a row can attach an action to one of its hooks in the same
// expression.
Recorder* Add(SceneObject* o, Transcript& log, const char* id) { return o->AddComponent<Recorder>(log, id); }

const std::vector<OrderCase>& OrderCases() {
    static const std::vector<OrderCase> cases = {
        {"created before the first frame",
         [](Transcript& log) { Add(SceneObject::Create("A"), log, "a"); },
         {{"a.Awake", "a.OnEnable"}, {"a.Start", "a.Update", "a.LateUpdate"}, {"a.Update", "a.LateUpdate"}}},

        {"two components wake in turn and tick in the order they were enabled",
         [](Transcript& log) {
             SceneObject* o = SceneObject::Create("A");
             Add(o, log, "a");
             // Adding to an active object runs Awake and OnEnable before the call returns, so a is
             // enabled before b exists. In the frame, both Starts come before either Update.
             Add(o, log, "b");
         },
         {{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"},
          {"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}}},

        {"created during an update starts on the next frame",
         [](Transcript& log) {
             Add(SceneObject::Create("A"), log, "a")->onUpdate = [&log](Recorder& self) {
                 // B wakes at once, inside a's Update, but the Start pass of frame 1 is already
                 // over. Its component is left out of that frame's LateUpdate as well and first
                 // ticks in frame 2.
                 if (Time::frameCount() == 1) Add(SceneObject::Create("B"), log, "b");
                 self.onUpdate = nullptr;
             };
         },
         {{"a.Awake", "a.OnEnable"},
          {"a.Start", "a.Update", "b.Awake", "b.OnEnable", "a.LateUpdate"},
          {"b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}}},

        {"created during a start also waits for the next frame",
         [](Transcript& log) {
             Add(SceneObject::Create("A"), log, "a")->onStart = [&log](Recorder&) {
                 // Here b is enabled before the first Update of the frame, yet it still misses it:
                 // neither the running Start pass nor the later passes pick up a component added
                 // during them.
                 Add(SceneObject::Create("B"), log, "b");
             };
         },
         {{"a.Awake", "a.OnEnable"},
          {"a.Start", "b.Awake", "b.OnEnable", "a.Update", "a.LateUpdate"},
          {"b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}}},

        {"a component on an inactive object waits for it to activate",
         [](Transcript& log) {
             SceneObject* o = SceneObject::Create("A");
             o->SetActive(false);
             Recorder* a = Add(o, log, "a");
             a->SetEnabled(false);
             a->SetEnabled(true);  // enabling on an inactive object is silent
             Add(SceneObject::Create("Switch"), log, "s")->onUpdate = [o](Recorder& self) {
                 // Activation in frame 2 wakes and enables a in the middle of the update pass;
                 // Start and the first Update wait for frame 3. There a.Start precedes s.Update,
                 // but a.Update follows it because a was enabled later.
                 if (Time::frameCount() == 2) o->SetActive(true);
                 if (Time::frameCount() == 2) self.onUpdate = nullptr;
             };
         },
         {{"s.Awake", "s.OnEnable"},
          {"s.Start", "s.Update", "s.LateUpdate"},
          {"s.Update", "a.Awake", "a.OnEnable", "s.LateUpdate"},
          {"a.Start", "s.Update", "a.Update", "s.LateUpdate", "a.LateUpdate"}}},

        {"an inactive parent keeps a copied child asleep until it activates",
         [](Transcript& log) {
             SceneObject* parent = SceneObject::Create("P");
             parent->SetActive(false);
             SceneObject* pattern = SceneObject::Create("T");
             pattern->SetActive(false);
             Add(pattern, log, "t");  // asleep: the pattern itself never wakes
             // The copy gets its own Recorder writing under the same id, so the t lines in the
             // transcript are the copy's.
             SceneObject* copy = SceneObject::Instantiate(*pattern, parent);
             copy->SetActive(true);  // active itself, still inactive in the hierarchy
             EXPECT_TRUE(copy->activeSelf());
             EXPECT_FALSE(copy->activeInHierarchy());
             // The copy's own flag is already on, so the parent is the last switch: the copy wakes
             // here, still during set-up, and then gets an ordinary first frame.
             parent->SetActive(true);
         },
         {{"t.Awake", "t.OnEnable"}, {"t.Start", "t.Update", "t.LateUpdate"}}},

        {"a disabled component wakes but neither starts nor ticks until enabled",
         [](Transcript& log) {
             SceneObject* o = SceneObject::Create("A");
             Recorder* a = o->AddComponent<Recorder>(log, "a");
             // The component woke when it was added, so this logs OnDisable at once. Start is
             // still owed: it stays pending through frames 1 and 2 and runs in frame 3, after the
             // enabling in frame 2. Awake is not repeated.
             a->SetEnabled(false);
             Add(o, log, "s")->onUpdate = [a](Recorder& self) {
                 if (Time::frameCount() == 2) a->SetEnabled(true);
                 if (Time::frameCount() == 2) self.onUpdate = nullptr;
             };
         },
         {{"a.Awake", "a.OnEnable", "a.OnDisable", "s.Awake", "s.OnEnable"},
          {"s.Start", "s.Update", "s.LateUpdate"},
          {"s.Update", "a.OnEnable", "s.LateUpdate"},
          {"a.Start", "s.Update", "a.Update", "s.LateUpdate", "a.LateUpdate"}}},

        {"deactivating a parent disables the subtree; reactivating neither wakes nor starts again",
         [](Transcript& log) {
             SceneObject* parent = SceneObject::Create("P");
             SceneObject* child = SceneObject::Create("C");
             child->SetParent(parent);
             Add(parent, log, "p");
             Add(child, log, "c");
             Add(SceneObject::Create("Switch"), log, "s")->onLateUpdate = [parent](Recorder&) {
                 // s is last in the pass, so p and c have finished their LateUpdate when they are
                 // disabled. Enabling them again in frame 2 puts them behind s in the tick order,
                 // which is why s.Update leads in frame 3.
                 if (Time::frameCount() == 1) parent->SetActive(false);
                 if (Time::frameCount() == 2) parent->SetActive(true);
             };
         },
         {{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable", "s.Awake", "s.OnEnable"},
          {"p.Start", "c.Start", "s.Start", "p.Update", "c.Update", "s.Update", "p.LateUpdate", "c.LateUpdate",
           "s.LateUpdate", "p.OnDisable", "c.OnDisable"},
          {"s.Update", "s.LateUpdate", "p.OnEnable", "c.OnEnable"},
          {"s.Update", "p.Update", "c.Update", "s.LateUpdate", "p.LateUpdate", "c.LateUpdate"}}},

        {"destroyed during a frame: a later component still ticks, then goes at the end",
         [](Transcript& log) {
             SceneObject* b = SceneObject::Create("B");
             Add(SceneObject::Create("A"), log, "a")->onUpdate = [b](Recorder& self) {
                 // Destroy takes effect only at the end of the frame, so b still gets its Update
                 // and LateUpdate, and OnDisable and OnDestroy come after the whole LateUpdate
                 // pass.
                 Object::Destroy(b);
                 self.onUpdate = nullptr;
             };
             Add(b, log, "b");
         },
         {{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"},
          {"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate", "b.OnDisable", "b.OnDestroy"},
          {"a.Update", "a.LateUpdate"}}},

        {"destroyed immediately during a frame: no further call in the same pass",
         [](Transcript& log) {
             SceneObject* b = SceneObject::Create("B");
             Add(SceneObject::Create("A"), log, "a")->onUpdate = [b](Recorder& self) {
                 // OnDisable and OnDestroy run inside a's Update. b has already had its Start, as
                 // the Start pass comes first, but the update pass under way must skip it.
                 Object::DestroyImmediate(b);
                 self.onUpdate = nullptr;
             };
             Add(b, log, "b");
         },
         {{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"},
          {"a.Start", "b.Start", "a.Update", "b.OnDisable", "b.OnDestroy", "a.LateUpdate"},
          {"a.Update", "a.LateUpdate"}}},

        {"a component destroying itself in its update",
         [](Transcript& log) {
             Add(SceneObject::Create("A"), log, "a")->onUpdate = [](Recorder& self) {
                 self.onUpdate = nullptr;
                 // Destruction is the last statement, so the hook does not use the component
                 // afterwards. No LateUpdate follows in the same frame, and the empty second frame
                 // shows that it left the lists.
                 Object::DestroyImmediate(&self);
             };
         },
         {{"a.Awake", "a.OnEnable"}, {"a.Start", "a.Update", "a.OnDisable", "a.OnDestroy"}, {}}},

        {"a component that never woke is destroyed without hooks",
         [](Transcript& log) {
             SceneObject* o = SceneObject::Create("A");
             o->SetActive(false);
             Add(o, log, "a");
             // OnDisable and OnDestroy are owed only to a component that woke, so the frame that
             // carries out the destruction stays silent too.
             Object::Destroy(o);
         },
         {{}, {}}},

        {"a child left asleep by its parent stays asleep when destroyed (detached at once)",
         [](Transcript& log) {
             SceneObject* parent = SceneObject::Create("P");
             parent->SetActive(false);
             SceneObject* child = SceneObject::Create("C");
             child->SetParent(parent);
             Add(child, log, "c");
             Object::Destroy(child);
             // The detaching happens at once, though the destruction waits. The child's own flag
             // is on and the inactive parent is gone, so it would count as active and wake if
             // Destroy did not keep it inactive.
             EXPECT_EQ(parent->childCount(), 0);
             EXPECT_FALSE(child->activeInHierarchy());
         },
         {{}, {}}},

        {"a throwing update is reported and the others still run",
         [](Transcript& log) {
             // This hook is not cleared, so it throws in both frames and gives the two reports the
             // row asks for. The component keeps its place in the lists and still gets LateUpdate.
             Add(SceneObject::Create("A"), log, "a")->onUpdate = [](Recorder&) { throw std::runtime_error("boom"); };
             Add(SceneObject::Create("B"), log, "b");
         },
         {{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"},
          {"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"},
          {"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}},
         2},
    };
    return cases;
}

// Joins the engine fixture, with its loop and transcript, to one table row; gtest builds a new
// fixture for each row.
class LifecycleOrder : public EngineTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(LifecycleOrder, FollowsTheEngineOrder) {
    const OrderCase& c = GetParam();
    std::vector<std::string> reported;
    // Set before the set-up runs, so an exception from an early hook would be counted as well.
    loop.SetExceptionSink([&reported](std::exception_ptr, const std::string& where) { reported.push_back(where); });
    c.setUp(log);
    EXPECT_EQ(log.Take(), c.expected[0]) << "set-up";
    for (std::size_t frame = 1; frame < c.expected.size(); ++frame) {
        Frame();
        EXPECT_EQ(log.Take(), c.expected[frame]) << "frame " << frame;
    }
    ASSERT_EQ(reported.size(), c.reports);
    // The text is fixed because only one row throws, from an Update on A; a row that throws
    // elsewhere needs its own expected text.
    for (const std::string& where : reported) EXPECT_EQ(where, "Update of a component on 'A'");
}

INSTANTIATE_TEST_SUITE_P(Table, LifecycleOrder, ::testing::ValuesIn(OrderCases()),
                         [](const ::testing::TestParamInfo<OrderCase>& info) {
                             // gtest does not accept spaces or punctuation in a parameter name, so
                             // they are dropped. The cast keeps isalnum within its defined range
                             // for negative char values.
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p) {
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             }
                             return name;
                         });

TEST_F(EngineTest, FixedStepsFollowScaledTimeAndRunBeforeUpdate) {
    Time::SetFixedDeltaTime(0.02f);
    Add(SceneObject::Create("A"), log, "a");
    log.Take();
    std::vector<int> steps;
    for (int i = 0; i < 4; ++i) {
        Frame(0.05);
        steps.push_back(Time::fixedStepsThisFrame());
    }
    // Time left over is carried on: 0.05 gives 2 steps and leaves 0.01, then 0.06 gives 3 and
    // leaves nothing, and the pattern repeats.
    EXPECT_EQ(steps, (std::vector<int>{2, 3, 2, 3}));  // 0.05 s frames over a 0.02 s step
    Time::SetTimeScale(0.0f);
    log.Take();
    Frame(0.05);
    EXPECT_EQ(Time::fixedStepsThisFrame(), 0);  // no game time passed, no physics step
    EXPECT_EQ(log.Take(), (Lines{"a.Update", "a.LateUpdate"}));
}

// Ticks until its `stopAt`th update, where it hands over to the base hook (0: never).
struct UpdateCounter : Component {
    int updates = 0;
    int stopAt = 0;
    void Update() override {
        // Reaching the base hook is what takes a component off the update list, so an override
        // that calls it stops ticking.
        if (++updates == stopAt) Component::Update();
    }
    // Empty on purpose: without an override the base LateUpdate would run.
    void LateUpdate() override {}
};

TEST_F(EngineTest, OnlyTheComponentWhoseBaseHookRanLeavesTheTickList) {
    // Sizes are counted from here, so entries already in the list do not matter.
    const std::size_t before = loop.updateListSize();
    SceneObject* o = SceneObject::Create("A");
    auto* first = o->AddComponent<UpdateCounter>();
    o->AddComponent<Plain>();  // no hooks of its own: leaves both lists after its first calls
    auto* stopper = o->AddComponent<UpdateCounter>();
    stopper->stopAt = 2;
    auto* last = o->AddComponent<UpdateCounter>();
    std::vector<std::size_t> listed;
    for (int i = 0; i < 4; ++i) {
        Frame();
        listed.push_back(loop.updateListSize() - before);
    }
    // Four components are added. Frame 1 drops the plain one, leaving 3, and frame 2 drops the
    // stopper, leaving 2. The last one sits behind both, so its four updates show that a removal
    // skips no neighbour.
    EXPECT_EQ(listed, (std::vector<std::size_t>{3, 2, 2, 2}));
    EXPECT_EQ(first->updates, 4);
    EXPECT_EQ(stopper->updates, 2);
    EXPECT_EQ(last->updates, 4);
}

// What a component waking on an activated object sees of its subtree.
struct SubtreeProbe : Component {
    // The starting values match neither expectation, so a probe that never woke fails the test.
    int seenChildren = -1;
    bool childActive = false;
    void Awake() override {
        // The search includes the object's own Transform, which the minus one takes out: Root and
        // Child give 2 - 1 = 1.
        seenChildren = static_cast<int>(GetComponentsInChildren<Transform>().size()) - 1;
        childActive = gameObject().transform().childCount() > 0 &&
                      gameObject().transform().GetChild(0)->gameObject().activeInHierarchy();
    }
};

TEST_F(EngineTest, AWakingComponentFindsItsActivatedSubtreeActive) {
    SceneObject* root = SceneObject::Create("Root");
    root->SetActive(false);
    SceneObject* child = SceneObject::Create("Child");
    child->transform().SetParent(&root->transform());
    SceneObject::Create("Hidden")->transform().SetParent(&root->transform());
    // Hidden is off by its own flag, so activating Root does not bring it up.
    root->transform().GetChild(1)->gameObject().SetActive(false);
    auto* probe = root->AddComponent<SubtreeProbe>();
    // Awake runs inside this call, so the whole subtree must be marked active before the first
    // hook runs.
    root->SetActive(true);
    EXPECT_TRUE(probe->childActive);
    EXPECT_EQ(probe->seenChildren, 1) << "the inactive child stays out";
}

TEST_F(EngineTest, ApplicationEventsReachAwokenComponentsOnActiveObjects) {
    Add(SceneObject::Create("A"), log, "a");
    SceneObject* off = SceneObject::Create("Off");
    off->SetActive(false);
    Add(off, log, "off");
    log.Take();
    // These three calls reach the components directly; no frame is needed, as the count of 0 below
    // shows.
    loop.SetPause(true);
    loop.SetFocus(false);
    loop.Quit();
    EXPECT_EQ(log.Take(), (Lines{"a.Pause(1)", "a.Focus(0)", "a.Quit"}));
    EXPECT_TRUE(loop.quitRequested());
    loop.Run();  // returns at once once quit was asked
    EXPECT_EQ(Time::frameCount(), 0);
}

TEST_F(EngineTest, ApplicationQuitEndsTheRunAfterItsFrame) {
    Recorder* a = SceneObject::Create("A")->AddComponent<Recorder>(log, "a");
    a->onUpdate = [](Recorder&) {
        // Quitting does not cut the frame short: frame 2 still gets its LateUpdate before the quit
        // hook runs.
        if (Time::frameCount() == 2) Application::Quit();
    };
    int quitting = 0;
    Delegate<void()> onQuit = [&quitting] { ++quitting; };
    Application::quitting() += onQuit;
    log.Take();
    // The limit of ten frames keeps the test from running on if the quit request is lost.
    loop.Run([this] {
        clock.Advance(0.1);
        return Time::frameCount() < 10;
    });
    Application::quitting() -= onQuit;
    // The request is held by Application, not by the fixture, so it is cleared here for the tests
    // that follow.
    Application::ResetQuitRequest();
    EXPECT_EQ(Time::frameCount(), 2);
    EXPECT_EQ(quitting, 1);
    EXPECT_EQ(log.Take(), (Lines{"a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate", "a.Quit"}));
}

TEST_F(EngineTest, AHookExceptionGoesToTheEngineLogWithWhereItWasCaught) {
    std::vector<std::string> entries;
    Delegate<void(const std::string&, const std::string&, LogType)> listen =
        [&entries](const std::string& message, const std::string& trace, LogType type) {
            if (type == LogType::Exception) entries.push_back(message + " | " + trace);
        };
    EngineLog::AnyThreadMessage() += listen;
    SceneObject* boom = SceneObject::Create("Boom");
    // Inactive first, so that onAwake can be attached before Awake runs; on an active object
    // AddComponent would already have run it.
    boom->SetActive(false);
    boom->AddComponent<Recorder>(log, "b")->onAwake = [](Recorder&) { throw std::runtime_error("no config"); };
    boom->SetActive(true);
    EngineLog::AnyThreadMessage() -= listen;
    EXPECT_EQ(entries, (std::vector<std::string>{"no config | Awake of a component on 'Boom'"}));
    EXPECT_EQ(log.Take(), (Lines{"b.Awake", "b.OnEnable"}));  // the object still comes up
}

}  // namespace
}  // namespace engine::testing
