#pragma once
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Selectable.h"

// The message box the tip manager keeps on the top layer: one confirm button; it closes by its
// close button or its background only when opened closeable. The system box closes by its close
// button always.
class Window_Dialog : public engine::Copyable<Window_Dialog> {
public:
    void OnOpen(const std::string& title, const std::string& msg, const std::string& btn, std::function<void()> callback,
                bool isClose);
    void OnClose();

    std::function<void()> callback;
    bool isClose = false;

protected:
    void Awake() override;
    // The close button's and the background's way out.
    virtual void closeByButton();
    void closeByBackground();
    virtual void hide();

private:
    engine::WeakRef<engine::Text> Text_Title, Text_Info, Text_Notarize;
};

class Window_SystemDialog : public engine::Copyable<Window_SystemDialog, Window_Dialog> {
protected:
    void closeByButton() override;
    void hide() override;
};
