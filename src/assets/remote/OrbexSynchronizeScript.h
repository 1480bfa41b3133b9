#pragma once
// Runs the main-thread half of the layers that work on other threads, once per frame, from a
// persistent scene object "SynchronizeScript".

#include <mutex>
#include <vector>

#include "engine/Component.h"

namespace OrbexSynchronize {

class IOrbexSynchronize {
public:
    virtual ~IOrbexSynchronize() = default;
    virtual void Synchronize() = 0;
    virtual void Dispose() = 0;
};

class OrbexSynchronizeScript : public engine::Component {
public:
    static OrbexSynchronizeScript* Instance;

    // Main thread; the first call makes the scene object. An item is listed once.
    static void AddSynchronizeItem(IOrbexSynchronize* item);
    static void RemoveSynchronizeItem(IOrbexSynchronize* item);
    static bool Contains(const IOrbexSynchronize* item);

    void Update() override;
    void OnDestroy() override;

private:
    std::recursive_mutex mutex_;  // an entry may add or remove entries while it synchronizes
    std::vector<IOrbexSynchronize*> synchronizeList;
    std::vector<IOrbexSynchronize*> removeList = std::vector<IOrbexSynchronize*>();
};

}  // namespace OrbexSynchronize
