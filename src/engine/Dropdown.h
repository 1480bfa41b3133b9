#pragma once
// A drop-down: a caption that shows the chosen one of its options and, on a tap, the list of them
// over it, made from its hidden template; a tap on an option chooses it and closes the list.

#include <string>
#include <vector>

#include "engine/ObjectRef.h"
#include "engine/Selectable.h"
#include "engine/UIEvent.h"

namespace engine {

class Dropdown : public Copyable<Dropdown, Selectable>, public IPointerClickHandler {
public:
    struct OptionData {
        std::string text;
    };

    UIEvent<int> onValueChanged;

    Dropdown() = default;
    // A copy shows no list of its own until it is tapped.
    Dropdown(const Dropdown& other);

    const std::vector<OptionData>& options() const { return options_; }
    void set_options(std::vector<OptionData> options);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions() { set_options({}); }

    // The chosen option's index, always one of the options; -1 while there are none, so that no
    // reader takes an option that is not there. A change of the options keeps it in range quietly.
    int value() const { return value_; }
    void set_value(int value) { Set(value, true); }
    void SetValueWithoutNotify(int value) { Set(value, false); }
    void RefreshShownValue();

    Text* captionText() const { return captionText_.Get(*this); }
    void set_captionText(Text* text) { captionText_.Set(*this, text); RefreshShownValue(); }
    // The hidden list the open one is copied from, and the label of its one item, which is copied
    // once per option.
    RectTransform* listTemplate() const { return template_.Get(*this); }
    void set_listTemplate(RectTransform* rect) { template_.Set(*this, rect); }
    Text* itemText() const { return itemText_.Get(*this); }
    void set_itemText(Text* text) { itemText_.Set(*this, text); }

    bool IsExpanded() const { return list_.get() != nullptr; }
    void Show();
    void Hide();

    void OnPointerClick(PointerEventData& e) override;

protected:
    void OnDisable() override;
    void OnDestroy() override { Hide(); }

private:
    void Set(int value, bool notify);
    void Choose(int index);

    std::vector<OptionData> options_;
    int value_ = -1;
    ObjectRef<Text> captionText_;
    ObjectRef<RectTransform> template_;
    ObjectRef<Text> itemText_;
    WeakRef<SceneObject> list_;
};

}  // namespace engine
