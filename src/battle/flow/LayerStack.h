#pragma once
#include <string>

// The layers from the table frame up to the battle, started and stopped as the client does it.
// The client starts the shell and the features between `StartLayers` and `FinishStart`; the headless
// simulator, which plays battles only, starts no more than these, so that it builds and links none
// of the layers above the battle.
struct LayerStack {
    // The two data folders, the main-thread queue, then each layer's start from the tables to the
    // battle, bottom to top (every owner installs its hooks there). Needs a frame loop.
    // `packaged`: the packed read-only data; `persistent`: where the player's data is written.
    static void StartLayers(const std::string& packaged, const std::string& persistent);
    // The foundation's start-up step (the game configuration, the constants, the shader warm-up,
    // the language manager) and the quality tier, once every layer of the run has started.
    static void FinishStart();
    // Saves and closes what the run kept open (the settings store), so nothing is left half-written.
    static void Stop();
    // The build's own packaged data folder: the executable sits in <build>/src/app/, the packed
    // data in <build>/data/.
    static std::string DefaultDataDir(const char* argv0);
};
