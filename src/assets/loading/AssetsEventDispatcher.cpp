/*
 * Keeps a list of callbacks per event key and runs a key's list in the order added. Adding,
 * removing and dispatching share one range check, so a bad key is ignored instead of indexing past
 * the array.
 */
#include "assets/loading/AssetsEventDispatcher.h"

#include <algorithm>

#include "engine/EngineLog.h"

const char* AssetLoadedEventsName(AssetLoadedEvents key) {
    switch (key) {
    case AssetLoadedEvents::none: return "none";
    case AssetLoadedEvents::e_HDHeroInfo: return "e_HDHeroInfo";
    case AssetLoadedEvents::count: return "count";
    }
    return "?";
}

namespace AssetBundleSystem {

namespace {
bool inSlots(int key) { return key >= 0 && key < static_cast<int>(AssetLoadedEvents::count); }
}  // namespace

void AssetsEventDispatcher::addEventListener(AssetLoadedEvents key, const AssetLoadEvent& cb) {
    // A key outside the slots has nowhere to go.
    if (!inSlots(static_cast<int>(key))) return;
    events[static_cast<std::size_t>(key)].push_back(cb);
}

// An empty slot is logged as an error, but a callback missing from a filled slot is passed over
// silently.
void AssetsEventDispatcher::removeEventListener(AssetLoadedEvents key, const AssetLoadEvent& cb) {
    if (!inSlots(static_cast<int>(key))) return;
    auto& slot = events[static_cast<std::size_t>(key)];
    if (slot.empty()) {
        engine::EngineLog::Error(std::string("没有这个事件定义:") + AssetLoadedEventsName(key));
        return;
    }
    // The last one added goes first, as a combined callback list removes it.
    for (auto it = slot.rbegin(); it != slot.rend(); ++it)
        if (*it == cb) {
            // A reverse iterator's base is one element further on, hence the step. For a match at
            // index 1 of three, next(it).base() points at index 1.
            slot.erase(std::next(it).base());
            return;
        }
}

bool AssetsEventDispatcher::dispatchEvent(int key, const std::string& relativeFile, const std::string& remoteFile,
                                          const engine::AssetPtr& asset, bool bSuccessed) {
    if (!inSlots(key)) return false;
    // Works on a copy, so a callback may add or remove listeners; the change counts from the next
    // dispatch.
    const auto slot = events[static_cast<std::size_t>(key)];
    if (slot.empty()) return false;
    for (const auto& cb : slot) cb(relativeFile, remoteFile, asset, bSuccessed);
    return true;
}

}  // namespace AssetBundleSystem
