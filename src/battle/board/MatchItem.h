#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "battle/flow/BattleRandomType.h"

class SysModel;

// One cell of the jewel board: its jewel (colour and level), the flags a move needs, the line
// walks through a place, its own line test for cascades, and its drawing. Headless, the drawing is
// the state a view would show: picture name, picture position, shown, scale, marks and pulse.
class MatchItem : public std::enable_shared_from_this<MatchItem> {
public:
    using Cells = std::vector<MatchItem*>;
    using Param = BattleRandomClass::Param;

    std::int32_t OrderX = 0;
    std::int32_t OrderY = 0;
    std::int32_t Level = 1;
    bool Checked = false;
    // False while the cell is a special made in the current move: drawn plain, kept on the board.
    bool IsRealChange = true;
    // The level of the special that a special made in this move replaced; 0 for none.
    std::int32_t isOldSpicelChange = 0;
    Cells superBoomArr;
    // The sound of the troop sent from here: 20 after a cross blast was made here, 21 a colour clear.
    std::int32_t SpecilSoundId = 0;

    // What the view shows.
    std::string sprite;
    float picX = 0, picY = 0;
    bool shown = true;
    float scale = 1;
    bool selectShown = false;
    bool hintPulse = false;
    bool highlight = false;
    bool beamsShown = false;

    std::int32_t _Type() const { return type_; }
    void _Type(std::int32_t colour) {
        type_ = colour;
        fillBit();
        recoloured();
    }
    void initBit(std::int32_t colour) { _Type(colour); }
    // A new plain jewel of a seeded colour.
    void refreshBit(const BattleRandomClass& reason, std::initializer_list<Param> params);
    void refreshBitNoPos(std::int32_t colour);
    void ChangeTypeNoRefresh(std::int32_t colour, std::int32_t level) {
        type_ = colour;
        Level = level;
        recoloured();
    }
    // Slides the picture to a board position in `timeMs`, then takes the colour and snaps home.
    void change(std::int32_t colour, float x, float y, int timeMs);
    // Slides the picture to a board position in `seconds` (the rise after a refill).
    void slideTo(float x, float y, float seconds);
    void fillBit();
    void FillBit2();

    // The cell's board position in UI units.
    static float BoardX(std::int32_t x);
    static float BoardY(std::int32_t y);

    Cells GetLeft(std::int32_t x, std::int32_t y, std::int32_t colour) const;
    Cells GetRight(std::int32_t x, std::int32_t y, std::int32_t colour) const;
    Cells GetTop(std::int32_t x, std::int32_t y, std::int32_t colour) const;
    Cells GetBot(std::int32_t x, std::int32_t y, std::int32_t colour) const;
    Cells GetRow(std::int32_t x, std::int32_t y, std::int32_t colour, MatchItem* middle) const;
    Cells GetColl(std::int32_t x, std::int32_t y, std::int32_t colour, MatchItem* middle) const;
    // GetColl and GetRow into the end of a list the caller keeps, so a search allocates nothing.
    void AppendColl(std::int32_t x, std::int32_t y, std::int32_t colour, Cells& out) const { appendLine(x, y, colour, 0, 1, nullptr, out); }
    void AppendRow(std::int32_t x, std::int32_t y, std::int32_t colour, Cells& out) const { appendLine(x, y, colour, 1, 0, nullptr, out); }
    // The row set through the cell's place, the cell, the column set (own colour below 0).
    Cells GetCurList(std::int32_t colour = -1);
    // GetCurList into the end of a list the caller keeps, and its size alone, with no list at all.
    void AppendCurList(Cells& out, std::int32_t colour = -1);
    std::size_t CurListSize(std::int32_t colour = -1) const;

    bool RulerChecker();
    void listProcess(const Cells& s);

    MatchItem* GetLeftOne() const;
    MatchItem* GetRightOne() const;
    MatchItem* GetTopOne() const;
    MatchItem* GetBotOne() const;

    void AddSuperBoomItem(MatchItem* item);
    void ClearSuperBoomArr();
    void PlaySuperBoom();
    void PlayBoom() {}
    void ShowSuppoterEffect(bool show) {
        highlight = show;
        if (show) noteHint();
    }
    void JewelSuggesttion() {
        hintPulse = true;
        noteHint();
    }
    // Tells the board that the cell may show a hint, which a move search stops.
    void noteHint();
    void JewelStopSuggesttion() {
        highlight = false;
        hintPulse = false;
        scale = 1;
    }

private:
    static SysModel& board();
    // Keeps the board's colour masks with the cell's colour.
    void recoloured();
    void walk(std::int32_t x, std::int32_t y, std::int32_t colour, int dx, int dy, Cells& out) const;
    Cells walk(std::int32_t x, std::int32_t y, std::int32_t colour, int dx, int dy) const {
        Cells out;
        walk(x, y, colour, dx, dy, out);
        return out;
    }
    // The walks back and forth along (dx, dy) with `middle` between them, appended when they hold
    // two cells or more (a line with the place itself).
    void appendLine(std::int32_t x, std::int32_t y, std::int32_t colour, int dx, int dy, MatchItem* middle, Cells& out) const;
    std::int32_t type_ = 0;
    // Raised by every new slide, so that a slide cut short never lands.
    unsigned slide_ = 0;
};

// The record of one cleared cell for the common attack.
class MatchFightData {
public:
    float posX = 0, posY = 0;
    std::int32_t gridX = 0, gridY = 0;
    std::int32_t type = 0;

    void updateData(const MatchItem& item) {
        posX = item.picX;
        posY = item.picY;
        gridX = item.OrderX;
        gridY = item.OrderY;
        type = item._Type();
    }
};
