/*
 * Drives a long list with the content's few children by moving whole lines from one end to the
 * other. Init collects the children into rows_ and sets upIndex and botomIndex, the first and last
 * line they stand for; it has to run before scrolling can refill rows. Scroll events and bar
 * changes both end in OnScrollValueChanged(), which turns the content's offset into line shifts
 * and then writes the bar. Drags add a correction of their own, because they place the content
 * without knowing of those shifts.
 */
#include "ui/ScrollViewLoop.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/EngineLog.h"
#include "engine/LayoutGroup.h"
#include "engine/RectTransform.h"
#include "ui/AppEngine.h"

ScrollViewLoop::ScrollViewLoop(const ScrollViewLoop& other)
    : Copyable(other), Spacing(other.Spacing), ChildSize(other.ChildSize), GroupSize(other.GroupSize),
      MaxCount(other.MaxCount), LoopState(other.LoopState) {}

void ScrollViewLoop::CheckGroupSize() {
    if (GroupSize >= 1) return;
    engine::EngineLog::Error("ScrollViewLoop " + gameObject().name() + ": GroupSize " + std::to_string(GroupSize) +
                             " is not a group size; 1 is used");
    GroupSize = 1;
}

void ScrollViewLoop::Start() {
    CheckGroupSize();
    onValueChanged.AddListener({this, &ScrollViewLoop::OnScrollValueChanged});
    // The bar is driven from here, not by the scroll view, so that it shows the whole list.
    if (engine::Scrollbar* bar = horizontalScrollbar()) {
        newScrollbar_ = bar;
        set_horizontalScrollbar(nullptr);
    }
    // With both bars set, both are taken off the scroll view but the vertical one is kept, since
    // it is stored last.
    if (engine::Scrollbar* bar = verticalScrollbar()) {
        newScrollbar_ = bar;
        set_verticalScrollbar(nullptr);
    }
    if (engine::Scrollbar* bar = newScrollbar_.get())
        bar->onValueChanged.AddListener({this, &ScrollViewLoop::OnScrollBarValueChange});
}

float ScrollViewLoop::itemSize() const {
    // The content moves in the view's units: a content drawn smaller moves by its drawn lines.
    engine::RectTransform* c = content();
    const float scale = !c ? 1.0f : horizontal ? c->localScale().x : c->localScale().y;
    // With ChildSize.y 100, Spacing 10 and a scale of 0.5, a vertical line counts as 55.
    return ((horizontal ? ChildSize.x : ChildSize.y) + Spacing) * scale;
}

void ScrollViewLoop::FitLineToView() {
    engine::RectTransform* c = content();
    engine::RectTransform* v = viewport();
    const auto* grid = c ? c->gameObject().GetComponent<engine::GridLayoutGroup>() : nullptr;
    if (!v || !grid) return;
    // Across the scroll a line holds GroupSize cells; along it the lines run on as far as they like.
    const int cells = std::max(GroupSize, 1);
    const float cell = horizontal ? grid->cellSize.y : grid->cellSize.x;
    const float gap = horizontal ? grid->spacing.y : grid->spacing.x;
    const float edges = static_cast<float>(horizontal ? grid->padding.vertical() : grid->padding.horizontal());
    // Three cells of 100 with gaps of 10 and edges of 20 need 20 + 300 + 20 = 340.
    const float line = edges + cell * static_cast<float>(cells) + gap * static_cast<float>(cells - 1);
    const float room = horizontal ? v->rect().height : v->rect().width;
    // A viewport without a size gives nothing to fit into, so the present scale stays.
    if (room <= 0) return;
    // Along the scroll nothing bounds the lines.
    const engine::Vector2 across = horizontal ? engine::Vector2{0, line} : engine::Vector2{line, 0};
    const engine::Vector2 rooms = horizontal ? engine::Vector2{0, room} : engine::Vector2{room, 0};
    engine::ContentScaleFitter::FitInto(*c, across, rooms, {1, 1, c->localScale().z});
}

float ScrollViewLoop::viewSize() const {
    engine::RectTransform* v = viewport();
    if (!v) return 0.0f;
    return horizontal ? v->rect().width : v->rect().height;
}

// Grows as the list scrolls forward in either direction: a horizontal content travels towards
// negative x, a vertical one towards positive y.
float ScrollViewLoop::position() const {
    engine::RectTransform* c = content();
    if (!c) return 0.0f;
    return horizontal ? -c->anchoredPosition().x : c->anchoredPosition().y;
}

int ScrollViewLoop::lineCount() const {
    // Asked for before the loop starts, a bad group size has not been refused yet.
    const int group = std::max(GroupSize, 1);
    // Rounds up so that a part-filled last line counts: 20 items at 3 to a line give 22 / 3 = 7
    // lines.
    return (MaxCount + group - 1) / group;
}

// Zero or negative when the list fits the view, so callers test for > 0 before dividing by it.
// Seven lines of 110 in a view of 500 leave 270.
float ScrollViewLoop::GetCouldMoveSize() const { return itemSize() * static_cast<float>(lineCount()) - viewSize(); }

// A positive space scrolls forward: position() grows by exactly that amount in both directions.
void ScrollViewLoop::ChangePosition(float space) {
    engine::RectTransform* c = content();
    if (!c) return;
    engine::Vector2 p = c->anchoredPosition();
    if (horizontal) p.x -= space;
    else p.y += space;
    SetContentAnchoredPosition(p);
}

// Where nothing can move (the items fill the view exactly, or less), the bar stands full and at its
// start: a ratio over a could-move size of 0 would be no number, which differs even from itself
// and so would notify the bar's listener for ever.
float ScrollViewLoop::barSize() const {
    const float could = GetCouldMoveSize();
    // The divisor is the length of the whole list: a view of 500 with 270 left to move gives 500 /
    // 770, about 0.65.
    return could > 0 ? viewSize() / (could + viewSize()) : 1.0f;
}

float ScrollViewLoop::barValue(int line) const {
    const float could = GetCouldMoveSize();
    // Runs from 1 at the start to 0 at the end. Lines of 110, one line already shifted out, an
    // offset of 25 and a could-move size of 270 give 1 - 135 / 270 = 0.5.
    return could > 0 ? 1 - (itemSize() * static_cast<float>(line) + position()) / could : 1.0f;
}

void ScrollViewLoop::SetScrollbarValue(float value) {
    // Stored first, so the bar's own change event sees nothing to follow.
    oldScrollbarValue = value;
    if (engine::Scrollbar* bar = newScrollbar_.get()) bar->set_value(value);
}

void ScrollViewLoop::InitScrollView(int initIndex, bool forceIndex, bool startTop) {
    Init(initIndex, forceIndex, startTop, true);
}

// Collects the rows and sets the indices as InitScrollView does but does not fill the rows;
// RefreshList can do that afterwards.
void ScrollViewLoop::InitSpecialScrollView(int initIndex, bool forceIndex, bool startTop) {
    Init(initIndex, forceIndex, startTop, false);
}

void ScrollViewLoop::Init(int initIndex, bool forceIndex, bool startTop, bool fill) {
    CheckGroupSize();
    rows_.clear();
    engine::RectTransform* c = content();
    if (!c) return;
    int g = initIndex / GroupSize;
    bool reset = forceIndex || upIndex >= g;
    if (!reset) {
        reset = g >= botomIndex;
        if (g < botomIndex) g = upIndex;
    }
    const int children = c->gameObject().childCount();
    int top = 0;
    engine::Scrollbar* bar = newScrollbar_.get();
    if (children < MaxCount) {
        // The cap stops the window at the end of the list, rounding up to a whole line. For 20
        // items, 9 rows and 3 to a line it is 10 / 3 + 1 = 4, so the rows take indices 12 to 20
        // and the last one has no item.
        top = std::min(g, (MaxCount - children - 1) / GroupSize + 1);
        if (bar) {
            bar->gameObject().SetActive(true);
            bar->set_size(barSize());
            if (reset) {
                engine::Vector2 p = c->anchoredPosition();
                if (horizontal) p.x = 0;
                else p.y = 0;
                c->SetAnchoredPosition(p);
            }
            // Comes after the content has been moved, because barValue reads position().
            SetScrollbarValue(barValue(top));
        }
    } else if (bar) {
        bar->gameObject().SetActive(true);
        bar->set_size(1);
        SetScrollbarValue(1);
    }
    // Sets up the rule that the other methods rely on: rows_ follows the child order, and rows_[i]
    // stands for item i + upIndex * GroupSize.
    for (int i = 0; i < children; ++i) {
        engine::SceneObject* row = c->gameObject().GetChild(i);
        rows_.push_back(row);
        if (fill) UpdateItem(i + top * GroupSize, row);
    }
    upIndex = top;
    botomIndex = top + (children - 1) / GroupSize;
    initMoveIndex = 0;
    // Moving by the negated position brings the offset to exactly 0.
    if (top == 0 && startTop) ChangePosition(-position());
}

void ScrollViewLoop::RefreshList() {
    for (std::size_t i = 0; i < rows_.size(); ++i) UpdateItem(static_cast<int>(i) + upIndex * GroupSize, rows_[i]);
}

void ScrollViewLoop::ClearData() {
    initMoveIndex = 0;
    upIndex = 0;
    if (engine::RectTransform* c = content()) c->SetAnchoredPosition({0, 0});
}

void ScrollViewLoop::OnScrollValueChanged(engine::Vector2) { OnScrollValueChanged(); }

void ScrollViewLoop::OnScrollValueChanged() {
    const float size = itemSize();
    if (!LoopState || size <= 0) return;
    // The floor keeps the offset within one line. With lines of 110, an offset of 230 gives 2 and
    // ends at 10, while -30 gives -1 and ends at 80; truncation would give 0 there and bring no
    // earlier line back.
    const int a = static_cast<int>(std::floor(position() / size));
    for (int step = 0; step < std::abs(a); ++step) {
        if (a >= 1) {
            // The last line's index is the limit, 6 for 20 items at 3 to a line. Past it the
            // content keeps its offset and no row moves.
            if (botomIndex >= (MaxCount - 1) / GroupSize) continue;
            ++upIndex;
            ++botomIndex;
            // The indices are moved first, since ShiftForward computes the new items from
            // botomIndex.
            ShiftForward();
            // Counts the net shifts made during a drag, which OnDrag has to take off again.
            if (isDrag) ++initMoveIndex;
        } else {
            if (upIndex < 1) continue;
            --upIndex;
            --botomIndex;
            ShiftBack();
            if (isDrag) --initMoveIndex;
        }
    }
    engine::Scrollbar* bar = newScrollbar_.get();
    if (bar && bar->gameObject().activeInHierarchy())
        SetScrollbarValue(barValue(upIndex));
}

// The front line becomes the last one. rows_ and the sibling order are changed together so that
// they keep matching; with botomIndex 5 and 3 to a line the moved rows get items 15, 16 and 17.
void ScrollViewLoop::ShiftForward() {
    if (rows_.empty()) return;
    for (int i = 0; i < GroupSize; ++i) {
        engine::SceneObject* row = rows_.front();
        std::rotate(rows_.begin(), rows_.begin() + 1, rows_.end());
        row->transform().SetAsLastSibling();
        UpdateItem(i + botomIndex * GroupSize, row);
    }
    // The content goes back by the line that left the front, so the remaining rows stay where they
    // were on screen.
    ChangePosition(-itemSize());
}

void ScrollViewLoop::ShiftBack() {
    if (rows_.empty()) return;
    // Counts down because each row is put in front of the one before: with upIndex 2 and 3 to a
    // line, items 8, 7 and 6 are placed in turn and read 6, 7, 8.
    for (int n = GroupSize - 1; n >= 0; --n) {
        engine::SceneObject* row = rows_.back();
        std::rotate(rows_.begin(), rows_.end() - 1, rows_.end());
        row->transform().SetAsFirstSibling();
        UpdateItem(n + upIndex * GroupSize, row);
    }
    ChangePosition(itemSize());
}

void ScrollViewLoop::OnScrollBarValueChange(float value) {
    // A value equal to the stored one is the echo of SetScrollbarValue; following it would feed
    // the bar's change back into the scroll.
    if (value == oldScrollbarValue || !std::isfinite(value)) return;
    // A pulled bar moves nothing where nothing can move (it goes back to full below).
    const float could = GetCouldMoveSize();
    // Pulling the bar from 1 to 0.5 with 270 to move gives -135, which scrolls forward by 135.
    const float d = could > 0 ? (value - oldScrollbarValue) * could : 0.0f;
    oldScrollbarValue = value;
    if (engine::RectTransform* c = content()) {
        engine::Vector2 p = c->anchoredPosition();
        if (horizontal) p.x += d;
        else p.y -= d;
        c->SetAnchoredPosition(p);
    }
    // One pull can cross many lines; this shifts them all and writes the bar from the resulting
    // position.
    OnScrollValueChanged();
}

void ScrollViewLoop::OnBeginDrag(engine::PointerEventData& e) {
    if (AppEngine::GuideManagerIsGuide()) return;
    ScrollRect::OnBeginDrag(e);
    // In this case isDrag is not set, so OnDrag makes no correction.
    if (handedOver()) return;
    initMoveIndex = 0;
    isDrag = true;
}

// After two forward shifts of 110 since the drag began, the content is moved by -220 once the base
// has placed it.
void ScrollViewLoop::OnDrag(engine::PointerEventData& e) {
    if (AppEngine::GuideManagerIsGuide()) return;
    ScrollRect::OnDrag(e);
    // The drag places the content from where it began; the shifts made since then are put back.
    if (LoopState && isDrag) ChangePosition(-itemSize() * static_cast<float>(initMoveIndex));
}

// Has no guide check, so a drag begun before a guide started still clears its state.
void ScrollViewLoop::OnEndDrag(engine::PointerEventData& e) {
    ScrollRect::OnEndDrag(e);
    isDrag = false;
    initMoveIndex = 0;
}
