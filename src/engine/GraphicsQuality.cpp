#include "engine/GraphicsQuality.h"

#include <string>

#include "engine/EngineLog.h"

namespace engine {
namespace {

struct State {
    int level = GraphicsQuality::levelCount - 1;
    bool expensiveChangesApplied = true;
};

State& Current() {
    static State state;
    return state;
}

}  // namespace

int GraphicsQuality::level() { return Current().level; }

void GraphicsQuality::SetLevel(int index, bool applyExpensiveChanges) {
    int clamped = index < 0 ? 0 : (index >= levelCount ? levelCount - 1 : index);
    if (clamped != index)
        EngineLog::Warning("graphics quality level " + std::to_string(index) + " does not exist; using " +
                           std::to_string(clamped));
    Current().level = clamped;
    Current().expensiveChangesApplied = applyExpensiveChanges;
}

bool GraphicsQuality::expensiveChangesApplied() { return Current().expensiveChangesApplied; }

}  // namespace engine
