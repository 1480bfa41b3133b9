#pragma once

// The connections' part of start-up: both connection managers are made (which puts them behind the
// frame engine's per-frame, check and dispose calls) and bound to their facades, the lifecycle
// listens to their events, and the dialogs' requests go out through the game connection. The
// handlers join MessageManger after this, and MessageManger::Init binds them last.
class NetLayer {
public:
    static void Start();
};
