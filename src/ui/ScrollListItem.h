#pragma once
#include "engine/ObjectRef.h"
#include "engine/RectTransform.h"
#include "engine/Selectable.h"
#include "ui/UIView.h"

namespace Framework::Components::List {

class ScrollList;

// The base of a list's renderers: a view whose data is the value of the item it shows. Renderer
// classes override OnData to fill the view and OnSelect / OnTotalSelect to show the selection.
class ScrollListItem : public UIView {
public:
    ScrollListItem() = default;
    ~ScrollListItem() override;

    ScrollList* Owner() const { return m_Owner; }
    void SetOwner(ScrollList* owner) { m_Owner = owner; }
    int index() const { return m_Index; }
    void set_index(int value) { m_Index = value; }
    bool IsSelected() const { return m_IsSelected; }
    void SetIsSelected(bool value) {
        m_IsSelected = value;
        OnSelect();
    }
    engine::Button* Button() const { return button_.get(); }

    void Show(engine::Transform* parent) override;
    void OnClick();

protected:
    virtual void OnSelect() {}
    virtual void OnTotalSelect() {}

private:
    ScrollList* m_Owner = nullptr;
    int m_Index = -1;
    bool m_IsSelected = false;
    engine::WeakRef<engine::Button> button_;
};

}  // namespace Framework::Components::List
