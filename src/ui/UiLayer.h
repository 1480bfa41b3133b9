#pragma once

// The UI framework's part of start-up: the foundation's start-up steps that belong here (the
// shader warm-up, the language manager), the frame engine's host of staged destruction, the click
// listener of the modal blocker, and the tip manager and client data behind the frame engine's and
// the dialogs' calls. Call before `GameLoop::Instance.Init()`.
class UiLayer {
public:
    static void Start();
    // Closes every window and screen and lets the navigators go, while the layers their closes
    // call still live. Call first at the end of a run.
    static void Stop();
};
