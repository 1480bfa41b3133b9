#pragma once
#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/LayoutGroup.h"
#include "engine/Object.h"
#include "engine/ObjectRef.h"

// Caps the preferred width of a label's layout element: a short text keeps its own width, a long
// one stops at the cap and wraps. A language change gives the label other words, so the width is
// taken again then, as each time the component is enabled.
class TextCustomPreferredSize : public engine::Copyable<TextCustomPreferredSize> {
public:
    static constexpr float DefaultPreferredWidth = 660.0f;

    // Kept as object references, so that a copy of the row refers to its own label.
    engine::ObjectRef<engine::LayoutElement> LayoutElement;
    engine::ObjectRef<engine::Text> Text_Level;
    float PreferredWidth = DefaultPreferredWidth;

    void SetPreferredWidth();
    // Makes the template entry "TextCustomPreferredSize" (its two references and its cap) known.
    static void Register();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
};
