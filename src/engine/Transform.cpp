/*
 * Keeps a position, rotation and scale relative to the parent and derives world values by walking
 * up the hierarchy on each call, with no cache to invalidate. The hierarchy itself belongs to
 * SceneObject: parent, child and sibling calls go through gameObject(), so a transform must be
 * attached to one before they are used. Lookups by name walk the children and report misses to
 * ChildLookups.
 */
#include "engine/Transform.h"

#include <algorithm>

#include "engine/ChildLookups.h"
#include "engine/FrameLoop.h"
#include "engine/SceneObject.h"

namespace engine {

namespace {
// An axis scaled to zero has no inverse; answering 0 keeps infinities and NaN out of the positions
// derived from it.
float SafeDivide(float a, float b) { return b == 0.0f ? 0.0f : a / b; }
}  // namespace

Transform::Transform() { MarkInert(); }

Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {
    MarkInert();
}

// Placement bookkeeping has no hooks to run, so it never ticks or starts.
void Transform::MarkInert() {
    overrides_ = 0;
    started_ = true;
}

std::unique_ptr<Component> Transform::Clone() const { return std::unique_ptr<Component>(new Transform(*this)); }

// Takes over the local placement only; the parent and children stay as they are.
void Transform::CopyFrom(const Transform& other) {
    localPosition_ = other.localPosition_;
    localRotation_ = other.localRotation_;
    localScale_ = other.localScale_;
}

Transform* Transform::parent() const {
    SceneObject* p = gameObject().parent();
    return p ? &p->transform() : nullptr;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    // The order is scale, turn, move, then the same again in each parent. With scale 2, no turn
    // and position (1, 0, 0), the point (3, 0, 0) becomes (7, 0, 0).
    Vector3 p = localRotation_ * Vector3::Scale(localScale_, local) + localPosition_;
    Transform* up = parent();
    return up ? up->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Transform* up = parent();
    // Undoes the outermost parent first, then this transform's steps in reverse: 7 - 1 = 6, and 6
    // / 2 = 3.
    Vector3 p = up ? up->InverseTransformPoint(world) : world;
    Vector3 r = Quaternion::Inverse(localRotation_) * (p - localPosition_);
    return {SafeDivide(r.x, localScale_.x), SafeDivide(r.y, localScale_.y), SafeDivide(r.z, localScale_.z)};
}

Vector3 Transform::position() const {
    Transform* up = parent();
    // The local position is already in the parent's space, so it goes through the parent's
    // transform and not this one's, which would apply it twice.
    return up ? up->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 world) {
    Transform* up = parent();
    // Where a parent's scale is zero on an axis, the local value there becomes 0 and the asked
    // position cannot be reached.
    localPosition_ = up ? up->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const {
    Transform* up = parent();
    return up ? up->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quaternion world) {
    Transform* up = parent();
    // Cancels the parent's turn on the left, matching the order in which rotation() multiplies.
    localRotation_ = up ? Quaternion::Inverse(up->rotation()) * world : world;
}

Vector3 Transform::lossyScale() const {
    Transform* up = parent();
    // A product axis by axis that ignores rotation, so it is only approximate when a turned child
    // sits under an unevenly scaled parent.
    return up ? Vector3::Scale(up->lossyScale(), localScale_) : localScale_;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    gameObject().SetParent(parent ? &parent->gameObject() : nullptr, worldPositionStays);
}

int Transform::childCount() const { return gameObject().childCount(); }

Transform* Transform::GetChild(int index) const {
    SceneObject* child = gameObject().GetChild(index);
    return child ? &child->transform() : nullptr;
}

int Transform::GetSiblingIndex() const {
    auto& sibs = gameObject().siblings();
    for (std::size_t i = 0; i < sibs.size(); ++i) {
        if (sibs[i].get() == &gameObject()) return static_cast<int>(i);
    }
    // Not being in the list also reads as 0, the same as being first.
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    auto& sibs = gameObject().siblings();
    int from = GetSiblingIndex();
    int to = std::clamp(index, 0, static_cast<int>(sibs.size()) - 1);
    if (from == to) return;
    auto first = sibs.begin();
    if (from < to) {
        // Rotating the range shifts the ones between by one and keeps their order: in A B C D,
        // moving A to 2 gives B C A D.
        std::rotate(first + from, first + from + 1, first + to + 1);
    } else {
        // The mirror case: moving D to 1 gives A D B C.
        std::rotate(first + to, first + from, first + from + 1);
    }
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(gameObject().siblings().size()) - 1); }

// Each child keeps its world placement. The loop ends because every SetParent call is expected to
// shorten the child list.
void Transform::DetachChildren() {
    while (childCount() > 0) GetChild(childCount() - 1)->SetParent(nullptr, true);
}

Transform& Transform::root() const { return gameObject().root().transform(); }

bool Transform::IsChildOf(const Transform& ancestor) const { return gameObject().IsChildOf(ancestor.gameObject()); }

// Walks the path one segment at a time, matching direct children only.
Transform* Transform::Find(std::string_view path) const {
    const std::string_view asked = path;
    const Transform* at = this;
    while (at) {
        std::size_t slash = path.find('/');
        std::string_view segment = path.substr(0, slash);
        const Transform* next = nullptr;
        for (int i = 0; i < at->childCount(); ++i) {
            Transform* child = at->GetChild(i);
            if (child->name() == segment) {
                // The first child of that name wins and the search never backs up: with two
                // children "a", the path "a/b" fails if only the second has a "b".
                next = child;
                break;
            }
        }
        at = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    // The path has been consumed by now, so the miss is reported with the copy taken at the start.
    if (!at) ChildLookups::Missed(*this, asked);
    return const_cast<Transform*>(at);
}

namespace {
// Depth first, a parent before its children, starting with the transform itself, so FindDescendant
// can return the very object it was called on.
Transform* FirstNamed(const Transform& t, std::string_view name) {
    if (t.name() == name) return const_cast<Transform*>(&t);
    for (int i = 0; i < t.childCount(); ++i) {
        if (Transform* found = FirstNamed(*t.GetChild(i), name)) return found;
    }
    return nullptr;
}
}  // namespace

Transform* Transform::FindDescendant(std::string_view nameOrPath) const {
    // A path is followed from the direct children, not searched for at any depth. Find reports its
    // own misses, so returning here avoids a second report.
    if (nameOrPath.find('/') != std::string_view::npos) return Find(nameOrPath);
    Transform* found = FirstNamed(*this, nameOrPath);
    if (!found) ChildLookups::Missed(*this, nameOrPath);
    return found;
}

}  // namespace engine
