#pragma once

// The chat: its models, handlers, windows, rows, menus and the emoji pager.
class ChatFeature {
public:
    // Registers the handlers, installs the hooks the chat answers and adds the windows.
    static void Start();

private:
    static void addWindows();
    static void addTourStops();
};
