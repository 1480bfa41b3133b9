/*
 * Runs a message box whose buttons are wired once in Awake, while OnOpen supplies the texts, the
 * action and the closeable flag for each opening. The click handlers read callback and isClose at
 * the moment of the click, so they need no rewiring. Both boxes share this path and differ in the
 * virtual hide and closeByButton.
 */
#include "ui/Window_Dialog.h"

#include "engine/SceneObject.h"
#include "ui/DialogServices.h"
#include "ui/DialogWindow.h"

namespace {
// Null when either the path or the component is missing.
template <class T>
T* partAt(engine::SceneObject& root, std::string_view path) {
    engine::Transform* t = root.transform().Find(path);
    return t ? t->gameObject().GetComponent<T>() : nullptr;
}
void onClick(engine::Button* button, std::function<void()> handler) {
    if (button) button->onClick.AddListener(engine::UIEvent<>::Handler(std::move(handler)));
}
}  // namespace

void Window_Dialog::Awake() {
    engine::SceneObject& root = gameObject();
    Text_Title = partAt<engine::Text>(root, "Text_Title");
    Text_Info = partAt<engine::Text>(root, "Image/Text_Info");
    Text_Notarize = partAt<engine::Text>(root, "GameButton_Notarize/Text_Notarize");
    // A box that names nothing to run is a notice: its one button is the way out, else it held the
    // player with a button that answers nothing.
    DialogWindow::OnClick(partAt<GameButton>(root, "GameButton_Notarize"), [this] {
        if (callback) DialogWindow::Run(callback);
        else hide();
    });
    DialogWindow::OnClick(partAt<GameButton>(root, "GameButton_Close"), [this] { closeByButton(); });
    onClick(partAt<engine::Button>(root, "Bg"), [this] { closeByBackground(); });
}

void Window_Dialog::OnOpen(const std::string& title, const std::string& msg, const std::string& btn,
                           std::function<void()> callbackIn, bool isCloseIn) {
    DialogWindow::SetText(Text_Title.get(), DialogWindow::Text(title));
    DialogWindow::SetText(Text_Info.get(), DialogWindow::Text(msg));
    DialogWindow::SetText(Text_Notarize.get(), DialogWindow::Text(btn));
    callback = std::move(callbackIn);
    isClose = isCloseIn;
}

// Drops the action along with whatever it captured, so it does not linger until the next opening.
void Window_Dialog::OnClose() { callback = nullptr; }

void Window_Dialog::closeByButton() {
    if (isClose) hide();
}

// Not virtual: the system box's background still obeys isClose, but leaves through that box's own
// hide.
void Window_Dialog::closeByBackground() {
    if (isClose) hide();
}

void Window_Dialog::hide() { DialogServices::TipManagerHideDialog(); }

// Skips the isClose test, so this button works even when the box was opened as not closeable.
void Window_SystemDialog::closeByButton() { hide(); }

void Window_SystemDialog::hide() { DialogServices::TipManagerHideSystemDialog(); }
