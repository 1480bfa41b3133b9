#pragma once

// The battle's part of start-up: the seeded stream behind the draws of the lower layers, the
// connection layer's and the player state's questions about the battle, the battle message
// handler (before MessageManger.Init binds the handlers) and the battle's background worker.
class BattleLayer {
public:
    static void Start();
    // Runs what the worker has queued and stops it (the client's exit).
    static void Stop();
};
