#pragma once
#include "engine/Mask.h"
#include "engine/ObjectRef.h"
#include "engine/RectTransform.h"

// A mask that also clips the particle effects beneath it: their materials get the world rectangle
// spanned by two marker rectangles at its corners.
class UIMask : public engine::Copyable<UIMask, engine::Mask> {
public:
    engine::ObjectRef<engine::RectTransform> leftBottom;
    engine::ObjectRef<engine::RectTransform> rightTop;
    bool m_bDirty = false;

    // The clip area is applied again at the end of the frame.
    void RefreshRange() { m_bDirty = true; }
    // Opens the clip area of every effect beneath.
    void ClearRange();

protected:
    void Start() override;
    void LateUpdate() override;

private:
    engine::RectTransform* Marker(engine::ObjectRef<engine::RectTransform>& marker, const char* name, engine::Vector2 anchor);
    void ApplyRange();
    void SetRange(float minX, float maxX, float minY, float maxY);

    engine::Vector2 lastSize_;
};
