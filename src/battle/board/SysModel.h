#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/board/MatchItem.h"
#include "foundation/Singleton.h"

// The jewel board: the grid of cells, the selection, the busy flag, the combo counters and the
// recorded steps; the swap rule, the making of special jewels, their clearing patterns and the
// seeded start jewels. Lives for the run and is reset at the end of every battle.
class SysModel : public Singleton<SysModel> {
public:
    using Cells = MatchItem::Cells;

    // One recorded step of the developer console: its type and values (as the battle events).
    struct BattleStep {
        std::int32_t StepType = 0;
        std::vector<std::string> StepList;
        std::string StrValue;
        // False when the type is not a number: the step is then skipped.
        bool Init(const std::string& text);
    };

    static constexpr std::int32_t RectWH = 88;
    std::int32_t XLEN = 7;
    std::int32_t YLEN = 5;
    Cells cellArr;
    MatchItem* lastSelItem = nullptr;
    std::int32_t lastSelType = 0;
    std::int32_t checkX = 0, checkY = 0;
    std::vector<std::vector<MatchItem*>> cellList;
    bool isMoving = false;
    inline static std::int32_t HighestCombo = 0;
    std::vector<BattleStep> StepList;
    Cells NeiObj1, NeiObj2;
    std::vector<int> MatchControlNumList;
    int TotalMatchControl = 0;

    static std::int32_t ComboNum() { return comboNum_; }
    static void ComboNum(std::int32_t value);
    std::int32_t curLv() const { return curLv_; }
    void curLv(std::int32_t level);

    // A new cell of the board at a place, owned by the board until the end-of-battle reset.
    MatchItem* NewCell(std::int32_t x, std::int32_t y);
    MatchItem* getItem(std::int32_t x, std::int32_t y) const;
    void saveItem(MatchItem* cell);
    void checkOperate(MatchItem* cell, bool setRang);
    void LastSelItem(MatchItem* cell);
    void resetSel();
    // The swap rule. `checkOnly` tests the pair and leaves the board as it is (the replay's check).
    bool RulerChecker(MatchItem* obj1, MatchItem* obj2, bool checkOnly = false);
    void JewelProcess2(const Cells& set1, const Cells& set2, MatchItem* obj1, MatchItem* obj2);
    void JewelProcess(const Cells& set, MatchItem* cell);
    bool ListProcess(const Cells& set, MatchItem* placing, MatchItem* fallback, std::int32_t colour);
    void ReGroup(const Cells& set, std::int32_t colour, int power, std::int32_t x, std::int32_t y);
    Cells PBoom(std::int32_t x, std::int32_t y) const;
    Cells pDestroyType(std::int32_t colour, std::int32_t x, std::int32_t y);
    static bool DistanceChecker(const MatchItem& a, const MatchItem& b);
    std::int32_t randomjewel(std::int32_t x, std::int32_t y) const;
    static void SpanLevel(MatchItem* a, MatchItem* b);
    void SpanItem(MatchItem* a, MatchItem* b, int timeMs);
    static void SpanItemNoRefresh(MatchItem* a, MatchItem* b);
    static void SpanItemOnlyPos(MatchItem* a, MatchItem* b, int timeMs);
    void SetAutoBattleStep(const std::string& text);
    // The end-of-battle reset; the recorded steps stay.
    void ResetBattle();
    // Raised by every reset, so that waits of a board that is gone do nothing.
    std::uint32_t BoardRun() const { return boardRun_; }

private:
    friend class Singleton<SysModel>;
    SysModel();
    void NewSelect(std::int32_t x, std::int32_t y);
    void GoBack(std::int32_t lastX, std::int32_t lastY, std::int32_t x, std::int32_t y);
    void lineSets(MatchItem* obj1, MatchItem* obj2, Cells& set1, Cells& set2) const;

    inline static std::int32_t comboNum_ = 0;
    std::int32_t curLv_ = 1;
    std::uint32_t boardRun_ = 0;
    std::vector<std::shared_ptr<MatchItem>> cells_;
    // The line sets of a check that keeps nothing, kept from check to check.
    Cells checkSet1_, checkSet2_;
};
