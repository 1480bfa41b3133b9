// The upgrade animation's timeline on the virtual clock, with a stage whose clips last a fixed
// while: one token per unit from the six edge points, each burst and its sound a flight after its
// token, the final burst a fixed while into the final clip, the finish once; a cancel mid-flight
// leaves nothing to come.
#include "../teams/TroopWindowFixture.h"

#include <algorithm>

#include "engine/Time.h"
#include "features/viewparts/UpgradeAnimationSequence.h"
#include "foundation/OrbexUtil.h"

namespace {
constexpr float kClip = 1.0f;  // longer than the final burst's wait, as the clips are
constexpr float kFrame = 0.01f;
}  // namespace

class UpgradeAnimationTimeline : public TroopWindowTest {
protected:
    struct Event {
        std::string what;
        float at = 0;
    };

    UpgradeAnimationSequence::Stage RecordingStage() {
        UpgradeAnimationSequence::Stage stage;
        stage.PlayClip = [this](const std::string& clip, std::function<void()> ended) {
            note("clip " + clip);
            OrbexUtil::SetTimeOut(kClip, std::move(ended));
        };
        stage.FlyToken = [this](int, const engine::Vector3& from) {
            note("token");
            starts.push_back(from);
        };
        stage.Burst = [this] { note("burst"); };
        stage.FinalBurst = [this] { note("final burst"); };
        stage.Sound = [this](int id) { note("sound " + std::to_string(id)); };
        stage.Finish = [this] { note("finish"); };
        return stage;
    }
    void note(std::string what) { events.push_back({std::move(what), engine::Time::time()}); }
    std::vector<float> Times(const std::string& what) const {
        std::vector<float> out;
        for (const auto& e : events)
            if (e.what == what) out.push_back(e.at);
        return out;
    }
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) Frame(kFrame);
    }

    std::vector<Event> events;
    std::vector<engine::Vector3> starts;
};

TEST_F(UpgradeAnimationTimeline, ThreeTokensThreeBurstsThenTheFinalBurstIntoTheLastClipAndOneFinish) {
    UpgradeAnimationSequence sequence;
    sequence.Begin(RecordingStage(), 3, UpgradeAnimationSequence::Tokens::PerUnit);
    Run(10);

    const auto tokens = Times("token"), bursts = Times("burst"), finals = Times("clip TroopAscendAnim2");
    ASSERT_EQ(tokens.size(), 3u);
    ASSERT_EQ(bursts.size(), 3u);
    EXPECT_EQ(Times("sound 2008").size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(bursts[i] - tokens[i], UpgradeAnimationSequence::TokenFlight, 1.5f * kFrame);
        // The next token waits for the flash clip and the pause after it.
        if (i + 1 < 3) {
            EXPECT_NEAR(tokens[i + 1] - bursts[i], kClip + UpgradeAnimationSequence::PauseAfterClip, 2.5f * kFrame);
        }
    }
    ASSERT_EQ(finals.size(), 1u);
    ASSERT_EQ(Times("sound 2009").size(), 1u);
    EXPECT_NEAR(Times("sound 2009")[0] - finals[0], UpgradeAnimationSequence::EndEffectTime, 1.5f * kFrame);
    EXPECT_EQ(Times("final burst").size(), 1u);
    ASSERT_EQ(Times("finish").size(), 1u);
    EXPECT_GT(Times("finish")[0], Times("sound 2009")[0]);
    for (const auto& from : starts)
        EXPECT_NE(std::find(UpgradeAnimationSequence::StartPoints().begin(), UpgradeAnimationSequence::StartPoints().end(), from),
                  UpgradeAnimationSequence::StartPoints().end());
}

TEST_F(UpgradeAnimationTimeline, ACancelMidFlightLeavesNoLaterStep) {
    UpgradeAnimationSequence sequence;
    sequence.Begin(RecordingStage(), 3, UpgradeAnimationSequence::Tokens::PerUnit);
    // The opening clip and its pause, then the first token in flight.
    Run(kClip + UpgradeAnimationSequence::PauseAfterClip + 0.05f);
    ASSERT_EQ(Times("token").size(), 1u);
    ASSERT_TRUE(Times("burst").empty());
    sequence.Cancel();
    const std::size_t before = events.size();
    Run(10);
    EXPECT_EQ(events.size(), before);

    // A new run on the same sequence plays whole, untouched by the old run's timers.
    events.clear();
    sequence.Begin(RecordingStage(), 1, UpgradeAnimationSequence::Tokens::PerUnit);
    Run(10);
    EXPECT_EQ(Times("burst").size(), 1u);
    EXPECT_EQ(Times("finish").size(), 1u);
}
