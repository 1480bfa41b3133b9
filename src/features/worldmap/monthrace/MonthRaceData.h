/*
 * Copies the month race's protocol messages into plain records. Each setter overwrites its record
 * from one message; only the best score lives on from one message to the next, and ranks and bands
 * are kept as they were sent.
 */
#pragma once
// The month race's records: one level's scores, one reward row, one difficulty's ranking list.
#include <cstdint>
#include <vector>

#include "protocol/schema/event_quest.pb.h"

enum class MonthRaceState : std::int32_t { None = 0, Ready = 1, Open = 2, WaitAward = 3, EndWait = 4, End = 5 };

class MonthLevelPassScore {
public:
    std::int32_t LevelId = 0;
    std::int32_t CurScore = 0;
    std::int32_t TopScore = 0;
    bool IsNewScore() const { return isNewScore_; }

    void SetMonthLevelPassScore(const msg::DStagePoint& point) {
        LevelId = point.levelid();
        SetCurScore(point.point());
    }
    // The comparison comes before TopScore is raised, or no score would count as new. With a best
    // of 500, a score of 620 is new and becomes the best; 620 again is not new.
    void SetCurScore(std::int32_t score) {
        CurScore = score;
        isNewScore_ = TopScore < score;
        if (isNewScore_) TopScore = score;
    }

private:
    bool isNewScore_ = false;
};

struct MonthRewardInfo {
    // With RankMax 4 and RankMin 10 the band holds ranks 4 to 10.
    std::int32_t Id = 0, RewardGroup = 0, DifficultyType = 0, RewardType = 0, RankMax = 0, RankMin = 0, DropId = 0;

    void SetMonthRewardInfo(const msg::DMonthReward& r) {
        Id = r.sn();
        RewardGroup = r.rewardgroup();
        DifficultyType = r.difficultytype();
        RewardType = r.rewardtype();
        RankMax = r.rankmax();
        RankMin = r.rankmin();
        DropId = r.dropid();
    }
    // The band a rank falls in: from RankMax (its best) to RankMin (its worst; 0 leaves it open).
    bool HoldsRank(std::int32_t rank) const { return RankMax <= rank && (RankMin == 0 || rank <= RankMin); }
};

struct MonthRankData {
    std::int32_t QuestId = 0, Difficult = 0, MyRank = 0;
    std::vector<msg::DHumanMonthRankingInfo> HumanMonthRankingInfos;

    void SetMonthRankData(const msg::SCMonthRanking& m) {
        QuestId = m.activitysn();
        Difficult = m.difficulttype();
        MyRank = m.myrank();
        HumanMonthRankingInfos.assign(m.rankings().begin(), m.rankings().end());
    }
};
