/*
 * Keeps the own and the viewed alliance in memory and exchanges them with the server. Methods
 * starting with CS fill a message and send it; those starting with SC take in a reply or a pushed
 * change, alter the data first and then notify, since listeners read the model again. The own
 * alliance's data changes only through SCLeagueInit and SCLeagueUpdate, not through the replies to
 * single requests. A refused request goes through a table that turns its code into a tip, a dialog
 * or silence.
 */
#include "features/alliance/AllianceModel.h"

#include <initializer_list>
#include <optional>

#include "config/tables/ConfAllianceJurisdiction.h"
#include "config/tables/ConfAllianceLanguage.h"
#include "config/tables/ConfConstants.h"
#include "config/tables/ConfGameFunction.h"
#include "engine/Format.h"
#include "engine/SettingsStore.h"
#include "features/alliance/AllianceNotificationModel.h"
#include "engine/EngineLog.h"
#include "features/alliance/AllianceParams.h"
#include "foundation/SDKConstants.h"
#include "net/Net.h"
#include "shell/DataCollectionManager.h"
#include "shell/SDKManager.h"
#include "state/ApplicationModel.h"
#include "state/PlayerModel.h"
#include "ui/HongDianManager.h"
#include "ui/LanguageManager.h"
#include "ui/MessageQueueManager.h"
#include "ui/NotificationManager.h"
#include "ui/UIOneManager.h"
#include "ui/UITwoManager.h"

namespace {

// The holder can be empty: before first use and after Reset. Instance() fills it in both cases.
std::unique_ptr<AllianceModel>& instance() {
    static std::unique_ptr<AllianceModel> model;
    return model;
}

template <class M>
void SendWaiting(M& request) {
    // The requests below all go out through this one call, so they share the same second argument.
    Functions::Net::Send(request, true);
}

template <class... V>
void Notify(std::string_view name, V&&... values) {
    NotificationManager::Instance().Notify(name, std::forward<V>(values)...);
}

// A refused request's code: a tip, a one-button dialog, or nothing but the log.
struct CodeAnswer {
    int code;
    AllianceError error;
    bool dialog = false;
};

// Looks the code up in the reply's table. For SCCreateLeague, code 1 gives a tip, code 3 a dialog,
// and code 2, which has no entry, shows nothing. The loop runs to the end, so a code listed twice
// would take its last entry.
void Answer(int code, std::initializer_list<CodeAnswer> answers, std::optional<CodeAnswer> otherwise = std::nullopt) {
    auto& notifications = AllianceNotificationModel::Instance();
    const CodeAnswer* found = nullptr;
    for (const CodeAnswer& a : answers)
        if (a.code == code) found = &a;
    // The code inside the fallback is not compared: it answers for whatever the table lacks.
    if (!found && otherwise) found = &*otherwise;
    if (!found || found->error == AllianceError::None) return;
    if (found->dialog) notifications.ShowErrorTwiceNotarize(found->error);
    else notifications.ShowErrorTip(found->error);
}

void LogRefusal(std::string_view reply, int code) { engine::EngineLog::Log(engine::Format("{0}  errorCode:{1}", reply, code)); }

void CloseOtherPlayerWindow() {
    // The window layer may not exist yet, so its navigator is tested before it is used.
    if (UITwoManager::Navigator) UITwoManager::HideWindow(1902);
}

bool OnHomeOrMap() {
    return UIOneManager::Navigator && (UIOneManager::IsActive(3) || UIOneManager::IsActive(4));
}

// Gives 0 when there is no window layer, which equals none of the window ids it is compared with.
int CurrentWindow() { return UITwoManager::Navigator ? UITwoManager::CurrentWindow() : 0; }

using alliance_param::kAllianceWindow;
using alliance_param::kOtherAllianceWindow;
constexpr int kCreateOrJoinWindow = 1801;

// The first entry of these lists is the blank one, so positions are counted from the one after it:
// an id found at position 3 gives 2. The entry at position 0 gives -1, the same as an id that is
// not found.
int IndexPastBlank(const std::vector<ConfAllianceFlag::RowPtr>& list, int id) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] && list[i]->sn == id) return static_cast<int>(i) - 1;
    return -1;
}

}  // namespace

using E = AllianceError;

// Builds the model at first use and again at the first use after Reset.
AllianceModel& AllianceModel::Instance() {
    auto& model = instance();
    if (!model) model.reset(new AllianceModel());
    return *model;
}

// Destroys both alliances' data with the model, so references taken from it must not be kept
// across this call.
void AllianceModel::Reset() { instance().reset(); }

AllianceModel::AllianceModel()
    : m_MyAllianceData(std::make_unique<AllianceData>(true)), m_OtherAllianceData(std::make_unique<AllianceData>(false)) {
    // The limits are read only here, so the config tables must be loaded before the first call of
    // Instance().
    InitConfig();
}

// A malformed or missing row is logged by the constants table and reads 0, so the model still
// starts; the windows then limit nothing.
void AllianceModel::InitConfig() {
    auto lists = ConfAllianceFlag::SplitPieces();
    m_AllianceIconBgList = std::move(lists.backgrounds);
    m_AllianceIconList = std::move(lists.symbols);
    // Writes both ends of a range together, so a row of 2 and 12 gives minimum 2 and maximum 12,
    // and no limit is left half set.
    const auto pair = [](std::string_view key, std::int32_t& min, std::int32_t& max) {
        const auto range = ConfConstants::MinMax(key);
        min = range ? range->first : 0;
        max = range ? range->second : 0;
    };
    pair("ALLIANCE_NAME_CHARACTER_NUMBER", AllianceNameMinLength, AllianceNameMaxLength);
    pair("ALLIANCE_DESCRIPTION_CHARACTER_NUMBER", AllianceDescMinLength, AllianceDescMaxLength);
    pair("ALLIANCE_CUP_SECTION", RequiredMinTrophies, RequiredMaxTrophies);
    AllianceLabelMaxLength = ConfConstants::GetInt("ALLIANCE_LABELS_SELECTED_MAX_NUMBER", 0);
    RequiredUnitTrophies = ConfConstants::GetInt("ALLIANCE_CUP_SECTION_UNIT", 0);
    AllianceMessageMaxLength = ConfConstants::GetInt("ALLIANCE_NOTICE_CHARACTER_NUMBER", 0);
}

// --- queries ---

int AllianceModel::GetAllianceIconBgIndex(int id) const { return IndexPastBlank(m_AllianceIconBgList, id); }
int AllianceModel::GetAllianceIconIndex(int id) const { return IndexPastBlank(m_AllianceIconList, id); }

// This list has no blank entry, so the position is returned unshifted: position 3 gives 3. An
// unknown id gives -1.
int AllianceModel::GetAllianceLanguageIndex(int id) {
    const auto& rows = ConfAllianceLanguage::array;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i]->sn == id) return static_cast<int>(i);
    return -1;
}

ConfAllianceLabel::RowPtr AllianceModel::GetConfAllianceLabel(int index) { return ConfAllianceLabel::AtSlot(index); }

// Turns slots into the ids that the requests carry. A slot without a row is skipped, so three
// slots with one unknown give two ids; order and repeats are kept.
std::vector<std::int32_t> AllianceModel::GetAllianceLabelIds(const std::vector<int>& labelIndexs) {
    std::vector<std::int32_t> ids;
    for (int index : labelIndexs)
        if (const auto& row = ConfAllianceLabel::AtSlot(index)) ids.push_back(row->sn);
    return ids;
}

std::string AllianceModel::GetAllianceTypeString(AllianceType allianceType) {
    // Only InviteOnly has a text of its own; any other type reads as open.
    return LanguageManager::Instance().GetLanguageText(allianceType == AllianceType::InviteOnly ? "alliance_panel_invite_only_desc_001"
                                                                                                : "alliance_panel_open_desc_001");
}

int AllianceModel::GetOpenAllianceNeedLevel() { return ConfGameFunction::AllianceOpenLevel(); }
// The needed level itself counts: if level 5 is needed, a player at level 5 has access.
bool AllianceModel::IsOpenAlliance() { return PlayerModel::Instance().Level >= GetOpenAllianceNeedLevel(); }
int AllianceModel::GetAllianceCreateCost() { return ConfConstants::AllianceCreateCost(); }

bool AllianceModel::IsHaveJurisdiction(AllianceJurisdiction jurisdiction) const {
    // Without a member record of the player there is no rank to ask about, and the answer is no.
    const auto self = m_MyAllianceData->AllianceSelfInfo();
    return self && ConfAllianceRank::HasPermission(static_cast<int>(self->Type), jurisdiction);
}

bool AllianceModel::IsWarClose() {
    const ApplicationModel& switches = ApplicationModel::Instance();
    // War counts as closed only when the switch is present and holds exactly "0". A missing switch
    // or any other value leaves it open.
    return switches.HasSwitch("league_war_open") && switches.GetSwitch("league_war_open") == "0";
}

// --- requests ---

void AllianceModel::CSCreateLeague(const std::string& name, const std::string& desc, int bannerBackgroud, int banner,
                                   bool needRequest, int requiredTrophies, int language, const std::vector<std::int32_t>& labels) {
    msg::CSCreateLeague m;
    m.set_name(name);
    m.set_description(desc);
    m.set_bannerbackgroud(bannerBackgroud);
    m.set_banner(banner);
    m.set_needrequest(needRequest);
    m.set_requiredtrophies(requiredTrophies);
    m.set_language(language);
    // These are label ids, not slots; GetAllianceLabelIds converts a selection beforehand.
    for (std::int32_t label : labels) m.add_labels(label);
    SendWaiting(m);
}

void AllianceModel::CSLeagueChangeSetting(const std::string& name, const std::string& desc, int bannerBackgroud, int banner,
                                          bool needRequest, int requiredTrophies, int language, const std::string& leagueNotice,
                                          bool battleOpen) {
    // The new values are compared with the stored record and only the differing ones are set. A
    // changed description alone sends the alliance id and the description; with no change the
    // message holds just the id. The record is left as it is here, and the new values come in
    // through SCLeagueUpdate.
    const AllianceInfo& info = MyAllianceInfo();
    msg::CSLeagueChangeSetting m;
    m.set_leagueid(info.Id);
    if (name != info.Name) m.set_name(name);
    if (desc != info.Desc) m.set_description(desc);
    if (bannerBackgroud != info.IconBgId) m.set_bannerbackgroud(bannerBackgroud);
    if (banner != info.IconId) m.set_banner(banner);
    // The record stores a type where the message has a flag, so InviteOnly is matched with true
    // before the two are compared.
    if (needRequest != (info.Type == AllianceType::InviteOnly)) m.set_needrequest(needRequest);
    if (requiredTrophies != info.RequiredTrophies) m.set_requiredtrophies(requiredTrophies);
    if (language != info.LanguageId) m.set_language(language);
    if (leagueNotice != info.LeagueNotice) m.set_leaguenotice(leagueNotice);
    if (battleOpen != info.IsWar) m.set_battleopen(battleOpen);
    SendWaiting(m);
}

void AllianceModel::CSLeagueSearch(const std::string& name) {
    msg::CSLeagueSearch m;
    m.set_name(name);
    SendWaiting(m);
}

// The reply replaces the viewed alliance, so whatever was viewed before is gone once it arrives.
void AllianceModel::CSGetLeagueInfo(std::int64_t leagueId) {
    msg::CSGetLeagueInfo m;
    m.set_leagueid(leagueId);
    SendWaiting(m);
}

void AllianceModel::CSLeagueRequest(std::int64_t leagueId, const std::string& content) {
    engine::EngineLog::Log("CSLeagueRequest leagueId: " + std::to_string(leagueId));
    msg::CSLeagueRequest m;
    m.set_leagueid(leagueId);
    m.set_content(content);
    SendWaiting(m);
}

// Sends the complete selection and not a difference. An empty list sends the alliance id without
// labels.
void AllianceModel::CSLeagueChangeLabel(const std::vector<std::int32_t>& labels) {
    msg::CSLeagueChangeLabel m;
    m.set_leagueid(MyAllianceInfo().Id);
    for (std::int32_t label : labels) m.add_labels(label);
    SendWaiting(m);
}

void AllianceModel::CSCanRequest(std::int64_t leagueId) {
    msg::CSCanRequest m;
    m.set_leagueid(leagueId);
    SendWaiting(m);
}

void AllianceModel::CSLeagueLeave(std::int64_t leagueId) {
    engine::EngineLog::Log("CSLeagueLeave leagueId: " + std::to_string(leagueId));
    msg::CSLeagueLeave m;
    m.set_leagueid(leagueId);
    SendWaiting(m);
}

void AllianceModel::CSLeagueKick(std::int64_t humanId, std::int64_t leagueId) {
    msg::CSLeagueKick m;
    m.set_humanid(humanId);
    m.set_leagueid(leagueId);
    SendWaiting(m);
}

void AllianceModel::CSLeagueChangeRank(std::int64_t humanId, int rank, std::int64_t leagueId, AllianceError type) {
    // Kept for the reply: on success SCLeagueChangeRank shows this text, so that the tip fits the
    // kind of rank change asked for. There is one slot, holding the type of the latest request.
    changeRankType = type;
    msg::CSLeagueChangeRank m;
    m.set_leagueid(leagueId);
    m.set_humanid(humanId);
    m.set_rank(rank);
    SendWaiting(m);
}

void AllianceModel::CSLeagueDismiss(std::int64_t leagueId, std::int64_t leaderId) {
    msg::CSLeagueDismiss m;
    m.set_leagueid(leagueId);
    m.set_leaderid(leaderId);
    SendWaiting(m);
}

void AllianceModel::CSLeagueRequestAccept(std::int64_t humanId, std::int64_t leagueId) {
    msg::CSLeagueRequestAccept m;
    m.set_leagueid(leagueId);
    m.set_humanid(humanId);
    SendWaiting(m);
}

void AllianceModel::CSLeagueRequestReject(std::int64_t humanId, std::int64_t leagueId) {
    msg::CSLeagueRequestReject m;
    m.set_leagueid(leagueId);
    m.set_humanid(humanId);
    SendWaiting(m);
}

// --- the own alliance ---

void AllianceModel::SCLeagueInit(const msg::SCLeagueInit& msg) {
    m_HasLeague = msg.hasleague();
    if (m_HasLeague) {
        AllianceData& own = *m_MyAllianceData;
        // Each part is cleared before it is set, because the setters add to what is there;
        // SCLeagueUpdate relies on that for its additions. Without the clearing, members from
        // before would remain in the list.
        own.ClearAllianceInfo();
        own.SetAllianceInfo(msg.has_leagueinfo() ? &msg.leagueinfo() : nullptr);
        own.ClearAllianceMemberInfos();
        own.SetAllianceMemberInfos(msg.members());
        own.ClearAllianceMemberRequestInfos();
        own.SetAllianceMemberRequestInfos(msg.requests());
        own.SetAllianceTitanData(msg.has_bossinfo() ? &msg.bossinfo() : nullptr);
        own.ListenToChat();
    }
    // Sent with or without an alliance, as are the two events after it.
    SDKManager::SubmitData(SDKConstants::EVENT_LOGIN_GAME, "", "", "", "");
    Notify("ApplicationCMD_ALLIANCE_REFRESH", msg);
    Notify("ApplicationCMD_ALLIANCE_INIT");
}

void AllianceModel::SCLeagueUpdate(const msg::SCLeagueUpdate& msg) {
    const msg::DLeagueUpdateInfo& u = msg.updateinfo();
    // Set before any event goes out, because listeners such as the notice banner ask HasLeague()
    // first.
    m_HasLeague = u.hasleague();
    AllianceData& own = *m_MyAllianceData;
    if (m_HasLeague) {
        own.SetAllianceInfo(u.has_leagueinfo() ? &u.leagueinfo() : nullptr);
        // Additions and changes are applied before removals, so a member named in both ends up
        // removed.
        own.SetAllianceMemberInfos(u.memberadd());
        own.SetAllianceMemberInfos(u.membermod());
        own.RemoveAllianceMemberInfos(u.memberdel());
        own.SetAllianceMemberRequestInfos(u.requestadd());
        own.RemoveAllianceMemberRequestInfos(u.requestdel());
        // Unlike in SCLeagueInit, a message without this part leaves the titan data as it stands.
        if (u.has_bossinfo()) own.SetAllianceTitanData(&u.bossinfo());
        // A join reaches the model as an update: the chat count is heard again from here on.
        own.ListenToChat();
        // Goes out only while there is an alliance, and after the data is complete, since the
        // views redraw from the model at once.
        Notify("ApplicationCMD_ALLIANCE_UPDATE", msg);
    } else {
        // Having left, the player keeps none of the old alliance's data. The refresh event below
        // still goes out, so its listeners learn of both cases.
        own.Clear();
    }
    Notify("ApplicationCMD_ALLIANCE_REFRESH", msg);
}

void AllianceModel::SCLeagueSearch(const msg::SCLeagueSearch& msg) {
    // Only the model's own list is emptied; records that a view still holds live on through their
    // shared pointers. An empty reply leaves an empty list and notifies all the same.
    SearchAllianceInfoList.clear();
    for (const msg::DLeagueInfo& info : msg.leagueinfo()) {
        auto record = std::make_shared<AllianceInfo>();
        record->SetAllianceInfo(info);
        SearchAllianceInfoList.push_back(std::move(record));
    }
    Notify("ApplicationCMD_ALLIANCE_SEARCH", msg);
}

void AllianceModel::SCGetLeagueInfo(const msg::SCGetLeagueInfo& msg) {
    AllianceData& viewed = *m_OtherAllianceData;
    // Cleared first for the same reason as the own alliance: the setters alone would mix the
    // members of two alliances.
    viewed.ClearAllianceInfo();
    viewed.SetAllianceInfo(msg.has_leagueinfo() ? &msg.leagueinfo() : nullptr);
    viewed.ClearAllianceMemberInfos();
    viewed.SetAllianceMemberInfos(msg.members());
    Notify("ApplicationCMD_GET_ALLIANCE_INFO", msg);
}

void AllianceModel::SCLeagueNotice(const msg::SCLeagueNotice* msg) {
    if (!msg) return;
    const int type = msg->type();
    // A new notice needs no window, so it is handled before the check of the current screen. It
    // sets the red dot and writes 0 under two keys for this player; the first is the banner's own
    // key, so a collapsed banner opens again.
    if (type == 4) {
        HongDianManager::Instance().SetDianShu(AllianceData::kNoticeRed, 1, 0);
        const std::int64_t player = PlayerModel::Instance().ID;
        engine::SettingsStore::SetInt(engine::Format("AllianceMeeage_{0}", player), 0);
        engine::SettingsStore::SetInt(engine::Format("AllianceMeeageChat_{0}", player), 0);
        return;
    }
    // Copies the message into the queue's data, because the pointer need not outlive this call.
    const auto queue = [msg] {
        MessageQueueManager::Instance().AddMessage(MessageQueueType::AllianceJoin, true, MessageQueueManager::Data{std::any(*msg)});
    };
    // Away from these screens the message is only queued; the events in the switch below are not
    // sent on this path.
    if (!OnHomeOrMap()) return queue();
    // Stays 0 for types the switch does not list, and these are then queued.
    int showWhenCurrent = 0;
    switch (type) {
        case 1:
            DataCollectionManager::Instance().AllianceDataCollection();
            Notify("ApplicationCMD_CheckMainUIFunctionBtnOpen");
            Notify("ApplicationCMD_ALLIANCE_JOIN_COMPLETE", *msg);
            showWhenCurrent = kOtherAllianceWindow;
            break;
        case 2:
            Notify("ApplicationCMD_ALLIANCE_LEAVE", *msg);
            showWhenCurrent = kAllianceWindow;
            break;
        case 3:
        case 5: showWhenCurrent = kAllianceWindow; break;
        default: break;
    }
    // Shown at once only if the window it concerns is current. Type 1 with the other alliance's
    // window open appears directly; the same type over any other window waits in the queue.
    if (showWhenCurrent != 0 && CurrentWindow() == showWhenCurrent)
        AllianceNotificationModel::Instance().ShowAllianceTwiceNotarize(std::any(*msg));
    else
        queue();
}

// --- replies ---

void AllianceModel::SCCreateLeague(const msg::SCCreateLeague& msg) {
    if (msg.result()) {
        engine::EngineLog::Log("SCCreateLeague success");
        Notify("ApplicationCMD_ALLIANCE_CREARED", msg);
        Notify("ApplicationCMD_CheckMainUIFunctionBtnOpen");
        DataCollectionManager::Instance().AllianceDataCollection();
        return;
    }
    LogRefusal("SCCreateLeague", msg.errorcode());
    // The numbers do not run in step: code 4 gives CreateError4 but code 5 gives CreateError3.
    // Code 2 has no entry and is only logged.
    Answer(msg.errorcode(), {{1, E::CreateError1}, {3, E::CreateError2, true}, {4, E::CreateError4, true}, {5, E::CreateError3, true}});
}

void AllianceModel::SCLeagueChangeSetting(const msg::SCLeagueChangeSetting& msg) {
    // Only announces the success; the changed settings are not written to the record here.
    if (msg.result()) return Notify("ApplicationCMD_ALLIANCE_CHANGE_SETTING", msg);
    LogRefusal("SCLeagueChangeSetting", msg.errorcode());
    // Codes 2 to 4 give tips and 5 to 9 dialogs. A code outside that range, such as 1, reaches the
    // log only.
    Answer(msg.errorcode(), {{2, E::Error6},
                             {3, E::Error1},
                             {4, E::Error7},
                             {5, E::CreateError2, true},
                             {6, E::CreateError4, true},
                             {7, E::CreateError3, true},
                             {8, E::CreateError5, true},
                             {9, E::CreateError6, true}});
}

void AllianceModel::SCLeagueChangeLabel(const msg::SCLeagueChangeLabel& msg) {
    if (msg.result()) return Notify("ApplicationCMD_ALLIANCE_CHANGE_LABEL", msg);
    LogRefusal("SCLeagueChangeLabel", msg.errorcode());
    // The same answers as the first five of SCLeagueChangeSetting, so a changed meaning has to be
    // carried over to both.
    Answer(msg.errorcode(), {{2, E::Error6}, {3, E::Error1}, {4, E::Error7}, {5, E::CreateError2, true}, {6, E::CreateError4, true}});
}

void AllianceModel::SCLeagueRequest(const msg::SCLeagueRequest& msg) {
    if (msg.result()) return Notify("ApplicationCMD_ALLIANCE_REQUEST_COMPLETE", msg);
    LogRefusal("SCLeagueRequest", msg.errorcode());
    // The only table here with a fallback: a code it does not list, for example 7, opens the
    // JoinError1 dialog, so a failed request does not pass in silence.
    Answer(msg.errorcode(), {{1, E::CreateError1}, {2, E::Error4}, {3, E::Error5}, {4, E::Error1}, {5, E::Error2}, {6, E::Error3}},
           CodeAnswer{0, E::JoinError1, true});
}

void AllianceModel::SCCanRequest(const msg::SCCanRequest& msg) {
    if (msg.result()) return Notify("ApplicationCMD_ALLIANCE_CAN_REQUEST", msg);
    LogRefusal("SCCanRequest", msg.errorcode());
    // Lists the same codes as SCLeagueRequest but without its fallback, so an unlisted code is
    // only logged.
    Answer(msg.errorcode(), {{1, E::CreateError1}, {2, E::Error4}, {3, E::Error5}, {4, E::Error1}, {5, E::Error2}, {6, E::Error3}});
}

void AllianceModel::SCLeagueLeave(const msg::SCLeagueLeave& msg) {
    if (msg.result()) {
        // The event goes out before the window to create or join an alliance opens. The own data
        // is not cleared here; SCLeagueUpdate does that.
        Notify("ApplicationCMD_ALLIANCE_LEAVE", msg);
        UITwoManager::ShowWindow(kCreateOrJoinWindow, std::any(msg), nullptr, -1, AlignType::None);
        return;
    }
    // Code 3: the leader cannot leave while others remain; the window said so before asking.
    LogRefusal("SCLeagueLeave", msg.errorcode());
    Answer(msg.errorcode(), {{1, E::Error1}, {2, E::Error6}});
}

void AllianceModel::SCLeagueKick(const msg::SCLeagueKick& msg) {
    if (msg.result()) {
        // Success is reported through the same tip function and enum as the errors, so Error8 is
        // the confirmation here.
        AllianceNotificationModel::Instance().ShowErrorTip(E::Error8);
        return CloseOtherPlayerWindow();
    }
    Answer(msg.errorcode(), {{1, E::Error12}, {2, E::Error6}, {3, E::Error1}, {4, E::Error7}});
}

void AllianceModel::SCLeagueChangeRank(const msg::SCLeagueChangeRank& msg) {
    if (msg.result()) {
        // Shows the type stored by CSLeagueChangeRank, since the text depends on which change was
        // asked for.
        AllianceNotificationModel::Instance().ShowErrorTip(changeRankType);
        return CloseOtherPlayerWindow();
    }
    // Codes 4 and 5 share one text on purpose of the table: both lead to Error7, and a code above
    // 5 shows nothing.
    Answer(msg.errorcode(), {{1, E::Error12}, {2, E::Error6}, {3, E::Error1}, {4, E::Error7}, {5, E::Error7}});
}

void AllianceModel::SCLeagueDismiss(const msg::SCLeagueDismiss& msg) {
    if (msg.result()) {
        AllianceNotificationModel::Instance().ShowErrorTip(E::Error11);
        return CloseOtherPlayerWindow();
    }
    // Codes 1 and 2 give the same tip. There is no log line in this reply, so a code outside 1 to
    // 7 leaves no trace here.
    Answer(msg.errorcode(),
           {{1, E::Error12}, {2, E::Error12}, {3, E::Error1}, {4, E::Error7}, {5, E::Error21}, {6, E::Error22}, {7, E::Error23}});
}

void AllianceModel::SCLeagueRequestAccept(const msg::SCLeagueRequestAccept& msg) {
    // Success needs no answer here: the request and member lists are changed by SCLeagueUpdate.
    if (msg.result()) return;
    Answer(msg.errorcode(), {{1, E::Error18}, {2, E::Error7}, {3, E::Error19}, {4, E::Error1}, {5, E::Error2}});
}

void AllianceModel::SCLeagueRequestReject(const msg::SCLeagueRequestReject& msg) {
    if (msg.result()) return;
    // The table starts at 2, so code 1, which has a tip when accepting, shows nothing when
    // rejecting.
    Answer(msg.errorcode(), {{2, E::Error7}, {3, E::Error19}, {4, E::Error1}});
}
