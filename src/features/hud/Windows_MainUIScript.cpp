/*
 * Builds the HUD window from its panels and keeps them in step with the game. OnInit creates the
 * panels and the listeners that outlast hiding; Show and Hide switch the panels, the per-frame
 * tick and a second set of listeners on and off. Screen changes, level-view notifications and
 * button taps all end in the same panel calls, which either place the panels at once or tween
 * them. Resource fly-ins hold back the token refresh through a shared counter until the last one
 * lands.
 */
#include "features/hud/Windows_MainUIScript.h"

#include <algorithm>
#include <vector>

#include "engine/FrameLoop.h"
#include "features/gifts/GiftModel.h"
#include "features/viewparts/HeroItem_New.h"
#include "features/hud/HudSources.h"
#include "features/viewparts/PanelWidgets.h"
#include "foundation/OrbexUtil.h"
#include "foundation/RunTimer.h"
#include "net/Net.h"
#include "net/NewChatNetManager.h"
#include "protocol/schema/account.pb.h"
#include "shell/SDKManager.h"
#include "state/HeroModel.h"
#include "state/PlayerModel.h"
#include "state/StateHooks.h"
#include "ui/BlackTransitionsManager.h"
#include "ui/JumpManager.h"
#include "ui/MessageQueueManager.h"
#include "ui/NotificationManager.h"
#include "ui/UIOneManager.h"
#include "ui/UITwoManager.h"
#include "ui/Window_TwiceNotarizeScript.h"

namespace {

// Screen ids, in the numbering that UIOneManager and JumpManager both use here.
constexpr int kHome = 3, kQuestMap = 6;

// The (hide, animate) pair of the level-view notifications; a missing flag reads false.
std::pair<bool, bool> Flags(const std::any& value) {
    // Accepts either a list or a bare bool. A list {true, true} gives (true, true), while {true}
    // or a plain true gives (true, false), which means hide without animation. Extra elements and
    // values of other types are ignored.
    bool flags[2] = {false, false};
    if (const auto* list = std::any_cast<std::vector<std::any>>(&value)) {
        for (std::size_t i = 0; i < 2 && i < list->size(); ++i)
            if (const bool* b = std::any_cast<bool>(&(*list)[i])) flags[i] = *b;
    } else if (const bool* b = std::any_cast<bool>(&value)) {
        flags[0] = *b;
    }
    return {flags[0], flags[1]};
}

// Only the first flag counts here, and its meaning belongs to the caller: RelocateMainUITween
// reads it as show, not as hide.
bool Flag(const std::any& value) { return Flags(value).first; }

TransitionsState Black() { return BlackTransitionsManager::Instance().State(); }

}  // namespace

Windows_MainUIScript::Windows_MainUIScript() { Load(kTemplate, nullptr, nullptr, false); }

// Each listener group is dropped through its own on/off method. The flags inside make this
// harmless after a Hide that has already removed the shown listeners and the alliance one.
Windows_MainUIScript::~Windows_MainUIScript() {
    listenShown(false);
    listenRefreshToken(false);
    listenPermanent(false);
    // Torn down at exit after the frame loop has gone, the timer's statics are gone too: there is
    // nothing left to leave then.
    if (ticking_ && engine::FrameLoop::Current())
        if (RunTimer* timer = RunTimer::Instance()) timer->OnUpdate.Remove({this, &Windows_MainUIScript::OnUpdate});
}

// The larger of the two counts, capped at 30: 12 heroes with a bag of 20 gives 20, and with a bag
// of 50 gives 30.
int Windows_MainUIScript::PrewarmCount(int heroes, int heroBag) { return std::min(std::max(heroes, heroBag), 30); }

void Windows_MainUIScript::OnInit() {
    engine::SceneObject* root = ViewRoot();
    hud::BelowNotch(hud::Child(root, "TopMask"));
    // Listening starts before the panels exist, so the handlers registered here test their panel
    // pointer first.
    listenPermanent(true);
    // The other methods use leftUpper as the sign that the panels have been built: while it is
    // null, Show, Hide and OnUpdate leave every panel alone.
    leftUpper = std::make_unique<MainUI_LeftUpper>(hud::Child(root, "Rect_LeftUpper"));
    rightUpper = std::make_unique<MainUI_RightUpper>(hud::Child(root, "Rect_RightUpper"));
    leftLower = std::make_unique<MainUI_LeftLower>(
        hud::Child(root, "Rect_LeftLower"), [this] { clickMap(); }, [this] { clickTown(); }, [this] { clickQuests(); },
        [this] { clickMaze(); });
    rightLower = std::make_unique<MainUI_RightLower>(hud::Child(root, "Rect_RightLower"));
    mazeTop = std::make_unique<MainUI_MazeTop>(hud::Child(root, "Rect_MazeTop"));
    buttonItem = std::make_unique<MainUI_ButtonItem>(hud::Child(root, "Rect_ButtonItem"));
    if (!isHeroBeforeLoaded) {
        // Set before the routine starts, so running OnInit again on this window does not start a
        // second prewarm.
        isHeroBeforeLoaded = true;
        StartRoutine(prewarm(PrewarmCount(HeroModel::Instance().Length(), PlayerModel::Instance().MaxHeroBagNum)));
    }
    bottom = std::make_unique<MainUI_Bottom>(hud::Child(root, "Rect_Bottom"));
    maskGo = hud::Child(root, "Mask");
    HudSources::SetEmailIsGet(false);
    SendTokenAndPush();
}

// One row a frame, so the hero list's first opening finds its rows made without a frame of
// building all of them.
engine::Routine Windows_MainUIScript::prewarm(int count) {
    for (int i = 0; i < count; ++i) {
        co_await engine::NextFrame{};
        PrewarmHeroItem();
        ++prewarmed;
    }
}

void Windows_MainUIScript::PrewarmHeroItem() { HeroItem_New::RecycleHeroItem_New(HeroItem_New::GetHeroItem(ViewRoot())); }

void Windows_MainUIScript::SendTokenAndPush() {
    // The token identifies the device to the push service: it travels in the request only.
    msg::CSPushToken request;
    request.set_pushtype(1);
    const std::string token = SDKManager::GetFCMToken();
    // With no token there is nothing to register, so the request is dropped unsent.
    if (token.empty()) return;
    request.set_pushtoken(token);
    Functions::Net::Send(request, false);
}

// One method both adds and removes, so the two lists of names cannot drift apart. The callbacks
// are built anew on each call, so a removal has to match on the object and method, not on a stored
// handle.
void Windows_MainUIScript::listenPermanent(bool on) {
    auto& bus = NotificationManager::Instance();
    const MsgCallbackForVoid chat(this, &Windows_MainUIScript::OnAddRoomMsgInfo);
    const MsgCallback leave(this, &Windows_MainUIScript::OnPlayerLeaveAlliance);
    const MsgCallback join(this, &Windows_MainUIScript::OnPlayerJoinAlliance);
    const MsgCallbackForVoid closed(this, &Windows_MainUIScript::OnChatNotOpen);
    const MsgCallbackForVoid init(this, &Windows_MainUIScript::OnPlayerAllianceInit);
    const MsgCallbackForVoid maze(this, &Windows_MainUIScript::OnMazeEnter);
    for (const char* name : {"ApplicationCMD_CHAT_ROOM_ADD_MESSAGE", "ApplicationCMD_CHAT_ROOM_GAIN_MESSAGE_LIST",
                             "ApplicationCMD_CHAT_UPDATE_MAIN_MSG"})
        on ? bus.Add(name, chat) : bus.Remove(name, chat);
    on ? bus.Add("ApplicationCMD_ALLIANCE_LEAVE", leave) : bus.Remove("ApplicationCMD_ALLIANCE_LEAVE", leave);
    for (const char* name : {"ApplicationCMD_ALLIANCE_JOIN_COMPLETE", "ApplicationCMD_ALLIANCE_CREARED"})
        on ? bus.Add(name, join) : bus.Remove(name, join);
    on ? bus.Add("ApplicationCMD_CHAT_ROOM_NOT_OPEN", closed) : bus.Remove("ApplicationCMD_CHAT_ROOM_NOT_OPEN", closed);
    on ? bus.Add("ApplicationCMD_maze_enter", maze) : bus.Remove("ApplicationCMD_maze_enter", maze);
    // This listener has a flag of its own because Hide removes it ahead of the others; the flag
    // keeps the destructor from removing it twice.
    if (on != allianceInitListener_) {
        allianceInitListener_ = on;
        on ? bus.Add("ApplicationCMD_ALLIANCE_INIT", init) : bus.Remove("ApplicationCMD_ALLIANCE_INIT", init);
    }
}

void Windows_MainUIScript::listenRefreshToken(bool on) {
    // Repeated calls with the same state do nothing. Fly-ins switch this listener off and on while
    // the window stays shown, so its state can differ from that of the other shown listeners.
    if (on == refreshTokenListener_) return;
    refreshTokenListener_ = on;
    const MsgCallbackForVoid refresh(this, &Windows_MainUIScript::refreshTokenUI);
    auto& bus = NotificationManager::Instance();
    on ? bus.Add("ApplicationCMD_REFRESH_TOKEN", refresh) : bus.Remove("ApplicationCMD_REFRESH_TOKEN", refresh);
}

void Windows_MainUIScript::listenShown(bool on) {
    // A second Show without a Hide between them must not register the handlers twice, or each
    // notification would run them twice.
    if (on == shownListeners_) return;
    shownListeners_ = on;
    auto& bus = NotificationManager::Instance();
    const MsgCallbackForVoid check(this, &Windows_MainUIScript::CheckFunctionBtnOpen);
    const MsgCallback chapter(this, &Windows_MainUIScript::ShowChapterLevelInfo_HideMainUI);
    const MsgCallback quest(this, &Windows_MainUIScript::ShowQuestLevelInfo_HideMainUI);
    const MsgCallback maze(this, &Windows_MainUIScript::ShowMazeLevelInfo_HideMainUI);
    const MsgCallback relocate(this, &Windows_MainUIScript::RelocateMainUITween);
    const MsgCallbackForVoid remove(this, &Windows_MainUIScript::RemoveRefreshTokenNotify);
    const MsgCallbackForVoid player(this, &Windows_MainUIScript::refreshTokenUI);
    const MsgCallbackForVoid quests(this, &Windows_MainUIScript::GoQuests);
    const MsgCallbackForVoid reset(this, &Windows_MainUIScript::ResetMainUIShow);
    const auto both = [&](const char* name, const auto& callback) { on ? bus.Add(name, callback) : bus.Remove(name, callback); };
    both("ApplicationCMD_CheckMainUIFunctionBtnOpen", check);
    both("ApplicationCMD_ShowChapterLevelInfo_HideMainUI", chapter);
    both("ApplicationCMD_ShowQuestLevelInfo_HideMainUI", quest);
    both("ApplicationCMD_ShowMazeLevelInfo_HideMainUI", maze);
    both("ApplicationCMD_RelocateBuilding_SetMainUI", relocate);
    both("ApplicationCMD_RemoveRefreshTokenNotify", remove);
    // Player changes lead to the same refresh as the token notification but stay subscribed during
    // fly-ins; only ApplicationCMD_REFRESH_TOKEN is muted then.
    both("ApplicationCMD_CHANGE_PLAYER_INFO", player);
    both("ApplicationCMD_JUMP_QUEST_MASK", quests);
    both("ApplicationCMD_Reset_MainUI", reset);
    // If a fly-in has already dropped the token listener, hiding finds its flag false and leaves
    // it be.
    listenRefreshToken(on);
}

void Windows_MainUIScript::Show(engine::Transform* parent) {
    UIView::Show(parent);
    if (!leftUpper) return;
    leftLower->Show();
    leftUpper->Show();
    // The callback is how the upper-right panel reports that a fly-in has ended, which lowers the
    // count raised by RemoveRefreshTokenNotify.
    rightUpper->Show([this] { HarvestResAnimFinish(); });
    rightLower->Show();
    bottom->Show();
    CheckFunctionBtnOpen();
    CheckHideBlack();
    // Comes after the null test above, so the layout handlers registered here can use the panels
    // without testing them.
    listenShown(true);
    if (!ticking_ && RunTimer::Instance()) {
        // Set only when a timer exists, so a Show without one leaves the flag false and the next
        // Show tries again. While it is true, no second tick is added.
        ticking_ = true;
        if (RunTimer* timer = RunTimer::Instance()) timer->OnUpdate.Add({this, &Windows_MainUIScript::OnUpdate});
    }
    // Over the home screen the mask stays up until ResetEnterHomeAnchorShow takes it down 0.4
    // seconds into its layout.
    hud::SetActive(maskGo, UIOneManager::CurrentScreen() == kHome);
    using Chat = Game::BackendCommunication::Game::NewChatNetManager;
    // Asks for a connection only if none is up or under way, since Show can run many times in a
    // session.
    if (const Chat* chat = Chat::GetInstance(); !chat || (!chat->IsConnected && !chat->_connecting))
        NotificationManager::Instance().NotifyList("ApplicationCMD_START_CONNECT_CHAT_SERVER", MsgValues{});
    const bool maze = HudSources::MazeModel().isMaze;
    mazeTop->SetMazeTopIsShow(maze);
    buttonItem->SetFromDetailsIsShow(maze);
}

void Windows_MainUIScript::Hide(bool) {
    if (leftUpper) {
        leftUpper->Hide();
        mazeTop->Hide();
        rightUpper->Hide();
        leftLower->Hide();
        rightLower->Hide();
        bottom->Hide();
    }
    listenShown(false);
    if (allianceInitListener_) {
        allianceInitListener_ = false;
        NotificationManager::Instance().Remove("ApplicationCMD_ALLIANCE_INIT",
                                               MsgCallbackForVoid(this, &Windows_MainUIScript::OnPlayerAllianceInit));
    }
    if (ticking_ && RunTimer::Instance()) {
        ticking_ = false;
        if (RunTimer* timer = RunTimer::Instance()) timer->OnUpdate.Remove({this, &Windows_MainUIScript::OnUpdate});
    }
    // The HUD lives for the run: hiding never disposes of it.
    UIView::Hide(false);
    // The next showing starts its count from zero and does not wait for fly-ins begun during this
    // one.
    removeRefreshTokenNotifyNum = 0;
}

void Windows_MainUIScript::CheckFunctionBtnOpen() {
    if (!leftUpper) return;
    leftUpper->CheckFunctionBtnOpen();
    leftLower->CheckFunctionBtnOpen();
    rightLower->CheckFunctionBtnOpen();
}

void Windows_MainUIScript::OnUpdate() {
    if (!leftUpper) return;
    rightUpper->OnUpdate();
    leftUpper->OnUpdate();
    mazeTop->OnUpdate();
    leftLower->OnUpdate();
    rightLower->OnUpdate();
}

void Windows_MainUIScript::refreshTokenUI() {
    if (!leftUpper) return;
    leftUpper->Show();
    // Show takes the callback as an argument, so a refresh has to pass it again.
    rightUpper->Show([this] { HarvestResAnimFinish(); });
}

void Windows_MainUIScript::RemoveRefreshTokenNotify() {
    // One count per announced fly-in. With two announced the count is 2; the first finish leaves 1
    // and returns, the second leaves 0, refreshes the panels and listens again.
    ++removeRefreshTokenNotifyNum;
    listenRefreshToken(false);
}

void Windows_MainUIScript::HarvestResAnimFinish() {
    --removeRefreshTokenNotifyNum;
    if (removeRefreshTokenNotifyNum > 0) return;
    // Catches up on token changes that went unheard while the listener was off.
    refreshTokenUI();
    listenRefreshToken(true);
}

// ---- layouts

void Windows_MainUIScript::CheckHideBlack() {
    if (Black() == TransitionsState::Open) {
        // While the black cover is up, the layout waits for it to lift and is chosen in the
        // callback by the open screen. Without a cover it is chosen at once by the jump's target.
        BlackTransitionsManager::Instance().HideBlack([this] { HideBlackCallback(); }, 0.25f, 0.16f);
    } else {
        const JumpManager& jump = JumpManager::Instance();
        if (jump.ChangeToScreen() == kHome) ResetEnterHomeAnchorShow(true);
        else if (jump.ChangeToScreenIsWorldMap()) ResetEnterMapAnchorShow(HudSources::WorldMapIsOverview());
        else if (jump.ChangeToScreen() == kQuestMap) ResetEnterQuestsAnchorShow(HudSources::QuestMapIsOverview());
    }
    // Runs after either branch: if home is open a second later with no transition running, the
    // full home layout is applied once more.
    OrbexUtil::SetTimeOut(1.0f, [this] {
        if (UIOneManager::IsOpen(kHome) && Black() == TransitionsState::None) ResetEnterHomeAnchorShow(true);
    });
}

void Windows_MainUIScript::HideBlackCallback() {
    if (UIOneManager::IsOpen(kHome)) {
        leftLower->EnterHomeBtnTween();
        // False leaves the buttons out of the reset, since the tween started just above is in
        // charge of them.
        ResetEnterHomeAnchorShow(false);
        NotificationManager::Instance().NotifyList("ApplicationCMD_SET_GRID_LOCK", std::nullopt);
    } else if (UIOneManager::IsOpen(4) || UIOneManager::IsOpen(5)) {
        // Screens 4 and 5 move the upper-right groups too; the quest map below moves only the
        // lower-left buttons.
        leftLower->EnterMapOrQuestsBtnTween();
        rightUpper->EnterMapBtnTween();
    } else if (UIOneManager::IsOpen(kQuestMap)) {
        leftLower->EnterMapOrQuestsBtnTween();
    }
}

void Windows_MainUIScript::ResetEnterHomeAnchorShow(bool resetBtn) {
    EnterHomeMainUIShow(resetBtn);
    OrbexUtil::SetTimeOut(0.1f, [] { HudSources::SetBuildQueueSound(); });
    OrbexUtil::SetTimeOut(0.4f, [this] {
        hud::SetActive(maskGo, false);
        // The queued messages wait when CheckTalentDediva returns true.
        if (!HudSources::CheckTalentDediva()) MessageQueueManager::Instance().CheckMessageQueue(0);
    });
}

void Windows_MainUIScript::EnterHomeMainUIShow(bool resetBtn) {
    if (!leftUpper) return;
    // In the ResetPosition calls true is the shown place and false the moved-away one, as the
    // level-view handlers show by passing !hide.
    leftUpper->ResetPosition(true);
    rightUpper->ResetPosition(true);
    leftLower->ResetPosition(true);
    rightLower->ResetPosition(true);
    bottom->ResetPosition(true);
    if (!resetBtn) return;
    leftLower->SetButtonMapQuests(true);
    leftLower->SetButtonMapMaze(true);
    leftLower->SetButtonMapActive(true);
    leftLower->SetButtonTownActive(false);
    rightUpper->ResetBtnPosition(true);
}

// The world map and the quest map lay the panels out alike; they differ in the upper-right panel
// and its groups.
void Windows_MainUIScript::anchorOnAMap(bool isFrom, bool rightUpperFrom, bool groupsFrom) {
    leftUpper->ResetPosition(true);
    rightUpper->ResetPosition(rightUpperFrom);
    leftLower->ResetPosition(isFrom);
    rightLower->ResetPosition(isFrom);
    bottom->ResetPosition(isFrom);
    // The town and map buttons take opposite values, so exactly one of them is switched on.
    leftLower->SetButtonTownActive(isFrom);
    leftLower->SetButtonMapQuests(false);
    leftLower->SetButtonMapMaze(false);
    leftLower->SetButtonMapActive(!isFrom);
    rightUpper->ResetBtnPosition(groupsFrom);
}

// The upper-right panel follows isFrom here while its groups are always reset with false.
void Windows_MainUIScript::ResetEnterMapAnchorShow(bool isFrom) { anchorOnAMap(isFrom, isFrom, false); }

// The reverse of the world map: the upper-right panel stays in place and its groups follow isFrom.
void Windows_MainUIScript::ResetEnterQuestsAnchorShow(bool isFrom) { anchorOnAMap(isFrom, true, isFrom); }

void Windows_MainUIScript::RelocateMainUITween(const std::any& value) {
    const bool show = Flag(value);
    leftUpper->PlayTween(show);
    rightUpper->PlayTween(show);
    leftLower->PlayTween(show);
    rightLower->PlayTween(show);
    bottom->PlayTween(show);
}

void Windows_MainUIScript::ShowChapterLevelInfo_HideMainUI(const std::any& value) {
    const auto [hide, animate] = Flags(value);
    // For (true, false) this calls ResetEnterMapAnchorShow(false): the lower panels go away at
    // once, the town button goes off and the map button on.
    if (!animate) return ResetEnterMapAnchorShow(!hide);
    rightUpper->PlayTween(!hide);
    leftLower->PlayTween(!hide);
    rightLower->PlayTween(!hide);
    bottom->PlayTween(!hide);
    leftLower->SetButtonTownActive(!hide);
    leftLower->SetButtonMapActive(hide);
}

void Windows_MainUIScript::ShowQuestLevelInfo_HideMainUI(const std::any& value) {
    const auto [hide, animate] = Flags(value);
    if (!animate) {
        // The instant path leaves the town and map buttons as they are; only the animated path
        // below swaps them.
        rightUpper->ResetBtnPosition(!hide);
        leftLower->ResetPosition(!hide);
        rightLower->ResetPosition(!hide);
        bottom->ResetPosition(!hide);
        return;
    }
    // Takes hide itself, whereas the PlayTween calls take its inverse.
    rightUpper->EnterQuestsBtnTween(hide);
    leftLower->PlayTween(!hide);
    rightLower->PlayTween(!hide);
    bottom->PlayTween(!hide);
    leftLower->SetButtonTownActive(!hide);
    leftLower->SetButtonMapActive(hide);
}

void Windows_MainUIScript::ShowMazeLevelInfo_HideMainUI(const std::any& value) {
    const auto [hide, animate] = Flags(value);
    if (!animate) {
        rightUpper->ResetBtnPosition(!hide);
        // Unlike the quest version, the maze moves the upper-left panel as well, on both paths.
        leftUpper->ResetPosition(!hide);
        leftLower->ResetPosition(!hide);
        rightLower->ResetPosition(!hide);
        bottom->ResetPosition(!hide);
        return;
    }
    rightUpper->EnterMazeBtnTween(hide);
    leftUpper->EnterMazeBtnTween(hide);
    leftLower->PlayTween(!hide);
    rightLower->PlayTween(!hide);
    bottom->PlayTween(!hide);
    leftLower->SetButtonTownActive(!hide);
    leftLower->SetButtonMapActive(hide);
}

// ---- the screen buttons

void Windows_MainUIScript::clickMap() {
    // At these guide steps the tap jumps straight to the current chapter and advances the guide,
    // skipping the usual button moves and map entry.
    const int step = HudSources::GuideId();
    if (step == 60001 || step == 80005 || step == 130000 || step == 200002) {
        JumpManager::Instance().Jump(eJumpType::MapS1Chapter,
                                     {std::any(HudSources::CurChapterId()), std::any(false), std::any(true)});
        JumpManager::Models().GuideManagerNext();
        return;
    }
    leftLower->GoMap();
    rightUpper->GoMap();
    JumpManager::Instance().EnterMapScreen(true, 0, false);
}

void Windows_MainUIScript::clickTown() {
    // A tap during a transition does not start another screen change, but the gift and message
    // checks below still run.
    if (Black() == TransitionsState::None) {
        leftLower->GoTown();
        rightUpper->GoTown();
        JumpManager::Instance().EnterHomeScreen(true, true);
    }
    HudSources::CheckAllGiftMessageTip();
    MessageQueueManager::Instance().CheckMessageQueue(0);
}

void Windows_MainUIScript::clickQuests() {
    if (HudSources::QuestMapIsOpen()) {
        leftLower->GoQuests();
        JumpManager::Instance().EnterQuestScreen(true, 0, 0, false);
        return;
    }
    // With the quest map closed the player stays on the current screen and gets only this dialog.
    hud::OneButtonDialog(hud::Lang("Function_close_title"), hud::Lang("event_quest_error_desc_1"));
}

void Windows_MainUIScript::clickMaze() { JumpManager::Instance().EnterMazeScreen(true, 0, 0, false); }

// ---- forwarded notifications

void Windows_MainUIScript::OnAddRoomMsgInfo() {
    if (rightLower) rightLower->OnAddRoomMsgInfo();
}

void Windows_MainUIScript::OnPlayerLeaveAlliance(const std::any&) {
    if (rightLower) rightLower->OnPlayerLeaveAlliance();
    StateHooks::RequestAllRankData();
}

void Windows_MainUIScript::OnPlayerJoinAlliance(const std::any&) { StateHooks::RequestAllRankData(); }

void Windows_MainUIScript::OnChatNotOpen() {
    if (rightLower) rightLower->onChatNotOpen();
}

void Windows_MainUIScript::OnPlayerAllianceInit() {
    if (rightLower) rightLower->RequestChatDataAfterAllianceMsg();
}

void Windows_MainUIScript::OnMazeEnter() {
    // Repeats what Show does from isMaze, so entering a maze while the HUD is already up needs no
    // new Show.
    if (mazeTop) mazeTop->SetMazeTopIsShow(true);
    if (buttonItem) buttonItem->SetFromDetailsIsShow(true);
}

void Windows_MainUIScript::GoQuests() {
    // Only the buttons move here; unlike clickQuests, this does not enter the quest screen.
    if (leftLower) leftLower->GoQuests();
}
