#pragma once
// Who writes the stacks of the engine log's entries. Capturing a stack costs far more than the
// line, so an entry carries the writer's stack only when someone writes it out: the stderr copy
// (for errors) or a trace reader, a listener that said which entries it writes with their stack
// (a log file, an error report, a console). Other listeners get such an entry with an empty stack.

#include "engine/EngineLog.h"

namespace engine {

// Answers, on the writing thread, whether the reader would write an entry of the type with its stack.
using TraceWanted = bool (*)(const void* reader, LogType type);

// While a reader listens; removing a reader removes every entry it added.
void AddTraceReader(const void* reader, TraceWanted wants);
void RemoveTraceReader(const void* reader);

}  // namespace engine
