#pragma once
#include <string_view>

#include "engine/Component.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"

namespace Framework::Components::Helper {

// The base of the skinnable parts of a view: finds the components of its object and children.
class SkinnableZuJian : public engine::Component {
public:
    bool IsActive() const { return gameObject().activeSelf(); }
    void SetIsActive(bool value) { gameObject().SetActive(value); }
    int Depth() const { return transform().GetSiblingIndex(); }
    void SetDepth(int value) { transform().SetSiblingIndex(value); }

    // The component of the first object of that name, the object itself first; a name with "/"
    // is a path below the object.
    template <class T>
    T* SearchChildComponent(std::string_view childName) const {
        engine::Transform* found = transform().FindDescendant(childName);
        return found ? found->gameObject().GetComponent<T>() : nullptr;
    }
    template <class T>
    T* SearchComponent() const {
        return GetComponent<T>();
    }

protected:
    virtual void OnInit() {}
    void Awake() override { OnInit(); }
};

}  // namespace Framework::Components::Helper
