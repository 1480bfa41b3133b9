#pragma once
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "battle/board/BoardHooks.h"
#include "battle/board/MatchItem.h"
#include "engine/Delegate.h"

class SysModel;
class TimerClock;

// The board's support: the move search (also the resolver's dead-board test), the move hint of an
// idle board, auto play, and the replay of recorded steps with a check of each. It plays through
// the board's touch entry, like the player. Auto play and the hint never draw from the seeded stream.
class Supporter {
public:
    using Cells = MatchItem::Cells;

    bool isNomove = false;
    std::array<MatchItem*, 2> AvaiableObj{nullptr, nullptr};
    std::int32_t SP_DELAY = 2;
    std::vector<std::pair<std::int32_t, std::int32_t>> vtmplist;
    MatchItem* obj = nullptr;
    bool isSuporting = false;
    std::vector<std::int32_t> enemyPosXArr;
    SysModel* sysModel = nullptr;
    TimerClock* timer = nullptr;
    std::int32_t StartDelayTime = 0;
    Cells NeiObj1;
    Cells NeiObjOld;
    bool isChecked = false;
    std::int32_t AutoStepIndex = 0;
    bool IsAutoBreak = false;

    Supporter();
    ~Supporter();
    Supporter(const Supporter&) = delete;
    Supporter& operator=(const Supporter&) = delete;

    // The battle's support class, or one kept for move searches when the board input has none.
    static Supporter& ForBoard();

    void Start();
    void Stop();
    void timeProgress(float progress);
    void RefreshTime();
    bool isNoMoreMove();
    MatchItem* MoveChecker(std::int32_t x, std::int32_t y, MatchItem* cell);
    std::vector<std::pair<std::int32_t, std::int32_t>> getListPos(std::int32_t x, std::int32_t y) const;
    void PlaySuggestionAnim();
    void StopSuggestionAnim();
    // The alive enemies' columns, each once; the list is the supporter's and stands until the next call.
    const std::vector<std::int32_t>& curEnemyPosXArr();
    void startBattle();
    void BattleRobert();
    void RunAutoStep();

private:
    SysModel& board() const;
    bool mayAct() const;
    void appendListPos(std::int32_t x, std::int32_t y, std::vector<std::pair<std::int32_t, std::int32_t>>& out) const;
    // The search by the walks of every cell, for a board its masks do not hold.
    bool walkNoMoreMove();
    void play(MatchItem* from, MatchItem* onto);
    void breakReplay(const char* message);
    void onStopSupporter() { StopSuggestionAnim(); }
    void onRefreshTime() { RefreshTime(); }
    void onAutoBattle() { startBattle(); }
    void onRobert() { BattleRobert(); }
    // Forgets the cells of a board that was reset since they were taken.
    void forgetStaleBoard();
    BoardHooks::EnemyColumns enemyColumns_;
    std::vector<std::int32_t> enemyPosX_;
    std::uint32_t boardRun_ = 0;
    bool listening_ = false;
    bool robertListening_ = false;
};
