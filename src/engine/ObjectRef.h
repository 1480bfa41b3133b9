#pragma once
// A widget's reference to another object or component of its view (a scroll
// view's content, a button's target graphic). A copied tree must point into
// the copy, not back at the original: when the widget is copied, the
// reference records where its target stood relative to the widget (steps up,
// then child indices down) and the copy resolves that route from its own
// place on first use. A route that leads nowhere in the copy keeps the
// original target, as a reference to something outside the copied tree does.

#include <algorithm>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/SceneObject.h"

namespace engine {

template <class T>
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(const ObjectRef& other) : target_(other.target_), componentIndex_(other.componentIndex_) {
        if (other.routeValid_) {
            // A copy of a copy not yet used: the route still holds.
            routeValid_ = true;
            up_ = other.up_;
            down_ = other.down_;
            return;
        }
        SceneObject* owner = other.owner_.get();
        T* target = other.target_.get();
        if (owner && target) routeValid_ = Route(*owner, ObjectOf(*target), up_, down_);
    }
    ObjectRef& operator=(const ObjectRef& other) {
        if (this != &other) *this = ObjectRef(other);
        return *this;
    }
    ObjectRef& operator=(ObjectRef&&) = default;
    ObjectRef(ObjectRef&&) = default;

    void Set(const Component& owner, T* target) {
        owner_ = &owner.gameObject();
        target_ = target;
        routeValid_ = false;
        componentIndex_ = target ? IndexOf(*target) : -1;
    }

    T* Get(const Component& owner) const {
        if (routeValid_) {
            routeValid_ = false;
            owner_ = &owner.gameObject();
            if (SceneObject* o = Follow(owner.gameObject())) {
                if (T* t = FromObject(*o)) target_ = t;
            }
        }
        return target_.get();
    }

private:
    static SceneObject& ObjectOf(T& t) {
        if constexpr (std::is_same_v<T, SceneObject>) return t;
        else return t.gameObject();
    }
    int IndexOf(T& t) const {
        if constexpr (std::is_same_v<T, SceneObject>) return -1;
        else {
            SceneObject& o = t.gameObject();
            for (int i = 0; i < o.componentCount(); ++i)
                if (o.GetComponentAt(i) == &t) return i;
            return -1;
        }
    }
    T* FromObject(SceneObject& o) const {
        if constexpr (std::is_same_v<T, SceneObject>) return &o;
        else {
            if (componentIndex_ >= 0 && componentIndex_ < o.componentCount())
                if (auto* t = dynamic_cast<T*>(o.GetComponentAt(componentIndex_))) return t;
            return o.GetComponent<T>();
        }
    }
    static int SiblingIndex(const SceneObject& o) {
        const SceneObject* p = o.parent();
        if (!p) return -1;
        for (int i = 0; i < p->childCount(); ++i)
            if (p->GetChild(i) == &o) return i;
        return -1;
    }
    static bool Route(SceneObject& from, SceneObject& to, int& up, std::vector<int>& down) {
        std::vector<SceneObject*> fromChain;
        for (SceneObject* o = &from; o; o = o->parent()) fromChain.push_back(o);
        down.clear();
        for (SceneObject* o = &to; o; o = o->parent()) {
            for (std::size_t i = 0; i < fromChain.size(); ++i) {
                if (fromChain[i] == o) {
                    up = static_cast<int>(i);
                    std::reverse(down.begin(), down.end());
                    return true;
                }
            }
            down.push_back(SiblingIndex(*o));
        }
        return false;
    }
    SceneObject* Follow(SceneObject& from) const {
        SceneObject* o = &from;
        for (int i = 0; i < up_ && o; ++i) o = o->parent();
        for (int index : down_) {
            if (!o) return nullptr;
            o = o->GetChild(index);
        }
        return o;
    }

    mutable WeakRef<T> target_;
    mutable WeakRef<SceneObject> owner_;
    int componentIndex_ = -1;
    mutable bool routeValid_ = false;
    int up_ = 0;
    std::vector<int> down_;
};

}  // namespace engine
