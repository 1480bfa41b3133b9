#pragma once
// The layout rectangle of a UI object. Anchors are fractions of the parent's
// rectangle; the pivot is the fraction of this rectangle that sits at the
// object's position. As in the engines our game code was written against, the
// local position is what is stored: the anchored position is read from it against
// the parent's anchor reference point, and when this rectangle changes size
// or pivot its children keep their anchored positions.

#include <array>

#include "engine/Transform.h"
#include "engine/UiGeometry.h"

namespace engine {

class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    RectTransform();
    RectTransform(const RectTransform& other);

    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 v);
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 v);
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 v);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 v);

    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 v);
    Vector3 anchoredPosition3D() const;
    void SetAnchoredPosition3D(Vector3 v);

    // Lower-left and upper-right corners relative to the anchors.
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 v);

    // The rectangle in this object's own space (the pivot at the origin).
    Rect rect() const { return RectFromParent(parentRect()); }
    // The same, given the parent's rectangle (for walks that carry it down).
    Rect RectFromParent(const Rect& parentRect) const;
    float width() const { return rect().width; }
    float height() const { return rect().height; }
    // The rectangle in the parent's local space.
    Rect rectInParentSpace() const;
    // Corners in world space: lower-left, upper-left, upper-right, lower-right.
    std::array<Vector3, 4> GetWorldCorners() const;
    // Bounds of the world corners: the screen rectangle under an overlay canvas.
    Rect worldRect() const;
    // Sets the size along an axis, anchors kept.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Both anchors at a point, keeping the current rectangle where it is.
    void SetAnchorsKeepRect(Vector2 anchor);

    // The parent's rectangle in its own space; empty when the parent has none.
    Rect parentRect() const;
    // The parent's point that anchoredPosition is measured from, in the parent's space.
    Vector2 anchorReferencePoint() const;

    // Without keeping the world position a rectangle keeps its anchored
    // position under the new parent (its local position follows the new
    // anchors), as UI objects do. Hides Transform::SetParent for callers that
    // hold the rect transform; see the note in the engine-ui report.
    void SetParent(Transform* parent, bool worldPositionStays = true);

    std::unique_ptr<Component> Clone() const override;
    void CopyFrom(const Transform& other) override;

    // World point to this rectangle's own space (rotation and scale undone).
    Vector2 WorldToLocal(Vector2 world) const;
    bool ContainsWorldPoint(Vector2 world) const { return rect().Contains(WorldToLocal(world)); }

private:
    // Runs a change of this rectangle's size or pivot so that every
    // descendant keeps its anchored position, as the engine does.
    template <class F>
    void ChangeGeometry(F&& change);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
};

class Camera;

// Screen and local conversions of UI rectangles. With a camera the screen
// point's ray through the camera meets the rectangle's plane (false when it
// runs parallel); the forms without one take the camera that draws the
// rectangle's canvas, and screen space is world space under an overlay canvas.
struct RectTransformUtility {
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                                   Vector2& local);
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                                   Vector3& world);
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint);
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, Vector2& local);
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint, Vector3& world);
    static Vector2 WorldToScreenPoint(Vector3 world) { return {world.x, world.y}; }
    // Bounds of the child's rectangle and its descendants', in the root's own space.
    static Rect CalculateRelativeRectTransformBounds(const Transform& root, const RectTransform& child);
};

}  // namespace engine
