#pragma once
// Placement of a scene object (local position, rotation, scale relative to
// its parent) and its place in the tree. World values are computed from the
// ancestors on demand: trees here are shallow and placement changes are far
// rarer than frames. Subtypes (the UI's rect transform) replace an object's
// Transform through AddComponent and must copy their extra state in
// CopyFrom so copied trees keep it.

#include <string_view>

#include "engine/Component.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"

namespace engine {

class Transform : public Component {
public:
    Transform();
    Transform(const Transform& other);

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) { localPosition_ = p; }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q) { localRotation_ = q; }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 deg) { localRotation_ = Quaternion::Euler(deg); }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) { localScale_ = s; }

    Vector3 position() const;
    void SetPosition(Vector3 world);
    Quaternion rotation() const;
    void SetRotation(Quaternion world);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 deg) { SetRotation(Quaternion::Euler(deg)); }
    // Product of the scales up the tree (exact without rotated, non-uniform parents).
    Vector3 lossyScale() const;
    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 right() const { return rotation() * Vector3::right(); }

    // Rotation about the object's own axes by Euler degrees.
    void Rotate(Vector3 eulerDeg) { localRotation_ = localRotation_ * Quaternion::Euler(eulerDeg); }
    void Translate(Vector3 worldDelta) { SetPosition(position() + worldDelta); }
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }

    // Hierarchy.
    Transform* parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;  // null when out of range
    int GetSiblingIndex() const;
    // Clamped to the sibling range, as the engine does.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Children become roots; placement kept.
    void DetachChildren();
    Transform& root() const;
    bool IsChildOf(const Transform& ancestor) const;

    // A relative path "A/B/C": each segment names a direct child (the first
    // with that name, inactive ones included). Null when a step is missing.
    Transform* Find(std::string_view path) const;
    // The first object named `name` depth-first in pre-order, this one
    // tested first; a name with "/" is taken as a path below this one.
    Transform* FindDescendant(std::string_view nameOrPath) const;

    std::unique_ptr<Component> Clone() const override;
    // Copies placement; subtypes add their own fields.
    virtual void CopyFrom(const Transform& other);

private:
    void MarkInert();

    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
};

}  // namespace engine
