/*
 * Holds the carousel's settings, its table of child positions and the target that Update steers
 * to. Children must be in place and CellWidth set before InitPageArray runs on enable; call it
 * again after changing either, because nothing else rebuilds the table.
 */
#pragma once
#include <vector>

#include "engine/EventSystem.h"
#include "engine/ObjectRef.h"
#include "engine/RectTransform.h"
#include "engine/Routine.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"
#include "engine/Selectable.h"
#include "engine/UIEvent.h"

// A horizontal carousel: after a drag the content glides until the child nearest to the centre is
// centred, and every child is drawn smaller the further it stands from the centre.
class ScrollViewCenterOnChild : public engine::Copyable<ScrollViewCenterOnChild>,
                                public engine::IBeginDragHandler,
                                public engine::IEndDragHandler {
public:
    using OnCenterHandler = engine::UIEvent<engine::SceneObject*>;
    using OnCenterBeginHandler = engine::UIEvent<engine::SceneObject*>;

    // Share of the remaining distance covered per second, so the glide slows as it nears the
    // target.
    float ScrollSpeed = 8.0f;
    int CellWidth = 0;
    int CellMaxWidth = 0;
    int ShiftingValue = 0;
    // SetShowIndex works out a new shift only for steps of up to half this number; at 1 that
    // leaves only a step of 0.
    int TouchPoint = 1;
    // Scale lost with each step away from the centre, down to m_fMinScale.
    float m_fScaleSpeed = 0.15f;
    float m_fMinScale = 0.5f;
    OnCenterBeginHandler OnCenterBegin;
    OnCenterHandler OnCenter;

    const std::vector<float>& PageArray() const { return pageArray_; }
    int PageCount() const { return pageCount_; }
    int CurrentPage() const { return currentPage_; }
    float TargetPagePosition() const { return targetPagePosition_; }
    bool IsDrag() const { return isDrag_; }
    float GridSpacing() const { return m_fGridSpacing; }

    void InitPageArray();
    void SetShowIndex(int changeNum, int index);
    // Waits 0.3 s, then centres the child; the caller runs it as a routine.
    engine::Routine SetShowIndexSecond(int index);
    void InitPosition(float position);
    void SetPosition(int index, float position);
    float GetLenthByIndex(int index) const;
    float GetScaleByLenth(float lenth) const;
    void RefreshChildScale();

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

protected:
    void Awake() override;
    void OnEnable() override { InitPageArray(); }
    void Update() override;

private:
    engine::SceneObject* ChildAt(int index) const;
    float contentX() const { return ContentRT ? ContentRT->anchoredPosition().x : 0.0f; }

    engine::WeakRef<engine::ScrollRect> ScrollRect;
    engine::WeakRef<engine::RectTransform> ContentRT;
    // The content x that centres each child, by child index.
    std::vector<float> pageArray_;
    int pageCount_ = 0;
    int currentPage_ = 0;
    float targetPagePosition_ = 0.0f;
    // While set, Update leaves the content's position alone but still rescales the children.
    bool isDrag_ = false;
    float m_fGridSpacing = 0.0f;
};
