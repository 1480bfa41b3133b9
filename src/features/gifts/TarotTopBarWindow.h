#pragma once
// What the tarot's pick window and table share: the top bar with the food, iron and gem counts and
// their tips, the way to the gem shop that comes back here, the help tip, the close button, and the
// activity's countdown, which closes the window when the activity is over or switched off.
#include <cstdint>

#include "ui/DialogWindow.h"

class TarotTopBarWindow : public DialogWindow {
public:
    // A counter's fill; a store without a maximum fills nothing.
    static float Fill(std::int64_t count, std::int64_t maximum);
    // Whole seconds left of the activity, cut toward zero.
    static std::int64_t SecondsLeft();
    virtual void CloseUI() = 0;

protected:
    explicit TarotTopBarWindow(int id) : id_(id) {}
    void BindTopBar();
    void RefreshTopBar();
    // False, and the window closed, once the activity is over.
    bool UpdateTime();
    void StartTick();
    void StopTick();

private:
    void tick();
    void tip(const char* path, const char* titleKey, const std::string& text, float dx, float dy);

    int id_;
    bool ticking_ = false;
};
