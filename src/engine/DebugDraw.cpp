/*
 * Keeps the recorded lines in one static list built on first use; Lines returns a reference to it,
 * so Clear empties that too.
 */
#include "engine/DebugDraw.h"

namespace engine {
namespace {

std::vector<DebugLine>& Recorded() {
    static std::vector<DebugLine> lines;
    return lines;
}

}  // namespace

void DebugDraw::DrawLine(Vector3 start, Vector3 end, Color color) { Recorded().push_back({start, end, color}); }

const std::vector<DebugLine>& DebugDraw::Lines() { return Recorded(); }

void DebugDraw::Clear() { Recorded().clear(); }

}  // namespace engine
