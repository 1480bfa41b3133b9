#include "engine/EngineServices.h"

#include "engine/EngineLog.h"

namespace engine {

void PumpMainThreadServices() { EngineLog::DrainMainThread(); }

}  // namespace engine
