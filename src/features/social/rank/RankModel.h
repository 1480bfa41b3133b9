#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Singleton.h"
#include "protocol/schema/ranking.pb.h"

enum class RankType : int { GLOBALRANK = 1, LOCALRANK = 2, ALLIANCERANK = 3 };

// The latest leaderboards the server sent, each in server order, and the player's own entries.
class RankModel : public Singleton<RankModel> {
public:
    // True until a list of that board has arrived: the window asks while it is true, so a reply
    // that never came is asked for again on the next visit.
    bool isFirstGlobal = true, isFirstLocal = true, isFirstAlliance = true;
    std::optional<msg::DHumanRankingInfo> curGlobalRank, curLocalRank;
    std::vector<msg::DHumanRankingInfo> globalRankList, localRankList;
    std::optional<msg::DLeagueRankingInfo> curAllianceRank;
    std::vector<msg::DLeagueRankingInfo> allianceRankList;

    void SCGainRanking(const msg::SCGainRanking* msg);
    // The boards are asked for once a run: the player's own rows take its new name at once
    // rather than at the next start.
    void RenameOwn(std::int64_t id, const std::string& name);
    void ClearRankData();
    // A new account's boards are not this one's.
    void Reset();

private:
    friend class Singleton<RankModel>;
    RankModel() = default;

    void SetGlobal(const msg::SCGainRanking& msg);
    void SetLocal(bool hasOwn, const msg::DHumanRankingInfo& own,
                  const google::protobuf::RepeatedPtrField<msg::DHumanRankingInfo>& list);
    void SetAlliance(const msg::SCGainRanking& msg);
};

// The leaderboard requests (no waiting indicator).
class RankNetManager : public Singleton<RankNetManager> {
public:
    void RequestAllRankData() { Request(4); }
    void RequestGlobalRankData() { Request(1); }
    void RequestLocalRankData() { Request(2); }
    void RequestAllianceRankData() { Request(3); }

private:
    friend class Singleton<RankNetManager>;
    RankNetManager() = default;
    void Request(int rankingType);
};
