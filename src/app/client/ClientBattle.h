#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class ClientClock;
namespace engine {
class FrameLoop;
}

// The main job's battle, once the client is logged in: it asks the game server to start the first
// campaign level of the tables with team 1, opens the battle screen on it (which starts the battle
// the start reply describes), plays it in auto play with the frame clock turned virtual from before
// the screen opens (frames of 50 ms, as fast as the machine runs them, auto play's picks following
// the seed), sends the result record and waits, on the real clock again, for the server's answer.
// The same seed plays the same battle on every run.
class ClientBattle {
public:
    struct Summary {
        std::int32_t levelId = 0;
        std::int32_t seed = 0;
        bool won = false;
        // The server's answer came and accepted the result.
        bool accepted = false;
        // At the window: the person closed it before the battle ended, which is the person's
        // choice and no failure of the run. Nothing else of the summary is filled in then.
        bool leftByPlayer = false;
        std::int32_t waves = 0, wavesTotal = 0;
        std::int32_t rounds = 0;
        std::int32_t moves = 0;
        std::int32_t draws = 0;
        std::size_t logEntries = 0;
        // The result record as it was sent.
        std::string record;
        double virtualSeconds = 0.0;
        double wallMilliseconds = 0.0;
    };

    // The run's real-time clock: the steady clock unless a test stands in for it.
    using WallClock = std::function<std::chrono::steady_clock::time_point()>;

    // The level the main job plays: the first level of the campaign (the first formal one).
    static std::int32_t FirstCampaignLevel();

    // `betweenFrames` runs after every frame on the real clock (the pacing of the caller's loop).
    // `interactive`: the battle runs on the real clock with auto play off, for a person to play, as
    // long as the person takes (the limit then holds only for the start reply, and the answer has
    // its own); it ends early when the application is asked to quit (the window closed).
    // Nothing when the battle could not start, did not end within `timeoutSeconds` of real time
    // (headless; at the window a close before the end gives a summary marked `leftByPlayer`),
    // or its result went unanswered or was refused; each says why on the error stream. An unfinished
    // battle's record is never serialised: it lacks what its finish fills in.
    static std::optional<Summary> Play(engine::FrameLoop& loop, ClientClock& clock,
                                       const std::function<void()>& betweenFrames, double timeoutSeconds = 60.0,
                                       bool interactive = false, const WallClock& wallClock = {});

    static std::string SummaryText(const Summary& summary);
};
