// The upgrade animation's timeline on the virtual clock: the tokens, their bursts and sounds, the
// final burst 0.73 s after the final clip starts, the finish once, and nothing left over after a
// cancel.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/EngineRandom.h"
#include "engine/Time.h"
#include "features/teams/UpgradeAnimationSequence.h"
#include "foundation/OrbexUtil.h"
#include "ui/UiTestFixture.h"

namespace {

// Draws the given numbers in turn, and records how each draw was asked.
class ScriptedRandom : public engine::RandomSource {
public:
    explicit ScriptedRandom(std::vector<int> draws) : draws_(std::move(draws)) {}
    int Range(int min, int max) override {
        asked.push_back({min, max});
        return draws_[next_++ % draws_.size()];
    }
    float Range(float min, float) override { return min; }
    double NextDouble() override { return 0.0; }
    std::vector<std::pair<int, int>> asked;

private:
    std::vector<int> draws_;
    std::size_t next_ = 0;
};

struct Step {
    std::string what;
    float at = 0;
};

}  // namespace

class UpgradeAnimationSequenceTest : public UiTest {
protected:
    UpgradeAnimationSequenceTest() {
        auto source = std::make_unique<ScriptedRandom>(std::vector<int>{5, 0, 3});
        random = source.get();
        engine::EngineRandom::Replace(std::move(source));
    }
    ~UpgradeAnimationSequenceTest() override { engine::EngineRandom::Replace(nullptr); }

    UpgradeAnimationSequence::Stage Recording() {
        UpgradeAnimationSequence::Stage s;
        s.PlayClip = [this](const std::string& clip, std::function<void()> ended) {
            note("clip " + clip);
            const float length = clip == UpgradeAnimationSequence::StartClip ? 0.5f
                                 : clip == UpgradeAnimationSequence::FinalClip ? 1.2f
                                                                               : 0.3f;
            OrbexUtil::SetTimeOut(length, std::move(ended));
        };
        s.FlyToken = [this](int entry, const engine::Vector3& from) {
            note("token " + std::to_string(entry));
            starts.push_back(from);
        };
        s.Burst = [this] { note("burst"); };
        s.FinalBurst = [this] { note("final burst"); };
        s.Sound = [this](int id) { note("sound " + std::to_string(id)); };
        s.Finish = [this] { note("finish"); };
        return s;
    }
    void note(const std::string& what) { steps.push_back({what, engine::Time::time() - begun}); }
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += 0.01) Frame(0.01);
    }
    std::vector<std::string> Named(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const Step& s : steps)
            if (s.what.rfind(prefix, 0) == 0) out.push_back(s.what);
        return out;
    }
    float At(const std::string& what, int nth = 0) const {
        for (const Step& s : steps)
            if (s.what == what && nth-- == 0) return s.at;
        return -1;
    }

    ScriptedRandom* random = nullptr;
    std::vector<Step> steps;
    std::vector<engine::Vector3> starts;
    float begun = 0;
    UpgradeAnimationSequence sequence;
};

TEST_F(UpgradeAnimationSequenceTest, ThreeTokensEachWithABurstThenTheFinalBurstAndOneFinish) {
    Frame();
    begun = engine::Time::time();
    sequence.Begin(Recording(), 3, UpgradeAnimationSequence::Tokens::PerUnit);
    Run(6);
    EXPECT_EQ(Named("token"), (std::vector<std::string>{"token 0", "token 1", "token 2"}));
    EXPECT_EQ(Named("sound"), (std::vector<std::string>{"sound 2008", "sound 2008", "sound 2008", "sound 2009"}));
    EXPECT_EQ(Named("finish").size(), 1u);
    EXPECT_EQ(Named("final burst").size(), 1u);
    // Each start is drawn from the six edge points with the engine's general source.
    ASSERT_EQ(random->asked.size(), 3u);
    for (const auto& ask : random->asked) EXPECT_EQ(ask, (std::pair<int, int>{0, 6}));
    const auto& points = UpgradeAnimationSequence::StartPoints();
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(starts[0], points[5]);
    EXPECT_EQ(starts[1], points[0]);
    EXPECT_EQ(starts[2], points[3]);
    // The timeline: a token 0.2 s after the clip before it ends, its burst 0.17 s into the flight,
    // the final burst 0.73 s after the final clip starts, the finish at that clip's end.
    constexpr float frame = 0.021f;
    EXPECT_NEAR(At("token 0"), 0.7f, frame);
    EXPECT_NEAR(At("burst"), 0.87f, frame);
    EXPECT_NEAR(At("token 1"), 1.37f, 2 * frame);
    const float finalClip = At("clip " + std::string(UpgradeAnimationSequence::FinalClip));
    EXPECT_NEAR(finalClip, 2.71f, 4 * frame);
    EXPECT_NEAR(At("sound 2009") - finalClip, UpgradeAnimationSequence::EndEffectTime, frame);
    EXPECT_NEAR(At("finish") - finalClip, 1.2f, frame);
}

TEST_F(UpgradeAnimationSequenceTest, NoTokensMeansTheFinalClipFollowsTheOpeningAndNoneWaitsForATap) {
    Frame();
    begun = engine::Time::time();
    sequence.Begin(Recording(), 0, UpgradeAnimationSequence::Tokens::PerUnit);
    Run(3);
    EXPECT_TRUE(Named("token").empty());
    EXPECT_EQ(Named("sound"), std::vector<std::string>{"sound 2009"});
    EXPECT_NEAR(At("clip " + std::string(UpgradeAnimationSequence::FinalClip)), 0.7f, 0.021f);
    EXPECT_EQ(Named("finish").size(), 1u);

    steps.clear();
    sequence.Begin(Recording(), 2, UpgradeAnimationSequence::Tokens::None);
    Run(5);
    EXPECT_EQ(Named("clip"), std::vector<std::string>{"clip " + std::string(UpgradeAnimationSequence::StartClip)});
    EXPECT_TRUE(Named("sound").empty());
    EXPECT_TRUE(Named("finish").empty());
}

TEST_F(UpgradeAnimationSequenceTest, ACancelMidFlightLeavesNoLaterStepAndANewRunStartsClean) {
    Frame();
    sequence.Begin(Recording(), 3, UpgradeAnimationSequence::Tokens::PerUnit);
    Run(1.4);  // the second token is in flight
    sequence.Cancel();
    const std::size_t before = steps.size();
    Run(6);
    EXPECT_EQ(steps.size(), before);
    // A run begun while an old one's timers are pending sees none of them.
    sequence.Begin(Recording(), 1, UpgradeAnimationSequence::Tokens::PerUnit);
    Run(0.3);
    sequence.Begin(Recording(), 1, UpgradeAnimationSequence::Tokens::PerUnit);
    steps.clear();
    Run(6);
    EXPECT_EQ(Named("token").size(), 1u);
    EXPECT_EQ(Named("finish").size(), 1u);
}
