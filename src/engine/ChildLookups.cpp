/*
 * Adds a failed child lookup to the list being kept, unless none is kept or an Optional is alive.
 */
#include "engine/ChildLookups.h"

#include <algorithm>

#include "engine/SceneObject.h"
#include "engine/Transform.h"

namespace engine {

void ChildLookups::Missed(const Transform& from, std::string_view path) {
    std::vector<Miss>* misses = recording();
    if (!misses || depth() > 0) return;
    Miss miss;
    miss.path = std::string(path);
    for (const Transform* at = &from; at; at = at->parent()) miss.from.push_back(at->gameObject().name());
    // The climb collected names from the object upward; the list wants the root first.
    std::reverse(miss.from.begin(), miss.from.end());
    misses->push_back(std::move(miss));
}

}  // namespace engine
