#pragma once

// The headless client's loopback run: it serves the login road from the bundled sample player on
// this machine's loopback interface, connects to it as the login window does, logs in, lets the
// init pushes fill the models and prints a summary of the player. The tables must be loaded.
// Returns the process exit code.
int RunLoopbackLogin();
