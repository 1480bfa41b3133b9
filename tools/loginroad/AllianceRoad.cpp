/*
 * Answers alliance, titan hunt and war messages for a single simulated player, out of one shared
 * in-memory state. TeachAlliance registers a handler per message id; a handler decodes its frame,
 * takes the state's mutex through Locked(), which also refreshes the player's member record, and
 * returns replies and pushes in sending order. Clock steps, login pushes and the player file work
 * on the same state under the same mutex, so code that runs with it held must not lock again.
 * MakeAllianceServer comes first, then TeachAlliance, which loads the kept state and adds the war
 * handlers.
 */
#include "loginroad/AllianceRoad.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "config/tables/ConfAllianceBoss.h"
#include "config/tables/ConfAllianceRank.h"
#include "config/tables/ConfConstants.h"
#include "loginroad/BattleRoad.h"
#include "loginroad/LoginRoad.h"
#include "loginroad/PlayerFile.h"
#include "loginroad/RoadReplies.h"
#include "loginroad/SharedPlayer.h"
#include "protocol/MsgDef.h"

namespace loginroad {

// An alliance of the sample server. Not a file-local type: AllianceServer holds the leagues, and a
// class that other units name may only hold types with linkage.
struct SampleLeague {
    // The member count and the leader's name in here are derived from `members`: Counted() and
    // Lead() rewrite them, so a change of the list, of a rank or of the leader's name has to be
    // followed by the matching call.
    msg::DLeagueInfo info;
    std::vector<msg::DLeagueMember> members;
    std::vector<msg::DLeagueRequest> requests;

    // The pointer goes into the vector, so it holds until the next insertion into or removal from
    // `members`. Null means no such member, which RankOf turns into rank 0.
    msg::DLeagueMember* Member(std::int64_t id) {
        for (auto& m : members)
            if (m.humanid() == id) return &m;
        return nullptr;
    }
    const msg::DLeagueRequest* Request(std::int64_t id) const {
        for (const auto& r : requests)
            if (r.humanid() == id) return &r;
        return nullptr;
    }
    // Sets the count that is sent to clients from the list itself; call it after members are added
    // or removed.
    void Counted() { info.set_memberamount(static_cast<std::int32_t>(members.size())); }
};

namespace {

using Actions = std::vector<loopserver::Action>;
using Sample = AllianceSample;
constexpr std::int32_t kTitanBattle = 3, kWarBattle = 6;  // the battle kinds of titan and war result records
constexpr std::int64_t kWarPhaseMs = 2 * kHour, kWarCoverMs = kHour / 3;  // the war stage's and its cover's runs
constexpr std::int32_t kWarEnergyCap = 3;  // a cover's end gives one back, up to this
using AllianceJurisdiction = ConfAllianceRank::AllianceJurisdiction;

// One of the sample's five head photos (head photo rows 201 to 205), told apart by player.
std::int32_t SamplePhoto(std::int64_t id) { return 201 + static_cast<std::int32_t>(id % 5); }

msg::DLeagueMember Person(std::int64_t id, const std::string& name, int rank, int medal, std::int64_t joinTime, int level = 10) {
    msg::DLeagueMember m;
    m.set_humanid(id);
    m.set_name(name);
    m.set_imageid(SamplePhoto(id));
    m.set_medal(medal);
    m.set_rank(rank);
    m.set_level(level);
    m.set_jointime(joinTime);
    return m;
}

// Level 8 and 300 trophies are fixed for an applicant, and Accept copies them from the request
// into the new member's record.
msg::DLeagueRequest Applicant(std::int64_t id, const std::string& name, std::int64_t at, const std::string& content) {
    msg::DLeagueRequest r;
    r.set_humanid(id);
    r.set_requesttime(at);
    r.set_requestcontent(content);
    r.set_name(name);
    r.set_imageid(SamplePhoto(id));
    r.set_level(8);
    r.set_medals(300);
    return r;
}

// The zero member count and the blank leader are placeholders until the caller has filled the
// member list and called Counted() and Lead().
msg::DLeagueInfo LeagueInfo(std::int64_t id, const std::string& name, bool needRequest, int trophies, std::int64_t nowMs) {
    msg::DLeagueInfo i;
    i.set_leagueid(id);
    i.set_name(name);
    i.set_description("We play every day.");
    i.set_banner(202);
    i.set_bannerbackgroud(101);
    i.set_needrequest(needRequest);
    i.set_requiredtrophies(trophies);
    i.set_language(1);
    i.set_createtime(nowMs - 86'400'000);
    i.set_memberamount(0);
    i.set_leadername("");
    i.set_totalmedals(AllianceSample::Medals);
    i.set_titanscore(AllianceSample::TitanScore);
    i.add_labels(1);
    i.add_labels(3);
    return i;
}

// Works byte by byte. The lambda takes an unsigned char because std::tolower has undefined
// behaviour for negative values, which a plain char can hold for non-ASCII bytes.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Builds the plain yes-or-no reply that many messages share. The code is written just for a
// refusal, so an accepted request leaves the error field unset.
template <class Reply>
loopserver::Action Result(bool ok, std::int32_t code = 0) {
    Reply reply;
    reply.set_result(ok);
    if (!ok) reply.set_errorcode(code);
    return loopserver::Action::Reply(reply);
}

}  // namespace

using AllianceJurisdiction = ConfAllianceRank::AllianceJurisdiction;

// The state that the alliance and war handlers share. Its answering methods assume the caller
// holds `lock`, change the leagues in place and return the replies; a refusal returns before
// anything is changed. Lower rank numbers stand higher: 1 is the leader, 4 is what a newcomer
// gets, and 0 means not a member.
class AllianceServer {
public:
    // Not recursive: a method that runs under it must not call Locked() or lock it a second time,
    // or the thread blocks on itself.
    std::mutex lock;
    msg::DLeagueMember self;  // the player as a member, rank set while in an alliance
    // A plain pointer, null until TeachAlliance sets it. The player must outlive the handlers, and
    // code here checks for null before using the purse, the heroes or the records.
    SamplePlayer* player = nullptr;  // the run's one player: its purse, heroes, troops and trophies
    std::int64_t nowMs = 0;  // when the server was made, which the sample's own times count from
    // The server's clock as its last tick read it: what happens from now on is stamped with it.
    std::int64_t clockMs = 0;
    // When not 0 it is a key of `leagues`. ReadAlliancePart rejects a file that breaks this, since
    // Own() would then be null while JoinRefusal still said the player is in an alliance.
    std::int64_t own = 0;  // the player's alliance, 0 without
    std::map<std::int64_t, SampleLeague> leagues;
    // Counts up with each creation and is kept in the player file, so an alliance made after a
    // restart does not take the id of an earlier one.
    std::int64_t nextId = 9100;
    // The war and the titan hunt.
    std::int32_t warStage = 4;
    // When the war's stage and its cover next change: absolute, so that a later start counts
    // down to the same moments.
    std::int64_t warNextMs = 0, warCoverMs = 0;
    // Battle takes one at the start of a war attack and RecoverWarEnergy gives one back per ended
    // cover, up to kWarEnergyCap.
    std::int32_t warEnergy = 3;
    bool chestClaimed = false;
    // Keyed by member id. Both are empty until MakeGrids fills them or a kept file is read; an
    // empty `ownGrids` is the sign that the sides have yet to be made.
    std::map<std::int64_t, msg::DWarGrid> enemyGrids, ownGrids;
    // The titan as the alliance's attacks have left it; the sample's titan until the first.
    std::optional<msg::DLeagueBoss> titan;
    // A fallen or escaped titan's outcome the player has not yet seen: pushed again at each
    // login until the results window says it was shown.
    std::optional<msg::SCLeagueBossResultMsg> titanResult;
    // The war's score and the attacks made since the sample's own log, and the member the
    // player's war battle under way is against.
    float ownWarPoint = 30, enemyWarPoint = 10;
    std::vector<msg::DWarLog> warLogs;
    std::int64_t warTarget = 0;

    // The heroes the war grids are made of: the player's as they stand.
    const msg::SCHeroInit& Heroes() const {
        // A shared empty list, so that a reference can be returned with no player set. GridOf then
        // finds no heroes and makes a grid without a team.
        static const msg::SCHeroInit none;
        return player ? player->heroes : none;
    }

    // The server's lock, with the player's member record brought to how the player stands: its
    // name, trophies, level and head are the game's, which other roads change.
    [[nodiscard]] std::unique_lock<std::mutex> Locked() {
        // The mutex is taken before anything is read, and the guard is returned so that it stays
        // held while the caller works. Dropping the returned value would unlock at once.
        std::unique_lock guard(lock);
        if (!player) return guard;
        const msg::DHuman& human = player->character.human();
        const auto stamp = [&human](msg::DLeagueMember& m) {
            m.set_name(human.name());
            m.set_medal(human.medal());
            m.set_level(human.level());
            m.set_imageid(human.imageid());
            m.set_avatarinfo(human.avatarinfo());
        };
        // The player exists twice, as `self` and as a copy in the own alliance's member list, so
        // both are stamped. Rank and join time are left alone, as they belong to the alliance and
        // not to the player's character.
        stamp(self);
        if (SampleLeague* l = Own())
            if (msg::DLeagueMember* m = l->Member(self.humanid())) {
                stamp(*m);
                Lead(*l);  // a leader's rename shows as the alliance's leader too
            }
        // Just a stored titan needs this. The sample titan is built anew on request and takes the
        // name from `self`, which has been stamped by now.
        if (titan)
            for (auto& e : *titan->mutable_events())
                if (e.humanid() == self.humanid()) e.set_name(human.name());
        return guard;
    }

    // Null without an alliance, and the test the handlers start with before they compare ids.
    SampleLeague* Own() { return own ? Find(own) : nullptr; }
    SampleLeague* Find(std::int64_t id) {
        auto it = leagues.find(id);
        return it == leagues.end() ? nullptr : &it->second;
    }
    int RankOf(SampleLeague& league, std::int64_t id) {
        const msg::DLeagueMember* m = league.Member(id);
        return m ? m->rank() : 0;
    }
    // The rank comes from the alliance's member list, which ChangeRank and Dismiss write, and not
    // from the rank in `self`, which they leave untouched.
    bool May(SampleLeague& league, AllianceJurisdiction what) {
        return ConfAllianceRank::HasPermission(RankOf(league, self.humanid()), what);
    }
    // Ignores case, so "open meadow" clashes with "Open Meadow". `except` leaves one alliance out:
    // ChangeSetting passes its own id, so an alliance can keep its name or change its capitals,
    // and Create passes 0 to compare with the whole map.
    bool NameTaken(const std::string& name, std::int64_t except) const {
        for (const auto& [id, l] : leagues)
            if (id != except && Lower(l.info.name()) == Lower(name)) return true;
        return false;
    }
    // Copies the name of the rank 1 member into the alliance's info. It must run after the ranks
    // are set, because it looks the leader up by rank.
    void Lead(SampleLeague& league) {
        for (const auto& m : league.members)
            if (m.rank() == 1) league.info.set_leadername(m.name());
    }

    // The whole alliance as a change of the own one: what a join or a creation sends.
    msg::SCLeagueUpdate Whole(SampleLeague& league) {
        msg::SCLeagueUpdate u;
        auto& info = *u.mutable_updateinfo();
        info.set_hasleague(true);
        *info.mutable_leagueinfo() = league.info;
        for (const auto& m : league.members) *info.add_memberadd() = m;
        // The player's rank decides whether pending requests go along: a rank without the Invite
        // right gets the alliance without them, the same rule as at login.
        if (ConfAllianceRank::HasPermission(RankOf(league, self.humanid()), AllianceJurisdiction::Invite))
            for (const auto& r : league.requests) *info.add_requestadd() = r;
        return u;
    }
    // Carries the alliance's info but no members. Callers add what differs, such as a removed id
    // or a modified member. The info is copied at this moment, so later changes to the league do
    // not reach the message.
    msg::SCLeagueUpdate Change(SampleLeague& league) {
        msg::SCLeagueUpdate u;
        u.mutable_updateinfo()->set_hasleague(true);
        *u.mutable_updateinfo()->mutable_leagueinfo() = league.info;
        return u;
    }
    static msg::SCLeagueUpdate Gone() {
        msg::SCLeagueUpdate u;
        u.mutable_updateinfo()->set_hasleague(false);
        return u;
    }

    Actions Search(const msg::CSLeagueSearch& r) {
        msg::SCLeagueSearch reply;
        // Both sides are lowered and compared as a substring: "guard" finds "Sun Guard" and
        // "<b>Bold</b> Guard". An empty search text is found in each name, so it lists the whole
        // map.
        const std::string wanted = Lower(r.name());
        // The player's own alliance is found as any other: the search is the server's list, whoever asks.
        for (const auto& [id, l] : leagues)
            if (Lower(l.info.name()).find(wanted) != std::string::npos) *reply.add_leagueinfo() = l.info;
        return {Send(reply)};
    }

    Actions GetInfo(const msg::CSGetLeagueInfo& r) {
        // An unknown id gets the reply with nothing filled in; this message has no refusal path
        // here.
        msg::SCGetLeagueInfo reply;
        if (SampleLeague* l = Find(r.leagueid())) {
            *reply.mutable_leagueinfo() = l->info;
            for (const auto& m : l->members) *reply.add_members() = m;
        }
        return {Send(reply)};
    }

    Actions Create(const msg::CSCreateLeague& r) {
        using Reply = msg::SCCreateLeague;
        // Refusal codes of this reply: 1 already in an alliance, 2 cannot pay, 3 name length, 4
        // description too long, 5 name taken.
        if (own) return {Result<Reply>(false, 1)};
        const auto nameLength = ConfConstants::MinMax("ALLIANCE_NAME_CHARACTER_NUMBER");
        const auto descLength = ConfConstants::MinMax("ALLIANCE_DESCRIPTION_CHARACTER_NUMBER");
        const auto length = [](const std::string& s) { return static_cast<std::int32_t>(s.size()); };
        const std::int64_t cost = ConfConstants::AllianceCreateCost();
        // Tested ahead of the name checks, so a player who is both short of gems and has picked a
        // taken name hears about the gems.
        if (!player || !player->home || player->home->Held().gems < cost) return {Result<Reply>(false, 2)};
        if (nameLength && (length(r.name()) < nameLength->first || length(r.name()) > nameLength->second))
            return {Result<Reply>(false, 3)};
        if (descLength && length(r.description()) > descLength->second) return {Result<Reply>(false, 4)};
        if (NameTaken(r.name(), 0)) return {Result<Reply>(false, 5)};
        Actions out;
        // Payment comes after the other checks, so a refused creation costs nothing. PayGems
        // appends its own pushes to `out`, which is why they go out ahead of the creation's
        // result.
        if (!PayGems(*player, cost, out)) return {Result<Reply>(false, 2)};
        SampleLeague& l = leagues[nextId];
        // The entry was created under the current `nextId`, and the increment happens as the same
        // value is stored in the info, so the map key and the league id agree.
        l.info = LeagueInfo(nextId++, r.name(), r.needrequest(), r.requiredtrophies(), nowMs);
        l.info.set_description(r.description());
        l.info.set_banner(r.banner());
        l.info.set_bannerbackgroud(r.bannerbackgroud());
        l.info.set_language(r.language());
        // LeagueInfo puts in two sample labels; they are cleared so that just the labels of the
        // request remain.
        l.info.clear_labels();
        for (std::int32_t label : r.labels()) l.info.add_labels(label);
        // The rank goes into `self` before it is copied into the member list, because `self` may
        // still carry a rank from an alliance the player has left.
        self.set_rank(1);
        self.set_jointime(nowMs);
        l.members = {self};
        l.Counted();
        Lead(l);
        own = l.info.leagueid();
        out.push_back(Result<Reply>(true));
        out.push_back(Send(Whole(l)));
        return out;
    }

    // 1 already in one, 7 no such alliance, 2 full, 3 too few trophies.
    std::int32_t JoinRefusal(std::int64_t leagueId) {
        SampleLeague* l = Find(leagueId);
        // Asked before the null check, so a player who already belongs somewhere gets 1 even for
        // an id that does not exist.
        if (own) return 1;
        if (!l) return 7;
        // Accept applies the same limit of 30 when an officer lets an applicant in.
        if (l->members.size() >= 30) return 2;
        // Locked() has just copied the player's current trophies into `self`. An alliance asking
        // for 100 refuses 99 with code 3 and takes 100.
        const std::int32_t trophies = self.medal();
        if (trophies < l->info.requiredtrophies()) return 3;
        return 0;
    }

    Actions Request(const msg::CSLeagueRequest& r) {
        if (const std::int32_t code = JoinRefusal(r.leagueid())) return {Result<msg::SCLeagueRequest>(false, code)};
        // JoinRefusal has returned 0, which it does just for an alliance that Find knows, so the
        // pointer cannot be null here.
        SampleLeague& l = *Find(r.leagueid());
        if (l.info.needrequest()) {
            // A second application is answered with success but adds no second entry, which keeps
            // applicant ids unique in the list.
            if (!l.Request(self.humanid()))
                l.requests.push_back(Applicant(self.humanid(), self.name(), nowMs, r.content()));
            return {Result<msg::SCLeagueRequest>(true)};
        }
        // An open alliance takes the player in at once. Rank and join time are set before the
        // push_back because the list receives a copy of `self`.
        self.set_rank(4);
        self.set_jointime(nowMs);
        l.members.push_back(self);
        l.Counted();
        own = l.info.leagueid();
        msg::SCLeagueNotice joined;
        joined.set_type(1);
        joined.add_params(l.info.name());
        // The result goes first, then the full alliance, then the notice with the alliance's name,
        // so the client has the members when the notice arrives.
        return {Result<msg::SCLeagueRequest>(true), Send(Whole(l)), Send(joined)};
    }

    Actions CanRequest(const msg::CSCanRequest& r) {
        // Runs the same test as the real request, so with the state unchanged the two answers
        // agree.
        const std::int32_t code = JoinRefusal(r.leagueid());
        return {Result<msg::SCCanRequest>(code == 0, code)};
    }

    Actions Leave(const msg::CSLeagueLeave& r) {
        SampleLeague* l = Own();
        if (!l || r.leagueid() != own) return {Result<msg::SCLeagueLeave>(false, 1)};
        // A leader with other members left has to hand the alliance over first (code 3); a leader
        // who is the last member may go.
        if (RankOf(*l, self.humanid()) == 1 && l->members.size() > 1) return {Result<msg::SCLeagueLeave>(false, 3)};
        std::erase_if(l->members, [this](const auto& m) { return m.humanid() == self.humanid(); });
        // The last member to leave takes the alliance with it. The erase needs the id, so `own` is
        // zeroed afterwards, and `l` no longer points to anything once the erase has run.
        if (l->members.empty()) leagues.erase(own);
        else l->Counted();
        own = 0;
        return {Result<msg::SCLeagueLeave>(true), Send(Gone())};
    }

    // An officer acts only on a lower rank (a larger number), and only with the permission.
    std::int32_t OfficerRefusal(SampleLeague* l, std::int64_t leagueId, std::int64_t target, AllianceJurisdiction what,
                                std::int32_t notMine, std::int32_t noMember, std::int32_t noRight) {
        if (!l || leagueId != own) return notMine;
        // A rank of 0 doubles as the sign that the target is not in the alliance.
        const int targetRank = RankOf(*l, target);
        if (targetRank == 0) return noMember;
        // Equal ranks are refused too: rank 2 can act on 3 and 4 but not on another 2. The same
        // comparison stops a player from acting on themselves.
        if (!May(*l, what) || targetRank <= RankOf(*l, self.humanid())) return noRight;
        return 0;
    }

    Actions Kick(const msg::CSLeagueKick& r) {
        SampleLeague* l = Own();
        // Codes of this reply: 3 not the player's alliance, 1 no such member, 4 no right to do it.
        // ChangeRank uses the same three.
        if (const std::int32_t code = OfficerRefusal(l, r.leagueid(), r.humanid(), AllianceJurisdiction::Kick, 3, 1, 4))
            return {Result<msg::SCLeagueKick>(false, code)};
        std::erase_if(l->members, [&](const auto& m) { return m.humanid() == r.humanid(); });
        l->Counted();
        // Built after Counted(), so the info in the update already shows the smaller member count
        // next to the removed id.
        msg::SCLeagueUpdate u = Change(*l);
        u.mutable_updateinfo()->add_memberdel(r.humanid());
        return {Result<msg::SCLeagueKick>(true), Send(u)};
    }

    Actions ChangeRank(const msg::CSLeagueChangeRank& r) {
        SampleLeague* l = Own();
        // Asking for rank 1 means handing over the leadership, which needs its own permission and
        // also moves the present leader.
        const bool transfer = r.rank() == 1;
        const AllianceJurisdiction what = transfer ? AllianceJurisdiction::Transfer : AllianceJurisdiction::ChangeRank;
        if (const std::int32_t code = OfficerRefusal(l, r.leagueid(), r.humanid(), what, 3, 1, 4))
            return {Result<msg::SCLeagueChangeRank>(false, code)};
        const int mine = RankOf(*l, self.humanid());
        // A plain change must stay below the player's own rank: as rank 2 they can give 3 or 4 but
        // not 2, while a leader can give 2 to 4. Anything outside 1 to 4 is refused with code 5.
        if (r.rank() < 1 || r.rank() > 4 || (!transfer && r.rank() <= mine)) return {Result<msg::SCLeagueChangeRank>(false, 5)};
        msg::SCLeagueUpdate u = Change(*l);
        // OfficerRefusal found a rank for this id, so the member exists and Member() does not
        // return null.
        msg::DLeagueMember& target = *l->Member(r.humanid());
        target.set_rank(r.rank());
        *u.mutable_updateinfo()->add_membermod() = target;
        // There must be one leader, so the old one steps down to rank 2 in the same update. Both
        // changed members are sent.
        if (transfer) {
            msg::DLeagueMember& me = *l->Member(self.humanid());
            me.set_rank(2);
            *u.mutable_updateinfo()->add_membermod() = me;
            // `u` took its copy of the info before the ranks moved, so once Lead() has written the
            // new leader's name the info is copied into it again.
            Lead(*l);
            *u.mutable_updateinfo()->mutable_leagueinfo() = l->info;
        }
        return {Result<msg::SCLeagueChangeRank>(true), Send(u)};
    }

    Actions Dismiss(const msg::CSLeagueDismiss& r) {
        SampleLeague* l = Own();
        if (!l || r.leagueid() != own) return {Result<msg::SCLeagueDismiss>(false, 3)};
        // The request has to name the present leader. A member of another rank fails, and so does
        // an id outside the alliance, whose rank reads as 0.
        if (RankOf(*l, r.leaderid()) != 1) return {Result<msg::SCLeagueDismiss>(false, 1)};
        if (!May(*l, AllianceJurisdiction::Recell)) return {Result<msg::SCLeagueDismiss>(false, 4)};
        msg::DLeagueMember& leader = *l->Member(r.leaderid());
        msg::DLeagueMember& me = *l->Member(self.humanid());
        // The two swap places, and the order matters: the leader takes the player's rank before
        // that is overwritten with 1. A player of rank 2 ends at 1 and the former leader at 2.
        leader.set_rank(me.rank());
        me.set_rank(1);
        // The leader's name is refreshed before Change() copies the info, so here the update needs
        // no second copy.
        Lead(*l);
        msg::SCLeagueUpdate u = Change(*l);
        *u.mutable_updateinfo()->add_membermod() = leader;
        *u.mutable_updateinfo()->add_membermod() = me;
        return {Result<msg::SCLeagueDismiss>(true), Send(u)};
    }

    Actions ChangeSetting(const msg::CSLeagueChangeSetting& r) {
        using Reply = msg::SCLeagueChangeSetting;
        SampleLeague* l = Own();
        if (!l || r.leagueid() != own) return {Result<Reply>(false, 3)};
        // The checks from here on finish before the first write, so a refused request leaves the
        // settings as they were, even where just one of several fields was bad.
        if (!May(*l, AllianceJurisdiction::AllianceSetting)) return {Result<Reply>(false, 4)};
        const auto nameLength = ConfConstants::MinMax("ALLIANCE_NAME_CHARACTER_NUMBER");
        const auto size = [](const std::string& s) { return static_cast<std::int32_t>(s.size()); };
        if (r.has_name() && nameLength && (size(r.name()) < nameLength->first || size(r.name()) > nameLength->second))
            return {Result<Reply>(false, 5)};
        const auto descLength = ConfConstants::MinMax("ALLIANCE_DESCRIPTION_CHARACTER_NUMBER");
        if (r.has_description() && descLength && size(r.description()) > descLength->second) return {Result<Reply>(false, 6)};
        if (r.has_name() && NameTaken(r.name(), own)) return {Result<Reply>(false, 7)};
        // Fields missing from the request keep their present value; has_ tells a field that was
        // not sent from one sent as zero, false or blank.
        msg::DLeagueInfo& i = l->info;
        if (r.has_name()) i.set_name(r.name());
        if (r.has_description()) i.set_description(r.description());
        if (r.has_banner()) i.set_banner(r.banner());
        if (r.has_bannerbackgroud()) i.set_bannerbackgroud(r.bannerbackgroud());
        if (r.has_needrequest()) i.set_needrequest(r.needrequest());
        if (r.has_requiredtrophies()) i.set_requiredtrophies(r.requiredtrophies());
        if (r.has_language()) i.set_language(r.language());
        if (r.has_battleopen()) i.set_waropen(r.battleopen());
        Actions steps{Result<Reply>(true)};
        // A new notice text also sends a notice of type 4, after the changed info, so the client
        // already holds the text when the notice comes.
        if (r.has_leaguenotice()) {
            i.set_leaguenotice(r.leaguenotice());
            msg::SCLeagueNotice changed;
            changed.set_type(4);
            steps.push_back(Send(Change(*l)));
            steps.push_back(Send(changed));
            return steps;
        }
        steps.push_back(Send(Change(*l)));
        return steps;
    }

    Actions ChangeLabel(const msg::CSLeagueChangeLabel& r) {
        using Reply = msg::SCLeagueChangeLabel;
        SampleLeague* l = Own();
        if (!l || r.leagueid() != own) return {Result<Reply>(false, 3)};
        if (!May(*l, AllianceJurisdiction::AllianceSetting)) return {Result<Reply>(false, 4)};
        if (r.labels_size() > ConfConstants::GetInt("ALLIANCE_LABELS_SELECTED_MAX_NUMBER", 0)) return {Result<Reply>(false, 2)};
        // The request's labels replace the old ones as a whole, so an accepted request without
        // labels clears them.
        l->info.clear_labels();
        for (std::int32_t label : r.labels()) l->info.add_labels(label);
        return {Result<Reply>(true), Send(Change(*l))};
    }

    // 2 no right, 3 no such request, 4 not the own alliance.
    std::int32_t AnswerRefusal(SampleLeague* l, std::int64_t leagueId, std::int64_t applicant) {
        if (!l || leagueId != own) return 4;
        if (!May(*l, AllianceJurisdiction::Invite)) return 2;
        if (!l->Request(applicant)) return 3;
        return 0;
    }

    Actions Accept(const msg::CSLeagueRequestAccept& r) {
        SampleLeague* l = Own();
        if (const std::int32_t code = AnswerRefusal(l, r.leagueid(), r.humanid())) return {Result<msg::SCLeagueRequestAccept>(false, code)};
        // A full alliance refuses with code 1 before the request is touched, so it stays pending
        // and can be accepted later.
        if (l->members.size() >= 30) return {Result<msg::SCLeagueRequestAccept>(false, 1)};
        // Copied by value, because the erase that follows removes the record the pointer refers to
        // while its fields are still needed for the new member.
        const msg::DLeagueRequest request = *l->Request(r.humanid());
        std::erase_if(l->requests, [&](const auto& q) { return q.humanid() == r.humanid(); });
        l->members.push_back(Person(request.humanid(), request.name(), 4, request.medals(), nowMs, request.level()));
        l->Counted();
        msg::SCLeagueUpdate u = Change(*l);
        *u.mutable_updateinfo()->add_memberadd() = l->members.back();
        // The update both adds the member and removes the request, so the client's two lists
        // change together.
        u.mutable_updateinfo()->add_requestdel(r.humanid());
        return {Result<msg::SCLeagueRequestAccept>(true), Send(u)};
    }

    Actions Reject(const msg::CSLeagueRequestReject& r) {
        SampleLeague* l = Own();
        if (const std::int32_t code = AnswerRefusal(l, r.leagueid(), r.humanid())) return {Result<msg::SCLeagueRequestReject>(false, code)};
        std::erase_if(l->requests, [&](const auto& q) { return q.humanid() == r.humanid(); });
        // Carries no alliance info, since turning down a request changes neither the count nor the
        // settings.
        msg::SCLeagueUpdate u;
        u.mutable_updateinfo()->set_hasleague(true);
        u.mutable_updateinfo()->add_requestdel(r.humanid());
        return {Result<msg::SCLeagueRequestReject>(true), Send(u)};
    }
};

// Builds the starting world: with `inAlliance` the player leads a sample alliance of five with two
// requests waiting, otherwise they belong to none. Six other alliances are made in both cases. The
// times count from `nowMs`, and `player` stays unset until TeachAlliance.
std::shared_ptr<AllianceServer> MakeAllianceServer(const SamplePlayer& player, std::int64_t nowMs, bool inAlliance) {
    auto s = std::make_shared<AllianceServer>();
    const msg::DHuman& human = player.character.human();
    s->nowMs = nowMs;
    // Starts level with `nowMs`, so events before the first clock tick still get a usable time.
    s->clockMs = nowMs;
    s->warNextMs = nowMs + kWarPhaseMs;
    s->warCoverMs = nowMs + kWarCoverMs;
    // Rank 0 marks the player as outside any alliance; the branch below raises it to 1 before the
    // record is copied into the member list.
    s->self = Person(human.id(), human.name(), 0, human.medal(), nowMs, human.level());
    const std::int64_t day = 86'400'000;
    if (inAlliance) {
        SampleLeague& own = s->leagues[Sample::Own];
        own.info = LeagueInfo(Sample::Own, Sample::OwnName, true, 0, nowMs);
        own.info.set_leaguenotice("Titan hunt tonight!\nBring your best team.");
        s->self.set_rank(1);
        s->self.set_jointime(nowMs - 30 * day);
        own.members = {s->self,
                       Person(Sample::CoLeader, "Second Sword", 2, 640, nowMs - 20 * day, 14),
                       Person(Sample::Elder, "Old Oak", 3, 640, nowMs - 25 * day, 12),
                       // Markup in a name of the length a name may have: shown as typed.
                       Person(Sample::Member, "<b>Ember</b>", 4, 380, nowMs - 5 * day, 9),
                       Person(Sample::Member2, "Quiet Brook", 4, 210, nowMs - 2 * day, 7)};
        own.requests = {Applicant(Sample::Applicant2, "Late Lark", nowMs - 3'600'000, "Count me in"),
                        Applicant(Sample::Applicant, "Eager Fox", nowMs - 7'200'000, "Hello, I play daily!")};
        // Count and leader's name are derived once the list above is complete.
        own.Counted();
        s->Lead(own);
        s->own = Sample::Own;
    }
    // Numbers the other alliances as they are made. The lambda captures it by reference, so the
    // order of the calls below decides who gets which emblem.
    int flags = 0;
    const auto other = [&](std::int64_t id, const std::string& name, bool needRequest, int trophies) -> SampleLeague& {
        SampleLeague& l = s->leagues[id];
        l.info = LeagueInfo(id, name, needRequest, trophies, nowMs);
        // Each alliance its own emblem, none the player's own (symbol 202 on ground 101): a war
        // or a list shows two alliances apart by their flags.
        ++flags;
        // The calls give symbol and ground 203/103, 204/104, 205/105, 201/102, 202/103 and
        // 203/104. Symbol and ground numbers repeat, but no pair does, and none is 202/101. Adding
        // alliances means checking this again, since the pairs come round in time.
        l.info.set_banner(201 + (flags + 1) % 5);
        l.info.set_bannerbackgroud(102 + flags % 4);
        // Member ids are the alliance id times ten plus 1 or 2, so two alliances with different
        // ids do not share a member.
        l.members = {Person(id * 10 + 1, name + " Chief", 1, 900, nowMs - 40 * day, 20),
                     Person(id * 10 + 2, "Second of " + name, 4, 500, nowMs - 10 * day, 11)};
        l.Counted();
        s->Lead(l);
        return l;
    };
    other(Sample::Open, "Open Meadow", false, 0);
    other(Sample::Approval, "Closed Keep", true, 100);
    SampleLeague& marked = other(Sample::Marked, "<b>Bold</b> Guard", false, 0);
    marked.info.set_description("<size=90>loud</size> welcome");
    other(Sample::NightWatch, "Night Watch", false, 200);
    other(Sample::IronHand, "Iron Hand", true, 800);
    other(Sample::SunGuard, "Sun Guard", false, 300);
    return s;
}

namespace {
// Declared ahead because the login and the clock step below use these functions, while their
// bodies stand with the titan hunt further down.
msg::DLeagueBoss TitanOf(const AllianceServer& s);
std::vector<loopserver::Action> EndTitan(AllianceServer& s, const msg::DLeagueBoss& boss);
std::vector<loopserver::Action> EscapeTitan(AllianceServer& s, std::int64_t now);
}  // namespace
void TeachAllianceWar(loopserver::LoopServer& server, SamplePlayer& player, const std::shared_ptr<AllianceServer>& s);

msg::SCLeagueInit AllianceLogin(AllianceServer& s) {
    // Takes the mutex itself, so it must not be called by code that already holds it. Locked()
    // also brings the player's name, trophies and level up to date in the members sent here.
    const auto guard = s.Locked();
    msg::SCLeagueInit init;
    SampleLeague* own = s.Own();
    init.set_hasleague(own != nullptr);
    // Without an alliance the message says just that, and the titan and the member list stay
    // unset.
    if (!own) return init;
    *init.mutable_leagueinfo() = own->info;
    *init.mutable_bossinfo() = TitanOf(s);
    for (const auto& m : own->members) *init.add_members() = m;
    if (ConfAllianceRank::HasPermission(s.RankOf(*own, s.self.humanid()), AllianceJurisdiction::Invite))
        for (const auto& r : own->requests) *init.add_requests() = r;
    return init;
}

namespace {

// Registers one handler method. The request type is deduced from the method, while the message id
// is a plain number, so a wrong pairing of the two would still compile.
template <class Request>
void ServeAlliance(loopserver::LoopServer& server, std::int32_t id, const std::shared_ptr<AllianceServer>& s,
                   Actions (AllianceServer::*answer)(const Request&)) {
    server.OnFrame(id, [s, answer](const loopserver::ReceivedFrame& frame) {
        // Decoding needs no shared state and happens outside the lock; the method then runs wholly
        // under it. The lambda holds a shared_ptr, which keeps the state alive as long as the
        // handler is registered.
        const auto request = loopserver::Decode<Request>(frame);
        const auto guard = s->Locked();
        return ((*s).*answer)(request);
    });
}

}  // namespace

namespace {

// What a run leaves of the alliances: each with its members and requests, the player's place in
// its own, the next id a creation takes, the titan as the attacks left it, and the war: the
// energy, the chest, the score, the attacks' log and both sides' grids (a defender taken down stays
// down).
nlohmann::json AlliancePart(const AllianceServer& s) {
    // The caller holds the lock. A field added here needs its counterpart in ReadAlliancePart, and
    // one that older files lack has to be optional there, as the titan result and the war clock
    // are.
    nlohmann::json leagues = nlohmann::json::array();
    for (const auto& [id, l] : s.leagues)
        leagues.push_back({{"info", MessageText(l.info)}, {"members", MessageTexts(l.members)}, {"requests", MessageTexts(l.requests)}});
    const auto grids = [](const std::map<std::int64_t, msg::DWarGrid>& byMember) {
        nlohmann::json out = nlohmann::json::array();
        // The map key is not written, because the grid carries the member id and reading builds
        // the key from it.
        for (const auto& [id, grid] : byMember) out.push_back(MessageText(grid));
        return out;
    };
    return {{"own", s.own},
            {"nextId", s.nextId},
            {"self", MessageText(s.self)},
            {"leagues", leagues},
            {"titan", s.titan ? nlohmann::json(MessageText(*s.titan)) : nlohmann::json()},
            {"titanResult", s.titanResult ? nlohmann::json(MessageText(*s.titanResult)) : nlohmann::json()},
            {"warEnergy", s.warEnergy},
            {"warClock", {s.warNextMs, s.warCoverMs}},
            {"chestClaimed", s.chestClaimed},
            {"warPoints", {s.ownWarPoint, s.enemyWarPoint}},
            {"warLogs", MessageTexts(s.warLogs)},
            {"enemyGrids", grids(s.enemyGrids)},
            {"ownGrids", grids(s.ownGrids)}};
}

// A moment that recurs every `period`: the next one after `now`, so that a start after it had
// passed counts down to the following one rather than to a time gone.
std::int64_t RollOn(std::int64_t at, std::int64_t period, std::int64_t now) {
    // A moment equal to `now` counts as passed.
    if (at > now) return at;
    // Whole periods are added, so the rhythm stays. With `at` 10, `period` 4 and `now` 17, (17 -
    // 10) / 4 + 1 is 2, and the result is 18.
    return at + ((now - at) / period + 1) * period;
}

// Into `s` only when the whole part reads.
bool ReadAlliancePart(const nlohmann::json& part, AllianceServer& s) {
    // The key is looked for first because operator[] on a const json object is undefined for a
    // missing key.
    const auto integer = [&part](const char* name) { return part.contains(name) && part[name].is_number_integer(); };
    if (!part.is_object() || !integer("own") || !integer("nextId") || !integer("warEnergy") || !part.contains("self") ||
        !part.contains("leagues") || !part["leagues"].is_array() || !part.contains("chestClaimed") ||
        !part["chestClaimed"].is_boolean())
        return false;
    msg::DLeagueMember self;
    if (!ReadMessage(part["self"], self)) return false;
    // This and the values that follow are read into locals. `s` is written to just after the last
    // check, so a part that fails halfway leaves the server's state untouched.
    std::map<std::int64_t, SampleLeague> leagues;
    for (const auto& kept : part["leagues"]) {
        SampleLeague l;
        if (!kept.is_object() || !kept.contains("info") || !ReadMessage(kept["info"], l.info) || !kept.contains("members") ||
            !ReadMessages(kept["members"], l.members) || !kept.contains("requests") || !ReadMessages(kept["requests"], l.requests))
            return false;
        // The key comes from the alliance's own info; if an id appears twice, the later entry
        // replaces the earlier one.
        leagues[l.info.leagueid()] = std::move(l);
    }
    std::optional<msg::DLeagueBoss> titan;
    // The titan key must be there but may be null, which leaves the optional empty and lets
    // TitanOf fall back on the sample. A titan that is present must also read.
    if (!part.contains("titan") || (!part["titan"].is_null() && !ReadMessage(part["titan"], titan.emplace()))) return false;
    // A file from before titan results were kept has none waiting.
    std::optional<msg::SCLeagueBossResultMsg> titanResult;
    if (const auto kept = part.find("titanResult");
        kept != part.end() && !kept->is_null() && !ReadMessage(*kept, titanResult.emplace()))
        return false;
    const auto points = part.find("warPoints");
    if (points == part.end() || !points->is_array() || points->size() != 2 || !(*points)[0].is_number() ||
        !(*points)[1].is_number())
        return false;
    std::vector<msg::DWarLog> logs;
    if (!part.contains("warLogs") || !ReadMessages(part["warLogs"], logs)) return false;
    std::map<std::int64_t, msg::DWarGrid> enemyGrids, ownGrids;
    // Runs the same checks for both sides; `into` points to the local map that belongs to the
    // name.
    for (auto [name, into] : {std::pair{"enemyGrids", &enemyGrids}, std::pair{"ownGrids", &ownGrids}}) {
        std::vector<msg::DWarGrid> grids;
        if (!part.contains(name) || !ReadMessages(part[name], grids)) return false;
        for (auto& grid : grids) (*into)[grid.humanid()] = std::move(grid);
    }
    // A file from before the war's clock was kept counts from this start.
    std::int64_t warNext = s.warNextMs, warCover = s.warCoverMs;
    if (const auto clock = part.find("warClock"); clock != part.end()) {
        if (!clock->is_array() || clock->size() != 2 || !(*clock)[0].is_number_integer() || !(*clock)[1].is_number_integer())
            return false;
        // The stage change is rolled forward past this start, so the client counts down to a
        // coming moment even after several periods offline.
        warNext = RollOn((*clock)[0].get<std::int64_t>(), kWarPhaseMs, s.nowMs);
        // A cover that ended meanwhile gives its energy back at the login.
        warCover = (*clock)[1].get<std::int64_t>();
    }
    const std::int64_t own = part["own"].get<std::int64_t>();
    // The player's alliance has to be among those just read, or the id would point nowhere.
    if (own != 0 && !leagues.contains(own)) return false;
    // From here on nothing can be refused, so the new state goes in as a whole.
    s.warNextMs = warNext;
    s.warCoverMs = warCover;
    s.titan = std::move(titan);
    s.titanResult = std::move(titanResult);
    s.ownWarPoint = (*points)[0].get<float>();
    s.enemyWarPoint = (*points)[1].get<float>();
    s.warLogs = std::move(logs);
    s.enemyGrids = std::move(enemyGrids);
    s.ownGrids = std::move(ownGrids);
    s.own = own;
    s.nextId = part["nextId"].get<std::int64_t>();
    s.self = std::move(self);
    s.leagues = std::move(leagues);
    s.warEnergy = part["warEnergy"].get<std::int32_t>();
    s.chestClaimed = part["chestClaimed"].get<bool>();
    return true;
}

void KeepAlliances(PlayerFile& file, const std::shared_ptr<AllianceServer>& s) {
    {
        // The block ends the lock before the save callback is registered, as that callback takes
        // the same mutex itself. What was kept is read first, so a later save writes the restored
        // state and not the sample.
        std::lock_guard guard(s->lock);
        if (const nlohmann::json* kept = file.Part(KeptPart::Alliance); kept && !ReadAlliancePart(*kept, *s))
            file.SetAside("has no readable alliance");
    }
    file.Source(KeptPart::Alliance, [s] {
        std::lock_guard guard(s->lock);
        return AlliancePart(*s);
    });
}

}  // namespace

bool AlliancePartReads(const nlohmann::json& part) {
    // Tests a part by reading it into a throwaway server, so the check follows the same rules as
    // the real load and changes no live state.
    AllianceServer scratch;
    return ReadAlliancePart(part, scratch);
}

namespace {
// The player's own card on the war map carries the war energy too: each change of it goes to the
// card with the war's own counter, or the card keeps the figure of the last war start.
msg::SCUpdateWarGrid OwnWarEnergy(AllianceServer& s) {
    // The stored card is changed along with the pushed one, so a later message built from
    // `ownGrids` shows the same energy.
    if (const auto own = s.ownGrids.find(s.self.humanid()); own != s.ownGrids.end()) own->second.set_energy(s.warEnergy);
    msg::SCUpdateWarGrid grids;
    msg::DWarGrid& card = *grids.add_grids();
    card.set_humanid(s.self.humanid());
    // Just the energy goes out with this card; the flag tells the client that the heroes are
    // unchanged.
    card.set_herochange(false);
    card.set_energy(s.warEnergy);
    return grids;
}

// The war energy the covers that ended since gave back, pushed with the next cover's end, which the
// war map counts down to.
std::optional<msg::SCLeagueWarUpdate> RecoverWarEnergy(AllianceServer& s, std::int64_t now) {
    if (s.warCoverMs > now) return std::nullopt;
    // Counts the cover that ended at the stored moment and any full periods since. Cover ends come
    // every 20 minutes, so 45 minutes after a due end this gives 45 / 20 + 1 = 3, and the next end
    // moves on by 60 minutes, 15 minutes from now.
    const std::int64_t ended = (now - s.warCoverMs) / kWarCoverMs + 1;
    s.warCoverMs += ended * kWarCoverMs;
    // Energy 1 with three ended covers would make 4 and is cut to the cap of 3. The sum is done in
    // 64 bits, so a very long absence cannot overflow before the cut.
    s.warEnergy = static_cast<std::int32_t>(std::min<std::int64_t>(kWarEnergyCap, std::max(s.warEnergy, 0) + ended));
    msg::SCLeagueWarUpdate update;
    update.set_energy(s.warEnergy);
    update.set_nextcovertime(s.warCoverMs);
    return update;
}
}  // namespace

// Connects the alliance state to a player and a server. Order counts: the player is set first, the
// kept state is loaded before any login push is added, and the war part comes last.
void TeachAlliance(loopserver::LoopServer& server, SamplePlayer& player, std::shared_ptr<AllianceServer> s) {
    using D = msg::MsgDef;
    {
        std::lock_guard guard(s->lock);
        s->player = &player;
    }
    player.clockSteps.push_back([s](std::int64_t now) {
        std::lock_guard guard(s->lock);
        // The clock does not go backwards: a tick with an earlier time leaves the stamp where it
        // was.
        s->clockMs = std::max(s->clockMs, now);
        std::vector<loopserver::Action> out;
        // Energy is given back even without an alliance; what depends on having one is the push.
        if (auto update = RecoverWarEnergy(*s, now); update && s->Own()) {
            out.push_back(Send(*update));
            // The card is pushed just when the player's grid exists, which is the case once a war
            // was set up or a kept one was read.
            if (s->ownGrids.contains(s->self.humanid())) out.push_back(Send(OwnWarEnergy(*s)));
        }
        // Runs after the war energy under the same lock, and its pushes follow in the same answer.
        const auto escaped = EscapeTitan(*s, now);
        out.insert(out.end(), escaped.begin(), escaped.end());
        return out;
    });
    if (player.kept) KeepAlliances(*player.kept, s);
    // The pushes are added in this order: the alliance, then a titan result still waiting, then
    // the war, which TeachAllianceWar adds.
    player.loginPushes.push_back([s] {
        msg::SCLeagueInit init = AllianceLogin(*s);
        return loopserver::Action::Reply(init);
    });
    // A titan outcome not yet seen comes again with the alliance.
    player.loginPushes.push_back([s] {
        std::lock_guard guard(s->lock);
        // No bytes at all where none waits: a delay would let other answers in before the login's end.
        if (!s->titanResult || !s->Own()) return loopserver::Action::Raw("");
        msg::SCLeagueBossResultMsg result = *s->titanResult;
        return loopserver::Action::Reply(result);
    });
    // A rename reaches the alliance at once: the member's record, the leader's name and the hunt's
    // log under the new name, as a change of the alliance.
    player.renamed.push_back([s] {
        // Locked() does the renaming itself in the member record, the leader's name and a stored
        // hunt log; the rest of this step just sends what changed.
        const auto guard = s->Locked();
        SampleLeague* own = s->Own();
        const msg::DLeagueMember* me = own ? own->Member(s->self.humanid()) : nullptr;
        if (!me) return Actions{};
        msg::SCLeagueUpdate u = s->Change(*own);
        *u.mutable_updateinfo()->add_membermod() = *me;
        *u.mutable_updateinfo()->mutable_bossinfo() = TitanOf(*s);
        return Actions{Send(u)};
    });
    // From here each message id is paired by hand with the method that answers it.
    ServeAlliance(server, D::CSLeagueSearch, s, &AllianceServer::Search);
    ServeAlliance(server, D::CSGetLeagueInfo, s, &AllianceServer::GetInfo);
    ServeAlliance(server, D::CSCreateLeague, s, &AllianceServer::Create);
    ServeAlliance(server, D::CSLeagueRequest, s, &AllianceServer::Request);
    ServeAlliance(server, D::CSCanRequest, s, &AllianceServer::CanRequest);
    ServeAlliance(server, D::CSLeagueLeave, s, &AllianceServer::Leave);
    ServeAlliance(server, D::CSLeagueKick, s, &AllianceServer::Kick);
    ServeAlliance(server, D::CSLeagueChangeRank, s, &AllianceServer::ChangeRank);
    ServeAlliance(server, D::CSLeagueDismiss, s, &AllianceServer::Dismiss);
    ServeAlliance(server, D::CSLeagueChangeSetting, s, &AllianceServer::ChangeSetting);
    ServeAlliance(server, D::CSLeagueChangeLabel, s, &AllianceServer::ChangeLabel);
    ServeAlliance(server, D::CSLeagueRequestAccept, s, &AllianceServer::Accept);
    ServeAlliance(server, D::CSLeagueRequestReject, s, &AllianceServer::Reject);
    TeachAllianceWar(server, player, s);
}

}  // namespace loginroad

// --- the titan hunt and the war ---

namespace loginroad {

namespace {

using War = AllianceWarSample;

// Builds the same titan on each call while the player's record is unchanged, since the times count
// from `nowMs` and not from the clock. It serves until the first result or escape stores a titan
// in the state.
msg::DLeagueBoss SampleTitan(const AllianceServer& s) {
    msg::DLeagueBoss boss;
    boss.set_sn(War::Titan);
    // 1800 is the sum of the four attacks below (700 + 400 + 500 + 200). Changing one of them
    // means changing this too, or the log no longer explains the lost hit points.
    boss.set_hp(War::TitanHp - 1800);
    boss.set_status(1);
    // While the titan is up, this is the moment it escapes; EscapeTitan compares it with the
    // clock.
    boss.set_nexttime(s.nowMs + 6 * kHour);
    const auto attack = [&](std::int64_t id, const std::string& name, int damage, std::int64_t at) {
        msg::DLeagueBossEvent& e = *boss.add_events();
        e.set_humanid(id);
        e.set_name(name);
        e.set_damage(damage);
        e.set_logtime(at);
        e.set_imageid(SamplePhoto(id));
        e.set_medal(500);
    };
    attack(s.self.humanid(), s.self.name(), 700, s.nowMs - 3 * kHour);
    attack(Sample::CoLeader, "Second Sword", 400, s.nowMs - 2 * kHour);
    attack(Sample::CoLeader, "Second Sword", 500, s.nowMs - kHour);
    attack(Sample::Elder, "Old Oak", 200, s.nowMs - kHour / 2);
    return boss;
}

// Returns a copy in both cases. A caller that changes the titan has to store it in `s.titan`, as
// TitanResult and EscapeTitan do.
msg::DLeagueBoss TitanOf(const AllianceServer& s) { return s.titan ? *s.titan : SampleTitan(s); }

// The name at the top of the hunt's damage: the member whose attacks add up to the most.
std::string TopAttacker(const msg::DLeagueBoss& boss) {
    std::map<std::int64_t, std::int64_t> totals;
    std::map<std::int64_t, std::string> names;
    for (const auto& e : boss.events()) {
        // Several attacks by one member add up, and the name of the latest event wins. In the
        // sample log the second-in-command's 400 + 500 beats the player's 700.
        totals[e.humanid()] += e.damage();
        names[e.humanid()] = e.name();
    }
    std::int64_t best = 0, most = -1;
    // `most` starts at -1, so a total of 0 still counts as a first place. On a tie the lower id
    // stays, since the map runs in id order and just a larger total replaces it.
    for (const auto& [id, total] : totals)
        if (total > most) std::tie(best, most) = std::pair{id, total};
    return most < 0 ? std::string() : names[best];
}

// A titan's outcome for the player once it has fallen (state 2) or escaped (state 3): the
// alliance's damage, each attacker's share of it, best first, and the player's reward by the
// player's own share.
msg::SCLeagueBossResultMsg TitanOutcome(const AllianceServer& s, const msg::DLeagueBoss& boss) {
    std::map<std::int64_t, std::int64_t> totals;
    std::map<std::int64_t, std::string> names;
    std::int64_t alliance = 0;
    for (const auto& e : boss.events()) {
        totals[e.humanid()] += e.damage();
        names[e.humanid()] = e.name();
        alliance += e.damage();
    }
    std::vector<std::pair<std::int64_t, std::int64_t>> ranked(totals.begin(), totals.end());
    // Members with equal damage keep the map's order, lowest id first, so the ranking does not
    // vary between runs.
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    msg::SCLeagueBossResultMsg result;
    result.set_bossid(boss.sn());
    result.set_bosshp(boss.hp());
    result.set_status(boss.status());
    const bool fallen = boss.status() == 2;
    result.set_reason(fallen ? 1 : 0);
    // The percentage of the titan's hit points taken off: 1800 dealt with 600 left is 180000 /
    // 2400 = 75. The floor of 1 avoids a division by zero for a titan with neither damage nor hit
    // points.
    const std::int64_t dealt = alliance * 100 / std::max<std::int64_t>(alliance + boss.hp(), 1);
    // A kill gives S whatever the percentage. For an escape the limits are inclusive, so 75 is an
    // A and 50 a B.
    result.set_scorerank(fallen ? "S" : dealt >= 75 ? "A" : dealt >= 50 ? "B" : "C");
    result.set_damage(static_cast<std::int32_t>(alliance));
    for (const auto& [id, damage] : ranked) {
        msg::DLeagueBossTopPlayer& p = *result.add_players();
        p.set_humanid(id);
        p.set_name(names[id]);
        p.set_damage(static_cast<std::int32_t>(damage));
    }
    // The reward level is the player's share in twentieths, at least the first; an escape pays half.
    const auto mine = totals.find(s.self.humanid());
    const std::int64_t share = mine == totals.end() || alliance == 0 ? 0 : mine->second;
    // Rounds the share up to a twentieth. With 700 of 1800 it is (14000 + 1799) / 1800 = 8. A
    // player without damage comes to 0 or below, and the clamp lifts that to 1.
    const std::int32_t level = static_cast<std::int32_t>(std::clamp<std::int64_t>((share * 20 + alliance - 1) / std::max<std::int64_t>(alliance, 1), 1, 20));
    result.set_reducedlevel(level);
    msg::DDropInfo& drop = *result.mutable_drops();
    // At level 8 a fallen titan pays 80 gems and 1600 food, an escaped one 40 and 800.
    drop.set_diamond((fallen ? 10 : 5) * level);
    drop.set_food((fallen ? 200 : 100) * level);
    return result;
}

// The titan's outcome is the player's: its reward goes to the stores and the result is pushed,
// and kept until the results window has shown it.
std::vector<loopserver::Action> EndTitan(AllianceServer& s, const msg::DLeagueBoss& boss) {
    // The titan must already carry its final status, since TitanOutcome reads the fall or the
    // escape from it. The result is stored so that the reward and the later login pushes use the
    // same figures.
    s.titanResult = TitanOutcome(s, boss);
    std::vector<loopserver::Action> out = s.player ? GiveDrop(*s.player, s.titanResult->drops()) : std::vector<loopserver::Action>{};
    // The result comes after the pushes of the reward, so the stores are filled when the window
    // opens.
    out.push_back(Send(*s.titanResult));
    return out;
}

// A titan still up when its time runs out escapes, with what the alliance took off it.
std::vector<loopserver::Action> EscapeTitan(AllianceServer& s, std::int64_t now) {
    SampleLeague* league = s.Own();
    msg::DLeagueBoss boss = TitanOf(s);
    // Status 1 is a titan still up. After the escape the stored titan has status 3, so the next
    // tick stops here and the reward is not paid twice.
    if (!league || boss.status() != 1 || boss.nexttime() <= 0 || now < boss.nexttime()) return {};
    boss.set_status(3);
    // From now on the same field holds another moment than the escape that has just been compared.
    boss.set_nexttime(now + 6 * kHour);  // the next titan's arrival
    s.titan = boss;
    msg::SCLeagueUpdate update = s.Change(*league);
    *update.mutable_updateinfo()->mutable_bossinfo() = boss;
    // The alliance hears of the escaped titan first, and the player's reward and result follow.
    std::vector<loopserver::Action> out{Send(update)};
    const auto outcome = EndTitan(s, boss);
    out.insert(out.end(), outcome.begin(), outcome.end());
    return out;
}

// A member's war grid with the sample heroes from `first` on, each left with `hpPercent` of a
// nominal 1000 hit points (0: the team is down).
msg::DWarGrid GridOf(const AllianceServer& s, std::int64_t id, const std::string& name, int rank, int medal, int level,
                     std::int64_t joinTime, int first, int heroCount, int hpPercent) {
    msg::DWarGrid g;
    g.set_humanid(id);
    g.set_jointime(joinTime);
    g.set_name(name);
    g.set_imageid(SamplePhoto(id));
    g.set_medal(medal);
    g.set_rank(rank);
    g.set_level(level);
    g.set_online(id % 2 == 1);
    g.set_herochange(true);
    // Just the player's card follows the real war energy; other members show a fixed 2.
    g.set_energy(id == s.self.humanid() ? s.warEnergy : 2);
    g.set_status(0);
    // What the member is worth when beaten: 500 trophies give 5 points, which WarResult adds to
    // the score.
    g.set_currentpoint(static_cast<float>(medal) / 100.F);
    const msg::SCHeroInit& heroes = s.Heroes();
    const int heroTotal = heroes.hero_size();
    // The hero list wraps round: with 12 heroes, `first` 10 and five to place, the indexes are 10,
    // 11, 0, 1 and 2. An empty list makes no team and avoids a remainder by zero.
    for (int i = 0; i < heroCount && heroTotal > 0; ++i) {
        msg::DWarGridHero& h = *g.add_heros();
        msg::DMatchHero& match = *h.mutable_hero();
        *match.mutable_hero() = heroes.hero((first + i) % heroTotal);
        match.set_position(i + 1);
        match.set_troopsn(0);
        match.set_trooplevel(1);
        // Per cent of 1000, so 60 becomes 600. The figure stands both on the match hero and on the
        // grid hero, and the two have to stay equal.
        match.set_hp(hpPercent * 10);
        h.set_hp(hpPercent * 10);
    }
    return g;
}

msg::DLeagueWarInfo SideOf(const msg::DLeagueInfo& info, float point, const std::map<std::int64_t, msg::DWarGrid>& grids) {
    msg::DLeagueWarInfo side;
    side.set_leagueid(info.leagueid());
    side.set_name(info.name());
    side.set_banner(info.banner());
    side.set_bannerbackgroud(info.bannerbackgroud());
    side.set_warpoint(point);
    // Set because the full grids are attached below.
    side.set_gridchange(true);
    for (const auto& [id, grid] : grids) *side.add_grids() = grid;
    return side;
}

msg::DWarLog LogOf(std::int64_t attacker, std::int64_t defender, float point, std::int64_t at) {
    msg::DWarLog log;
    log.set_attackerid(attacker);
    log.set_defenderid(defender);
    log.set_point(point);
    log.set_createtime(at);
    return log;
}

// The opponent record a war battle is fought against, made of the member's grid.
msg::DMatchInfo OpponentOf(const msg::DWarGrid& grid, const SampleLeague* league) {
    msg::DMatchInfo info;
    info.set_isrobort(false);
    info.set_id(grid.humanid());
    info.set_name(grid.name());
    info.set_level(grid.level());
    info.set_medal(grid.medal());
    info.set_imageid(grid.imageid());
    for (const msg::DWarGridHero& h : grid.heros()) {
        // The hero is copied first and its hit points then taken from the grid, so a defender
        // enters the battle as the war has left them.
        msg::DMatchHero& hero = *info.add_heros() = h.hero();
        hero.set_hp(h.hp());
    }
    // The braced list deduces one member pointer type, so it takes just setters with the same
    // signature. The rewards and losses are zeroed because a war battle pays through the war
    // score.
    for (auto field : {&msg::DMatchInfo::set_foodreward, &msg::DMatchInfo::set_ironreward, &msg::DMatchInfo::set_winmedal,
                        &msg::DMatchInfo::set_lossmedal, &msg::DMatchInfo::set_towersn, &msg::DMatchInfo::set_foodloss,
                        &msg::DMatchInfo::set_ironloss})
        (info.*field)(0);
    info.set_food(0);
    info.set_iron(0);
    // With a null league the opponent is sent without alliance id and name.
    if (league) {
        info.set_leagueid(league->info.leagueid());
        info.set_leaguename(league->info.name());
    }
    return info;
}

}  // namespace

// Answers the war and titan messages. It holds no state of its own beyond the pointer to the
// shared server, and its methods expect the caller to hold that server's lock.
class AllianceWarRoad {
public:
    explicit AllianceWarRoad(std::shared_ptr<AllianceServer> server) : s(std::move(server)) {}

    // The sides are made once, the first time a war is asked of the server; the player's own grid
    // is made again each time, of its heroes as they now stand.
    static void MakeGrids(AllianceServer& s) {
        if (!s.Own()) return;
        // Taken before the loop, because the loop itself fills the map.
        const bool made = !s.ownGrids.empty();
        int first = 0;
        for (const auto& m : s.Own()->members) {
            if (!made || m.humanid() == s.self.humanid())
                s.ownGrids[m.humanid()] = GridOf(s, m.humanid(), m.name(), m.rank(), m.medal(), m.level(), m.jointime(), first, 5, 100);
            // Counts skipped members as well, so the player's remade grid starts at the same hero
            // each time. On the first call the enemies go on counting from here.
            ++first;
        }
        if (made) return;
        const auto enemy = [&](std::int64_t id, const std::string& name, int rank, int medal, int level, int daysIn, int heroes, int hp) {
            s.enemyGrids[id] = GridOf(s, id, name, rank, medal, level, s.nowMs - daysIn * kDay, first++, heroes, hp);
        };
        enemy(War::EnemyChief, "Open Meadow Chief", 1, 900, 20, 120, 5, 100);
        enemy(War::EnemySecond, "Second of Open Meadow", 4, 500, 11, 64, 5, 60);
        enemy(War::EnemyScout, "Swift Hare", 4, 300, 8, 9, 3, 100);
        // Zero per cent makes a team that is already down, which CanAttack refuses.
        enemy(War::EnemyFallen, "Broken Shield", 4, 250, 9, 31, 5, 0);
        enemy(War::EnemyGuard, "Stone Wall", 3, 700, 15, 2, 4, 80);
    }

    static msg::SCLeagueWarInit Init(AllianceServer& s) {
        msg::SCLeagueWarInit init;
        // Comes before the sides are written below, and it refreshes the player's own grid.
        MakeGrids(s);
        SampleLeague* own = s.Own();
        SampleLeague* enemy = s.Find(War::Enemy);
        // The two sides are sent just from stage 3 on, and just if the enemy alliance exists;
        // otherwise the reply ends after the general figures.
        const bool known = own && s.warStage >= 3 && enemy;
        init.set_joinwar(own != nullptr);
        init.set_warchestamount(1200);
        // Tells whether the chest can still be taken, so it turns false once it has been claimed.
        init.set_warchestcomplete(!s.chestClaimed);
        init.set_warstatus(own ? s.warStage : 0);
        init.set_nexttime(s.warNextMs);
        init.set_spectator(false);
        init.set_energy(s.warEnergy);
        init.set_nextcovertime(s.warCoverMs);
        init.set_joinpoint(300);
        init.set_skillid(1);
        init.set_winstatus(s.warStage == 5 ? 1 : 0);
        if (!known) return init;
        *init.add_warinfos() = SideOf(own->info, s.ownWarPoint, s.ownGrids);
        *init.add_warinfos() = SideOf(enemy->info, s.enemyWarPoint, s.enemyGrids);
        *init.add_logs() = LogOf(s.self.humanid(), War::EnemyFallen, 12.7F, s.nowMs - kHour);
        *init.add_logs() = LogOf(War::EnemyChief, Sample::Member2, 6, s.nowMs - kHour / 2);
        *init.add_logs() = LogOf(Sample::CoLeader, War::EnemySecond, 8, s.nowMs - kHour / 4);
        // The attacks of this run come after the three sample entries, in the order they were
        // fought.
        for (const msg::DWarLog& log : s.warLogs) *init.add_logs() = log;
        return init;
    }

    Actions Lock(const msg::CSLockTarget& r) {
        msg::SCLockTarget reply;
        // The target has to be on the enemy side. Before MakeGrids has run, or a kept file has
        // been read, that side is empty and no target is known. The lock itself is not recorded.
        const bool known = s->enemyGrids.contains(r.targetid());
        reply.set_result(known);
        if (!known) reply.set_errorcode(1);
        reply.set_targetid(r.targetid());
        return {Send(reply)};
    }
    Actions Release(const msg::CSReleaseLock& r) {
        msg::SCReleaseLock reply;
        reply.set_result(true);
        reply.set_targetid(r.targetid());
        return {Send(reply)};
    }
    Actions CanAttack(const msg::CSCanAttackTarget& r) {
        msg::SCCanAttackTarget reply;
        const auto found = s->enemyGrids.find(r.targetid());
        const bool alive = found != s->enemyGrids.end() &&
                           std::any_of(found->second.heros().begin(), found->second.heros().end(),
                                       [](const msg::DWarGridHero& h) { return h.hp() > 0; });
        // An unknown target and a team with no hero standing get the same code, 3.
        reply.set_result(alive);
        if (!alive) reply.set_errorcode(3);
        reply.set_targetid(r.targetid());
        return {Send(reply)};
    }
    // The start reply as a campaign start is made: a token, a seed and the team the player sent.
    Actions Battle(const msg::CSLeagueWarBattle& r) {
        msg::SCLeagueWarBattle reply;
        const auto found = s->enemyGrids.find(r.targetid());
        // Code 1 stands for an unknown target and 2 for no energy; the missing target wins if both
        // apply.
        if (found == s->enemyGrids.end() || s->warEnergy < 1) {
            reply.set_result(false);
            reply.set_errorcode(found == s->enemyGrids.end() ? 1 : 2);
            return {Send(reply)};
        }
        // The energy is spent at the start, so a lost or abandoned battle costs it as well. The
        // next ended cover gives one back.
        --s->warEnergy;
        // Remembered because the result that arrives later is scored against this target;
        // WarResult reads and clears it.
        s->warTarget = r.targetid();
        msg::DTeam attack;
        attack.set_teamtype(202);
        for (const msg::DWarBattleHero& h : r.heros()) {
            msg::DTeamItem& item = *attack.add_items();
            item.set_positionid(h.position());
            item.set_heroid(h.id());
            item.set_troopid(h.troopid());
        }
        reply.set_result(true);
        reply.set_battletoken("loop-war-" + std::to_string(r.targetid()));
        reply.set_seed(War::Seed);
        // The heroes fight as the player holds them at this start, not as the war found them.
        if (s->player) *reply.mutable_battleteam() = BattleTeamOf(*s->player, attack);
        *reply.mutable_opponentinfo() = OpponentOf(found->second, s->Find(War::Enemy));
        reply.set_battlelogpush(true);
        reply.set_skillid(1);
        reply.set_hasfamily(false);
        // The new energy goes out twice after the reply: as the war's counter and on the player's
        // card.
        msg::SCLeagueWarUpdate energy;
        energy.set_energy(s->warEnergy);
        return {Send(reply), Send(energy), Send(OwnWarEnergy(*s))};
    }
    Actions Chest(const msg::CSObtainChestReward&) {
        msg::SCObtainChestReward reply;
        // The chest pays once. The flag is kept in the player file, so a restart does not open it
        // again.
        if (s->chestClaimed) {
            reply.set_result(false);
            reply.set_errorcode(1);
            return {Send(reply)};
        }
        s->chestClaimed = true;
        reply.set_result(true);
        reply.mutable_dropinfo()->set_diamond(50);
        reply.set_joinpercent(25);
        msg::SCLeagueWarUpdate update;
        update.set_warchestcomplete(false);
        // GiveDrop's pushes lead, then the reply and the closed chest.
        Actions out = s->player ? GiveDrop(*s->player, reply.dropinfo()) : Actions{};
        out.push_back(Send(reply));
        out.push_back(Send(update));
        return out;
    }
    Actions CountReward(const msg::CSObtainCountReward&) { return {Result<msg::SCObtainCountReward>(true)}; }
    Actions JoinWar(const msg::CSSetJoinWar& r) {
        msg::SCLeagueWarUpdate update;
        update.set_joinwar(r.joinwar());
        return {Result<msg::SCSetJoinWar>(true), Send(update)};
    }
    Actions TitanBattle(const msg::CSLeagueBossBattleNew& r) {
        msg::SCLeagueBossBattle reply;
        if (r.leagueid() != s->own) {
            reply.set_result(false);
            reply.set_errorcode(1);
            return {Send(reply)};
        }
        // Points into the player's character, so the energy taken below is gone for other code
        // that reads it too. Without a player there is no energy to check or to push.
        msg::DHuman* human = s->player ? s->player->character.mutable_human() : nullptr;
        if (human && human->bossenergy() < 1) {
            reply.set_result(false);
            reply.set_errorcode(2);
            return {Send(reply)};
        }
        // A fight takes one titan energy.
        msg::SCHumanUpdate energy;
        if (human) {
            human->set_bossenergy(human->bossenergy() - 1);
            energy.mutable_human()->set_bossenergy(human->bossenergy());
        }
        reply.set_result(true);
        reply.set_battletoken("loop-titan");
        reply.set_teamid(r.teamid());
        if (s->player && HasTeam(*s->player, r.teamid())) *reply.mutable_battleteam() = BattleTeamOf(*s->player, r.teamid());
        // The battle starts from the titan as it stands now. Nothing is taken off it until
        // TitanResult handles the outcome.
        const msg::DLeagueBoss boss = TitanOf(*s);
        reply.set_bossid(boss.sn());
        reply.set_bosshp(boss.hp());
        reply.set_bosstime(boss.nexttime());
        reply.set_seed(War::Seed);
        reply.set_battlelogpush(true);
        reply.set_hasfamily(false);
        if (!human) return {Send(reply)};
        // The energy update goes ahead of the reply that starts the battle.
        return {Send(energy), Send(reply)};
    }
    // The results window was shown: its outcome is not pushed again.
    Actions ClearBossReward(const msg::CSClearBossReward&) {
        // With the stored result gone, the login push that repeats it has nothing left to send.
        s->titanResult.reset();
        return {Send(msg::SCClearBossReward())};
    }
    // A war battle's end: a win takes the defender's team down and scores for the alliance, a
    // loss scores nothing; either joins the war log, which tells the player what the attack got.
    // `verdict` is the battle's answer as any battle gets it, its wins counted.
    Actions WarResult(const msg::DBattleResult& record, Actions verdict) {
        SampleLeague* own = s->Own();
        SampleLeague* enemy = s->Find(War::Enemy);
        // The target is read and cleared in one step, so a repeated result finds no grid and
        // cannot score twice.
        const auto grid = s->enemyGrids.find(std::exchange(s->warTarget, 0));
        // With no target or no alliance the battle's ordinary verdict goes back unchanged.
        if (!own || !enemy || grid == s->enemyGrids.end()) return verdict;
        // A win scores what the defender's panel promised the attacker.
        const float point = record.iswin() ? grid->second.currentpoint() : 0.F;
        if (record.iswin())
            for (msg::DWarGridHero& h : *grid->second.mutable_heros()) {
                // Both figures go to zero: CanAttack and OpponentOf read the grid hero's, while
                // the match hero travels to the client with the grid.
                h.set_hp(0);
                h.mutable_hero()->set_hp(0);
            }
        // Beating a defender worth 5 points takes the starting score from 30 to 35; a loss adds 0
        // and is still logged below.
        s->ownWarPoint += point;
        const msg::DWarLog log = LogOf(s->self.humanid(), grid->first, point, s->clockMs);
        // Kept in the state, so that Init lists the attack again at the next login.
        s->warLogs.push_back(log);
        msg::SCUpdateWarGrid grids;
        *grids.add_grids() = grid->second;
        msg::SCLeagueWarUpdate score;
        score.set_warinfochange(true);
        *score.add_warinfos() = SideOf(own->info, s->ownWarPoint, s->ownGrids);
        *score.add_warinfos() = SideOf(enemy->info, s->enemyWarPoint, s->enemyGrids);
        msg::SCAddWarLog added;
        *added.add_addlogs() = log;
        // The log comes once the war map is back, which the verdict brings.
        for (auto& step : {loopserver::Action::Delay(std::chrono::milliseconds(300)), Send(grids), Send(score), Send(added)})
            verdict.push_back(step);
        return verdict;
    }
    // A titan battle's end: its damage comes off the shared hit points and joins the attack log,
    // and the alliance hears the titan as it now stands.
    Actions TitanResult(const msg::DBattleResult& record) {
        msg::SCBattleResult verdict;
        verdict.set_result(true);
        verdict.set_battletype(record.battletype());
        verdict.set_win(record.iswin());
        verdict.mutable_dropinfo();
        SampleLeague* league = s->Own();
        msg::DLeagueBoss boss = TitanOf(*s);
        // Covers a result that comes too late or for another titan. The verdict then reports the
        // present titan, and no damage is counted.
        if (!league || boss.status() != 1 || record.bossid() != boss.sn()) {
            verdict.set_bossid(boss.sn());
            verdict.set_bosshp(boss.hp());
            verdict.set_topname(TopAttacker(boss));
            verdict.set_finishtime(boss.nexttime());
            return {Send(verdict)};
        }
        // A hit is cut to what the titan has left: 900 against 500 counts 500, and a negative
        // figure counts 0. So hit points do not drop below zero and the log adds up to what was
        // really lost.
        const std::int32_t damage = std::clamp(record.bossdamage(), 0, boss.hp());
        // A battle without damage leaves no log entry but still gets its update and verdict.
        if (damage > 0) {
            msg::DLeagueBossEvent& e = *boss.add_events();
            e.set_humanid(s->self.humanid());
            e.set_name(s->self.name());
            e.set_damage(damage);
            e.set_logtime(s->clockMs);
            e.set_imageid(s->self.imageid());
            e.set_medal(s->self.medal());
        }
        boss.set_hp(boss.hp() - damage);
        if (boss.hp() == 0) {
            // Status 2 marks the fall. It stops EscapeTitan from acting on this titan and makes
            // further results end in the early return above.
            boss.set_status(2);
            boss.set_nexttime(s->clockMs + 6 * kHour);  // the next titan's arrival
        }
        // `boss` has been a working copy up to here; storing it makes the hit count for later
        // battles and for the player file.
        s->titan = boss;
        verdict.set_bossid(boss.sn());
        verdict.set_bosshp(boss.hp());
        verdict.set_damge(damage);
        verdict.set_topname(TopAttacker(boss));
        verdict.set_finishtime(boss.status() == 1 ? boss.nexttime() : 0);
        msg::SCLeagueUpdate update = s->Change(*league);
        *update.mutable_updateinfo()->mutable_bossinfo() = boss;
        Actions out{Send(update)};
        // Needs the titan after the blow, because zero hit points are how it recognises the
        // finishing hit. Its push sits between the update and the verdict.
        if (const auto records = TitanRecords(damage, boss)) out.push_back(Send(*records));
        out.push_back(Send(verdict));
        if (boss.status() == 2) {
            // The fall is a battle won and a titan defeated, as the boxes that count them read it.
            if (s->player)
                for (const std::int32_t kind : {BoxTaskKind::WonBattles, BoxTaskKind::TitansDefeated}) {
                    const Actions counted = CountBoxTasks(*s->player, kind);
                    out.insert(out.end(), counted.begin(), counted.end());
                }
            // The reward and the result window come last, after the verdict and the box counts.
            const Actions outcome = EndTitan(*s, boss);
            out.insert(out.end(), outcome.begin(), outcome.end());
        }
        return out;
    }


private:
    // The profile's titan figures follow the player's hits: the best hit, and for the blow that
    // ends a titan, one more titan defeated, one more finishing strike and the strongest titan's stars.
    std::optional<msg::SCHumanRecordUpdate> TitanRecords(std::int32_t damage, const msg::DLeagueBoss& boss) {
        if (!s->player || damage < 1) return std::nullopt;
        // Each figure is written twice: into the player's kept records and into the update, which
        // holds just what changed.
        msg::DHumanRecord& kept = *s->player->records.mutable_humanrecord();
        msg::SCHumanRecordUpdate update;
        msg::DHumanRecord& changed = *update.mutable_humanrecord();
        if (damage > kept.highesttitandamage()) {
            kept.set_highesttitandamage(damage);
            changed.set_highesttitandamage(damage);
        }
        if (boss.hp() == 0) {
            kept.set_titansdefeated(kept.titansdefeated() + 1);
            changed.set_titansdefeated(kept.titansdefeated());
            kept.set_finishingtitanstrikes(kept.finishingtitanstrikes() + 1);
            changed.set_finishingtitanstrikes(kept.finishingtitanstrikes());
            const auto& row = ConfAllianceBoss::Get(boss.sn());
            // A titan without a table row still counts as defeated; just the star record is
            // skipped.
            if (row && row->star > kept.strongesttitansdefeated()) {
                kept.set_strongesttitansdefeated(row->star);
                changed.set_strongesttitansdefeated(row->star);
            }
        }
        // A zero size means no field was set, as with a hit that is neither the best nor the last,
        // and then nothing is pushed.
        if (changed.ByteSizeLong() == 0) return std::nullopt;
        return update;
    }

    std::shared_ptr<AllianceServer> s;
};

msg::SCLeagueWarInit AllianceWarLogin(AllianceServer& alliances) {
    // Takes the lock here because Init expects it to be held.
    const auto guard = alliances.Locked();
    return AllianceWarRoad::Init(alliances);
}

void SetAllianceWarStage(AllianceServer& alliances, std::int32_t stage) {
    std::lock_guard guard(alliances.lock);
    // Changes the stage alone: the countdown stays and nothing is pushed, so a client sees the new
    // stage with the next war init.
    alliances.warStage = stage;
}

void TeachAllianceWar(loopserver::LoopServer& server, SamplePlayer& player, const std::shared_ptr<AllianceServer>& s) {
    using D = msg::MsgDef;
    auto* open = player.switches.add_switchs();
    open->set_switchkey("league_war_open");
    open->set_switchvalue("1");
    player.loginPushes.push_back([s] {
        msg::SCLeagueWarInit init = AllianceWarLogin(*s);
        return loopserver::Action::Reply(init);
    });
    // One object shared by the handlers below, each of which holds it and the state alive.
    auto road = std::make_shared<AllianceWarRoad>(s);
    // The war's counterpart of ServeAlliance, with the same order: decode, lock, then answer.
    const auto serve = [&]<class Request>(std::int32_t id, Actions (AllianceWarRoad::*answer)(const Request&)) {
        server.OnFrame(id, [s, road, answer](const loopserver::ReceivedFrame& frame) {
            const auto request = loopserver::Decode<Request>(frame);
            const auto guard = s->Locked();
            return ((*road).*answer)(request);
        });
    };
    serve(D::CSLockTarget, &AllianceWarRoad::Lock);
    serve(D::CSReleaseLock, &AllianceWarRoad::Release);
    serve(D::CSCanAttackTarget, &AllianceWarRoad::CanAttack);
    serve(D::CSLeagueWarBattle, &AllianceWarRoad::Battle);
    serve(D::CSObtainChestReward, &AllianceWarRoad::Chest);
    serve(D::CSObtainCountReward, &AllianceWarRoad::CountReward);
    serve(D::CSSetJoinWar, &AllianceWarRoad::JoinWar);
    serve(D::CSLeagueBossBattleNew, &AllianceWarRoad::TitanBattle);
    serve(D::CSClearBossReward, &AllianceWarRoad::ClearBossReward);
    // Another road's battle goes to the road that answered results before.
    const auto before = server.Taught(D::CSBattleResult);
    server.OnFrame(D::CSBattleResult, [s, road, before](const loopserver::ReceivedFrame& frame) {
        const auto record = loopserver::Decode<msg::CSBattleResult>(frame).result();
        if (record.battletype() == kWarBattle) {
            // The earlier handler runs before the lock is taken, so foreign code does not run
            // while the alliance mutex is held. With no such handler, a verdict is made from the
            // record.
            Actions verdict = before ? before(frame) : Actions{Send(BattleVerdictFor(record))};
            const auto guard = s->Locked();
            return road->WarResult(record, std::move(verdict));
        }
        // Other battle kinds pass straight through without touching the alliance state; with no
        // earlier handler they get no answer.
        if (record.battletype() != kTitanBattle) return before ? before(frame) : Actions{};
        const auto guard = s->Locked();
        return road->TitanResult(record);
    });
}

}  // namespace loginroad
