#pragma once
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"
#include "engine/Selectable.h"
#include "engine/UIEvent.h"
#include "engine/Vector3.h"

namespace Framework::Components::List {

// A scroll view that can turn whole pages: after a drag it either flicks one page on (fast
// release) or settles on the page nearest to where the content stands.
class CoolScrollRect : public engine::Copyable<CoolScrollRect, engine::ScrollRect> {
public:
    static constexpr int SCROLL_SPEED_THRESHHOLD = 1500;

    bool Pagable = false;
    // The scroll view and whether the new page is higher than the old one.
    engine::UIEvent<CoolScrollRect*, bool> onPageChange;

    int CurrentPage() const { return m_CurrentPage; }
    // Glides to the page (clamped to the pages there are).
    void SetCurrentPage(int value) { ChangePage(value, false); }
    int CurrentPageFixed() const { return m_CurrentPage; }
    // Jumps to the page at once.
    void SetCurrentPageFixed(int value) { ChangePage(value, true); }
    int TotalPages() const { return m_TotalPages; }

    void PageUp();
    void PageDown();
    int calculatePage() const;
    void RefreshContent(bool fix);
    // Counts the pages the content holds; run again whenever the content is resized.
    void OnContentUpdate();

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

protected:
    void Start() override { OnContentUpdate(); }

private:
    void ChangePage(int value, bool fix);
    engine::RectTransform& viewRect() const;

    int m_CurrentPage = 0;
    int m_TotalPages = 1;
    engine::Vector2 m_ContentStartPositionChild;
    engine::Vector2 m_PointerStartLocalCursorChild;
    float startTime = 0.0f;
};

}  // namespace Framework::Components::List
