#pragma once

// Developer-only switches (the test mode's hidden taps, the console, the maintenance bypass) are
// compiled in only when the build defines GAME_DEVELOPER_BUILD; a release build leaves every such
// decision to the server.
struct DeveloperBuild {
#ifdef GAME_DEVELOPER_BUILD
    inline static bool On = true;
#else
    inline static bool On = false;
#endif
};
