#pragma once

#include "features/hud/HudSources.h"

// The chat: its models, handlers, windows, rows, menus and the emoji pager.
class ChatFeature {
public:
    // Registers the handlers, installs the hooks the chat answers and adds the windows.
    static void Start();
    // The HUD's record of the chat, kept in step with the chat's model at every read.
    static HudSources::Chat& HudChat();

private:
    static void addWindows();
    static void addTourStops();
};
