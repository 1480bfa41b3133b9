#pragma once
#include <any>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/UIEvent.h"
#include "ui/CoolScrollRect.h"
#include "ui/ScrollListItem.h"

namespace Framework::Components::List {

enum class TopOrDown { Top = 0, Down = 1 };

// A virtualised list or grid over a list of values: it makes renderers only for the lines that fit
// in the view plus one, and as the content scrolls it moves the renderers that left the view to the
// other end and gives them the items coming in. Once the renderers exist, scrolling allocates
// nothing for values that fit in std::any's inline storage (numbers, pointers).
// Sits on the object of its CoolScrollRect; the settings are read when the component wakes.
class ScrollList : public engine::Copyable<ScrollList> {
public:
    using ScrollItemClickEvent = engine::UIEvent<ScrollList*, ScrollListItem*>;
    using OnSelectChangeDelegate = std::function<void(ScrollList*)>;

    ScrollList() = default;
    // A copy takes the settings; renderers and data belong to the original.
    ScrollList(const ScrollList& other);
    ~ScrollList() override;

    engine::Vector2 m_ItemSize{100, 50};
    bool m_Horizontal = false;
    int m_Columns = 1;
    bool m_AllowMultipleSelect = false;
    int m_TestListSize = 0;
    bool m_Pagable = false;
    TopOrDown m_TopOrDown = TopOrDown::Top;
    int MultipleSelectMaxNum = 100;
    bool mScrollAble = true;
    ScrollItemClickEvent OnItemClick;
    OnSelectChangeDelegate OnSelectChange;

    engine::Vector2 ItemSize() const { return m_ItemSize; }
    bool Horizontal() const { return m_Horizontal; }
    int Columns() const { return m_Columns; }
    bool AllowMultipleSelect() const { return m_AllowMultipleSelect; }
    bool Pagable() const { return m_Pagable; }
    TopOrDown MyTopOrDown() const { return m_TopOrDown; }
    // The renderer view template, copied for every renderer that has no view of its own.
    engine::RectTransform* ItemRenderer() const { return m_ItemRenderer.Get(*this); }
    void SetItemRenderer(engine::RectTransform* view) { m_ItemRenderer.Set(*this, view); }
    CoolScrollRect* ScrollRect() const { return m_ScrollRect.get(); }
    engine::RectTransform* Content() const { return m_Content.get(); }
    bool scrollAble() const { return mScrollAble; }
    void set_scrollAble(bool value);

    // Copies the values into a new data list and builds the renderers of class TItem for them.
    template <class T, class TItem>
    void SetDataProvider(const std::vector<T>& sourceData);
    template <class TItem>
    void Initialize();
    template <class TItem>
    void Invalidate();

    // Null until data was set.
    const std::vector<std::any>* DataProvider() const { return m_DataProvider ? &*m_DataProvider : nullptr; }
    // Drops the renderers and the selection (their views go at the next frame's check) and stores
    // the list; builds nothing.
    void SetDataProvider(std::vector<std::any> data);

    void UpdateItem(int index, std::any data);
    void UpdateItems(const std::vector<std::any>& data);
    // The renderer that shows the index, or null.
    ScrollListItem* get(int index) const;
    const std::vector<std::unique_ptr<ScrollListItem>>& CacheItems() const { return m_CacheItems; }

    int SelectedIndex() const { return m_SelectedIndices.empty() ? -1 : m_SelectedIndices.front(); }
    void SetSelectedIndex(int value) { ChangeSelect(value, true); }
    const std::vector<int>& SelectedIndices() const { return m_SelectedIndices; }
    std::vector<std::any> SelectedItems() const;
    bool IsItemSelect(int index) const;
    void ChangeSelect(int index, bool isSelected);

    void PageUp() { if (auto* s = ScrollRect()) s->PageUp(); }
    void PageDown() { if (auto* s = ScrollRect()) s->PageDown(); }
    int CurrentPage() const { return ScrollRect() ? ScrollRect()->CurrentPage() : 0; }
    void SetCurrentPage(int page) { if (auto* s = ScrollRect()) s->SetCurrentPage(page); }
    int CurrentPageFixed() const { return CurrentPage(); }
    void SetCurrentPageFixed(int page) { if (auto* s = ScrollRect()) s->SetCurrentPageFixed(page); }
    void OnPageChange(CoolScrollRect* scrollRect, bool up) {}

    // The view designer's layout preview. The client always runs the game, where it does nothing.
    void RefreshOnEdit() {}

    bool checkItemInRange(int index) const;
    // Views of discarded renderers waiting for the next frame's check.
    const std::vector<engine::WeakRef<engine::SceneObject>>& DirtyObjects() const { return dirtyObjects; }

    static engine::Vector3 MultiplyVector(engine::Vector2 a, engine::Vector2 b) { return {a.x * b.x, a.y * b.y, 0}; }
    engine::Vector2 Vector2ByDirection(engine::Vector2 v) const { return m_Horizontal ? engine::Vector2{v.y, v.x} : v; }

protected:
    void Awake() override;
    void Update() override;

private:
    // A template or a caller may hold no columns, which every cell position divides by:
    // refused with a log, and one column used.
    void CheckColumns();
    void SetItemPosition(ScrollListItem& item, int index) const;
    void CheckItems(bool head);
    void GiveIndex(ScrollListItem& item, int index);
    engine::Rect listRect() const;
    int count() const { return m_DataProvider ? static_cast<int>(m_DataProvider->size()) : 0; }
    void PlaceContent();
    void AddRenderer(std::unique_ptr<ScrollListItem> item, int index);

    engine::ObjectRef<engine::RectTransform> m_ItemRenderer;
    std::vector<int> m_SelectedIndices;
    std::optional<std::vector<std::any>> m_DataProvider;
    std::vector<std::unique_ptr<ScrollListItem>> m_CacheItems;
    engine::WeakRef<engine::RectTransform> m_Content;
    engine::WeakRef<engine::RectTransform> m_ThisRect;
    engine::WeakRef<CoolScrollRect> m_ScrollRect;
    engine::Vector2 m_Direction{0, -1};
    engine::Vector2 m_TotalSize;
    engine::Vector2 m_PageSize;
    engine::Vector2 m_EdgeCenter;
    engine::Vector3 m_ContentLastPosition;
    std::vector<engine::WeakRef<engine::SceneObject>> dirtyObjects;
    // Renderers dropped with their data live on with their views until the next frame's check:
    // new data is often set from a renderer's own click.
    std::vector<std::unique_ptr<ScrollListItem>> discardedItems;
};

template <class T, class TItem>
void ScrollList::SetDataProvider(const std::vector<T>& sourceData) {
    std::vector<std::any> data;
    data.reserve(sourceData.size());
    for (const T& value : sourceData) data.emplace_back(value);
    SetDataProvider(std::move(data));
    Initialize<TItem>();
}

template <class TItem>
void ScrollList::Initialize() {
    CheckColumns();
    const int columns = m_Columns;
    const int lines = (count() + columns - 1) / columns;
    m_TotalSize = Vector2ByDirection({static_cast<float>(columns), static_cast<float>(lines)});
    engine::Rect rect = listRect();
    float viewLength = m_Horizontal ? rect.width : rect.height;
    float itemLength = m_Horizontal ? m_ItemSize.x : m_ItemSize.y;
    int visible = static_cast<int>(std::ceil(viewLength / itemLength));
    int totalAlong = static_cast<int>(m_Horizontal ? m_TotalSize.x : m_TotalSize.y);
    int pageLines = std::min(visible + 1, totalAlong);
    m_PageSize = Vector2ByDirection({static_cast<float>(columns), static_cast<float>(pageLines)});
    m_EdgeCenter = m_Horizontal ? engine::Vector2{-rect.width / 2, 0} : engine::Vector2{0, rect.height / 2};
    if (m_DataProvider) Invalidate<TItem>();
}

template <class TItem>
void ScrollList::Invalidate() {
    PlaceContent();
    const bool top = m_TopOrDown == TopOrDown::Top;
    int index = top ? 0 : count() - 1;
    const int most = static_cast<int>(m_PageSize.x) * static_cast<int>(m_PageSize.y);
    for (int made = 0; made < most && index >= 0 && index < count(); ++made) {
        auto item = std::make_unique<TItem>();
        AddRenderer(std::move(item), index);
        index += top ? 1 : -1;
    }
}

}  // namespace Framework::Components::List
