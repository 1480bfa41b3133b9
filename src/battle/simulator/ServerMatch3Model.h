#pragma once
#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

#include "battle/simulator/ServerMatchItem.h"
#include "foundation/Singleton.h"

// The simulator's 7 x 5 jewel board: the cells, the lines, the swap check, the special jewels and
// the one input the simulator produces, a move of the automatic player.
class ServerMatch3Model : public Singleton<ServerMatch3Model> {
public:
    using List = ServerMatchItem::List;

    std::int32_t XLEN = 7;
    std::int32_t YLEN = 5;
    // Every cell in the order of creation; owns them.
    std::vector<std::unique_ptr<ServerMatchItem>> cellArr;
    std::vector<List> cellList;
    ServerMatchItem* lastSelItem = nullptr;
    bool isMoving = false;
    List NeiObj1;
    List NeiObj2;
    std::vector<std::int32_t> MatchControlNumList;
    std::int32_t TotalMatchControl = 0;
    inline static std::int32_t ComboNum = 0;
    // Moves the board accepted (swaps that line up and taps of special jewels), ever: the
    // simulator's count of moves played. Reshuffles and the cascades they set off are no moves.
    std::int64_t movesPlayed = 0;

    std::int32_t curLv() const { return curLv_; }
    void curLv(std::int32_t level);

    // Lays out an empty board of the current size: no cells, every place without a colour.
    void LayOut();
    ServerMatchItem* getItem(int x, int y) const {
        if (x < 0 || y < 0 || x >= static_cast<int>(cellList.size())) return nullptr;
        const List& column = cellList[static_cast<std::size_t>(x)];
        if (y >= static_cast<int>(column.size())) return nullptr;
        return column[static_cast<std::size_t>(y)];
    }
    void saveItem(ServerMatchItem* cell);

    ServerMatchItem* LastSelItem() const { return lastSelItem; }
    void LastSelItem(ServerMatchItem* cell);
    void resetSel() { lastSelItem = nullptr; }

    static void SpanItem(ServerMatchItem* item1, ServerMatchItem* item2, int time);
    static void SpanLevel(ServerMatchItem* item1, ServerMatchItem* item2);
    static void SpanItemNoRefresh(ServerMatchItem* item1, ServerMatchItem* item2);
    static void SpanItemOnlyPos(ServerMatchItem* item1, ServerMatchItem* item2, int time);

    bool RulerChecker(ServerMatchItem* obj1, ServerMatchItem* obj2);
    void JewelProcess2(const List& list1, const List& list2, ServerMatchItem* obj1, ServerMatchItem* obj2);
    void JewelProcess(const List& list1, ServerMatchItem* obj1);
    bool ListProcess(const List& list, ServerMatchItem* obj, ServerMatchItem* obj1, std::int32_t type);
    void ReGroup(const List& list, std::int32_t type, std::int32_t power, float x, float y);

    List PBoom(int x, int y) const;
    List pDestroyType(std::int32_t type, int x, int y);

    std::int32_t randomjewel(int x, int y) const;

    void checkOperate(ServerMatchItem* value, bool setRang);
    void ClearBoard();
    // A cell as new, from those a cleared board left behind when there are any: every battle lays
    // the same 35 cells out.
    std::unique_ptr<ServerMatchItem> NewCell();

    // The swap line of `mover`'s type at `at`: column part, `at`, row part.
    List SwapLine(const ServerMatchItem& mover, const ServerMatchItem& at) const;
    void SwapLine(const ServerMatchItem& mover, const ServerMatchItem& at, List& out) const;

    // The lines a cell's line check works on (`ServerMatchItem::RulerChecker`), kept with the board.
    List lineWork;
    List bestLineWork;
    // Counts every change of a cell's colour or place: a check of the board may stand for a later
    // one while this has not moved.
    std::uint64_t changes = 0;

    // The colour at each place, column after column beside `cellList`, kept as cells are placed and
    // recoloured: the line checks run for every cell and neighbour of every move and read these
    // instead of following a cell pointer each. kNoCell marks a place without a cell, and a border
    // of kColourBorder places around the board, so that a check two places past an edge reads
    // kNoCell instead of testing the bounds.
    static constexpr std::int32_t kNoCell = INT32_MIN;
    static constexpr int kColourBorder = 2;
    std::int32_t ColourAt(int x, int y) const { return colours_[ColourIndex(x, y)]; }
    // The colour at (x, y) and its neighbours: [±1] along the column, [±ColourStride()] along the row.
    const std::int32_t* Colours(int x, int y) const { return colours_.data() + ColourIndex(x, y); }
    int ColourStride() const { return colourRows_ + 2 * kColourBorder; }
    int ColourRows() const { return colourRows_; }
    // A cell's new colour, where it stands on this board.
    void Recoloured(const ServerMatchItem& cell);

private:
    friend class Singleton<ServerMatch3Model>;
    ServerMatch3Model();

    std::int32_t curLv_ = 1;
    std::vector<std::unique_ptr<ServerMatchItem>> spareCells_;
    std::vector<std::int32_t> colours_;
    std::size_t ColourIndex(int x, int y) const {
        return static_cast<std::size_t>((x + kColourBorder) * ColourStride() + y + kColourBorder);
    }
    // The places of the move being recorded, in a list kept from move to move.
    std::vector<std::int32_t> moveRecord_;
    int colourRows_ = 0;

    void specialTap(ServerMatchItem* value);
};
