#pragma once
#include <functional>

// The headless client's loopback run: it serves the login road from the bundled sample player on
// this machine's loopback interface, connects to it as the login window does, logs in, lets the
// init pushes fill the models and prints a summary of the player. The tables must be loaded.
// Returns the process exit code.
// `eachFrame` runs after every frame of the login, `atEnd` once the summary is printed while the
// frame loop still stands.
int RunLoopbackLogin(const std::function<void()>& eachFrame = {}, const std::function<void()>& atEnd = {});
