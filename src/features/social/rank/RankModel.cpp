#include "features/social/rank/RankModel.h"

#include "engine/EngineLog.h"
#include "net/Net.h"
#include "state/PlayerModel.h"
#include "ui/NotificationManager.h"
#include "ui/ShellConstants.h"

void RankModel::SetGlobal(const msg::SCGainRanking& msg) {
    curGlobalRank.reset();
    if (msg.has_rankings1()) {
        curGlobalRank = msg.rankings1();
        PlayerModel::Instance().SetGlobalRank(msg.rankings1().ranking());
    }
    globalRankList.assign(msg.rankings2().begin(), msg.rankings2().end());
    isFirstGlobal = false;
    NotificationManager::Instance().Notify(ApplicationCMD::RANK_GLOBAL_LIST);
}

void RankModel::SetLocal(bool hasOwn, const msg::DHumanRankingInfo& own,
                         const google::protobuf::RepeatedPtrField<msg::DHumanRankingInfo>& list) {
    curLocalRank.reset();
    if (hasOwn) curLocalRank = own;
    localRankList.assign(list.begin(), list.end());
    isFirstLocal = false;
    NotificationManager::Instance().Notify(ApplicationCMD::RANK_LOCAL_LIST);
}

void RankModel::SetAlliance(const msg::SCGainRanking& msg) {
    curAllianceRank.reset();
    if (msg.has_leaguerankings1()) curAllianceRank = msg.leaguerankings1();
    allianceRankList.assign(msg.leaguerankings2().begin(), msg.leaguerankings2().end());
    isFirstAlliance = false;
    NotificationManager::Instance().Notify(ApplicationCMD::RANK_ALLIANCE_LIST);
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
        case 4:
            SetGlobal(*msg);
            SetLocal(msg->has_rankings3(), msg->rankings3(), msg->rankings4());
            SetAlliance(*msg);
            break;
        default: break;
    }
}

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
