/*
 * Declares the handler that binds the ranking reply through its HandlerTable base.
 */
#pragma once
#include "protocol/schema/ranking.pb.h"
#include "state/HandlerTable.h"

// The leaderboard reply, into RankModel.
class SCRankingHandler : public HandlerTable<SCRankingHandler> {
public:
    SCRankingHandler();
    void OnSCGainRanking(const msg::SCGainRanking& msg);
};
