#pragma once
// The alliance window (1802): the own alliance behind four tabs (members, titans, war, other
// alliances), with the information panel, the notice banner, options, leave and the chat preview.
#include <memory>

#include "features/alliance/AllianceInfoViews.h"
#include "features/alliance/AllianceListViews.h"
#include "features/alliance/AllianceTitanViews.h"
#include "features/alliance/AllianceWarsViews.h"
#include "ui/DialogWindow.h"
#include "ui/NotificationManager.h"
#include "ui/ShellParams.h"

class Window_AllianceScript : public DialogWindow {
public:
    using Param = param::Window_AllianceScript;
    enum MenuType { Members = 1, Titans = 2, War = 3, Alliances = 4 };
    static constexpr int Id = 1802;

    int CurrentMenu() const { return m_MenuType; }
    AllianceMemberListScript* MemberList() const { return members_.get(); }
    AllianceSearchScript* Search() const { return search_.get(); }
    AllianceTitansScript* TitanTab() const { return titans_.get(); }
    AllianceWarsScript* WarTab() const { return wars_.get(); }
    void SetMenuState(int menu);
    void OnLevaveClick();
    // The War tab opens only for a client the war is open to, and past the war's entry test.
    void OnMenuWarButtonClick();

protected:
    // It covers the screen: the screen below switches its content off (its walkers would draw a
    // new picture every frame behind it).
    bool IsFullScreen() override { return true; }
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
    void OnLaterOpen() override;
    void OnClose() override;

private:
    void SetMenuToggle();
    void UpdateView();
    void UpdateButtonView();
    void UpdateChatItemList();
    engine::SceneObject* OnChatItemByIndex(LoopListView& view, int index);
    void UpdateTokenView();
    void HideWindowAndReset();
    template <class F>
    void eachView(F&& f);

    int m_MenuType = Members;
    bool notchFitted_ = false;
    std::unique_ptr<AllianceInfoScript> info_;
    std::unique_ptr<AllianceMemberListScript> members_;
    std::unique_ptr<AllianceSearchScript> search_;
    std::unique_ptr<AllianceTitansScript> titans_;
    std::unique_ptr<AllianceWarsScript> wars_;
    std::unique_ptr<AllianceMeeage> banner_;
    // The chat preview: it ends on the newest message and the player cannot scroll it.
    LoopListView chatRows_;
    MsgCallback onLeave_, onUpdate_;
    // The chat list and the token refresh are heard without values elsewhere too: a name takes one
    // kind of listener.
    MsgCallbackForVoid onChat_, onToken_;
};
