#include "engine/EngineServices.h"

#include "engine/DebugDraw.h"
#include "engine/EngineLog.h"
#include "engine/Gui.h"
#include "engine/HostBridge.h"
#include "engine/WebRequest.h"

namespace engine {

void PumpMainThreadServices() {
    DebugDraw::Clear();  // last frame's lines were drawn with it
    EngineLog::DrainMainThread();
    WebRequest::PumpCompletions();
    HostBridge::PumpCallbacks();
    // The overlays take the pointer before any component of the scene reads it.
    Gui::TakeInput();
}

bool MainThreadServicesPending() {
    return !DebugDraw::Lines().empty() || EngineLog::HasQueuedForMainThread() || WebRequest::HasCompletions() ||
           HostBridge::HasCallbacks() || Gui::InputPending();
}

}  // namespace engine
