#pragma once
// Another alliance (1803), fetched by id on every open: its summary and members, and for a
// player without an alliance the way in (join an open one, ask to join an invite-only one).
#include <memory>

#include "features/alliance/AllianceInfoViews.h"
#include "features/alliance/AllianceListViews.h"
#include "features/alliance/AllianceParams.h"
#include "ui/DialogWindow.h"
#include "ui/NotificationManager.h"

class Window_AllianceInfoScript : public DialogWindow {
public:
    using Param = alliance_param::AllianceInfo;
    static constexpr int Id = 1803;

    AllianceMemberListScript* MemberList() const { return members_.get(); }

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void Searching();
    void RefreshData();
    void OnGetInfo();
    void UpdateView();
    bool EnoughMedals() const;

    Param mParam;
    AllianceInfo* m_AllianceInfo = nullptr;
    std::unique_ptr<AllianceInfoScript> info_;
    std::unique_ptr<AllianceMemberListScript> members_;
    MsgCallback onInfo_, onCanRequest_, onJoined_;
};
