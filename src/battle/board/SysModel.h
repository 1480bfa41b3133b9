#pragma once
#include <array>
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

    // Where each colour stands on the board, one bit a place in the layout of BoardMasks, kept by every
    // placement and recolouring so that the move search reads the masks instead of the cells.
    struct Places {
        static constexpr std::int32_t kColours = 8;
        std::array<std::uint64_t, kColours> colours{};
        // Places whose cell has a colour past the masks: the walks decide on such a board.
        std::uint64_t wide = 0;
        // A cell stands away from its place (found by ReadPlaces): the walks decide.
        bool away = false;
    };
    const Places& places() const { return places_; }
    // Lays the board out with every place empty.
    void ClearPlaces(std::int32_t columns, std::int32_t rows);
    // Reads the places afresh off `cellList`, for cells moved or recoloured other than through the board.
    void ReadPlaces();
    // A cell's colour changed: its place follows when the cell stands there.
    void Recoloured(const MatchItem& cell);
    // A cell that may now show a hint (lit, pulsing or scaled), so that a search stops it without a
    // pass over every cell.
    void NoteHint(MatchItem* cell);
    // Stops the hints of the noted cells standing at places up to `last` in board order (all of them
    // by default); the others stay noted.
    void StopHints(int last = 63) {
        if (!hinted_.empty()) stopHints(last);
    }
    // Forgets the noted cells whose hints are all stopped already.
    void PruneHints();
    // False when no cell shows a hint.
    bool AnyHint() const { return !hinted_.empty(); }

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
    void place(std::int32_t x, std::int32_t y, const MatchItem* cell);
    void stopHints(int last);

    inline static std::int32_t comboNum_ = 0;
    std::int32_t curLv_ = 1;
    std::uint32_t boardRun_ = 0;
    std::vector<std::shared_ptr<MatchItem>> cells_;
    // The line sets of a check that keeps nothing, kept from check to check.
    Cells checkSet1_, checkSet2_;
    Places places_;
    Cells hinted_;
};
