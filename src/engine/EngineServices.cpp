#include "engine/EngineServices.h"

#include "engine/DebugDraw.h"
#include "engine/EngineLog.h"
#include "engine/HostBridge.h"
#include "engine/WebRequest.h"

namespace engine {

void PumpMainThreadServices() {
    DebugDraw::Clear();  // last frame's lines were drawn with it
    EngineLog::DrainMainThread();
    WebRequest::PumpCompletions();
    HostBridge::PumpCallbacks();
}

bool MainThreadServicesPending() {
    return !DebugDraw::Lines().empty() || EngineLog::HasQueuedForMainThread() || WebRequest::HasCompletions() ||
           HostBridge::HasCallbacks();
}

}  // namespace engine
