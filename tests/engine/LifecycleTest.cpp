#include "EngineFixture.h"

namespace engine::testing {
namespace {

using Lines = std::vector<std::string>;

TEST_F(EngineTest, SmokeOrderOfOneComponent) {
    SceneObject* a = SceneObject::Create("A");
    a->AddComponent<Recorder>(log, "a");
    EXPECT_EQ(log.Take(), (Lines{"a.Awake", "a.OnEnable"}));
    Frame();
    EXPECT_EQ(log.Take(), (Lines{"a.Start", "a.Update", "a.LateUpdate"}));
    Object::Destroy(a);
    EXPECT_EQ(log.Take(), Lines{});
    Frame();
    EXPECT_EQ(log.Take(), (Lines{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

}  // namespace
}  // namespace engine::testing
