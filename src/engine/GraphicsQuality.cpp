/*
 * Holds the quality level and the expensive-changes flag in one process-wide record, which
 * SetLevel overwrites and the two getters read.
 */
#include "engine/GraphicsQuality.h"

#include <string>

#include "engine/EngineLog.h"

namespace engine {
namespace {

struct QualityState {
    int level = GraphicsQuality::levelCount - 1;
    bool expensiveChangesApplied = true;
};

// Built on first call, so static initialisers elsewhere can use it too.
QualityState& CurrentQuality() {
    static QualityState state;
    return state;
}

}  // namespace

int GraphicsQuality::level() { return CurrentQuality().level; }

void GraphicsQuality::SetLevel(int index, bool applyExpensiveChanges) {
    // With three levels, -1 becomes 0 and 7 becomes 2.
    int clamped = index < 0 ? 0 : (index >= levelCount ? levelCount - 1 : index);
    if (clamped != index)
        EngineLog::Warning("graphics quality level " + std::to_string(index) + " does not exist; using " +
                           std::to_string(clamped));
    CurrentQuality().level = clamped;
    // Replaced on every call, even when the level stays the same.
    CurrentQuality().expensiveChangesApplied = applyExpensiveChanges;
}

bool GraphicsQuality::expensiveChangesApplied() { return CurrentQuality().expensiveChangesApplied; }

}  // namespace engine
