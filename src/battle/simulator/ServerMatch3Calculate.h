#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "battle/simulator/ServerMatchFightData.h"
#include "battle/simulator/ServerMatchItem.h"
#include "config/tables/ConfSpecialBlock.h"
#include "foundation/Singleton.h"

class ServerMatch3Model;

// Resolves the moves of the simulator's board: clears the queued jewels and the areas of the
// special jewels they set off, refills the columns, runs the cascades and forced combos,
// reshuffles a dead board and hands each resolution to the driver.
class ServerMatch3Calculate : public Singleton<ServerMatch3Calculate> {
public:
    using List = ServerMatchItem::List;

    List checkSaveArr;
    List boomArr;
    std::vector<List> boomBoCiArr;
    ServerMoveTeamMap removePreDic;
    ServerMoveTeamMap removeDic;
    List specialList;
    bool isComboNext = false;
    std::function<void()> CheckDieCallBack;
    // Forced combos still granted; shared by every battle of a run.
    std::int32_t comboTotalNum = 0;
    std::int32_t xLen = 0;
    std::int32_t yLen = 0;
    ServerMatch3Model* model = nullptr;

    void updateLv();
    ServerMatchItem* getItem(int x, int y) const;

    bool isInSaveArr(const ServerMatchItem* cell) const;
    void saveCheck(ServerMatchItem* cell);

    void checkCell2(const List& list1, const List& list2, bool immediate);
    void checkCell3_click(ServerMatchItem* cell);
    ServerMatchItem* fun(ServerMatchItem* cell);
    bool specialCheck(ServerMatchItem* cell, List& area);
    bool isSpecialItem(const ServerMatchItem* cell) const;

    void vanishAllResult();
    bool comboControl(bool isCombo);
    bool IsComboNext() const;
    std::int32_t GetRandomMatchIndex() const;
    void AutoChecker(const List& moveList, bool isComboNext);
    bool CheckComboRuler(const List& list);
    bool CheckComboRuler_Quickly(const List& list);
    bool CheckDie2();
    std::function<void()> ResetMatch3();
    // The automatic player's reshuffle of a board without a move, with the step ResetMatch3 would
    // hand back run at once, on the resolver's own list of the exchanged cells.
    void ResetMatch3Now();
    void DoCheckDieCallBack();

    static bool SortCheckArr(const ServerMatchItem* a, const ServerMatchItem* b);
    static bool SortMoveList(const ServerMatchItem* a, const ServerMatchItem* b);

    // Forgets the run's state (the combo budget included), for tests and tools.
    void ResetRun();

private:
    friend class Singleton<ServerMatch3Calculate>;
    ServerMatch3Calculate();

    std::vector<ServerMatchFightData> sendList_;
    List moveList_;
    // Lists kept from resolution to resolution, so that a cascade step makes none.
    std::vector<List> spare_;
    std::vector<std::int32_t> aliveColumns_;
    // The board's combo weights as the draw reads them, copied into lists kept from draw to draw.
    mutable ConfSpecialBlock::MatchWeights weights_;
    // The board's change count when a resolution last found a move left on it, for the check that
    // follows on the same board; none when it is kNotChecked.
    static constexpr std::uint64_t kNotChecked = ~std::uint64_t{0};
    std::uint64_t liveBoardAt_ = kNotChecked;
    // The same when a resolution found none of its listed cells on a line, for the cascade check
    // of those cells that follows.
    std::uint64_t quietAt_ = kNotChecked;

    // The first row of each column that the cascade check lists, kept from step to step.
    std::vector<int> fromRow_;
    std::vector<int> listedColumns_;
    // The line checks of the list's cells, last first; `first`: up to the first line found.
    bool checkLines(const List& list, bool first);
    // A lined cell's line check with its line read off the board's masks, for a straight line;
    // false, before any change, for another, which the cell's own check then takes. `done`: the
    // places of the lines the check under way has queued so.
    bool queueStraightLine(ServerMatchItem* cell, std::uint64_t& done);
    // The line such a check hands on.
    List straightWork_;
    static bool mayFire(const ServerMatchItem* cell);
    // Into the order of `SortCheckArr`.
    void orderByPlace(List& list) const;

    List takeSpare();
    // A kept list holding the one cell.
    List listOf(ServerMatchItem* cell);
    void giveBack(List list);

    void clearWork();
    // The clearing queue: every cell in it carries `Queued`.
    void queue(ServerMatchItem* cell);
    void clearQueue();
    // The 17 exchanges of a reshuffle; the exchanged cells of the first list into `exchanged`.
    void exchangeCells(List& exchanged);
    // A reshuffle of the board, and its step once the exchanged cells have been seen.
    void startReset(List& exchanged);
    void finishReset(const List& exchanged);
    void allCells(List& cells) const;
    // The cascade check of every cell, after a reshuffle.
    void checkAllCells();
    // A reshuffle's lists, kept from one to the next: every cell, the drawn ones, the others.
    List cells_;
    std::vector<char> taken_;
    List untaken_;
    // The cells the dead-board check exchanged, for its waiting step.
    List dieExchanged_;
    // The same for the automatic player's reshuffle, whose step runs at once.
    List resetExchanged_;
    // `guide`: the battle deals a guide board's preset colours, asked once a resolution.
    void refillColumn(ServerMatchItem* cell, bool guide);
};
