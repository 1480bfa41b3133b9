#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "battle/board/MatchItem.h"
#include "battle/flow/MoveTeam.h"
#include "foundation/Singleton.h"

class SysModel;

// The match resolver: clears the lines and blasts of a move wave by wave, refills the columns from
// the bottom with seeded jewels, reports every step with "ApplicationCMD_MATCH3_RESULT", looks for
// cascades, forces combos by chance and reshuffles a board without a move.
class Calculate4 : public Singleton<Calculate4> {
public:
    using Cells = MatchItem::Cells;

    std::int32_t xLen = 7, yLen = 5;
    Cells checkSaveArr;
    MoveTeamDic removePreDic;
    MoveTeamDic removeDic;
    Cells boomArr;
    std::vector<Cells> boomBoCiArr;
    SysModel* sysModel = nullptr;
    std::int32_t totalBociNum = 0;
    Cells specialList;
    bool isComboNext = false;
    std::function<void()> CheckDieCallBack;
    std::int32_t comboTotalNum = 0;

    void updateLv();
    void checkCell2(const Cells& set1, const Cells& set2, bool immediate);
    void checkCell3_click(MatchItem* cell);
    // One resolution step; its waits are delayed calls.
    void vanishAllResult();
    void AutoChecker(const Cells& list);
    bool CheckDie2();
    void DoCheckDieCallBack();
    std::function<void()> ResetMatch3();
    bool comboControl(bool isCombo);
    bool IsComboNext() const;
    int GetRandomMatchIndex() const;
    bool CheckComboRuler(const Cells& list) const;
    bool CheckComboRuler_Quickly(const Cells& list) const;
    bool isInSaveArr(const MatchItem* cell) const;
    void saveCheck(MatchItem* cell);
    MatchItem* getItem(std::int32_t x, std::int32_t y) const;
    std::int32_t GetCurMatchList() const { return static_cast<std::int32_t>(checkSaveArr.size()); }
    // The end-of-battle reset of the lists and the prepared reshuffle.
    void ResetBattle();

private:
    friend class Singleton<Calculate4>;
    Calculate4() = default;
    SysModel& board();
    bool fun(MatchItem* cell);
    static std::int32_t blastLevel(const MatchItem* cell);
    bool inBoomArr(const MatchItem* cell) const;
    void SortCheckArr();
    static void SortMoveList(Cells& list);
    void vanishSecondPart();
    void pushColumn(MoveTeamDic& dic, MatchItem* cell);
    // Empties a column table, keeping its columns' lists for the next step's columns.
    void recycle(MoveTeamDic& dic);
    // Draws 17 cells and swaps them with the shuffled rest; the animation that shows it.
    std::function<void()> reshuffle();
    // Runs `action` after `seconds` unless the board was reset meanwhile.
    template <class Action>
    void later(float seconds, Action&& action);

    // What a step keeps from step to step, so that a warm step makes no list: the records of the
    // cleared cells, the cells that rise (the rise and the cascade check read them), the cells below
    // a cleared one and the lists of emptied columns.
    std::vector<MatchFightData> fightData_;
    Cells movedCells_;
    Cells below_;
    std::vector<Cells> spareColumns_;
    // The alive enemies' columns, asked of the battle into lists kept from ask to ask.
    std::vector<std::vector<std::int32_t>> enemyColumns_;
};
