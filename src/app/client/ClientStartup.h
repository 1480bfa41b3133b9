#pragma once
#include <string>

// Brings the headless client up as the entry component does, before any table or connection is
// used: the two data folders, the main-thread queue, each built layer's start (every owner installs
// its hooks there), then the foundation's start-up step (the game configuration, the constants,
// the shader warm-up, the language manager) and the quality tier. Needs a frame loop. Once a run. The entry object, whose start-up then runs,
// is made by the caller (ClientRun).
struct ClientStartup {
    // `packaged`: the packed read-only data; `persistent`: where the player's data is written.
    static void Start(const std::string& packaged, const std::string& persistent);
    // Saves and closes what the run kept open (the settings store), so nothing is left half-written.
    static void Stop();
    // The build's own packaged data folder: the executable sits in <build>/src/app/, the packed
    // data in <build>/data/.
    static std::string DefaultDataDir(const char* argv0);
};
