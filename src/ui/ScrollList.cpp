/*
 * Reuses a few item renderers under a scrolled content object to show a long list. Awake applies
 * the settings to the scroll rect and makes a content object if it has none. New data passes
 * through SetDataProvider, PlaceContent and AddRenderer; after that Update watches the content's
 * position and CheckItems hands renderers that left the view to the items coming in. This relies
 * on m_CacheItems holding consecutive indices in ascending order.
 */
#include "ui/ScrollList.h"

#include <algorithm>
#include <string>

#include "engine/EngineLog.h"

namespace Framework::Components::List {

// Listeners and the selection are not taken over, so a copy starts with neither.
ScrollList::ScrollList(const ScrollList& other)
    : Copyable(other), m_ItemSize(other.m_ItemSize), m_Horizontal(other.m_Horizontal), m_Columns(other.m_Columns),
      m_AllowMultipleSelect(other.m_AllowMultipleSelect), m_TestListSize(other.m_TestListSize),
      m_Pagable(other.m_Pagable), m_TopOrDown(other.m_TopOrDown), MultipleSelectMaxNum(other.MultipleSelectMaxNum),
      mScrollAble(other.mScrollAble), m_ItemRenderer(other.m_ItemRenderer) {}

ScrollList::~ScrollList() = default;

void ScrollList::CheckColumns() {
    if (m_Columns >= 1) return;
    engine::EngineLog::Error("ScrollList " + gameObject().name() + ": m_Columns " + std::to_string(m_Columns) +
                             " is not a column count; 1 is used");
    m_Columns = 1;
}

void ScrollList::Awake() {
    CheckColumns();
    CoolScrollRect* scroll = GetComponent<CoolScrollRect>();
    m_ScrollRect = scroll;
    m_ThisRect = dynamic_cast<engine::RectTransform*>(&transform());
    if (m_Horizontal) m_Direction = m_TopOrDown == TopOrDown::Top ? engine::Vector2{1, 0} : engine::Vector2{-1, 0};
    else m_Direction = m_TopOrDown == TopOrDown::Top ? engine::Vector2{0, -1} : engine::Vector2{0, 1};
    // Without a scroll rect m_Content stays null, which PlaceContent, SetItemPosition and Update
    // check for.
    if (!scroll) return;
    scroll->horizontal = m_Horizontal;
    scroll->vertical = !m_Horizontal;
    scroll->SetEnabled(mScrollAble);
    engine::RectTransform* content = scroll->content();
    if (!content) {
        engine::SceneObject* made = engine::SceneObject::Create("Content");
        content = made->AddComponent<engine::RectTransform>();
        made->SetParent(&gameObject(), false);
        content->SetLocalScale(transform().localScale());
        scroll->set_content(content);
    }
    m_Content = content;
    engine::Rect rect = listRect();
    content->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, rect.width);
    content->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, rect.height);
    scroll->onPageChange.AddListener({this, &ScrollList::OnPageChange});
    scroll->Pagable = m_Pagable;
    scroll->inertia = !m_Pagable;
}

engine::Rect ScrollList::listRect() const {
    engine::RectTransform* r = m_ThisRect.get();
    return r ? r->rect() : engine::Rect{};
}

// A value set before Awake is only stored; Awake then applies it to the scroll rect.
void ScrollList::set_scrollAble(bool value) {
    mScrollAble = value;
    if (auto* s = ScrollRect()) s->SetEnabled(value);
}

// Clean-up happens only when earlier data exists. The old renderers lose their owner, which makes
// their clicks do nothing, and are kept until Update frees them. The selection is emptied without
// calling OnSelectChange.
void ScrollList::SetDataProvider(std::vector<std::any> data) {
    if (m_DataProvider) {
        m_DataProvider->clear();
        for (auto& item : m_CacheItems) {
            item->SetOwner(nullptr);
            discardedItems.push_back(std::move(item));
        }
        m_CacheItems.clear();
        m_SelectedIndices.clear();
        if (engine::RectTransform* content = m_Content.get()) {
            engine::SceneObject& c = content->gameObject();
            // Every child of the content is listed for destruction, whoever put it there. This has
            // to happen before new renderers are added, or they would be destroyed too.
            for (int i = 0; i < c.childCount(); ++i) dirtyObjects.emplace_back(c.GetChild(i));
        }
    }
    m_DataProvider = std::move(data);
}

void ScrollList::PlaceContent() {
    engine::RectTransform* content = m_Content.get();
    if (!content) return;
    engine::Vector3 size = MultiplyVector(m_TotalSize, m_ItemSize);
    engine::Rect rect = listRect();
    float width = std::max(size.x, rect.width);
    float height = std::max(size.y, rect.height);
    if (m_Pagable) {
        // Whole pages, so that the last page can be turned to like the others.
        if (rect.width > 0) width = std::ceil(width / rect.width) * rect.width;
        if (rect.height > 0) height = std::ceil(height / rect.height) * rect.height;
    }
    content->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
    content->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
    // The content's position is treated as its centre. In a vertical list filled from the top,
    // with a view 400 high and content 1000 high, y is 200 - 500 = -300, which puts the content's
    // top edge at 200, the top of the view.
    engine::Vector3 half = MultiplyVector({width / 2, height / 2}, m_Direction);
    engine::Vector3 position{m_EdgeCenter.x + half.x, m_EdgeCenter.y + half.y, 0};
    content->SetLocalPosition(position);
    // Recorded so that the next Update does not take this placement for a scroll.
    m_ContentLastPosition = position;
    if (auto* s = ScrollRect()) s->OnContentUpdate();
}

// Needs data to be set and the index to lie within it. The view must exist before Show, which
// hooks the click listener to it.
void ScrollList::AddRenderer(std::unique_ptr<ScrollListItem> item, int index) {
    engine::RectTransform* content = m_Content.get();
    if (!item->ViewRoot()) {
        if (engine::RectTransform* renderer = ItemRenderer()) {
            // Made under the content, so the copy keeps the template's own scale.
            item->SetViewRoot(engine::SceneObject::Instantiate(renderer->gameObject(),
                                                                content ? &content->gameObject() : nullptr));
        }
    }
    item->Show(content);
    item->set_index(index);
    item->SetOwner(this);
    item->SetData((*m_DataProvider)[index]);
    SetItemPosition(*item, index);
    // Kept in ascending order of index whichever end the fill starts from.
    if (m_TopOrDown == TopOrDown::Top) m_CacheItems.push_back(std::move(item));
    else m_CacheItems.insert(m_CacheItems.begin(), std::move(item));
}

void ScrollList::SetItemPosition(ScrollListItem& item, int index) const {
    engine::SceneObject* view = item.ViewRoot();
    engine::RectTransform* content = m_Content.get();
    if (!view || !content) return;
    int column = index % m_Columns;
    int line = index / m_Columns;
    float w = m_ItemSize.x, h = m_ItemSize.y;
    engine::Vector2 offset = m_Horizontal ? engine::Vector2{w * line, -h * column}
                                          : engine::Vector2{w * column, -h * line};
    engine::Rect c = content->rect();
    engine::Vector2 p = offset - engine::Vector2{c.width / 2, -c.height / 2} + engine::Vector2{w / 2, -h / 2};
    view->transform().SetLocalPosition({p.x, p.y, 0});
}

void ScrollList::Update() {
    // This runs ahead of the early returns, so that an emptied list also loses its old views.
    for (auto& dirty : dirtyObjects) engine::Object::DestroyImmediate(dirty.get());
    dirtyObjects.clear();
    discardedItems.clear();
    if (count() < 1) return;
    engine::RectTransform* content = m_Content.get();
    if (!content) return;
    engine::Vector3 now = content->localPosition();
    engine::Vector3 delta = now - m_ContentLastPosition;
    m_ContentLastPosition = now;
    if (delta.x == 0 && delta.y == 0 && delta.z == 0) return;
    // Content moving left or up brings in later items, so renderers are taken from the front;
    // otherwise they are taken from the back.
    CheckItems(m_Horizontal ? delta.x < 0 : delta.y > 0);
}

bool ScrollList::checkItemInRange(int index) const {
    if (index < 0 || index >= count()) return false;
    engine::RectTransform* content = m_Content.get();
    CoolScrollRect* scroll = ScrollRect();
    if (!content || !scroll) return false;
    int line = index / m_Columns;
    engine::Rect view = static_cast<engine::RectTransform&>(scroll->transform()).rect();
    engine::Rect c = content->rect();
    engine::Vector3 at = content->localPosition();
    if (m_Horizontal) {
        float right = at.x - c.width / 2 + m_ItemSize.x * static_cast<float>(line + 1);
        float left = right - m_ItemSize.x;
        float half = view.width / 2;
        return (-half < left && left <= half) || (-half < right && right <= half);
    }
    float top = at.y + c.height / 2 - m_ItemSize.y * static_cast<float>(line);
    float bottom = top - m_ItemSize.y;
    float half = view.height / 2;
    return (-half <= top && top <= half) || (-half <= bottom && bottom <= half);
}

void ScrollList::CheckItems(bool head) {
    const int n = static_cast<int>(m_CacheItems.size());
    if (head) {
        if (n == 0) return;
        const int last = m_CacheItems.back()->index();
        // k counts the leading renderers that are out of view, limited by the items left after the
        // last one. With indices 0 to 5 of 20 items and the first two out of view, k is 2; the
        // rotation moves them to the end, where they get 6 and 7.
        int k = 0;
        while (k < n && k < count() - 1 - last && !checkItemInRange(m_CacheItems[k]->index())) ++k;
        if (k == 0) return;
        std::rotate(m_CacheItems.begin(), m_CacheItems.begin() + k, m_CacheItems.end());
        for (int i = 0; i < k; ++i) GiveIndex(*m_CacheItems[n - k + i], last + 1 + i);
        return;
    }
    if (n == 0) return;
    const int first = m_CacheItems.front()->index();
    if (first < 1) return;
    // The mirror case, limited by the items before the first one: with indices 4 to 9 and the last
    // two out of view, those two move to the front and get 2 and 3.
    int k = 0;
    while (k < first && k < n && !checkItemInRange(m_CacheItems[n - 1 - k]->index())) ++k;
    if (k == 0) return;
    std::rotate(m_CacheItems.begin(), m_CacheItems.end() - k, m_CacheItems.end());
    for (int i = 0; i < k; ++i) GiveIndex(*m_CacheItems[i], first - k + i);
}

// The selected state is looked up again because a reused renderer still carries that of its
// previous item. Index and state are set before the data, so code run by SetData can read them.
void ScrollList::GiveIndex(ScrollListItem& item, int index) {
    item.set_index(index);
    item.SetIsSelected(IsItemSelect(index));
    item.SetData((*m_DataProvider)[index]);
    SetItemPosition(item, index);
}

void ScrollList::UpdateItem(int index, std::any data) {
    if (!m_DataProvider || index < 0 || index >= count()) return;
    (*m_DataProvider)[index] = data;
    // An item without a renderer is only stored; GiveIndex reads the new value when a renderer
    // reaches it.
    if (ScrollListItem* item = get(index)) item->SetData(std::move(data));
}

void ScrollList::UpdateItems(const std::vector<std::any>& data) {
    if (!m_DataProvider) return;
    for (auto& item : m_CacheItems) {
        int i = item->index();
        // Only entries that have a renderer now are stored and refreshed, and a shorter data list
        // leaves the rest as they were.
        if (i < 0 || i >= count() || i >= static_cast<int>(data.size())) continue;
        (*m_DataProvider)[i] = data[i];
        item->SetData(data[i]);
    }
}

ScrollListItem* ScrollList::get(int index) const {
    for (const auto& item : m_CacheItems)
        if (item->index() == index) return item.get();
    return nullptr;
}

// Values come in the order they were selected, not in list order. ChangeSelect takes any index, so
// those outside the data are left out here.
std::vector<std::any> ScrollList::SelectedItems() const {
    std::vector<std::any> out;
    for (int i : m_SelectedIndices)
        if (i >= 0 && i < count()) out.push_back((*m_DataProvider)[i]);
    return out;
}

bool ScrollList::IsItemSelect(int index) const {
    return std::find(m_SelectedIndices.begin(), m_SelectedIndices.end(), index) != m_SelectedIndices.end();
}

void ScrollList::ChangeSelect(int index, bool isSelected) {
    auto remove = [this](int i) {
        m_SelectedIndices.erase(std::remove(m_SelectedIndices.begin(), m_SelectedIndices.end(), i),
                                m_SelectedIndices.end());
    };
    if (m_AllowMultipleSelect) {
        // Selecting 3, 5 and 3 again leaves {3, 5}. MultipleSelectMaxNum is checked by the
        // renderer's click, not here.
        if (isSelected) {
            if (!IsItemSelect(index)) m_SelectedIndices.push_back(index);
        } else {
            remove(index);
        }
    } else if (isSelected) {
        // Single selection holds at most one index: with 3 selected, choosing 5 first clears the
        // renderer showing 3, if there is one.
        if (!m_SelectedIndices.empty()) {
            int old = m_SelectedIndices.front();
            if (ScrollListItem* shown = get(old)) shown->SetIsSelected(false);
            remove(old);
        }
        m_SelectedIndices.push_back(index);
    } else {
        remove(index);
    }
    // Called last because the listener may set new data, which drops renderers and selection. It
    // also runs when the call changed nothing.
    if (OnSelectChange) OnSelectChange(this);
}

}  // namespace Framework::Components::List
