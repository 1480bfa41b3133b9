#include "ui/ScrollListItem.h"

#include "ui/ScrollList.h"

namespace Framework::Components::List {

ScrollListItem::~ScrollListItem() {
    // The view outlives the renderer by a frame; its button must not call back into it.
    if (engine::Button* b = button_.get()) b->onClick.RemoveListener({this, &ScrollListItem::OnClick});
}

void ScrollListItem::Show(engine::Transform* parent) {
    UIView::Show(parent);
    engine::SceneObject* root = ViewRoot();
    if (!root) return;
    engine::Button* b = root->GetComponent<engine::Button>();
    if (!b) b = root->AddComponent<engine::Button>();
    b->transition = engine::Selectable::Transition::None;
    b->onClick.RemoveListener({this, &ScrollListItem::OnClick});
    b->onClick.AddListener({this, &ScrollListItem::OnClick});
    button_ = b;
}

void ScrollListItem::OnClick() {
    if (!m_Owner) return;
    if (!m_IsSelected && static_cast<int>(m_Owner->SelectedIndices().size()) >= m_Owner->MultipleSelectMaxNum) return;
    m_IsSelected = !m_IsSelected;
    OnTotalSelect();
    m_Owner->ChangeSelect(m_Index, m_IsSelected);
    // A selection listener that gave the list new data dropped this renderer: its index names
    // nothing in the new data, so the click ends here.
    if (!m_Owner) return;
    m_Owner->OnItemClick.Invoke(m_Owner, this);
    if (engine::SceneObject* skin = FindChild("Skin")) {
        if (auto* skinButton = skin->GetComponent<engine::Button>()) skinButton->Select();
    }
}

}  // namespace Framework::Components::List
