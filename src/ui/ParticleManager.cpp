/*
 * Runs a particle effect from start to removal. Start enters the manager in a shared map of weak
 * references, and Play starts the particle systems and, unless looping, sets a timer under Id
 * whose end leads through Complete to Stop, Clear and the caller's callback. The map owns no
 * manager, so the static Stop and ClearAll test each reference before using it. Clear destroys the
 * game object, so an effect is finished after it and cannot be replayed.
 */
#include "ui/ParticleManager.h"

#include <algorithm>
#include <vector>

#include "engine/SceneObject.h"
#include "ui/LayerManager.h"
#include "ui/ModalBlocker.h"
#include "ui/TimerManager.h"

namespace Framework::Manager {

std::map<std::string, engine::WeakRef<ParticleManager>>& ParticleManager::particleMap() {
    static std::map<std::string, engine::WeakRef<ParticleManager>> map;
    return map;
}

float ParticleManager::Dunration() const {
    float longest = 0.0f;
    // A system with emission off does not count: emitting systems of 1.5 and 3 seconds beside a
    // silent one of 5 give 3.
    for (auto* system : GetComponentsInChildren<engine::ParticleSystem>(false))
        if (system->emissionEnabled) longest = std::max(longest, system->duration);
    return longest;
}

void ParticleManager::Start() {
    for (auto* renderer : GetComponentsInChildren<engine::Renderer>(false)) renderer->sortingOrder = Order;
    auto& map = particleMap();
    // The size is read before this manager is entered, so the first one in an empty map gets 10.
    Order = static_cast<int>(map.size()) + 10;
    // try_emplace leaves an existing entry alone, so the first manager under an id keeps it.
    map.try_emplace(Id, this);
    // The registry keeps the plain name; the timer and later look-ups use the numbered one.
    if (Id == DefaultId) Id += std::to_string(Order);
}

void ParticleManager::Play(std::function<void()> onComplete, bool loop, bool modal) {
    for (auto* system : GetComponentsInChildren<engine::ParticleSystem>(false)) {
        // A system still running is stopped first, so that a second Play restarts it.
        if (system->isPlaying()) system->Stop();
        system->Play(true);
    }
    // A looping effect gets no timer: it stays until someone stops or clears it, and onComplete is
    // not called.
    if (loop) return;
    float duration = Dunration();
    TimerClock* clock = TimerManager::Add(Id, duration > 0 ? duration : 0.0f, duration, 1, 1000);
    // The effect may be destroyed before its timer ends; the weak reference then reads null and
    // neither the cleanup nor onComplete runs.
    engine::WeakRef<ParticleManager> self(this);
    clock->OnComplete.Add([self, onComplete = std::move(onComplete), modal] {
        if (ParticleManager* manager = self.get()) manager->Complete(onComplete, modal);
    });
}

void ParticleManager::Complete(const std::function<void()>& onComplete, bool modal) {
    Stop();
    Clear();
    // Without an effect layer the blocker is left out, and onComplete still runs below.
    if (modal)
        if (engine::Transform* layer = LayerManager::Instance().GetLayerContainer(LayerType::EffectLayer))
            AddModalBlocker(*layer, onComplete, 0.7f)->gameObject().SetActive(false);
    if (onComplete) onComplete();
}

void ParticleManager::Stop() {
    for (auto* system : GetComponentsInChildren<engine::ParticleSystem>(false)) system->Stop(true);
}

void ParticleManager::Clear() {
    for (auto* system : GetComponentsInChildren<engine::ParticleSystem>(false)) system->Clear(true);
    engine::Object::Destroy(&gameObject());
    TimerManager::Remove(Id);
    particleMap().erase(Id);
}

void ParticleManager::Stop(const std::string& id) {
    auto& map = particleMap();
    auto it = map.find(id);
    if (it == map.end()) return;
    if (ParticleManager* manager = it->second.get()) {
        // Clear can erase the entry that the iterator points to, so only the manager pointer is
        // used from here on.
        manager->Stop();
        manager->Clear();
    }
}

void ParticleManager::ClearAll() {
    // Clear erases from the map, which would break a loop running over it, so the references are
    // copied first. Each is tested again because clearing one effect may take another with it.
    std::vector<engine::WeakRef<ParticleManager>> registered;
    for (auto& [id, manager] : particleMap()) registered.push_back(manager);
    for (auto& manager : registered)
        if (ParticleManager* alive = manager.get()) alive->Clear();
    // Drops the entries that the Clear calls did not erase, such as those whose manager was
    // already gone.
    particleMap().clear();
}

}  // namespace Framework::Manager
