/*
 * Places a rectangle relative to its parent's by anchors, a pivot and a size delta; the anchored
 * position is computed from the local one on demand. Setters that alter geometry therefore go
 * through ChangeGeometry, which records the anchored positions of the rectangle and those below
 * it, then writes them back as new local positions. The offset and size setters build on
 * SetSizeDelta. The utility functions at the end convert points between screen, world and
 * rectangle space, falling back to the overloads without a camera when it is null.
 */
#include "engine/RectTransform.h"

#include <cmath>

#include "engine/AnchoredPositions.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace engine {

RectTransform::RectTransform() = default;
RectTransform::RectTransform(const RectTransform& other) = default;

std::unique_ptr<Component> RectTransform::Clone() const { return std::unique_ptr<Component>(new RectTransform(*this)); }

void RectTransform::CopyFrom(const Transform& other) {
    Transform::CopyFrom(other);
    // A source that is a plain Transform leaves the four layout fields as they were.
    if (auto* r = dynamic_cast<const RectTransform*>(&other)) {
        anchorMin_ = r->anchorMin_;
        anchorMax_ = r->anchorMax_;
        pivot_ = r->pivot_;
        sizeDelta_ = r->sizeDelta_;
    }
}

void RectTransform::SetParent(Transform* parent, bool worldPositionStays) {
    if (worldPositionStays) {
        Transform::SetParent(parent, true);
        return;
    }
    // Read under the old parent and written under the new one, so the offset from the anchors
    // survives. With centred anchors, moving from a parent rect of -50 to 50 to one of 0 to 100
    // turns local x 10 into 60.
    Vector3 anchored = anchoredPosition3D();
    Transform::SetParent(parent, false);
    SetAnchoredPosition3D(anchored);
}

Rect RectTransform::parentRect() const {
    auto* p = dynamic_cast<const RectTransform*>(parent());
    return p ? p->rect() : Rect{};
}

Vector2 RectTransform::anchorReferencePoint() const {
    Rect pr = parentRect();
    // The pivot picks the point between the two anchors: anchors 0.2 and 0.6 with pivot 0.5 give
    // 0.4, which in a parent rect starting at -50 and 100 wide is x = -10.
    Vector2 f = anchorMin_ + Vector2{(anchorMax_.x - anchorMin_.x) * pivot_.x, (anchorMax_.y - anchorMin_.y) * pivot_.y};
    return {pr.x + pr.width * f.x, pr.y + pr.height * f.y};
}

Rect RectTransform::RectFromParent(const Rect& pr) const {
    // With stretched anchors a negative delta is an inset: 100 * (1 - 0) - 20 = 80. The origin is
    // the pivot, so pivot 0.5 starts that rect at -40.
    float w = pr.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
    float h = pr.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
    return {-pivot_.x * w, -pivot_.y * h, w, h};
}

Rect RectTransform::rectInParentSpace() const {
    Rect r = rect();
    Vector3 p = localPosition();
    Vector3 s = localScale();
    return {p.x + r.x * s.x, p.y + r.y * s.y, r.width * s.x, r.height * s.y};
}

Vector2 RectTransform::anchoredPosition() const {
    Vector3 p = localPosition();
    return Vector2{p.x, p.y} - anchorReferencePoint();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    Vector2 ref = anchorReferencePoint();
    Vector3 p = localPosition();
    SetLocalPosition({ref.x + v.x, ref.y + v.y, p.z});
}

Vector3 RectTransform::anchoredPosition3D() const {
    Vector2 a = anchoredPosition();
    return {a.x, a.y, localPosition().z};
}

void RectTransform::SetAnchoredPosition3D(Vector3 v) {
    Vector2 ref = anchorReferencePoint();
    SetLocalPosition({ref.x + v.x, ref.y + v.y, v.z});
}

AnchoredPositions DescendantAnchoredPositions(const Transform& root) {
    // Pre-order, so a parent's place is back before its children's are measured from it.
    AnchoredPositions kept;
    std::vector<const Transform*> stack{&root};
    while (!stack.empty()) {
        const Transform* t = stack.back();
        stack.pop_back();
        for (int i = t->childCount() - 1; i >= 0; --i) {
            // A child that is not a RectTransform is left out along with everything below it.
            if (auto* c = dynamic_cast<RectTransform*>(t->GetChild(i))) {
                kept.emplace_back(c, c->anchoredPosition());
                stack.push_back(c);
            }
        }
    }
    return kept;
}

void RestoreAnchoredPositions(const AnchoredPositions& kept) {
    for (const auto& [child, anchored] : kept) child->SetAnchoredPosition(anchored);
}

// All readings must precede change(), since they depend on the anchors, pivot and size it alters.
// With pivot 0 and the width going from 100 to 200, a child anchored at the centre with offset 10
// moves from local x 60 to 110.
template <class F>
void RectTransform::ChangeGeometry(F&& change) {
    const AnchoredPositions kept = DescendantAnchoredPositions(*this);
    Vector2 ownAnchored = anchoredPosition();
    change();
    SetAnchoredPosition(ownAnchored);
    RestoreAnchoredPositions(kept);
}

// An unchanged value leaves the tree alone: the root canvas sets its geometry every frame.
void RectTransform::SetAnchorMin(Vector2 v) {
    if (v == anchorMin_) return;
    ChangeGeometry([&] { anchorMin_ = v; });
}
void RectTransform::SetAnchorMax(Vector2 v) {
    if (v == anchorMax_) return;
    ChangeGeometry([&] { anchorMax_ = v; });
}
void RectTransform::SetPivot(Vector2 v) {
    if (v == pivot_) return;
    ChangeGeometry([&] { pivot_ = v; });
}

void RectTransform::SetSizeDelta(Vector2 v) {
    if (v == sizeDelta_) return;
    ChangeGeometry([&] { sizeDelta_ = v; });
}

// The rect's lower corner measured from the anchorMin corner; the anchor span's share of the size
// cancels out, leaving only sizeDelta's.
Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - Vector2{sizeDelta_.x * pivot_.x, sizeDelta_.y * pivot_.y};
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Vector2{sizeDelta_.x * (1.0f - pivot_.x), sizeDelta_.y * (1.0f - pivot_.y)};
}

void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 d = v - offsetMin();
    // Shifting by d * (1 - pivot) while the size shrinks by d leaves offsetMax in place: pivot
    // 0.5, position 0 and size 100 with a new minimum of -30 give d = 20, size 80 and position 10,
    // and the maximum stays 50. SetSizeDelta keeps the old anchored position, so the new one is
    // written after it.
    Vector2 anchored = anchoredPosition() + Vector2{d.x * (1.0f - pivot_.x), d.y * (1.0f - pivot_.y)};
    SetSizeDelta(sizeDelta_ - d);
    SetAnchoredPosition(anchored);
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 d = v - offsetMax();
    Vector2 anchored = anchoredPosition() + Vector2{d.x * pivot_.x, d.y * pivot_.y};
    SetSizeDelta(sizeDelta_ + d);
    SetAnchoredPosition(anchored);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Rect pr = parentRect();
    Vector2 s = sizeDelta_;
    // Inverts RectFromParent for one axis: a width of 80 in a parent 100 wide with fully stretched
    // anchors stores -20.
    if (axis == Axis::Horizontal) s.x = size - pr.width * (anchorMax_.x - anchorMin_.x);
    else s.y = size - pr.height * (anchorMax_.y - anchorMin_.y);
    SetSizeDelta(s);
}

// With both anchors at one point the span is zero, so sizeDelta has to hold the full size, read
// before the anchors change. ChangeGeometry would hold the anchored position; here the local
// position stays and the anchored one follows.
void RectTransform::SetAnchorsKeepRect(Vector2 anchor) {
    Rect r = rect();
    Vector3 p = localPosition();
    anchorMin_ = anchor;
    anchorMax_ = anchor;
    sizeDelta_ = {r.width, r.height};
    SetLocalPosition(p);
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    Rect r = rect();
    return {TransformPoint({r.xMin(), r.yMin(), 0}), TransformPoint({r.xMin(), r.yMax(), 0}),
            TransformPoint({r.xMax(), r.yMax(), 0}), TransformPoint({r.xMax(), r.yMin(), 0})};
}

// Axis-aligned bounds, so a 10 by 10 square turned 45 degrees about z gives a box about 14.1 on
// each side.
Rect RectTransform::worldRect() const {
    auto c = GetWorldCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

Vector2 RectTransform::WorldToLocal(Vector2 world) const {
    Vector3 local = InverseTransformPoint({world.x, world.y, position().z});
    return {local.x, local.y};
}

// The camera-less forms go through the camera of the rectangle's canvas when one draws it.
bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint) {
    return Canvas::ContainsScreenPoint(rect, screenPoint);
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              Vector2& local) {
    local = Canvas::ScreenToLocal(rect, screenPoint);
    return true;
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              Vector3& world) {
    Vector2 local = Canvas::ScreenToLocal(rect, screenPoint);
    world = rect.TransformPoint({local.x, local.y, 0});
    return true;
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector3& world) {
    if (!camera) return ScreenPointToWorldPointInRectangle(rect, screenPoint, world);
    Ray ray = camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0.0f});
    Vector3 normal = rect.forward();
    float facing = Vector3::Dot(ray.direction, normal);
    world = {};
    // A ray nearly parallel to the rectangle's plane has no usable crossing, so the call fails
    // with world left at zero. The plane is unbounded: a point beyond the rectangle's edges still
    // succeeds.
    if (std::fabs(facing) < 1e-6f) return false;
    float distance = Vector3::Dot(rect.position() - ray.origin, normal) / facing;
    world = ray.GetPoint(distance);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector2& local) {
    if (!camera) return ScreenPointToLocalPointInRectangle(rect, screenPoint, local);
    Vector3 world;
    local = {};
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
    Vector3 p = rect.InverseTransformPoint(world);
    local = {p.x, p.y};
    return true;
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 world) {
    if (!camera) return WorldToScreenPoint(world);
    Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

Rect RectTransformUtility::CalculateRelativeRectTransformBounds(const Transform& root, const RectTransform& child) {
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    std::vector<const Transform*> stack{&child};
    while (!stack.empty()) {
        const Transform* t = stack.back();
        stack.pop_back();
        if (auto* rt = dynamic_cast<const RectTransform*>(t)) {
            for (const Vector3& w : rt->GetWorldCorners()) {
                Vector3 p = root.InverseTransformPoint(w);
                // The first corner seeds the bounds; starting from the zeros would stretch a box
                // spanning 20 to 30 back to the root's origin.
                x0 = any ? std::min(x0, p.x) : p.x;
                y0 = any ? std::min(y0, p.y) : p.y;
                x1 = any ? std::max(x1, p.x) : p.x;
                y1 = any ? std::max(y1, p.y) : p.y;
                any = true;
            }
        }
        // Children of a plain Transform are visited too, although it adds no corners itself.
        for (int i = 0; i < t->childCount(); ++i) stack.push_back(t->GetChild(i));
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

}  // namespace engine
