/*
 * Drives the invitation tab by switching nodes of one shared view between an inviter mode and a
 * receiver mode. Setup wires the view, the list and two notifications; initInviteUI then picks the
 * mode from the player's level and fills it from InviteModel. A typed code goes from OnSubmit to
 * the SDK, and the outcome comes back through the callbacks, where failure changes two texts and
 * success rebuilds the whole mode. The send button's state is shared by the input field, a
 * one-second timer and both callbacks, so the order in which they set it matters.
 */
#include "features/social/mail/InviteTab.h"

#include "config/tables/ConfConstants.h"
#include "engine/Canvas.h"
#include "engine/InputField.h"
#include "engine/RectTransform.h"
#include "engine/Selectable.h"
#include "engine/EngineLog.h"
#include "features/social/SocialViews.h"
#include "features/social/mail/InviteModel.h"
#include "features/social/mail/InviteRewardItem.h"
#include "foundation/OrbexUtil.h"
#include "shell/DataCollectionManager.h"
#include "shell/SDKManager.h"
#include "state/PlayerModel.h"
#include "state/StateHooks.h"
#include "ui/DialogWindow.h"
#include "ui/GameButton.h"
#include "ui/LanguageManager.h"
#include "ui/RichTextEscape.h"
#include "ui/ShellConstants.h"
#include "ui/TipManager.h"

using namespace social_views;

namespace {
// Key of the invitee's row in ConfInviteReward, the same table that holds the inviter's tiers.
constexpr int kInviteeReward = 100;
constexpr const char* kTop = "Rect_Invite/top/";
constexpr const char* kLines = "Rect_Invite/top/sub_text/";
constexpr const char* kBottom = "Rect_Invite/bottom";
constexpr const char* kSend = "Rect_Invite/bottom/gameButton_Send";
constexpr const char* kInput = "Rect_Invite/bottom/inputField";
constexpr const char* kInviteButton = "Rect_Invite/bottom/GameButton_Invite";
constexpr const char* kList = "Rect_Invite/ScrollView";
constexpr const char* kTiers = "Rect_Invite/ScrollView/Viewport/Content";
constexpr const char* kReward = "Rect_Invite/ScrollView/Viewport/Reward_Content";
constexpr const char* kBackdrop = "Rect_Invite/ScrollView/Viewport/Image (1)";

// An absent setting becomes an empty string here, so code that must tell absent from present asks
// ConfConstants itself, as showInviter and OnTipClick do.
std::string R() { return ConfConstants::GetText("INVITE_REWARD_LEVEL_REQUEST").value_or(""); }
template <class... A>
std::string Key(std::string_view key, const A&... args) {
    return LanguageManager::Instance().GetLanguageText(key, args...);
}
std::string Reward(const std::string& part) { return std::string(kReward) + "/" + part; }
std::string Line(const char* name) { return std::string(kLines) + name; }
}  // namespace

// Both callbacks are bound to this object, so they must be taken off the manager before the tab is
// gone. They are the same members that Setup added.
InviteTab::~InviteTab() {
    NotificationManager::Instance().Remove(ApplicationCMD::INVITE_INFO_FAILED, onFailed_);
    NotificationManager::Instance().Remove(ApplicationCMD::INVITE_INFO_SUCCESS, onSuccess_);
}

// Nodes are looked up by path at each use instead of being kept, so renaming a node in the view
// means changing its path constant here.
engine::SceneObject* InviteTab::at(const std::string& path) const { return Child(view_.get(), path); }
GameButton* InviteTab::sendButton() const { return In<GameButton>(view_.get(), kSend); }
std::string InviteTab::inputText() const {
    auto* input = In<engine::InputField>(view_.get(), kInput);
    // A missing field reads as an empty code, which keeps the send button off and makes OnSubmit
    // do nothing.
    return input ? input->text() : std::string();
}

// The listeners added here capture this, so the tab must live as long as the view can fire them. A
// second call would add further listeners to the same controls.
void InviteTab::Setup(engine::SceneObject* view) {
    view_ = view;
    // Filled before the list is wired, because OnGetItemByIndex checks its index against this
    // array and uses the position as the tier's index.
    inviteRewardsArray = ConfInviteReward::InviterSteps();
    list_.InitListView(at(kList), [this](LoopListView& v, int index) { return OnGetItemByIndex(v, index); });
    DialogWindow::OnClick(In<GameButton>(view, std::string(kTop) + "GameButton_tip"), [this] { OnTipClick(); });
    DialogWindow::OnClick(sendButton(), [this] { OnSubmit(); });
    DialogWindow::OnClick(In<GameButton>(view, kInviteButton), [this] { OnInvite(); });
    // This event is for taps on the tab while it is disabled; the toggle listener below handles
    // the actual switching.
    if (auto* tab = In<GameButton>(view, Toggle)) tab->onUnEnableClick().AddListener([this] { OnInviteBtnClick(); });
    NotificationManager::Instance().Add(ApplicationCMD::INVITE_INFO_FAILED, onFailed_);
    NotificationManager::Instance().Add(ApplicationCMD::INVITE_INFO_SUCCESS, onSuccess_);
    if (auto* input = In<engine::InputField>(view, kInput)) input->onEndEdit.AddListener([this](const std::string&) { UpdateSendBtnStatus(); });
    if (auto* toggle = In<engine::Toggle>(view, Toggle)) toggle->onValueChanged.AddListener([this](bool on) { OnInviteValueChange(on); });
    SetOn(at(std::string(kInviteButton) + "/icon_and"), true);
    SetOn(at(std::string(kInviteButton) + "/icon_ios"), false);
}

// A canvas that scales by width leaves the list the height the reference marks.
void InviteTab::CalculateInviteListHeight() {
    auto* scaler = view_ ? view_->GetComponentInParent<engine::CanvasScaler>() : nullptr;
    auto* list = In<engine::RectTransform>(view_.get(), kList);
    auto* ref = In<engine::RectTransform>(view_.get(), "Rect_Invite/invite_ref");
    // Only a match value of exactly 0 scales purely by width. With any other value, or a missing
    // node, the list keeps the height it has.
    if (!scaler || scaler->matchWidthOrHeight != 0.0f || !list || !ref) return;
    list->SetSizeDelta({list->sizeDelta().x, ref->rect().height});
}

void InviteTab::initInviteUI() {
    const int level = PlayerModel::Instance().Level;
    if (level >= ConfConstants::InviteOpenLevel())
        showInviter(level);
    else
        showReceiver(level, ConfConstants::BeInvitedLevelLimit());
}

void InviteTab::showInviter(int) {
    const InviteModel& invite = InviteModel::Instance();
    DialogWindow::SetText(In<engine::Text>(view_.get(), std::string(kTop) + "sub_title"), Key("Mail.invites.subdescription"));
    SetOn(at(Line("invite_num")), true);
    SetOn(at(Line("invite_level")), true);
    SetOn(at(Line("valid_invite")), false);
    // The receiver mode may have hidden the bottom bar on this same view, so it is turned on again
    // before its children are chosen: the invite button in place of the input and send button.
    SetOn(at(kBottom), true);
    SetOn(at(kInviteButton), true);
    SetOn(at(kSend), false);
    SetOn(at(kInput), false);
    SetOn(at(kTiers), true);
    SetOn(at(kReward), false);
    list_.SetListItemCount(static_cast<int>(inviteRewardsArray.size()), true);
    // The number of tiers is fixed in Setup while the claimed count moves with each server reply,
    // so rows already on screen are refreshed to bring their covers up to date.
    list_.RefreshAllShownItem();
    if (ConfConstants::GetText("INVITE_REWARD_LEVEL_REQUEST"))
        DialogWindow::SetText(In<engine::Text>(view_.get(), Line("invite_level")), Key("Mail.Sub.total_successful_invites.disclaimer", R()));
    DialogWindow::SetText(In<engine::Text>(view_.get(), Line("invite_num")), Key("Mail.Sub.total_successful_invites", invite.inviteNum));
}

void InviteTab::showReceiver(int level, int x) {
    const InviteModel& invite = InviteModel::Instance();
    // Tells whether a code may still be entered. If the limit is 10 and inviting opens at 12,
    // level 9 can enter one, while levels 10 and 11 still get this view without the entry.
    const bool entry = level < x;
    DialogWindow::SetText(In<engine::Text>(view_.get(), std::string(kTop) + "sub_title"), Key("Mail.invites.receiver.subtitle"));
    SetOn(at(Line("invite_num")), false);
    SetOn(at(Line("invite_level")), false);
    SetOn(at(Line("valid_invite")), true);
    if (entry) {
        SetOn(at(Reward("cover")), false);
        SetOn(at(Reward("reward_other")), false);
    } else {
        SetOn(at(kBottom), false);
        SetOn(at(kBackdrop), false);
    }
    // Despite the name this runs with and without an introducer: it swaps the inviter's list for
    // the reward panel. The input and send button sit under the bottom bar, so turning them on
    // shows nothing while that bar is hidden.
    const auto inputMode = [this] {
        SetOn(at(kInviteButton), false);
        SetOn(at(kSend), true);
        SetOn(at(kInput), true);
        SetOn(at(kTiers), false);
        SetOn(at(kReward), true);
        SetOn(at(Reward("desc")), true);
    };
    if (invite.introducer < 1) {
        // ChangeInviteSuccess enables the button without looking at the field, so its state is
        // worked out again from the text here.
        UpdateSendBtnStatus();
        DialogWindow::SetText(In<engine::Text>(view_.get(), Line("valid_invite")),
                              Key(entry ? "Mail.inviteRSatus.noinvite" : "Mail.inviteRSatus.validinvite"));
        inputMode();
        DialogWindow::SetText(In<engine::Text>(view_.get(), Reward("desc")), Key("Mail.inviteRSatusDisp.noinvite", R()));
        // With no introducer there is no reward to show yet, so of the panel's parts only the
        // description stays on.
        for (const char* part : {"Image", "reward_title", "Content", "cover", "reward_other"}) SetOn(at(Reward(part)), false);
        // Brings the code entry back for a player still under the limit, in case an earlier pass
        // with an introducer hid it. At or above the limit the bar stays off.
        if (entry) {
            SetOn(at(kBottom), true);
            SetOn(at(kBackdrop), true);
        }
        return;
    }
    // Once an introducer is known no code can be entered; for players at or past the limit the bar
    // was already turned off above.
    if (entry) SetOn(at(kBottom), false);
    SetOn(at(kBackdrop), false);
    inputMode();
    DialogWindow::SetText(In<engine::Text>(view_.get(), Reward("reward_title")), Key("Mail.invites.RExp_to_collect_rewards", x));
    SetOn(at(Reward("Image")), true);
    SetOn(at(Reward("reward_title")), true);
    // The index has no meaning for the invitee, so 0 is passed. The cells are built before the
    // strip that holds them is turned on, and a missing row leaves the strip as it was.
    if (const auto& row = ConfInviteReward::Get(kInviteeReward)) InviteRewardItem::SetItemData(at(kReward), row.get(), 0, false);
    SetOn(at(Reward("Content")), true);
    const bool claimed = invite.introducerRewardIndex >= 1;
    // The inviter named themselves: the name shows as typed.
    const std::string inviter = RichTextEscape::Escape(invite.introducerName);
    SetOn(at(Reward("cover")), claimed);
    // The text arguments go by position and the two messages order them differently: the claimed
    // one takes the level first, the other the name first and then again after the level.
    if (claimed)
        setTexts(Key("Mail.inviteRSatus.rewardsclaimed"), Key("Mail.inviteRSatusDisp.rewardsclaimed", x, inviter, R()));
    else
        setTexts(Key("Mail.inviteRSatus.validinvite"),
                 Key("Mail.inviteRSatusDisp.validationsuccess", inviter, x, inviter, R()));
    SetOn(at(Reward("reward_other")), !entry);
    // Players past the limit but below the opening level also get a line about unlocking
    // invitations.
    if (!entry) DialogWindow::SetText(In<engine::Text>(view_.get(), Reward("reward_other")), Key("Mail.invites.RExp_to_unlock_invites.tip", x));
}

void InviteTab::setTexts(const std::string& status, const std::string& description) {
    DialogWindow::SetText(In<engine::Text>(view_.get(), Line("valid_invite")), status);
    DialogWindow::SetText(In<engine::Text>(view_.get(), Reward("desc")), description);
}

void InviteTab::UpdateSendBtnStatus() {
    if (GameButton* send = sendButton()) send->SetButtonEnable(!inputText().empty());
}

// The send button rests a second after each code, so a code is not sent twice by a double tap.
void InviteTab::OnSubmit() {
    const std::string code = inputText();
    if (code.empty()) return;
    const std::string level = std::to_string(PlayerModel::Instance().Level);
    DataCollectionManager::Instance().LoadInviteCollection(430009, code, level, "");
    PlayerModel::Instance().SetInviteCode(code);
    if (GameButton* send = sendButton()) {
        // The rest begins before the check is started below, since either outcome enables the
        // button and an immediate one would otherwise be overwritten.
        send->SetButtonEnable(false);
        engine::WeakRef<GameButton> again(send);
        // Lets only the newest timer wake the button. If a code is sent at 0 s, fails at 0.3 s and
        // another is sent at 0.5 s, the timer due at 1.0 s holds 1 against a counter of 2 and does
        // nothing; the one due at 1.5 s enables it.
        const int generation = ++sendGeneration_;
        OrbexUtil::SetTimeOut(1.0f, [this, again, generation] {
            if (GameButton* b = again.get(); b && generation == sendGeneration_) b->SetButtonEnable(true);
        });
    }
    SDKManager::CheckInviteInfo(code);
}

void InviteTab::OnInvite() {
    DataCollectionManager::Instance().LoadInviteCollection(430013, "", std::to_string(PlayerModel::Instance().Level), "");
    SDKManager::GetInviteCode();
}

void InviteTab::OnTipClick() {
    engine::SceneObject* tip = at(std::string(kTop) + "GameButton_tip");
    if (!tip) return;
    // The text with arguments is used only when the level setting exists; without it the same key
    // is read with no arguments.
    const std::string text = ConfConstants::GetText("INVITE_REWARD_LEVEL_REQUEST")
                                 ? Key("Mail.invites.info_tips", R(), ConfConstants::GetText("BE_INVITED_LEVEL_LIMIT").value_or(""))
                                 : Key("Mail.invites.info_tips");
    const engine::Vector3 p = tip->transform().position();
    // The tip is placed left of and below the button by a fixed offset: a button at (2, 3) puts it
    // at (0.7, 1.7).
    TipManager::Instance().ShowSummonTip(Key("Invite_title"), text, "", "", {p.x - 1.3f, p.y - 1.3f}, 0.5f);
}

void InviteTab::OnInviteBtnClick() {
    // A tap on the disabled tab is answered with the "coming" tip only while this switch is on;
    // otherwise it has no effect.
    if (!SwitchOn("invite_function_close")) return;
    engine::SceneObject* toggle = at(Toggle);
    if (!toggle) return;
    const engine::Vector3 p = toggle->transform().position();
    TipManager::Instance().ShowCommonTip(Key("Mail.invites"), Key("chapter_unlock_coming"), {p.x, p.y - 0.8f}, 0.5f);
}

void InviteTab::OnInviteValueChange(bool on) {
    engine::EngineLog::Log("OnInviteValueChange========" + std::string(on ? "True" : "False"));
    if (!on) {
        SetOn(at(Panel), false);
        return;
    }
    // The hook is asked only once it is installed. While a guide is running, opening the tab moves
    // it one step on.
    if (StateHooks::IsGuide.IsInstalled() && StateHooks::IsGuide()) StateHooks::GuideNext();
    // This only makes the panel visible; its contents come from initInviteUI, which has to be
    // called separately.
    SetOn(at(Panel), true);
    DataCollectionManager::Instance().LoadInviteCollection(430012, "", std::to_string(PlayerModel::Instance().Level), "");
}

void InviteTab::onFailed(const std::any& code) {
    // The pointer form of any_cast gives null for a payload of another type instead of throwing,
    // and the code then counts as 0, which clears both texts.
    const int* value = std::any_cast<int>(&code);
    ChangeInviteTextState(value ? *value : 0);
}

void InviteTab::ChangeInviteTextState(int errorCode) {
    // An answer ends the one-second rest early, so the player can send a corrected code at once.
    if (GameButton* send = sendButton()) send->SetButtonEnable(true);
    engine::EngineLog::Error("ChangeInviteTextState state=====" + std::to_string(errorCode));
    // Codes 638, 639 and 640 share the wrong-code texts and 1052 has its own; any other value, 0
    // included, blanks the status and the description.
    if (errorCode >= 638 && errorCode <= 640)
        setTexts(Key("Mail.inviteRSatus.wronginvite"), Key("Mail.inviteRSatusDisp.wronginvite", R()));
    else if (errorCode == 1052)
        setTexts(Key("Mail.inviteRSatus.leveltoohigh"), Key("Mail.inviteRSatusDisp.leveltoohigh"));
    else
        setTexts("", "");
}

void InviteTab::ChangeInviteSuccess() {
    // Enabled before the rebuild and not after it, because the receiver mode may turn the button
    // off again for an empty field.
    if (GameButton* send = sendButton()) send->SetButtonEnable(true);
    initInviteUI();
}

engine::SceneObject* InviteTab::OnGetItemByIndex(LoopListView& view, int index) {
    // An index outside the tiers gets no row, which also covers an empty tier table.
    if (index < 0 || index >= static_cast<int>(inviteRewardsArray.size())) return nullptr;
    engine::SceneObject* row = view.NewListViewItem(InviteRewardItem::TemplateName);
    InviteRewardItem::SetItemData(row, inviteRewardsArray[static_cast<std::size_t>(index)].get(), index, true);
    return row;
}
