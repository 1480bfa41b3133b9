#pragma once
#include <any>
#include <functional>
#include <string>
#include <string_view>

#include "engine/Graphic.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/Selectable.h"
#include "ui/GameButton.h"
#include "ui/UIWindow.h"

// A callback of a dialog's parameter record; it may be absent.
using DialogAction = std::function<void()>;

// What the dialog windows share: widgets bound by child path, click wiring, guarded callbacks,
// keyed texts and their own closing.
class DialogWindow : public UIWindow {
public:
    // White when the player's gems reach the price, red when they fall short.
    static engine::Color PriceColor(bool enough);
    // The gem token's icon, shown beside a price in gems.
    static constexpr const char* GemIcon = "icon_resource_gem";
    // A callback run so that its exception is reported and does not escape into the dialog.
    static void Run(const DialogAction& action);
    // The text of a key (a finished text shows as itself).
    static std::string Text(std::string_view key);
    static void SetText(engine::Text* label, const std::string& text);
    static void SetShown(engine::Component* widget, bool shown);
    static void SetAnchoredX(engine::Component* widget, float x);
    // An enabled click of the button runs the handler.
    static void OnClick(GameButton* button, std::function<void()> handler);

protected:
    template <class T = engine::SceneObject>
    T* Bind(std::string_view path) const {
        if constexpr (std::is_same_v<T, engine::SceneObject>) {
            engine::Transform* t = ViewRoot() ? ViewRoot()->transform().Find(path) : nullptr;
            return t ? &t->gameObject() : nullptr;
        } else {
            return FindChildComponentByPath<T>(path);
        }
    }
    // The record of the latest opening replaces the one before; other data leaves it as it was.
    template <class P>
    void ReadParam(P& param) const {
        if (const auto* p = std::any_cast<P>(&Data())) param = *p;
    }
    // Closes this dialog through the window facade.
    void Close();
};
