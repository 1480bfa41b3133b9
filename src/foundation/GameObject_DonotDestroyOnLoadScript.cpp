#include "foundation/GameObject_DonotDestroyOnLoadScript.h"

#include "engine/SceneObject.h"
#include "foundation/EventHelper.h"

GameObject_DonotDestroyOnLoadScript* GameObject_DonotDestroyOnLoadScript::Instance() {
    if (auto* registered = instance.get()) return registered;
    if (init) return nullptr;
    init = true;
    auto* root = engine::SceneObject::Create("GameObject_DontDestroyOnLoad");
    return root->AddComponent<GameObject_DonotDestroyOnLoadScript>();
}

void GameObject_DonotDestroyOnLoadScript::Awake() {
    // The first component stays the root; a later one lives only as long as its scene.
    if (!instance) {
        instance = this;
        engine::SceneObject::DontDestroyOnLoad(&gameObject());
    }
    // The headless engine raises no low-memory notification, so OnLowWarning (which does nothing)
    // has nothing to subscribe to.
}

void GameObject_DonotDestroyOnLoadScript::OnApplicationFocus(bool focused) { EventHelper::Instance.Do(OnFocus, focused); }

void GameObject_DonotDestroyOnLoadScript::OnDestroy() { EventHelper::Instance.Do(OnExit); }
