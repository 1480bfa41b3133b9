// Skeleton files: how they read (and refuse), how a skeletal animation poses them at its tracks'
// times, and how they come with an object template out of an asset archive.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Animation.h"
#include "engine/AssetArchive.h"
#include "engine/EngineLog.h"
#include "engine/ViewTemplate.h"

namespace engine::testing {
namespace {

// An arm on a shoulder: the shoulder's animation moves (stepped) and the arm turns (linear) under
// it; the hand's colour fades and its picture switches half way.
constexpr const char* kArm = R"({
  "bones": [{"name": "shoulder", "x": 10},
            {"name": "arm", "parent": "shoulder", "x": 20, "rotation": 90}],
  "attachments": [{"name": "open", "picture": "test/open", "width": 4, "height": 4},
                  {"name": "fist", "picture": "test/fist", "width": 4, "height": 4}],
  "slots": [{"name": "hand", "bone": "arm", "attachment": "open"}],
  "animations": [
    {"name": "swing", "duration": 1, "loop": true,
     "events": [{"time": 0.5, "function": "step"}],
     "bones": {"arm": {"rotate": [{"time": 0, "value": 0}, {"time": 0.5, "value": 90}, {"time": 1, "value": 0}]},
               "shoulder": {"translate": [{"time": 0, "x": 0, "y": 0, "curve": "stepped"}, {"time": 0.5, "x": 10, "y": 0}]}},
     "slots": {"hand": {"color": [{"time": 0, "color": [1, 1, 1, 1]}, {"time": 1, "color": "#FFFFFF00"}],
                        "attachment": [{"time": 0.5, "name": "fist"}]}}},
    {"name": "raise", "duration": 0.5,
     "bones": {"arm": {"rotate": [{"time": 0, "value": -90}]}, "shoulder": {"scale": [{"time": 0, "x": 2, "y": 2}]}}}
  ]})";

SkeletonDataPtr Arm() {
    auto data = SkeletonData::FromJson(kArm, "arm.json");
    data->name = "arm";
    return data;
}

// Where a point of the arm's own space stands, with the pose's bone transforms.
Vector2 OnArm(const SkeletalAnimation& s, Vector2 local) { return s.pose().bones()[1].world.Apply(local); }

void ExpectAt(Vector2 actual, Vector2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

class SkeletonTest : public EngineTest {};

TEST_F(SkeletonTest, ThePoseFollowsTheKeysAndTheParentsTransform) {
    SceneObject* o = SceneObject::Create("Arm");
    auto* s = o->AddComponent<SkeletalAnimation>();
    s->set_skeletonData(Arm());
    // The setup pose: the arm stands 20 along the shoulder, turned a quarter, so its x runs up.
    ExpectAt(OnArm(*s, {5, 0}), {30, 5}, "setup");
    TrackEntry* entry = s->SetAnimation(0, "swing", true);
    ASSERT_NE(entry, nullptr);
    int steps = 0;
    entry->Event = [&](TrackEntry&, const AnimationEvent& e) { steps += e.functionName == "step"; };
    const struct {
        float step;
        Vector2 point;  // (5, 0) of the arm
        const char* attachment;
        float alpha;
    } cases[] = {
        // 0.25: the arm turned 90 + 45; the stepped shoulder still holds its first key.
        {0.25f, {30 + 5 * std::cos(2.35619449f), 5 * std::sin(2.35619449f)}, "open", 0.75f},
        // 0.5: the shoulder jumps 10 on; the arm points back along -x; the picture switched.
        {0.25f, {40 - 5, 0}, "fist", 0.5f},
        // 1.25 wraps to 0.25 of the loop: each pose starts from the setup one, so the picture is
        // the setup's again until the attachment key.
        {0.75f, {30 + 5 * std::cos(2.35619449f), 5 * std::sin(2.35619449f)}, "open", 0.75f},
    };
    for (const auto& c : cases) {
        s->Advance(c.step);
        const std::string at = "at track time " + std::to_string(s->GetCurrent(0)->trackTime());
        ExpectAt(OnArm(*s, {5, 0}), c.point, at);
        EXPECT_EQ(s->pose().slots()[0].attachment, c.attachment) << at;
        EXPECT_NEAR(s->pose().slots()[0].color.a, c.alpha, 1e-4f) << at;
    }
    // The file's event fired once, at 0.5, through the tracks' own event machinery.
    EXPECT_EQ(steps, 1);
}

TEST_F(SkeletonTest, LaterTracksOverrideWhatTheyKeyAndASinglePassHoldsItsEnd) {
    SceneObject* o = SceneObject::Create("Arm");
    auto* s = o->AddComponent<SkeletalAnimation>();
    s->set_skeletonData(Arm());
    s->SetAnimation(0, "swing", true);
    s->SetAnimation(1, "raise", false);
    s->Advance(0.5f);
    // Track 1 turns the arm back to 0 and doubles the shoulder; track 0 still moves the shoulder.
    ExpectAt(s->pose().bones()[0].world.Apply({0, 0}), {20, 0}, "shoulder");
    ExpectAt(OnArm(*s, {5, 0}), {20 + 40 + 10, 0}, "arm under both tracks");
    s->Advance(2.0f);  // past the end of "raise": it holds, the tracks' timing is the clips'
    EXPECT_EQ(s->GetCurrent(1)->trackTime(), 2.5f);
    EXPECT_NEAR(OnArm(*s, {5, 0}).y, 0.0f, 1e-3f);
    s->ClearTrack(1);
    s->UpdatePose();
    ExpectAt(OnArm(*s, {0, 0}), {40, 0}, "track 0 alone, at 0.5 of its loop");
}

TEST_F(SkeletonTest, AMalformedFileIsRefusedWithItsFileAndPlace) {
    const struct {
        const char* text;
        const char* says;
    } cases[] = {
        {"{\"bones\": [", "skeleton file bad.json: the text: is not JSON"},
        {"[]", "the document: is not an object"},
        {"{}", "bones: a skeleton needs at least one bone"},
        {R"({"bones": [{"name": "a"}, {"name": "b", "parent": "c"}]})", "bones[1].parent: no earlier bone is named c"},
        {R"({"bones": [{"name": "a", "x": "1"}]})", "bones[0].x: is not a float"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "z"}]})", "slots[0].bone: no bone is named z"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "attachment": "x"}]})",
         "slots[0].attachment: no attachment is named x"},
        {R"({"bones": [{"name": "a"}], "attachments": [{"name": "p", "picture": "s/p"}]})",
         "attachments[0]: needs a width and a height above 0"},
        {R"({"bones": [{"name": "a"}], "animations": [{"name": "m", "bones": {"a": {"rotate": [{"time": 1}, {"time": 0.5}]}}}]})",
         "animations[0].bones.a.rotate[1].time: comes before the key above it"},
        {R"({"bones": [{"name": "a"}], "animations": [{"name": "m", "bones": {"a": {"spin": [{"time": 0}]}}}]})",
         "animations[0].bones.a.spin: is not a bone timeline"},
        {R"({"bones": [{"name": "a"}], "animations": [{"name": "m", "bones": {"a": {"rotate": [{"curve": "bezier"}]}}}]})",
         "animations[0].bones.a.rotate[0].curve: is neither"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "color": [1, 2]}]})",
         "slots[0].color: is not a colour"},
    };
    for (const auto& c : cases) {
        try {
            SkeletonData::FromJson(c.text, "bad.json");
            ADD_FAILURE() << "read: " << c.text;
        } catch (const SkeletonFileError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

// An enemy body's template, as the sample archives hold them: the clips it plays by are its own.
constexpr const char* kBody = R"({"name": "body", "components": [
  {"type": "SkeletalAnimation", "skeleton": "body", "animations": [{"name": "swing", "length": 2.0, "loop": true}]},
  {"type": "SkeletonGraphic"}]})";

std::shared_ptr<AssetArchive> Archive(const std::string& skeleton) {
    AssetArchiveWriter writer;
    writer.Add("assets/tavoskassets/spine/body.prefab", std::string(kBody));
    if (!skeleton.empty()) writer.Add("assets/tavoskassets/spine/body.json", skeleton);
    return AssetArchive::LoadFromMemory(writer.Finish(), "body");
}

SkeletalAnimation* Loaded(AssetArchive& archive) {
    auto tmpl = AssetAs<ViewTemplate>(archive.LoadAsset("assets/tavoskassets/spine/body.prefab", AssetKind::Object));
    if (!tmpl) return nullptr;
    return tmpl->Instantiate()->GetComponent<SkeletalAnimation>();
}

TEST_F(SkeletonTest, ATemplateTakesItsSkeletonFileFromItsArchive) {
    std::vector<std::string> errors;
    Delegate<void(const std::string&, const std::string&, LogType)> onLog = [&](const std::string& m, const std::string&,
                                                                                 LogType t) {
        if (t == LogType::Error) errors.push_back(m);
    };
    EngineLog::MainThreadMessage() += onLog;
    EngineLog::SetStderrLevel("none");

    auto good = Archive(kArm);
    SkeletalAnimation* drawn = Loaded(*good);
    ASSERT_NE(drawn, nullptr);
    const SkeletonDataPtr data = drawn->skeletonData();
    EXPECT_TRUE(data->drawable());
    // The template's clip keeps its timing; the file's other animation joins it.
    EXPECT_EQ(data->FindAnimation("swing")->length, 2.0f);
    ASSERT_NE(data->FindAnimation("raise"), nullptr);
    EXPECT_EQ(data->FindAnimation("raise")->length, 0.5f);
    EXPECT_TRUE(errors.empty());

    // Without a file, and with a broken one, the skeleton plays its clips undrawn.
    for (const std::string& file : {std::string(), std::string(R"({"bones": []})")}) {
        auto archive = Archive(file);
        SkeletalAnimation* plain = Loaded(*archive);
        ASSERT_NE(plain, nullptr);
        EXPECT_FALSE(plain->skeletonData()->drawable());
        ASSERT_NE(plain->SetAnimation(0, "swing", true), nullptr);
        EXPECT_EQ(plain->GetCurrent(0)->animationEnd(), 2.0f);
    }
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("skeleton file assets/tavoskassets/spine/body.json: bones: a skeleton needs at least one bone"),
              std::string::npos)
        << errors[0];

    EngineLog::MainThreadMessage() -= onLog;
    EngineLog::SetStderrLevel("warning");
}

}  // namespace
}  // namespace engine::testing
