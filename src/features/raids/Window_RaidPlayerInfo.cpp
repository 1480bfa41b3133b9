/*
 * Shows another player's profile once the server has answered for it. OnData takes the parameters
 * and puts up the loading view, OnOpen listens and sends the request, and GetOtherPlayerInfo fills
 * the panel from OtherPlayerInfoModel if that holds the player asked for. loadingRun_ numbers each
 * change of the loading state, so that older timers drop out. The officer buttons depend on ranks
 * and rights, and act through hooks in RaidsServices, which give defaults or do nothing until
 * installed.
 */
#include "features/raids/Window_RaidPlayerInfo.h"

#include <any>
#include <limits>

#include "config/tables/ConfAllianceFlag.h"
#include "config/tables/ConfAllianceJurisdiction.h"
#include "config/tables/ConfAllianceRank.h"
#include "config/tables/ConfConstants.h"
#include "config/tables/ConfHuman.h"
#include "config/tables/ConfRaidRank.h"
#include "engine/EngineLog.h"
#include "engine/Format.h"
#include "engine/SceneObject.h"
#include "features/alliance/AllianceError.h"
#include "features/alliance/AllianceNotificationModel.h"
#include "features/alliance/AllianceParams.h"
#include "features/viewparts/ViewElements.h"
#include "features/raids/PlayerCard.h"
#include "features/viewparts/RaidsHeroItemInfoScript.h"
#include "features/raids/RaidsServices.h"
#include "features/FeatureText.h"
#include "foundation/GameObjectUtil.h"
#include "foundation/OrbexUtil.h"
#include "foundation/TimeHelper.h"
#include "net/Net.h"
#include "protocol/schema/account.pb.h"
#include "state/EditTeamNewModel.h"
#include "state/OtherPlayerInfoModel.h"
#include "state/PlayerInfoModel.h"
#include "state/PlayerModel.h"
#include "ui/CommonUtil.h"
#include "ui/LanguageManager.h"
#include "ui/ScaleBackEffect.h"
#include "ui/TipManager.h"
#include "ui/UITwoManager.h"
#include "ui/WindowMemoryManager.h"

namespace {
constexpr int kAllianceDialog = 1810;
constexpr int kAllianceInfoWindow = 1803;
// A smaller number is a higher rank, so promoting subtracts 1, demoting adds 1, and own < other
// means the player stands above.
constexpr std::int32_t kLeader = 1, kCoLeader = 2, kElder = 3, kMember = 4;
constexpr std::int32_t kError9 = 20, kError10 = 21, kError13 = 24, kError14 = 25;
// A profile that has not come within this long (or came without its record) ends the waiting.
constexpr float kReplyLimit = 10.0f;
const char* kPanel = "GameButton_BlackBg/Rect_Player";

std::string RankName(std::int32_t rank) {
    const auto& row = ConfAllianceRank::Get(rank);
    return row ? feature_text::Lang(row->name) : std::string();
}
std::string DateText(std::int64_t ms) { return TimeHelper::GetDateText3(TimeHelper::JavaLongTimeToDateTime(ms)); }
}  // namespace

// True if the rank's permission mask shares a bit with the named right: a mask of 6 (binary 110)
// passes a right of 2 and fails one of 8. The right goes through 32 unsigned bits, so a set top
// bit does not spread upwards. An unknown rank or right is refused.
bool Window_RaidPlayerInfo::HasRight(std::int32_t rank, const char* right) {
    const auto& row = ConfAllianceRank::Get(rank);
    const auto& bit = ConfAllianceJurisdiction::Get(right);
    if (!row || !bit) return false;
    return (static_cast<std::uint64_t>(row->Permission) & static_cast<std::uint32_t>(bit->PermissionID)) != 0;
}

void Window_RaidPlayerInfo::OnInit() {
    Effect = std::make_shared<ScaleBackEffect>();
    OnClick(Bind<GameButton>("GameButton_BlackBg/Rect_Top/gameButton_Close"), [this] { closeUI(); });
    const std::string panel = kPanel;
    OnClick(Bind<GameButton>(panel + "/gameButton_Ok"), [this] { closeUI(); });
    OnClick(Bind<GameButton>(panel + "/GameButton_TeamPower"), [] {
        TipManager::Instance().ShowCommonTip(feature_text::Lang("ui_tips_title_TeamPower"), feature_text::Lang("ui_tips_content_TeamPower"), {0, 0}, 0.5f);
    });
    OnClick(Bind<GameButton>(panel + "/GameButton_TeamCost"), [] {
        TipManager::Instance().ShowCommonTip(feature_text::Lang("ui_tips_title_TeamCost"), feature_text::Lang("ui_tips_content_TeamCost"), {0, 0}, 0.5f);
    });
    OnClick(Bind<GameButton>(panel + "/player_alliance_panel/Rect_AllianceInfo/gameButton_View"), [this] { onHandleClickView(); });
    const std::string actions = panel + "/player_alliance_panel/Rect_AllianceInfo/Rect_Button/";
    OnClick(Bind<GameButton>(actions + "gameButton_Left"), [this] { onHandleClickLeftButton(); });
    OnClick(Bind<GameButton>(actions + "gameButton_Right"), [this] { onHandleClickRightButton(); });
    OnClick(Bind<GameButton>(actions + "GameButton_LeagueDismiss"), [this] { onHandleClickLeagueDismiss(); });
    if (auto* sign = Bind<engine::Text>(panel + "/IconPanel/medal_panel/cup_sign")) sign->set_color(UIColor::blue1);
}

void Window_RaidPlayerInfo::OnData() {
    ReadParam(param_);
    // This raises loadingRun_, so it has to come before OnOpen takes the number for its timeout.
    setLoading(true);
}

void Window_RaidPlayerInfo::OnOpen() {
    DialogWindow::OnOpen();
    // Listening starts before the request goes out, so a quick reply finds its listener. OnClose
    // removes the same onInfo_.
    NotificationManager::Instance().Add("ApplicationCMD_GetOtherPlayerInfo", onInfo_);
    msg::CSGetPlayerInfo request;
    request.set_humanid(param_.targetId);
    request.set_isrobot(param_.isRobot);
    if (param_.OpenRaidPlayerInfoType == OpenRaidPlayerInfoType::FromeMonthRace) request.set_teamid(param_.teamId);
    Functions::Net::Send(request, false);
    // The timeout acts only if this same wait is still on: a fitting reply or a new opening has
    // called setLoading and changed the number, and a closed window is left alone. Otherwise it
    // logs a warning, shows an error tip and closes.
    const int run = loadingRun_;
    OrbexUtil::SetTimeOut(kReplyLimit, [this, run] {
        if (run != loadingRun_ || !loading_ || !UITwoManager::IsOpen(Id)) return;
        engine::EngineLog::Warning(engine::Format("SCGetPlayerInfo: no profile of {0}", param_.targetId));
        TipManager::Instance().ShowErrorTip("common_error_tips", 0.0f, true, 1.0f);
        closeUI();
    });
}

void Window_RaidPlayerInfo::OnClose() {
    DialogWindow::OnClose();
    NotificationManager::Instance().Remove("ApplicationCMD_GetOtherPlayerInfo", onInfo_);
}

// Switches between the loading view and the panel. Turning it on takes effect at once; turning it
// off clears loading_ at once, which quiets the timeout, but swaps the views only after
// kLoadingEnd. Both ways raise the run number, so just the latest call counts.
void Window_RaidPlayerInfo::setLoading(bool on) {
    const int run = ++loadingRun_;
    loading_ = on;
    if (on) {
        hero_view::Show(Bind("GameButton_BlackBg/Rect_Loading"), true);
        hero_view::Show(Bind(kPanel), false);
        return;
    }
    OrbexUtil::SetTimeOut(kLoadingEnd, [this, run] {
        // If loading began again during the delay, the panel must stay hidden, as it would still
        // show the former player.
        if (run != loadingRun_ || !IsLoaded()) return;
        hero_view::Show(Bind(kPanel), true);
        hero_view::Show(Bind("GameButton_BlackBg/Rect_Loading"), false);
    });
}

// A late reply about a player asked for before (another window's opening) is not this one's.
void Window_RaidPlayerInfo::GetOtherPlayerInfo() {
    if (OtherPlayerInfoModel::Instance().id != param_.targetId) return;
    // The panel is filled while still hidden, since setLoading(false) reveals it only after a
    // delay.
    InitPlayerInfo();
    setLoading(false);
}

// Copies the model into a PlayerCard, which fills part of the panel, then sets the rest by hand.
// The trophy rank is worked out here from the trophies. A leagueId of 0 means no alliance: the
// empty mark is shown and initAllianceInfo is not called.
void Window_RaidPlayerInfo::InitPlayerInfo() {
    const OtherPlayerInfoModel& other = OtherPlayerInfoModel::Instance();
    engine::SceneObject* panel = Bind(kPanel);
    const bool league = other.leagueId != 0;
    hero_view::Show(hero_view::Find(panel, "player_alliance_panel/empty"), !league);
    hero_view::Show(hero_view::Find(panel, "player_alliance_panel/Rect_AllianceInfo"), league);
    PlayerCard card;
    card.name = other.name;
    card.level = other.level;
    card.medal = other.medal;
    card.medalLv = ConfRaidRank::CalculateMedalLv(other.medal);
    card.imageId = other.imageId;
    card.globalRank = other.globalRank;
    card.avatarInfo = other.avatarInfo;
    card.Fill(panel);
    hero_view::SetText(hero_view::Find<engine::Text>(panel, "GameButton_TeamPower/team_power_num"), std::to_string(other.teamPower));
    hero_view::SetText(hero_view::Find<engine::Text>(panel, "defense_team"),
                       feature_text::Lang(param_.OpenRaidPlayerInfoType == OpenRaidPlayerInfoType::FromeMonthRace ? "special_team_title_txt_001"
                                                                                                               : "UI_Window_EditTeamScript_04"));
    engine::SceneObject* active = hero_view::Find(panel, "Alliance");
    // lastActiveTime has two special values: -1 hides the line and 0 shows a fixed text in place
    // of a date.
    hero_view::Show(active, other.lastActiveTime != -1);
    if (other.lastActiveTime != -1)
        hero_view::SetText(hero_view::Find<engine::Text>(panel, "Alliance"),
                           feature_text::Lang("player_info_panel_desc_001") +
                               (other.lastActiveTime == 0 ? feature_text::Lang("player_info_panel_desc_007") : DateText(other.lastActiveTime)));
    hero_view::SetText(hero_view::Find<engine::Text>(panel, "GameButton_TeamCost/team_cost_num"),
                       engine::Format("{0}/{1}", other.teamCost, ConfHuman::TeamCostLimit(other.level)));
    InitTeamHeroList();
    if (league) initAllianceInfo();
}

// Builds one row per filled slot. Empty slots are skipped but keep their number, so heroes in
// slots 0 and 2 are set up as 0 and 2, not 0 and 1. The empty mark goes by rows made, not by
// heroes.
void Window_RaidPlayerInfo::InitTeamHeroList() {
    const OtherPlayerInfoModel& other = OtherPlayerInfoModel::Instance();
    EditTeamNewModel::Instance().GetTeamFamiy(other.teamHeros);
    engine::SceneObject* grid = Bind(std::string(kPanel) + "/player_list_bg/scrollViewLoop_TeamHeroLoopList/Content");
    OrbexUtil::DestoryAllChild(grid ? &grid->transform() : nullptr);
    int shown = 0;
    for (std::size_t slot = 0; slot < other.teamHeros.size(); ++slot) {
        if (!other.teamHeros[slot]) continue;
        if (auto* box = RaidHeroTroopInfoScript::GetListItemBox(grid)) {
            box->initUI(static_cast<std::int32_t>(slot), other.teamHeros[slot], [] {}, [] {});
            ++shown;
        }
    }
    hero_view::Show(Bind(std::string(kPanel) + "/team_empty"), shown == 0);
}

// Fills the alliance part; called only with a leagueId other than 0. A banner missing from the
// flag table leaves its picture as it was.
void Window_RaidPlayerInfo::initAllianceInfo() {
    const OtherPlayerInfoModel& other = OtherPlayerInfoModel::Instance();
    const std::string info = std::string(kPanel) + "/player_alliance_panel/Rect_AllianceInfo/";
    if (const auto& back = ConfAllianceFlag::Get(other.bannerBack))
        hero_view::SetIcon(Bind(info + "Image_AllianceIcon"), IconType::Alliance, back->image);
    if (const auto& symbol = ConfAllianceFlag::Get(other.banner)) {
        hero_view::Show(Bind(info + "Image_AllianceIcon/Image_Alliance"), symbol->value != 1);
        hero_view::SetIcon(Bind(info + "Image_AllianceIcon/Image_Alliance"), IconType::Alliance, symbol->image);
    }
    SetText(Bind<engine::Text>(info + "Text_AllianceName"), other.leagueName);
    SetText(Bind<engine::Text>(info + "Text_AllianceRank"), RankName(other.rank));
    SetText(Bind<engine::Text>(info + "Text_Joined"), feature_text::Lang("player_info_alliance_join_desc_001", DateText(other.joinTime)));
    hero_view::Show(Bind(info + "gameButton_View"), RaidsServices::Read(RaidsServices::AllianceModelIsOpenAlliance, false));
    // The officer row starts hidden, as the window may have shown it for another player. It
    // returns only for a profile opened from the alliance, of a fellow member who is not the
    // player. The test mine != 0 covers having no alliance and having no hook installed.
    hero_view::Show(Bind(info + "Rect_Button"), false);
    const std::int64_t mine = RaidsServices::Read(RaidsServices::AllianceModelMyAllianceId, std::int64_t{0});
    if (param_.OpenRaidPlayerInfoType == OpenRaidPlayerInfoType::FromAlliance && mine != 0 && other.leagueId == mine &&
        other.id != PlayerModel::Instance().ID) {
        hero_view::Show(Bind(info + "Rect_Button"), true);
        setButtonState();
    }
}

// Chooses between the officer buttons and the dismiss button. With own rank 2 against 4 the
// officer buttons come up, each by its right; at 2 against 2 both are hidden and only the
// dismissal is considered. Without the hook the own rank reads as 4, which stands above none of
// the four ranks.
void Window_RaidPlayerInfo::setButtonState() {
    const OtherPlayerInfoModel& other = OtherPlayerInfoModel::Instance();
    const std::string row = std::string(kPanel) + "/player_alliance_panel/Rect_AllianceInfo/Rect_Button/";
    hero_view::Show(Bind(row + "GameButton_LeagueDismiss"), false);
    const std::int32_t own = RaidsServices::Read(RaidsServices::AllianceModelMyMemberRank, kMember);
    if (own < other.rank) {
        hero_view::Show(Bind(row + "gameButton_Left"), HasRight(own, "Kick"));
        // The label follows the same split as onHandleClickLeftButton: a plain member is kicked, a
        // higher rank is demoted.
        SetText(Bind<engine::Text>(row + "gameButton_Left/Text_gameButton_Left"),
                feature_text::Lang(other.rank == kMember ? "player_info_alliance_officer_btn_001" : "player_info_alliance_officer_btn_003"));
        hero_view::Show(Bind(row + "gameButton_Right"), HasRight(own, "ChangeRank"));
        return;
    }
    hero_view::Show(Bind(row + "gameButton_Left"), false);
    hero_view::Show(Bind(row + "gameButton_Right"), false);
    // A last-active time from the wire far in the past is away for ever, not a wrapped wait.
    std::int64_t inactive = 0;
    // With a last-active time at the lowest int64 and a clock of 1000, the true difference does
    // not fit the type, so inactive becomes its largest value.
    if (__builtin_sub_overflow(PlayerInfoModel::Instance().CurrentTimestampMiSecond(), other.lastActiveTime, &inactive))
        inactive = other.lastActiveTime < 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    const bool leader = RaidsServices::Read(RaidsServices::AllianceModelLeaderId, std::int64_t{0}) == other.id;
    // Offered only on the leader's profile, when the last-active time is not the special 0 and the
    // inactive span has reached the configured limit.
    hero_view::Show(Bind(row + "GameButton_LeagueDismiss"),
                    leader && other.lastActiveTime != 0 &&
                        inactive >= ConfConstants::GetInt64Or0("RECELL_LEADER_NEED_INACTIVE_TIME", ConfConstants::Need::Optional));
}

// The officer actions ask on the alliance's own dialog; a promotion asks with its blue button.
void Window_RaidPlayerInfo::confirm(const std::string& text, const char* okKey, std::function<void()> ok, bool blue) {
    alliance_param::TwiceNotarize dialog;
    // Title and text go in as finished wording, while the button labels go in as language keys.
    dialog.TitleID = feature_text::Lang("player_info_panel_desc_005");
    dialog.InfoID = text;
    dialog.CancelID = "UI_Window_TwiceNotarize_04";
    auto confirmed = [ok = std::move(ok)] {
        UITwoManager::HideWindow(kAllianceDialog);
        ok();
    };
    if (blue) {
        dialog.OpenType = alliance_param::TwiceNotarize::TwoButton_Blue;
        dialog.BlueID = okKey;
        dialog.BlueAc = std::move(confirmed);
    } else {
        dialog.OpenType = alliance_param::TwiceNotarize::TwoButton;
        dialog.NotarizeID = okKey;
        dialog.NotarizeAc = std::move(confirmed);
    }
    dialog.CancelAc = [] { UITwoManager::HideWindow(kAllianceDialog); };
    UITwoManager::ShowWindow(kAllianceDialog, std::any(dialog), nullptr, -1, AlignType::None);
}

void Window_RaidPlayerInfo::onHandleClickLeftButton() {
    const OtherPlayerInfoModel& other = OtherPlayerInfoModel::Instance();
    // Ids are copied out because the model is shared and may hold another player by the time the
    // dialog is confirmed; the lambdas must act on the one shown now.
    const std::int64_t id = other.id, league = other.leagueId;
    if (other.rank == kMember) {
        confirm(feature_text::Lang("alliance_kick_panel_desc_001", other.name), "player_info_alliance_officer_btn_001",
                [id, league] { RaidsServices::Ask(RaidsServices::AllianceModelCSLeagueKick, id, league); });
        return;
    }
    // One step down is one number up: a co-leader, 2, becomes 3. A member has already been dealt
    // with above, so an elder, 3, is the last to be moved, to 4.
    const std::int32_t lower = other.rank + 1;
    confirm(feature_text::Lang("alliance_member_demote_desc_001", other.name, RankName(lower)), "player_info_alliance_officer_btn_003",
            [id, league, lower] { RaidsServices::Ask(RaidsServices::AllianceModelCSLeagueChangeRank, id, lower, league, kError10); });
}

// Promotes by one step, with two cases first. A co-leader is offered the leadership, in a text
// that names both the leader and co-leader ranks. An elder needs the right to appoint co-leaders;
// without it, or without the hook, an error tip comes and no dialog. Otherwise the rank number
// drops by one, so a member, 4, becomes 3.
void Window_RaidPlayerInfo::onHandleClickRightButton() {
    const OtherPlayerInfoModel& other = OtherPlayerInfoModel::Instance();
    const std::int64_t id = other.id, league = other.leagueId;
    if (other.rank == kCoLeader && RaidsServices::Read(RaidsServices::AllianceModelLeaderRank, 0) == kLeader) {
        tipCode_ = kError14;
        confirm(feature_text::Lang("alliance_member_promote_desc_002", other.name, RankName(kLeader), RankName(kCoLeader)),
                "player_info_alliance_officer_btn_002",
                [id, league] { RaidsServices::Ask(RaidsServices::AllianceModelCSLeagueChangeRank, id, kLeader, league, kError14); });
        return;
    }
    if (other.rank == kElder && !RaidsServices::Read(RaidsServices::AllianceInfoIsCanAppointCoLeader, false)) {
        AllianceNotificationModel::Instance().ShowErrorTip(static_cast<AllianceError>(kError13));
        return;
    }
    tipCode_ = kError9;
    const std::int32_t higher = other.rank - 1;
    confirm(feature_text::Lang("alliance_member_promote_desc_001", other.name, RankName(higher)), "player_info_alliance_officer_btn_002",
            [id, league, higher] { RaidsServices::Ask(RaidsServices::AllianceModelCSLeagueChangeRank, id, higher, league, kError9); },
            true);
}

// Sends the request at once, with no dialog. other.id stands for the leader's id, which holds
// because setButtonState shows this button only on the leader's profile.
void Window_RaidPlayerInfo::onHandleClickLeagueDismiss() {
    const OtherPlayerInfoModel& other = OtherPlayerInfoModel::Instance();
    RaidsServices::Ask(RaidsServices::AllianceModelCSLeagueDismiss, other.leagueId, other.id);
}

// The alliance's window remembers this profile as its opener, so its back returns here.
void Window_RaidPlayerInfo::onHandleClickView() {
    WindowMemoryManager::ShowWindow(Id, std::any(param_), kAllianceInfoWindow,
                                    std::any(alliance_param::AllianceInfo{OtherPlayerInfoModel::Instance().leagueId,
                                                                          alliance_param::AllianceInfo::None, 0}));
}

// The close buttons and the timeout all come through here, to the same WindowMemoryManager with
// which onHandleClickView records this window as an opener.
void Window_RaidPlayerInfo::closeUI() { WindowMemoryManager::HideWindow(Id); }
