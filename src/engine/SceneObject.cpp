/*
 * Keeps the scene tree: who owns whom, which objects are active, and how trees are moved, copied,
 * found and destroyed. An object is owned by the frame loop's root list or by its parent's child
 * list; a move takes it out with Detach and files it again with AttachTo. SetActive, SetParent,
 * Create and Instantiate call RefreshActive once flags and parent are in place, and that wakes or
 * disables the subtree. Destruction disables the whole tree, runs the destroy callbacks and hands
 * the object to the frame loop to bury.
 */
#include "engine/SceneObject.h"

#include <algorithm>

#include "engine/AnchoredPositions.h"
#include "engine/CoreLog.h"
#include "engine/FrameLoop.h"
#include "engine/LayoutGroup.h"
#include "engine/LayoutRebuilder.h"
#include "engine/RectTransform.h"

namespace engine {

namespace {
struct Placement {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
};

Placement WorldPlacement(const Transform& t) { return {t.position(), t.rotation(), t.lossyScale()}; }

// Needs the new parent to be in place already, since the local scale is worked out against it.
// Each axis is divided by the parent's world scale: a world scale of 2 under a parent of 0.5 gives
// a local 4. A parent axis of zero gives 0 instead of a division by zero.
void ApplyWorldPlacement(Transform& t, const Placement& p) {
    t.SetPosition(p.position);
    t.SetRotation(p.rotation);
    Transform* up = t.parent();
    Vector3 upScale = up ? up->lossyScale() : Vector3::one();
    auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    t.SetLocalScale({div(p.scale.x, upScale.x), div(p.scale.y, upScale.y), div(p.scale.z, upScale.z)});
}
}  // namespace

// The transform takes slot 0 of components_. ReplaceTransform and CopyTree rely on finding it
// there.
SceneObject::SceneObject(std::string name) : name_(std::move(name)) {
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    transform_->gameObject_ = this;
    components_.push_back(std::move(t));
}

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::Create(std::string name) {
    FrameLoop& loop = FrameLoop::Require();
    FrameLoop::Scope scope(loop);
    auto made = std::unique_ptr<SceneObject>(new SceneObject(std::move(name)));
    SceneObject* raw = made.get();
    loop.AddRoot(std::move(made));
    // A new object starts with activeInHierarchy_ false, so this call is what activates it, once
    // it is in the root list.
    raw->RefreshActive();
    return raw;
}

SceneObject* SceneObject::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)].get();
}

Component* SceneObject::GetComponentAt(int index) const {
    if (index < 0 || index >= componentCount()) return nullptr;
    return components_[static_cast<std::size_t>(index)].get();
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
    for (const SceneObject* o = this; o; o = o->parent_) {
        if (o == &ancestor) return true;
    }
    return false;
}

SceneObject& SceneObject::root() {
    SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return *o;
}

bool SceneObject::persistent() const {
    const SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return o->persistent_;
}

void SceneObject::DontDestroyOnLoad(SceneObject* object) {
    // The flag goes on the root, so the whole tree is kept. It is read from the topmost object
    // only: a persistent root that is moved under another object follows its new root from then
    // on.
    if (object) object->root().persistent_ = true;
}

std::vector<std::unique_ptr<SceneObject>>& SceneObject::siblings() {
    return parent_ ? parent_->children_ : FrameLoop::Require().roots_;
}

std::vector<SceneObject*> SceneObject::GetRootObjects() {
    std::vector<SceneObject*> out;
    for (auto& r : FrameLoop::Require().roots_) out.push_back(r.get());
    return out;
}

// --- activity --------------------------------------------------------------

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    FrameLoop::Scope scope(FrameLoop::Require());
    activeSelf_ = active;
    RefreshActive();
    // A rectangle that comes or goes changes the layout of the group it sits in. The group is
    // only marked, so a list that shows many rows at once is laid out once, at the canvas's next
    // update; under a parent that is off nothing is placed, and a group marks itself on showing.
    if (!parent_ || !parent_->activeInHierarchy_ || !dynamic_cast<RectTransform*>(transform_)) return;
    auto* group = parent_->GetComponent<LayoutGroup>();
    auto* parentRect = dynamic_cast<RectTransform*>(parent_->transform_);
    if (group && group->enabled() && parentRect) LayoutRebuilder::MarkLayoutForRebuild(*parentRect);
}

void SceneObject::RefreshActive() {
    // With its own flag on under an inactive parent, an object stays off; it is picked up by the
    // parent's MarkActive later.
    bool should = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    if (should == activeInHierarchy_) return;
    if (should) {
        // An object on its way out never wakes up again.
        if (destroyPending_ || destroying_) return;
        Activate();
    } else {
        Deactivate();
    }
}

// The whole subtree counts as active before the first component wakes, so a component waking up
// already finds its children's components among the active ones.
void SceneObject::Activate() {
    MarkActive();
    WakeMarked();
}

void SceneObject::MarkActive() {
    activeInHierarchy_ = true;
    // Children switched off by their own flag are passed over with all that is below them, as are
    // those being destroyed.
    for (auto& child : children_)
        if (child->activeSelf_ && !child->activeInHierarchy_ && !child->destroyPending_ && !child->destroying_)
            child->MarkActive();
}

void SceneObject::WakeMarked() {
    FrameLoop& loop = FrameLoop::Require();
    // Indexes, not iterators: a hook may add components or children, which can reallocate these
    // vectors.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        if (!activeInHierarchy_) return;  // a hook switched us off again
        loop.WakeComponent(*components_[i]);
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (!activeInHierarchy_) return;
        // A child marked earlier may have been switched off by a hook since, so its flag is read
        // again here.
        if (children_[i]->activeInHierarchy_) children_[i]->WakeMarked();
    }
}

void SceneObject::Deactivate() {
    FrameLoop& loop = FrameLoop::Require();
    // Cleared before any hook runs, so a hook already sees the object as inactive, and finding it
    // true again in the loops below means a hook reactivated the object.
    activeInHierarchy_ = false;
    for (std::size_t i = 0; i < components_.size(); ++i) {
        if (activeInHierarchy_) return;  // a hook switched us on again
        Component& c = *components_[i];
        if (c.routineCount_ > 0) loop.routines().StopAll(c);
        // Only components whose enable has been called are disabled.
        if (c.enableCalled_) loop.DisableComponent(c);
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (activeInHierarchy_) return;
        SceneObject& child = *children_[i];
        // The child's own activeSelf_ is left alone, so it comes back when this object is
        // activated again.
        if (child.activeInHierarchy_) child.Deactivate();
    }
}

// --- components ------------------------------------------------------------

Component* SceneObject::AttachComponent(std::unique_ptr<Component> component) {
    FrameLoop& loop = FrameLoop::Require();
    FrameLoop::Scope scope(loop);
    Component* raw = component.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    // On an inactive object the component just waits in the list; WakeMarked reaches it when the
    // object is activated.
    if (activeInHierarchy_) loop.WakeComponent(*raw);
    return raw;
}

void SceneObject::ReplaceTransform(std::unique_ptr<Transform> transform) {
    FrameLoop& loop = FrameLoop::Require();
    FrameLoop::Scope scope(loop);
    // Must come before the swap below, while transform_ still points at the old transform.
    transform->CopyFrom(*transform_);
    transform->gameObject_ = this;
    Transform* raw = transform.get();
    std::unique_ptr<Component> old = std::move(components_[0]);
    components_[0] = std::move(transform);
    transform_ = raw;
    old->destroyed_ = true;
    // The old transform goes to the frame loop instead of being deleted on the spot.
    loop.Bury(std::move(old));
    if (activeInHierarchy_) loop.WakeComponent(*raw);
}

// Ownership is moved out before the erase, which would otherwise delete the component. A component
// that is not in the list is ignored.
void SceneObject::BuryComponent(Component& component) {
    for (auto it = components_.begin(); it != components_.end(); ++it) {
        if (it->get() == &component) {
            std::unique_ptr<Component> dead = std::move(*it);
            components_.erase(it);
            FrameLoop::Require().Bury(std::move(dead));
            return;
        }
    }
}

// --- hierarchy -------------------------------------------------------------

std::unique_ptr<SceneObject> SceneObject::Detach() {
    if (!parent_) return FrameLoop::Require().TakeRoot(*this);
    auto& sibs = parent_->children_;
    auto it = std::find_if(sibs.begin(), sibs.end(), [this](const auto& p) { return p.get() == this; });
    // Moved out first, or the erase would destroy this object while its own method is running. The
    // caller now owns the object and must file it again or bury it.
    std::unique_ptr<SceneObject> self = std::move(*it);
    sibs.erase(it);
    parent_ = nullptr;
    return self;
}

// An index outside the list appends: with two children, -1 and 3 both add at the end, while 0 puts
// the object first.
void SceneObject::AttachTo(SceneObject* parent, std::unique_ptr<SceneObject> self, int index) {
    parent_ = parent;
    if (!parent) {
        FrameLoop::Require().AddRoot(std::move(self), index);
        return;
    }
    auto& sibs = parent->children_;
    if (index < 0 || index > static_cast<int>(sibs.size())) {
        sibs.push_back(std::move(self));
    } else {
        sibs.insert(sibs.begin() + index, std::move(self));
    }
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    if (parent == parent_ || destroying_) return;
    // IsChildOf counts the object itself, so making it its own parent is refused too. Such a move
    // would leave the tree owning itself, cut off from the scene.
    if (parent && parent->IsChildOf(*this)) {
        detail::CoreLogError("Cannot make '" + name_ + "' a child of its own descendant '" + parent->name_ + "'.");
        return;
    }
    FrameLoop::Scope scope(FrameLoop::Require());
    // Read before the detach, while the old parent still counts in the world values.
    Placement world = WorldPlacement(*transform_);
    // A rectangle stretched by its parent changes size with the move; what is anchored inside it
    // keeps its anchored place, as it does when the size changes in place.
    const AnchoredPositions kept =
        dynamic_cast<RectTransform*>(transform_) ? DescendantAnchoredPositions(*transform_) : AnchoredPositions{};
    // The argument is evaluated first, so Detach has cleared parent_ before AttachTo sets the new
    // one.
    AttachTo(parent, Detach());
    if (worldPositionStays) ApplyWorldPlacement(*transform_, world);
    RestoreAnchoredPositions(kept);
    // Comes last, so hooks that run on a change of activity see the new parent and the final
    // placement.
    RefreshActive();
}

// --- copies ----------------------------------------------------------------

std::unique_ptr<SceneObject> SceneObject::CopyTree(const SceneObject& source) {
    // The copy is built outside the scene: no hooks are called here, activeInHierarchy_ stays
    // false and the persistent and destroy flags keep their defaults, whatever the source has.
    auto copy = std::unique_ptr<SceneObject>(new SceneObject(source.name_));
    copy->tag_ = source.tag_;
    copy->layer_ = source.layer_;
    copy->activeSelf_ = source.activeSelf_;
    std::unique_ptr<Component> t = source.transform_->Clone();
    // If the clone is not a Transform, the plain one made by the constructor stays in slot 0.
    if (auto* asTransform = dynamic_cast<Transform*>(t.get())) {
        copy->transform_ = asTransform;
        asTransform->gameObject_ = copy.get();
        copy->components_[0] = std::move(t);
    }
    // Starts at 1 because slot 0, the transform, has just been dealt with.
    for (std::size_t i = 1; i < source.components_.size(); ++i) {
        const Component& original = *source.components_[i];
        if (original.destroyed_) continue;
        std::unique_ptr<Component> c = original.Clone();
        if (!c) {
            detail::CoreLogWarning("A component of '" + source.name_ + "' cannot be copied; the copy lacks it.");
            continue;
        }
        c->gameObject_ = copy.get();
        copy->components_.push_back(std::move(c));
    }
    for (const auto& child : source.children_) {
        if (child->destroying_) continue;
        auto childCopy = CopyTree(*child);
        childCopy->parent_ = copy.get();
        copy->children_.push_back(std::move(childCopy));
    }
    return copy;
}

SceneObject* SceneObject::Instantiate(const SceneObject& original, SceneObject* parent, bool worldPositionStays) {
    FrameLoop& loop = FrameLoop::Require();
    FrameLoop::Scope scope(loop);
    auto copy = CopyTree(original);
    copy->name_ += "(Clone)";
    SceneObject* raw = copy.get();
    raw->AttachTo(parent, std::move(copy));
    // A root copy lands where the original is; a child keeps the original's
    // local placement unless asked to keep the world one.
    if (!parent || worldPositionStays) ApplyWorldPlacement(*raw->transform_, WorldPlacement(*original.transform_));
    // Components wake only now, with the whole tree copied, attached and placed. Under an inactive
    // parent the copy stays asleep.
    raw->RefreshActive();
    return raw;
}

// --- finding ---------------------------------------------------------------

namespace {
SceneObject* FindActiveByName(SceneObject& at, std::string_view name) {
    // An inactive object hides its whole subtree from the search.
    if (!at.activeInHierarchy()) return nullptr;
    if (at.name() == name) return &at;
    for (int i = 0; i < at.childCount(); ++i) {
        if (SceneObject* found = FindActiveByName(*at.GetChild(i), name)) return found;
    }
    return nullptr;
}

// A match on the first name does not end the search. For "A/B", an active A without an active B
// below it is passed, and the search goes on among its children and then the rest of the tree.
SceneObject* FindActivePath(SceneObject& at, std::string_view first, std::string_view rest) {
    if (!at.activeInHierarchy()) return nullptr;
    if (at.name() == first) {
        Transform* found = at.transform().Find(rest);
        if (found && found->gameObject().activeInHierarchy()) return &found->gameObject();
    }
    for (int i = 0; i < at.childCount(); ++i) {
        if (SceneObject* found = FindActivePath(*at.GetChild(i), first, rest)) return found;
    }
    return nullptr;
}
}  // namespace

SceneObject* SceneObject::Find(std::string_view nameOrPath) {
    FrameLoop& loop = FrameLoop::Require();
    std::size_t slash = nameOrPath.find('/');
    if (slash == std::string_view::npos) {
        for (auto& r : loop.roots_) {
            if (SceneObject* found = FindActiveByName(*r, nameOrPath)) return found;
        }
        return nullptr;
    }
    bool fromRoot = slash == 0;
    if (fromRoot) {
        nameOrPath.remove_prefix(1);
        slash = nameOrPath.find('/');
    }
    // "/A/B/C" has lost its leading slash by now, so first is "A" and rest is "B/C". With no slash
    // left, as in "/A", first takes the whole text and rest is empty.
    std::string_view first = nameOrPath.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : nameOrPath.substr(slash + 1);
    for (auto& r : loop.roots_) {
        if (fromRoot) {
            // A path with a leading slash matches its first name against active roots only,
            // without searching deeper.
            if (!r->activeInHierarchy_ || r->name_ != first) continue;
            if (rest.empty()) return r.get();
            Transform* found = r->transform().Find(rest);
            if (found && found->gameObject().activeInHierarchy()) return &found->gameObject();
        } else if (rest.empty()) {
            // Reached by a name with a trailing slash: "A/" is looked up like plain "A".
            if (SceneObject* found = FindActiveByName(*r, first)) return found;
        } else if (SceneObject* found = FindActivePath(*r, first, rest)) {
            return found;
        }
    }
    return nullptr;
}

// --- destruction -----------------------------------------------------------

void SceneObject::DestroyDeferred() {
    // A second request for the same object is ignored, so it is queued once.
    if (destroyPending_ || destroying_) return;
    FrameLoop& loop = FrameLoop::Require();
    FrameLoop::Scope scope(loop);
    destroyPending_ = true;
    if (parent_) {
        // Leaves its parent now (child counts drop at once) without waking up:
        // an object that was inactive through its parent stays inactive.
        Placement world = WorldPlacement(*transform_);
        // The object is a root from here until it is destroyed; its world placement is put back
        // below so that it does not jump.
        AttachTo(nullptr, Detach());
        ApplyWorldPlacement(*transform_, world);
    }
    loop.QueueDestroy(*this);
}

void SceneObject::DisableForDestroy() {
    FrameLoop& loop = FrameLoop::Require();
    // Read before the flag is cleared, as components are disabled only if the object was active.
    // Routines are stopped either way.
    bool wasActive = activeInHierarchy_;
    activeInHierarchy_ = false;
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.routineCount_ > 0) loop.routines().StopAll(c);
        if (wasActive && c.enableCalled_) loop.DisableComponent(c);
    }
    // Unlike Deactivate, this visits inactive children too and does not stop if a hook changes the
    // active state.
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->DisableForDestroy();
}

// Parents get their callbacks before their children, and an object is marked dead only after its
// whole subtree has been through.
void SceneObject::DestroyTreeCallbacks() {
    FrameLoop& loop = FrameLoop::Require();
    destroying_ = true;
    for (std::size_t i = 0; i < components_.size(); ++i) loop.DestroyComponent(*components_[i]);
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->DestroyTreeCallbacks();
    MarkDead();
}

void SceneObject::DestroyNow() {
    if (destroying_) return;
    FrameLoop& loop = FrameLoop::Require();
    FrameLoop::Scope scope(loop);
    // Set before any hook runs, so a hook that destroys this object again returns at the check
    // above, and RefreshActive will not wake it.
    destroying_ = true;
    DisableForDestroy();
    DestroyTreeCallbacks();
    // Detached last, so the callbacks still find the object under its parent.
    loop.Bury(Detach());
}

}  // namespace engine
