#pragma once
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"

// The component of the persistent root: one scene object that survives every scene change. It hosts
// the tick component and the delayed calls, and turns the engine's focus and destruction
// notifications into OnFocus and OnExit.
class GameObject_DonotDestroyOnLoadScript : public engine::Component {
public:
    engine::Event<void(bool)> OnFocus;
    engine::Event<void()> OnExit;

    // The registered component. When none is registered it creates the object
    // "GameObject_DontDestroyOnLoad" with the component, at most once per run; after that a
    // destroyed root is not replaced and this answers null.
    static GameObject_DonotDestroyOnLoadScript* Instance();

    void Init() {}

    // Forgets the root and the created-once flag, for a new engine run (tests, tools).
    static void ResetRun() {
        instance.reset();
        init = false;
    }

protected:
    void Awake() override;
    void OnApplicationFocus(bool focused) override;
    void OnDestroy() override;

private:
    void OnLowWarning() {}

    inline static engine::WeakRef<GameObject_DonotDestroyOnLoadScript> instance;
    inline static bool init = false;
};
