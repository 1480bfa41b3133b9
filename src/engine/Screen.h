#pragma once
// The device screen: size in pixels, density and the safe area. Read from the
// settings the app was started with; tests override them.

#include <optional>

#include "engine/UiGeometry.h"

namespace engine {

class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    // The part of the screen clear of notches and rounded corners, in pixels.
    static Rect safeArea();
    static bool neverSleep();
    static void SetNeverSleep(bool value);

    // The values the app starts with.
    static void Configure(int width, int height, float dpi);
    // Reads "Screen.width", "Screen.height", "Screen.dpi" and the safe area
    // "Screen.safeArea" ("x,y,width,height") from the settings store, keeping
    // the current value for a key that is absent.
    static void LoadFromSettings();
    static void ConfigureSafeArea(Rect area);

    // Test overrides win over the configured values until reset.
    static void SetOverride(int width, int height, std::optional<float> dpi = std::nullopt,
                            std::optional<Rect> safeArea = std::nullopt);
    static void ResetOverrides();
};

}  // namespace engine
