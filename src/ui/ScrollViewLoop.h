#pragma once
#include <functional>
#include <vector>

#include "engine/ObjectRef.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"
#include "engine/Selectable.h"
#include "engine/Selectable.h"

// A recycling list: a fixed set of rows (the content's children) shows a longer list of MaxCount
// items. When the content has moved a whole item, rows move from one end to the other, are
// refilled through OnUpdateItem, and the content moves back by an item so nothing jumps. Rows may
// stand GroupSize to a line. An external scrollbar shows and sets the position.
class ScrollViewLoop : public engine::Copyable<ScrollViewLoop, engine::ScrollRect> {
public:
    // Fills a row with the item of the index; indices of MaxCount and above come for the rows no
    // item fills, and the handler hides them as a rule.
    using UpdateItemHandler = std::function<void(int index, engine::SceneObject* row)>;

    ScrollViewLoop() = default;
    // A copy takes the settings; rows and the scrollbar are found again when it starts, and the
    // window that binds the copy sets its row handler.
    ScrollViewLoop(const ScrollViewLoop& other);

    float Spacing = 0.0f;
    engine::Vector2 ChildSize;
    int GroupSize = 1;
    int MaxCount = 20;
    bool LoopState = true;
    UpdateItemHandler OnUpdateItem;

    engine::Scrollbar* NewScrollbar() const { return newScrollbar_.get(); }
    int UpIndex() const { return upIndex; }
    int BotomIndex() const { return botomIndex; }
    const std::vector<engine::SceneObject*>& Rows() const { return rows_; }

    void InitScrollView(int initIndex, bool forceIndex, bool startTop);
    void InitSpecialScrollView(int initIndex, bool forceIndex, bool startTop);
    void RefreshList();
    void ClearData();
    void ChangePosition(float space);
    // A grid content whose line of GroupSize cells is wider than the view is drawn smaller as a
    // whole, so that every cell of a line shows: the cells, their spacing and the count a line
    // holds stay as they are set, and the scroll moves by the drawn lines. A line that fits is
    // drawn at 1.
    void FitLineToView();

    float itemSize() const;
    float viewSize() const;
    float position() const;
    float GetCouldMoveSize() const;

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

protected:
    void Start() override;

private:
    // A template or a caller may hold a group of no rows, which every line index divides by:
    // refused with a log, and one row to a line used.
    void CheckGroupSize();
    int lineCount() const;
    void Init(int initIndex, bool forceIndex, bool startTop, bool fill);
    void OnScrollValueChanged(engine::Vector2);
    void OnScrollValueChanged();
    void OnScrollBarValueChange(float value);
    void ShiftForward();
    void ShiftBack();
    // The bar's size and its value with `line` as the first line.
    float barSize() const;
    float barValue(int line) const;
    void SetScrollbarValue(float value);
    void UpdateItem(int index, engine::SceneObject* row) const {
        if (OnUpdateItem) OnUpdateItem(index, row);
    }

    engine::WeakRef<engine::Scrollbar> newScrollbar_;
    float oldScrollbarValue = 0.0f;
    std::vector<engine::SceneObject*> rows_;
    int upIndex = 0;
    int botomIndex = 0;
    int initMoveIndex = 0;
    bool isDrag = false;
};
