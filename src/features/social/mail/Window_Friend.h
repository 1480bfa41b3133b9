#pragma once
// The invitation dialog (2901): the invited player's welcome naming the inviter and the level of
// the invitee's reward, or the news that invitations are open.
#include "ui/DialogWindow.h"
#include "ui/ShellParams.h"

class Window_Friend : public DialogWindow {
public:
    static constexpr int Id = 2901;
    static constexpr int GuideStep = 1070001;
    static constexpr int HeroSn = 5311;  // the figure of both invitation windows
    using Param = param::Window_Friend;

    // The figure both invitation windows show: enlarged, placed low in its frame, waving.
    static void ShowFigure(engine::SceneObject* view);

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
    void OnClose() override;

private:
    Param param_;
};
