#pragma once
#include <array>
#include <bit>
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
    // Read off the flat copy of `cellList`: one test a coordinate, one load.
    ServerMatchItem* getItem(int x, int y) const {
        if (static_cast<unsigned>(x) >= gridColumns_ || static_cast<unsigned>(y) >= gridRows_) return nullptr;
        return grid_[static_cast<std::size_t>(x) * gridRows_ + static_cast<std::size_t>(y)];
    }
    // The places as laid out, column by column: a scan of every place reads a column's cells in a
    // row without testing each coordinate. A place without a cell reads null.
    int LaidColumns() const { return static_cast<int>(gridColumns_); }
    int LaidRows() const { return static_cast<int>(gridRows_); }
    ServerMatchItem* const* LaidColumn(int x) const { return grid_.data() + static_cast<std::size_t>(x) * gridRows_; }
    void saveItem(ServerMatchItem* cell) {
        ++changes;
        const auto x = static_cast<std::size_t>(cell->OrderX);
        const auto y = static_cast<std::size_t>(cell->OrderY);
        cellList[x][y] = cell;
        grid_[x * gridRows_ + y] = cell;
        setColour(cell->OrderX, cell->OrderY, cell->_type);
    }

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
    // The same into `out` (emptied first), for the resolver's kept lists.
    void PBoom(int x, int y, List& out) const;
    void pDestroyType(std::int32_t type, int x, int y, List& out);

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
    // The type of a blocked cell, which no line takes.
    static constexpr std::int32_t kBlockType = 99;
    static constexpr int kColourBorder = 2;
    std::int32_t ColourAt(int x, int y) const { return colours_[ColourIndex(x, y)]; }
    // The colour at (x, y) and its neighbours: [±1] along the column, [±ColourStride()] along the row.
    const std::int32_t* Colours(int x, int y) const { return colours_.data() + ColourIndex(x, y); }
    int ColourStride() const { return colourRows_ + 2 * kColourBorder; }
    int ColourRows() const { return colourRows_; }
    // A cell's new colour, where it stands on this board. A cell taken off its place (a refill
    // moves it to the top before it is saved there) keeps the colour of the place until it is
    // saved again.
    void Recoloured(const ServerMatchItem& cell) {
        if (getItem(cell.OrderX, cell.OrderY) == &cell) setColour(cell.OrderX, cell.OrderY, cell._type);
    }

    // The whole board's lines and swaps at once, read off one pass over the colours and kept while
    // `changes` stands: one bit a place, column x in bits 8x to 8x + 7, row y in bit y of it, so a
    // step along a column is a shift by 1 and along a row a shift by 8, and the unused bits of a
    // column keep a shift from reaching the next one. The automatic player's scans and the
    // resolver's cascade checks ask this for every cell of every step.
    static constexpr int kMaskStride = 8;
    static constexpr std::uint64_t MaskBit(int x, int y) {
        return std::uint64_t{1} << (x * kMaskStride + y);
    }
    struct Masks {
        // Places whose cell lies on a run of three or more of its own type.
        std::uint64_t lined = 0;
        // Places whose cell lines up three when swapped with its neighbour below (row + 1), above,
        // to the right (column + 1) and to the left: the swap check of `ServerMatchItem::LinesAt`.
        std::uint64_t down = 0;
        std::uint64_t up = 0;
        std::uint64_t right = 0;
        std::uint64_t left = 0;
    };
    // False when the board is too large for a mask (wider than 8 columns or taller than 6 rows):
    // the callers then ask each cell.
    bool HasMasks() const { return XLEN <= 8 && YLEN <= 6 && YLEN == colourRows_; }
    const Masks& BoardMasks() const { return masksAt_ == changes ? masks_ : readMasks(); }
    // Its `lined` alone: the cascade checks ask no swap.
    std::uint64_t LinedMask() const { return linedAt_ == changes ? masks_.lined : readLined(); }
    // Whether the cell lies on a line of its own type (its `CurLength` above 2). Asked of every
    // listed cell of every cascade step: the common case is a bit of the kept masks.
    bool Lined(const ServerMatchItem& cell) const {
        if (HasMasks() && getItem(cell.OrderX, cell.OrderY) == &cell)
            return (LinedMask() & MaskBit(cell.OrderX, cell.OrderY)) != 0;
        return cell.CurLength(-1) > 2;
    }
    // The runs of `type` from the cell's own place, read off the kept places of the type: to the
    // left, right, top and bottom, as `ServerMatchItem`'s walks count them. False when the board
    // keeps no places or the cell is not at its place: the cell then walks the colours.
    struct Runs {
        int left, right, top, bottom;
    };
    bool RunsAt(const ServerMatchItem& cell, std::int32_t type, Runs& runs) const {
        if (!placesFor(cell)) return false;
        runsFrom(placesOf(type), cell.OrderX, cell.OrderY, runs);
        return true;
    }
    // The length of the line through a place with these runs, as `ServerMatchItem::CurLength` counts it.
    static std::size_t LineLength(const Runs& runs) {
        const auto part = [](int before, int after) { return before + after >= 2 ? before + after : 0; };
        return static_cast<std::size_t>(part(runs.left, runs.right) + 1 + part(runs.top, runs.bottom));
    }
    // The first colour of 1 to `colours` in which the cell would lie on a line of three to five
    // (its `CurLength` of that colour); 0 for none. The forced combo asks it of every cleared cell:
    // the checks of the kept places are made once for the five colours.
    std::int32_t LineColour(const ServerMatchItem& cell, std::int32_t colours) const {
        const bool kept = cell.sysModel == this && placesFor(cell);
        for (std::int32_t colour = 1; colour <= colours; ++colour) {
            std::size_t size = 0;
            if (kept) {
                Runs runs{};
                runsFrom(placesOf(colour), cell.OrderX, cell.OrderY, runs);
                size = LineLength(runs);
            } else {
                size = cell.CurLength(colour);
            }
            if (size >= 3 && size <= 5) return colour;
        }
        return 0;
    }
    // Whether the cell and every cell of its type joined to it through lines of three or more
    // stand in the resolver's clearing queue. A cascade check of such a cell finds its line and
    // the line of every cell on it queued already: it would queue nothing, count no combo, make no
    // special (a queued line makes none) and set nothing off (a queued special has fired), so the
    // check may stop there. False when the board keeps no places for it.
    bool JoinedLinesQueued(const ServerMatchItem& cell) const;
    // The cells of the cell's line, lowest column (`across`) or row first, and their number, when the
    // lined places of its type joined to it are one straight run; 0 otherwise, or when the board
    // keeps no places for it. Such a line is its members' only one, as long from each of them.
    static constexpr std::size_t kLongestRun = 8;
    std::size_t StraightRun(const ServerMatchItem& cell, std::array<ServerMatchItem*, kLongestRun>& line, bool& across) const;
    // The same for `mover`'s type from (x, y), a neighbour's place, with the mover's own place
    // ending the runs as the other jewel of the swap takes it (`ServerMatchItem::SwapLine`).
    bool SwapRunsAt(const ServerMatchItem& mover, int x, int y, Runs& runs) const;

private:
    friend class Singleton<ServerMatch3Model>;
    ServerMatch3Model();

    std::int32_t curLv_ = 1;
    std::vector<std::unique_ptr<ServerMatchItem>> spareCells_;
    // The columns of a cleared board, laid out again by the next.
    std::vector<List> spareColumns_;
    std::vector<std::int32_t> colours_;
    // `cellList` column after column, for the look-ups of every check; laid out and saved with it.
    std::vector<ServerMatchItem*> grid_;
    unsigned gridColumns_ = 0;
    unsigned gridRows_ = 0;
    std::size_t ColourIndex(int x, int y) const {
        return static_cast<std::size_t>((x + kColourBorder) * ColourStride() + y + kColourBorder);
    }
    // The places of the move being recorded, in a list kept from move to move.
    std::vector<std::int32_t> moveRecord_;
    int colourRows_ = 0;
    mutable Masks masks_;
    // The change count the masks were read at; none at first.
    mutable std::uint64_t masksAt_ = ~std::uint64_t{0};
    // The same for `lined`, read alone or with the rest.
    mutable std::uint64_t linedAt_ = ~std::uint64_t{0};
    // Each type on the board with its places, filled afresh with the masks.
    struct TypePlaces {
        std::int32_t type;
        std::uint64_t places;
    };
    mutable std::array<TypePlaces, 64> types_{};
    static constexpr std::uint32_t kSmallTypes = 64;
    // The places of each type below kSmallTypes, kept as the colours change, with the types met
    // since the board was laid out, the places with a cell, and how many places hold another type
    // (the masks are then read afresh from the colours).
    std::array<std::uint64_t, kSmallTypes> smallPlaces_{};
    std::uint64_t typesSeen_ = 0;
    std::uint64_t occupied_ = 0;
    int oddPlaces_ = 0;
    bool placesKept_ = false;
    // The same for a reading from the colours, empty between two readings.
    mutable std::array<std::uint64_t, kSmallTypes> scratchPlaces_{};
    void setColour(int x, int y, std::int32_t type) {
        std::int32_t& place = colours_[ColourIndex(x, y)];
        const std::int32_t was = place;
        place = type;
        if (was != type && placesKept_) movePlace(MaskBit(x, y), was, type);
    }
    // Inline: every refill and recolouring moves a place or two.
    void movePlace(std::uint64_t bit, std::int32_t was, std::int32_t type) {
        if (was != kNoCell) {
            if (static_cast<std::uint32_t>(was) < kSmallTypes) {
                smallPlaces_[static_cast<std::size_t>(was)] &= ~bit;
            } else {
                --oddPlaces_;
            }
        }
        if (type == kNoCell) {
            occupied_ &= ~bit;
            return;
        }
        occupied_ |= bit;
        if (static_cast<std::uint32_t>(type) < kSmallTypes) {
            smallPlaces_[static_cast<std::size_t>(type)] |= bit;
            typesSeen_ |= std::uint64_t{1} << type;
        } else {
            ++oddPlaces_;
        }
    }
    const Masks& readMasks() const;
    void forgetPlaces();
    // Whether the kept places stand for the colours, and the cell is at its place.
    bool placesFor(const ServerMatchItem& cell) const {
        return placesKept_ && oddPlaces_ == 0 && HasMasks() && getItem(cell.OrderX, cell.OrderY) == &cell;
    }
    std::uint64_t placesOf(std::int32_t type) const {
        return static_cast<std::uint32_t>(type) < kSmallTypes ? smallPlaces_[static_cast<std::size_t>(type)] : 0;
    }
    static void runsFrom(std::uint64_t t, int x, int y, Runs& runs) {
        const int p = x * kMaskStride + y;
        // Along the column the unused bits of each column end a run; along the row the ends of the word.
        runs.bottom = std::countr_one(t >> (p + 1));
        runs.top = p == 0 ? 0 : std::countl_one(t << (64 - p));
        // Along the row: the row's bits gathered into one byte, column x in bit x (the multiplier
        // moves bit 8x to bit 56 + x, and its other products fall below bit 56 or past the word).
        constexpr std::uint64_t kRowBits = 0x0101010101010101u;
        constexpr std::uint64_t kGather = 0x0102040810204080u;
        const std::uint64_t row = (((t >> y) & kRowBits) * kGather) >> 56;
        runs.right = std::countr_one(row >> (x + 1));
        runs.left = x == 0 ? 0 : std::countl_one(row << (64 - x));
    }
    // The places of `t` that lie on a run of three or more of them, along a column or a row.
    static constexpr std::uint64_t LinedOf(std::uint64_t t) {
        const std::uint64_t runs = t & (t >> 1) & (t >> 2);
        const std::uint64_t rowRuns = t & (t >> kMaskStride) & (t >> (2 * kMaskStride));
        return runs | (runs << 1) | (runs << 2) | rowRuns | (rowRuns << kMaskStride) | (rowRuns << (2 * kMaskStride));
    }
    // Each type's places into `types_`, and the places with a cell into `occupied`; the number of types.
    std::size_t gatherTypes(std::uint64_t& occupied) const;
    void deriveLined(std::size_t kinds) const;
    const Masks& deriveSwaps(std::size_t kinds, std::uint64_t board) const;
    std::uint64_t readLined() const;

    void specialTap(ServerMatchItem* value);
};
