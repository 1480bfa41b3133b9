#pragma once

// The social feature beyond the chat: mail, leaderboards, the profile windows and the system
// windows of the settings.
class SocialFeature {
public:
    static void Start();

private:
    static void addWindows();
    static void addTourStops();
};
