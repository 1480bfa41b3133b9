#pragma once
// The engine's graphics quality level: an index into the levels this build
// ships, 0 the lightest. Switching may leave the expensive changes (those
// that rebuild render targets) for later instead of applying them at once;
// the headless engine renders nothing, so it records which it was told.
// Main thread only.

namespace engine {

class GraphicsQuality {
public:
    static constexpr int levelCount = 3;

    static int level();
    // An index outside the levels is clamped to them, with a warning.
    static void SetLevel(int index, bool applyExpensiveChanges = true);
    // Whether the last switch applied the expensive changes at once.
    static bool expensiveChangesApplied();
};

}  // namespace engine
