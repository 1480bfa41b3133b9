/*
 * Stores the leaderboards from the server's ranking replies and announces each one when it is
 * stored. SCGainRanking picks the boards by the reply's type, and each setter replaces the
 * player's own entry and the list, marks the board as arrived, then notifies. Negative figures are
 * raised to zero on the way in, so readers need no check of their own.
 */
#include "features/social/rank/RankModel.h"

#include <algorithm>

#include "engine/EngineLog.h"
#include "net/Net.h"
#include "state/PlayerModel.h"
#include "ui/NotificationManager.h"
#include "ui/ShellConstants.h"

namespace {
// A place and a score are counted up from nothing: a negative one reads as none (the own place
// then shows "-"), so that no row shows a negative figure.
template <class Entry>
Entry Bounded(Entry entry) {
    // Works on a copy, so the message stays as received: a score of -5 is stored as 0.
    entry.set_score(std::max(entry.score(), 0));
    // Setting a protobuf field also marks it as present, so a missing place is left missing.
    if (entry.has_ranking()) entry.set_ranking(std::max(entry.ranking(), 0));
    return entry;
}

// The more specialised overload, chosen for repeated fields; the call inside the loop goes to the
// single-entry one. Server order is kept.
template <class Entry>
std::vector<Entry> Bounded(const google::protobuf::RepeatedPtrField<Entry>& list) {
    std::vector<Entry> out;
    out.reserve(static_cast<std::size_t>(list.size()));
    for (const Entry& entry : list) out.push_back(Bounded(entry));
    return out;
}
}  // namespace

void RankModel::SetGlobal(const msg::SCGainRanking& msg) {
    // Cleared first, so a reply without an own entry does not leave the previous one. PlayerModel
    // is given the place only when there is an entry.
    curGlobalRank.reset();
    if (msg.has_rankings1()) {
        curGlobalRank = Bounded(msg.rankings1());
        PlayerModel::Instance().SetGlobalRank(curGlobalRank->ranking());
    }
    globalRankList = Bounded(msg.rankings2());
    // Cleared before the notification, so listeners already see the board as arrived. An empty
    // list counts as arrived too.
    isFirstGlobal = false;
    NotificationManager::Instance().Notify(ApplicationCMD::RANK_GLOBAL_LIST);
}

// Takes its parts separately because they sit in different fields by reply type. hasOwn is needed
// since a protobuf getter returns a default entry, not null, for an unset field.
void RankModel::SetLocal(bool hasOwn, const msg::DHumanRankingInfo& own,
                         const google::protobuf::RepeatedPtrField<msg::DHumanRankingInfo>& list) {
    curLocalRank.reset();
    if (hasOwn) curLocalRank = Bounded(own);
    localRankList = Bounded(list);
    isFirstLocal = false;
    NotificationManager::Instance().Notify(ApplicationCMD::RANK_LOCAL_LIST);
}

void RankModel::SetAlliance(const msg::SCGainRanking& msg) {
    curAllianceRank.reset();
    if (msg.has_leaguerankings1()) curAllianceRank = Bounded(msg.leaguerankings1());
    allianceRankList = Bounded(msg.leaguerankings2());
    isFirstAlliance = false;
    NotificationManager::Instance().Notify(ApplicationCMD::RANK_ALLIANCE_LIST);
}

// Matches by id, so other players with the same name are untouched. The alliance board is not
// searched, and no notification goes out.
void RankModel::RenameOwn(std::int64_t id, const std::string& name) {
    const auto rename = [id, &name](msg::DHumanRankingInfo& entry) {
        if (entry.id() == id) entry.set_name(name);
    };
    for (auto* own : {&curGlobalRank, &curLocalRank})
        if (*own) rename(**own);
    for (auto* list : {&globalRankList, &localRankList})
        for (auto& entry : *list) rename(entry);
}

void RankModel::SCGainRanking(const msg::SCGainRanking* msg) {
    if (!msg) {
        engine::EngineLog::Error("SCGainRanking error null");
        return;
    }
    switch (msg->rankingtype()) {
        case 1: SetGlobal(*msg); break;
        case 2: SetLocal(msg->has_rankings1(), msg->rankings1(), msg->rankings2()); break;
        case 3: SetAlliance(*msg); break;
        // One reply fills all three boards: the local one moves to fields 3 and 4, as 1 and 2 hold
        // the global one. Three notifications follow.
        case 4:
            SetGlobal(*msg);
            SetLocal(msg->has_rankings3(), msg->rankings3(), msg->rankings4());
            SetAlliance(*msg);
            break;
        default: break;
    }
}

// Empties the lists only. The own entries and the arrival flags stay, so it does not make the
// boards be asked for again; Reset does.
void RankModel::ClearRankData() {
    globalRankList.clear();
    localRankList.clear();
    allianceRankList.clear();
}

void RankModel::Reset() {
    ClearRankData();
    curGlobalRank.reset();
    curLocalRank.reset();
    curAllianceRank.reset();
    isFirstGlobal = isFirstLocal = isFirstAlliance = true;
}

void RankNetManager::Request(int rankingType) {
    msg::CSGainRanking request;
    request.set_rankingtype(rankingType);
    Functions::Net::Send(request, false);
}
