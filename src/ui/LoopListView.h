#pragma once
// A recycling list view: the owner gives the row of an index, the view asks only for the rows
// that fit its viewport and takes their objects back into a pool of each row template when they
// leave it, so a long list costs the rows in sight. The rows stand in index order under the
// content, whose layout group places them: top to bottom, or left to right in a horizontal list.
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/Object.h"
#include "engine/SceneObject.h"

class LoopListView {
public:
    // The row of an index, made through NewListViewItem and filled; none ends the list there.
    using RowSource = std::function<engine::SceneObject*(LoopListView&, int index)>;
    // An item count that leaves the end of the list to the row source.
    static constexpr int kOpenCount = -1;
    enum class Direction { Vertical, Horizontal };

    // `root` holds "Viewport" with its "Content"; the row templates are the other children of
    // the viewport (or of the content), found by name and kept hidden.
    // A horizontal list measures its viewport and rows by their widths.
    void InitListView(engine::SceneObject* root, RowSource source, int itemCount = kOpenCount,
                      Direction direction = Direction::Vertical);

    // A row made from the named template, or one the view took back before.
    engine::SceneObject* NewListViewItem(const std::string& templateName);

    // Sets the number of items; with `resetPos` the list shows from its first item again.
    void SetListItemCount(int itemCount, bool resetPos = true);
    // Shows the rows ending at the item of `index` (clamped to the list), so a chat shows its
    // newest lines with the count as the index.
    void MovePanelToItemIndex(int index);
    // Shows the rows starting at the item of `index` (clamped to the list).
    void MovePanelToItemIndexFirst(int index);
    // Asks the row source again for every row in sight.
    void RefreshAllShownItem();
    // Moves the rows in sight by whole rows, towards the end for a positive count, within the list.
    void ScrollBy(int rows);
    // A drag of the list by `d` units upwards (leftwards in a horizontal list); it scrolls a row for
    // every row's length dragged.
    void Drag(float d);
    // A pointer drag anywhere on `surface` drags the list along its axis, while `when` (if given)
    // says so; `after` (if given) runs after each drag.
    void DragsOn(engine::SceneObject* surface, std::function<void()> after = {}, std::function<bool()> when = {});

    // No scrolling is possible: every item fits the viewport at once.
    bool ContentFitsView() const;
    // 1 with the first item at the top, 0 with the last at the bottom.
    float VerticalNormalizedPosition() const;
    // 0 with the first item at the left, 1 with the last at the right.
    float HorizontalNormalizedPosition() const;
    bool Horizontal() const { return direction_ == Direction::Horizontal; }

    int ItemTotalCount() const { return itemCount_; }
    int FirstShownIndex() const { return first_; }
    // The rows in sight, in index order.
    std::vector<engine::SceneObject*> ShownRows() const;

private:
    int rowsThatFit() const;
    // How far the scroll stands from the first item towards the last, 0 to 1.
    float scrolled() const;
    void recycleShown();
    engine::SceneObject* findTemplate(const std::string& name) const;

    RowSource source_;
    engine::WeakRef<engine::SceneObject> viewport_, content_;
    int itemCount_ = kOpenCount;
    int first_ = 0;
    std::vector<engine::WeakRef<engine::SceneObject>> shown_;
    Direction direction_ = Direction::Vertical;
    // The rows' length along the list: their height, or their width in a horizontal list.
    float rowLength_ = 0.0f;
    float madeLength_ = 0.0f;  // the longest template a row was made from
    float dragged_ = 0.0f;
    // Every row the view made, with the template it came from.
    std::vector<std::pair<engine::WeakRef<engine::SceneObject>, std::string>> made_;
    std::map<std::string, std::vector<engine::WeakRef<engine::SceneObject>>> pool_;
};
