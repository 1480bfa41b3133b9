/*
 * Shows another alliance in two stages: OnData puts the window into a searching state and sends
 * the query, and OnGetInfo reveals the panels or the no-data text once the answer is notified. The
 * record belongs to AllianceModel; RefreshData keeps a pointer to it, and UpdateView dereferences
 * that pointer, so RefreshData has to run first. Joining goes out directly, while asking to join
 * first checks with the server and then leads on to the request window.
 */
#include "features/alliance/Window_AllianceInfoScript.h"

#include "engine/RectTransform.h"
#include "features/alliance/AllianceModel.h"
#include "features/alliance/AllianceViewParts.h"
#include "state/PlayerModel.h"
#include "ui/LanguageManager.h"
#include "ui/ScaleBackEffect.h"
#include "ui/ShaderManager.h"
#include "ui/TipManager.h"
#include "ui/WindowMemoryManager.h"

using namespace alliance_view;

namespace {
constexpr int kRequestJoinWindow = 1808;
}

void Window_AllianceInfoScript::OnInit() {
    Effect = std::make_shared<ScaleBackEffect>();
    info_ = std::make_unique<AllianceInfoScript>(Bind("AllianceInfo"), Id);
    members_ = std::make_unique<AllianceMemberListScript>(Bind("Rect_Members"), Id);
    info_->OnInit();
    members_->OnInit();
    onInfo_ = MsgCallback(this, 1, [this](const std::any&) { OnGetInfo(); });
    // Runs when the server has answered CSCanRequest. The std::any around the record holds a copy,
    // so the request window keeps this alliance even if the model's record is replaced later.
    onCanRequest_ = MsgCallback(this, 2, [this](const std::any&) {
        WindowMemoryManager::ShowWindow(Id, std::any(mParam), kRequestJoinWindow, std::any(AllianceModel::Instance().OtherAllianceInfo()));
    });
    onJoined_ = MsgCallback(this, 3, [](const std::any&) { WindowMemoryManager::HideWindow(Id); });
    const auto close = [] { WindowMemoryManager::HideWindow(Id); };
    OnClick(Bind<GameButton>("Rect_Top/GameButton_Close"), close);
    OnClick(Bind<GameButton>("Rect_Buttons/GameButton_Confirm"), close);
    // Both buttons share the medal check, made again at the moment of the click. The lambda is
    // copied into each handler, so it outlives OnInit.
    const auto ask = [this](bool join) {
        if (!EnoughMedals()) {
            TipManager::Instance().ShowErrorTip("player_info_panel_desc_005", 0, true, 1);
            return;
        }
        if (join) AllianceModel::Instance().CSLeagueRequest(mParam.AllianceId, "");
        else AllianceModel::Instance().CSCanRequest(mParam.AllianceId);
    };
    OnClick(Bind<GameButton>("Rect_Buttons/GameButton_Join"), [ask] { ask(true); });
    OnClick(Bind<GameButton>("Rect_Buttons/GameButton_Request"), [ask] { ask(false); });
}

// A missing record counts as not enough. Meeting the requirement exactly passes: 1200 medals are
// enough for 1200 required.
bool Window_AllianceInfoScript::EnoughMedals() const {
    return m_AllianceInfo && PlayerModel::Instance().MedalNum >= m_AllianceInfo->RequiredTrophies;
}

// The pointer is already set here, before the answer arrives, and refers to whatever the model
// holds by then; the panels stay hidden until OnGetInfo refreshes them.
void Window_AllianceInfoScript::OnData() {
    ReadParam(mParam);
    Searching();
    AllianceModel::Instance().CSGetLeagueInfo(mParam.AllianceId);
    RefreshData();
}

void Window_AllianceInfoScript::Searching() {
    alliance_view::Show(Bind("AllianceInfo"), false);
    alliance_view::Show(Bind("Rect_Buttons"), false);
    alliance_view::Show(Bind("Rect_Members"), false);
    alliance_view::Show(Bind("Rect_Searching"), true);
    alliance_view::Show(Bind("Rect_WarPoints"), false);
}

void Window_AllianceInfoScript::RefreshData() {
    info_->OnData(Data());
    members_->OnData(Data());
    m_AllianceInfo = &AllianceModel::Instance().OtherAllianceInfo();
}

void Window_AllianceInfoScript::OnOpen() {
    DialogWindow::OnOpen();
    auto& bus = NotificationManager::Instance();
    bus.Add("ApplicationCMD_GET_ALLIANCE_INFO", onInfo_);
    bus.Add("ApplicationCMD_ALLIANCE_CAN_REQUEST", onCanRequest_);
    bus.Add("ApplicationCMD_ALLIANCE_JOIN_COMPLETE", onJoined_);
    info_->OnOpen();
    members_->OnOpen();
}

void Window_AllianceInfoScript::OnClose() {
    DialogWindow::OnClose();
    auto& bus = NotificationManager::Instance();
    bus.Remove("ApplicationCMD_GET_ALLIANCE_INFO", onInfo_);
    bus.Remove("ApplicationCMD_ALLIANCE_CAN_REQUEST", onCanRequest_);
    bus.Remove("ApplicationCMD_ALLIANCE_JOIN_COMPLETE", onJoined_);
    info_->OnClose();
    members_->OnClose();
}

void Window_AllianceInfoScript::OnGetInfo() {
    RefreshData();
    // An answer with no members is taken as no such alliance.
    const bool found = m_AllianceInfo && m_AllianceInfo->CurMemberNum > 0;
    alliance_view::Show(Bind("AllianceInfo"), found);
    alliance_view::Show(Bind("Rect_Buttons"), found);
    alliance_view::Show(Bind("Rect_Members"), found);
    alliance_view::Show(Bind("Rect_Searching"), false);
    // The grey effect reaches only shown graphics: the buttons come out of the search first.
    UpdateView();
    // UpdateView hides the no-data text and, for a war opening, shows the war points, so both are
    // settled again after it.
    alliance_view::Show(Bind("Text_NoData"), !found);
    if (!found) alliance_view::Show(Bind("Rect_WarPoints"), false);
}

void Window_AllianceInfoScript::UpdateView() {
    alliance_view::Show(Bind("Rect_WarPoints"), false);
    alliance_view::Show(Bind("Text_NoData"), false);
    info_->OnUpdateView();
    const AllianceInfo& info = *m_AllianceInfo;
    const bool enough = EnoughMedals();
    auto* join = Bind<GameButton>("Rect_Buttons/GameButton_Join");
    auto* request = Bind<GameButton>("Rect_Buttons/GameButton_Request");
    for (GameButton* b : {join, request})
        if (b) b->SetButtonEnable(enough);
    auto* area = Bind<engine::RectTransform>("Rect_Members");
    const auto size = [area](float h) {
        if (area) area->SetSizeDelta({900.0f, h});
    };
    if (mParam.AllianceInfoType == Param::War) {
        SetShown(join, false);
        SetShown(request, false);
        alliance_view::Show(Bind("Rect_WarPoints"), true);
        SetText(Bind<engine::Text>("Rect_WarPoints/Text_WarPoints"),
                LanguageManager::Instance().GetLanguageText("alliance_war_total_war_energy_txt", mParam.Energy));
        size(800.0f);
    } else if (mParam.AllianceInfoType == Param::None) {
        // A member of an alliance gets neither button and a list 110 units taller. Otherwise
        // exactly one button shows: join for an open alliance, request for the rest.
        const bool member = AllianceModel::Instance().HasLeague();
        SetShown(join, !member && info.Type == AllianceType::Open);
        SetShown(request, !member && info.Type != AllianceType::Open);
        size(member ? 910.0f : 800.0f);
    }
    // A full alliance keeps its buttons live but grey: the server decides. The effect reaches only
    // shown graphics, so it follows the choice of button.
    using Framework::Manager::ShaderManager;
    using Framework::Manager::ShaderType;
    // With 500 medals required, a player with 400 gets grey buttons that were also disabled above,
    // while one with 600 facing a full alliance gets grey buttons that stay enabled.
    const bool grey = !enough || info.CurMemberNum >= AllianceInfo::MaxMemberNum();
    for (GameButton* b : {join, request})
        if (b) ShaderManager::SetEffect(&b->transform(), grey ? ShaderType::ImageGray : ShaderType::None);
    members_->OnUpdateView();
}
