/*
 * Keeps configured screen values and test overrides side by side in one shared state, with the
 * size, density and safe-area getters preferring the override.
 */
#include "engine/Screen.h"

#include <cstdio>
#include <string>

#include "engine/SettingsStore.h"

namespace engine {

namespace {
struct ScreenState {
    int width = 1080;
    int height = 1920;
    float dpi = 420.0f;
    std::optional<Rect> safeArea;
    bool neverSleep = false;
    std::optional<int> overrideWidth, overrideHeight;
    std::optional<float> overrideDpi;
    std::optional<Rect> overrideSafeArea;
};
ScreenState& SharedScreen() {
    static ScreenState state;
    return state;
}
}  // namespace

int Screen::width() { return SharedScreen().overrideWidth.value_or(SharedScreen().width); }
int Screen::height() { return SharedScreen().overrideHeight.value_or(SharedScreen().height); }
float Screen::dpi() { return SharedScreen().overrideDpi.value_or(SharedScreen().dpi); }

Rect Screen::safeArea() {
    const auto& s = SharedScreen();
    if (s.overrideSafeArea) return *s.overrideSafeArea;
    // A size override without its own area makes the whole overridden screen clear: 800 by 600
    // gives {0, 0, 800, 600}. The configured area is passed over because it belongs to the
    // configured size. Testing the width alone is enough, as SetOverride and ResetOverrides change
    // width and height together.
    if (s.overrideWidth) return {0, 0, static_cast<float>(width()), static_cast<float>(height())};
    return s.safeArea.value_or(Rect{0, 0, static_cast<float>(width()), static_cast<float>(height())});
}

bool Screen::neverSleep() { return SharedScreen().neverSleep; }
void Screen::SetNeverSleep(bool value) { SharedScreen().neverSleep = value; }

void Screen::Configure(int width, int height, float dpi) {
    SharedScreen().width = width;
    SharedScreen().height = height;
    SharedScreen().dpi = dpi;
}

void Screen::LoadFromSettings() {
    auto& s = SharedScreen();
    s.width = SettingsStore::GetInt("Screen.width", s.width);
    s.height = SettingsStore::GetInt("Screen.height", s.height);
    s.dpi = SettingsStore::GetFloat("Screen.dpi", s.dpi);
    std::string area = SettingsStore::GetString("Screen.safeArea");
    Rect r;
    // Parsed into a local first, so an absent or short value such as "0,50,1080", which yields
    // three numbers, leaves the current area untouched.
    if (std::sscanf(area.c_str(), "%f,%f,%f,%f", &r.x, &r.y, &r.width, &r.height) == 4) s.safeArea = r;
}

void Screen::ConfigureSafeArea(Rect area) { SharedScreen().safeArea = area; }

// Replaces the whole set: leaving out the density or the area drops an earlier override of it.
void Screen::SetOverride(int width, int height, std::optional<float> dpi, std::optional<Rect> safeArea) {
    auto& s = SharedScreen();
    s.overrideWidth = width;
    s.overrideHeight = height;
    s.overrideDpi = dpi;
    s.overrideSafeArea = safeArea;
}

void Screen::ResetOverrides() {
    auto& s = SharedScreen();
    s.overrideWidth.reset();
    s.overrideHeight.reset();
    s.overrideDpi.reset();
    s.overrideSafeArea.reset();
}

}  // namespace engine
