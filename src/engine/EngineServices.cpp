#include "engine/EngineServices.h"

#include "engine/EngineLog.h"
#include "engine/HostBridge.h"
#include "engine/WebRequest.h"

namespace engine {

void PumpMainThreadServices() {
    EngineLog::DrainMainThread();
    WebRequest::PumpCompletions();
    HostBridge::PumpCallbacks();
}

}  // namespace engine
