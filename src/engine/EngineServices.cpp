#include "engine/EngineServices.h"

#include "engine/EngineLog.h"
#include "engine/WebRequest.h"

namespace engine {

void PumpMainThreadServices() {
    EngineLog::DrainMainThread();
    WebRequest::PumpCompletions();
}

}  // namespace engine
