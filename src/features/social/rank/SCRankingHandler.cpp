/*
 * Registers the ranking reply in the constructor and hands each message to the shared RankModel
 * for storing.
 */
#include "features/social/rank/SCRankingHandler.h"

#include "features/social/rank/RankModel.h"
#include "protocol/MsgDef.h"

SCRankingHandler::SCRankingHandler() { bind(msg::MsgDef::SCGainRanking, &SCRankingHandler::OnSCGainRanking); }

void SCRankingHandler::OnSCGainRanking(const msg::SCGainRanking& msg) { RankModel::Instance().SCGainRanking(&msg); }
