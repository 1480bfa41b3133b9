#pragma once
// The first-summon pop-up (2106): the recommended hero of a pool, in the colours of its element,
// with a way to the pool list. The pop-up queue opens it for the HUD's summon prompt.
#include "ui/DialogWindow.h"
#include "ui/ShellParams.h"

class Window_SummonFirst : public DialogWindow {
public:
    using Param = param::Window_SummonFirst;
    static constexpr int Id = 2106;

    const Param& param() const { return mParam; }
    // Shows exactly the background of the hero's element (1 to 5), none for another value.
    void ShowBg(int relation);

protected:
    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void fill(const ConfHero& hero, const ConfSummonGroups& pool);
    Param mParam;
};
