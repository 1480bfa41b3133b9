#pragma once
#include <atomic>
#include <functional>
#include <string>

#include "ClientBattle.h"

class ClientClock;
namespace engine {
class FrameLoop;
}
namespace loopserver {
class LoopServer;
}
namespace loginroad {
struct SamplePlayer;
}

// The client's main job on this machine: it serves the login endpoint, the server-state list and
// the content (version document, file lists, archives and tables) from a loopback HTTPS server
// with an authority of its own, and the login road from the bundled sample player on a loopback
// game server; then it creates the entry object, whose start-up runs as on a device: the start
// window, the update check, the tables, the login endpoint, the login window with the developer
// account, and the login. It prints each start-up state as it is passed and, once the server's
// initial data is in, a summary of the player. With the loop's clock given, the first campaign
// level's battle follows (ClientBattle) and its summary is printed. The client must have started
// (ClientStartup).
struct ClientRun {
    struct Options {
        std::string account = "demo";
        std::string password = "demo";
        // The content folder the loopback content server serves on a free port (its version document
        // with that server's address in place of the one it names); empty: an empty one of the run's own.
        std::string contentDir;
        // The limit of the whole run, in seconds of real time.
        double timeoutSeconds = 120.0;
        // The clock the loop runs on; with it the battle follows the login.
        ClientClock* battleClock = nullptr;
        // The battle on the real clock with auto play off, for a person at the window; none for a
        // player whose kept file shows the first level won, who starts at home.
        bool interactiveBattle = false;
        // How often the battle is played in a row (all on the server's first seed), and what is told
        // each one's summary as it ends.
        int battleRuns = 1;
        std::function<void(const ClientBattle::Summary&)> onBattle;
        // The clock of the run's limit (the steady clock when empty).
        ClientBattle::WallClock wallClock;
        // Runs once the loopback game server knows the sample's roads, to answer some request its own
        // way (a benchmark's start reply) or to give the player a past it did not play here; the
        // player outlives every reply.
        std::function<void(loopserver::LoopServer& game, loginroad::SamplePlayer& player)> teachGame;
    };
    // `betweenFrames` paces the frames (the main job waits a frame's time; tests only yield);
    // `onView` runs when a window first shows (the screenshots); `atEnd` once the summary is printed.
    // True when the login finished in time, and the battle, when asked, ended with its answer.
    static bool Run(engine::FrameLoop& loop, const Options& options, const std::function<void()>& betweenFrames,
                    const std::function<void()>& atEnd = {});
    // From a signal handler: the run ends after the frame in hand, saying nothing of its own (the
    // caller names the signal). The signal's number, 0 when none came.
    static void Interrupt(int signal) noexcept;
    static int Interruption() noexcept;
    static void PrintSummary();
    // After the battle, as the result's way out leads: the windows close and the home screen shows
    // with the HUD over it (over the screen the shell shows while no home screen is built).
    static void ReturnHome(engine::FrameLoop& loop, const std::function<void()>& betweenFrames);
    // The sample player is a new one and holds no pack of most pop-up kinds: the tour shows their
    // windows with the packs a later player is offered, held as a refresh, which pops nothing up.
    static void HoldLaterGiftPacks();
    // Whether the battle's result window is open or still loading (the server's answer opens it).
    static bool ResultComing();
    // For a person at the window: frames until the player leaves the result window (its Next, or
    // the back key, with whatever they lead to first, a level-up say), or until `leaving` says the
    // run ends (the window closed).
    static void AwaitLeavingResult(engine::FrameLoop& loop, const std::function<void()>& betweenFrames,
                                   const std::function<bool()>& leaving);
    // The listed tables that are not loaded, "Name (File.bytes)" each; empty when all are.
    static std::string UnloadedTables();
};
