#include "ui/LoopListView.h"

#include <algorithm>

#include "engine/LayoutRebuilder.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "ui/UGUIHelper.h"
#include "ui/UIEventListener.h"

namespace {

float LengthOf(const engine::SceneObject* o, LoopListView::Direction direction) {
    const auto* rect = o ? dynamic_cast<const engine::RectTransform*>(&const_cast<engine::SceneObject*>(o)->transform()) : nullptr;
    if (!rect) return 0.0f;
    return direction == LoopListView::Direction::Horizontal ? rect->rect().width : rect->rect().height;
}

engine::SceneObject* ChildNamed(engine::SceneObject* parent, const std::string& name) {
    engine::Transform* t = parent ? parent->transform().Find(name) : nullptr;
    return t ? &t->gameObject() : nullptr;
}

}  // namespace

void LoopListView::InitListView(engine::SceneObject* root, RowSource source, int itemCount, Direction direction) {
    source_ = std::move(source);
    direction_ = direction;
    viewport_ = ChildNamed(root, "Viewport");
    content_ = ChildNamed(viewport_.get(), "Content");
    itemCount_ = itemCount;
    first_ = 0;
    rowLength_ = 0.0f;
    madeLength_ = 0.0f;
    if (engine::SceneObject* viewport = viewport_.get()) {
        for (int i = 0; i < viewport->transform().childCount(); ++i) {
            engine::SceneObject& child = viewport->transform().GetChild(i)->gameObject();
            if (&child == content_.get()) continue;
            child.SetActive(false);
            rowLength_ = std::max(rowLength_, LengthOf(&child, direction_));
        }
    }
    RefreshAllShownItem();
}

engine::SceneObject* LoopListView::findTemplate(const std::string& name) const {
    if (engine::SceneObject* t = ChildNamed(viewport_.get(), name)) return t;
    return ChildNamed(content_.get(), name);
}

engine::SceneObject* LoopListView::NewListViewItem(const std::string& templateName) {
    auto& pooled = pool_[templateName];
    while (!pooled.empty()) {
        engine::SceneObject* row = pooled.back().get();
        pooled.pop_back();
        if (row) return row;
    }
    engine::SceneObject* prefab = findTemplate(templateName);
    engine::SceneObject* content = content_.get();
    if (!prefab || !content) return nullptr;
    engine::SceneObject* row = UGUIHelper::AddChild(content, prefab, true);
    if (row) made_.emplace_back(row, templateName);
    madeLength_ = std::max(madeLength_, LengthOf(prefab, direction_));
    return row;
}

void LoopListView::SetListItemCount(int itemCount, bool resetPos) {
    itemCount_ = itemCount;
    if (resetPos) first_ = 0;
    RefreshAllShownItem();
}

void LoopListView::MovePanelToItemIndex(int index) {
    const int last = itemCount_ == kOpenCount ? index : std::min(index, itemCount_ - 1);
    first_ = std::max(0, last - rowsThatFit() + 1);
    RefreshAllShownItem();
}

void LoopListView::MovePanelToItemIndexFirst(int index) {
    const int last = itemCount_ == kOpenCount ? index : itemCount_ - 1;
    first_ = std::max(0, std::min(index, last));
    RefreshAllShownItem();
}

int LoopListView::rowsThatFit() const {
    const float room = LengthOf(viewport_.get(), direction_);
    if (rowLength_ <= 0.0f || room <= 0.0f) return 1;
    return std::max(1, static_cast<int>(room / rowLength_));
}

void LoopListView::recycleShown() {
    for (const auto& ref : shown_) {
        engine::SceneObject* row = ref.get();
        if (!row) continue;
        row->SetActive(false);
        for (const auto& [made, name] : made_)
            if (made.get() == row) pool_[name].emplace_back(row);
    }
    shown_.clear();
}

void LoopListView::RefreshAllShownItem() {
    recycleShown();
    if (!source_ || !content_) return;
    const int end = itemCount_ == kOpenCount ? first_ + rowsThatFit() : std::min(itemCount_, first_ + rowsThatFit());
    for (int i = first_; i < end; ++i) {
        engine::SceneObject* row = source_(*this, i);
        if (!row) break;
        row->transform().SetAsLastSibling();
        row->SetActive(true);
        shown_.emplace_back(row);
    }
    // The viewport may hold other parts beside the row templates (a panel, a backdrop): once rows
    // are made, the templates they came from measure the row.
    if (madeLength_ > 0.0f && madeLength_ < rowLength_) {
        rowLength_ = madeLength_;
        RefreshAllShownItem();
        return;
    }
    // A row whose own object draws nothing would not ask the content to lay it out.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&content_->transform()))
        engine::LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

std::vector<engine::SceneObject*> LoopListView::ShownRows() const {
    std::vector<engine::SceneObject*> rows;
    for (const auto& ref : shown_)
        if (engine::SceneObject* row = ref.get()) rows.push_back(row);
    return rows;
}

void LoopListView::ScrollBy(int rows) {
    const int last = itemCount_ == kOpenCount ? first_ + rows : std::max(0, itemCount_ - rowsThatFit());
    first_ = std::clamp(first_ + rows, 0, std::max(0, last));
    RefreshAllShownItem();
}

void LoopListView::Drag(float d) {
    dragged_ += d;
    const float step = rowLength_ > 0.0f ? rowLength_ : 1.0f;
    const int rows = static_cast<int>(dragged_ / step);
    if (rows == 0) return;
    dragged_ -= static_cast<float>(rows) * step;
    ScrollBy(rows);
}

void LoopListView::DragsOn(engine::SceneObject* surface, std::function<void()> after, std::function<bool()> when) {
    if (!surface) return;
    UIEventListener::Get(*surface)->onDrag = [this, after = std::move(after), when = std::move(when)](
                                                  engine::SceneObject*, engine::PointerEventData& e) {
        if (when && !when()) return;
        Drag(Horizontal() ? -e.delta.x : e.delta.y);
        if (after) after();
    };
}

bool LoopListView::ContentFitsView() const { return itemCount_ != kOpenCount && itemCount_ <= rowsThatFit(); }

float LoopListView::scrolled() const {
    if (itemCount_ == kOpenCount) return 0.0f;
    const int range = itemCount_ - rowsThatFit();
    if (range <= 0) return 1.0f;
    return static_cast<float>(std::min(first_, range)) / static_cast<float>(range);
}

float LoopListView::VerticalNormalizedPosition() const { return 1.0f - scrolled(); }

float LoopListView::HorizontalNormalizedPosition() const { return scrolled(); }
