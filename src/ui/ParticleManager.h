#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/Animation.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace Framework::Manager {

// A particle effect object: plays all its systems, sorts their renderers and registers itself by
// id; a one-shot effect removes itself once its longest system has run.
class ParticleManager : public engine::Copyable<ParticleManager> {
public:
    static constexpr const char* DefaultId = "ParticleManager";

    int Order = 0;
    std::string Id = DefaultId;

    // The longest duration among the active systems that emit; 0 when there is none.
    float Dunration() const;

    void Play(std::function<void()> onComplete = {}, bool loop = false, bool modal = false);
    void Stop();
    void Clear();
    // The manager registered under the id, when there is one, is stopped and cleared.
    static void Stop(const std::string& id);
    static void ClearAll();

    static std::map<std::string, engine::WeakRef<ParticleManager>>& particleMap();

protected:
    void Start() override;

private:
    void Complete(const std::function<void()>& onComplete, bool modal);
};

}  // namespace Framework::Manager
