#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "battle/flow/BattleRandomType.h"

class ServerMatch3Model;

// One cell of the simulator's jewel board. The object stays for a whole battle: a clear gives it a
// new colour and moves it within its column, so its position fields change while it stays.
class ServerMatchItem {
public:
    using Param = BattleRandomClass::Param;
    using List = std::vector<ServerMatchItem*>;

    std::int32_t _type = 0;
    std::int32_t OrderX = 0;
    std::int32_t OrderY = 0;
    std::int32_t Level = 0;
    bool Checked = false;
    // False marks a jewel that the resolution under way has just made special: it stays on the
    // board and fires only with its previous level (`isOldSpicelChange`, 0 when it had none).
    bool IsRealChange = true;
    std::int32_t isOldSpicelChange = 0;
    List superBoomArr;
    ServerMatch3Model* sysModel = nullptr;
    std::int32_t SpecilSoundId = 0;
    // In the resolver's clearing queue (`ServerMatch3Calculate::checkSaveArr`), kept by the resolver
    // as it queues and empties it: asked for every cell of every line instead of a search.
    bool Queued = false;

    std::int32_t _Type() const { return _type; }
    // Setting the type also binds the cell to the board.
    void _Type(std::int32_t type);
    void SetIsRealChange(bool value);
    // The level with which the cell fires in the resolution under way.
    std::int32_t FiringLevel() const { return IsRealChange ? Level : isOldSpicelChange; }

    List GetLeft(float x, float y, std::int32_t type) const;
    List GetRight(float x, float y, std::int32_t type) const;
    List GetTop(float x, float y, std::int32_t type) const;
    List GetBot(float x, float y, std::int32_t type) const;
    List GetRow(float x, float y, std::int32_t type, ServerMatchItem* bonus) const;
    List GetColl(float x, float y, std::int32_t type, ServerMatchItem* bonus) const;
    // The row part, the cell, the column part at the cell's own place; type < 0 is its own type.
    List GetCurList(std::int32_t type);
    // The same into `out` (emptied first), so that the checks run at every cascade step keep one list.
    void CurList(std::int32_t type, List& out);
    // The column part, the cell `at`, the row part of this jewel's type put at (x, y), into `out`.
    void SwapLine(int x, int y, ServerMatchItem* at, List& out) const;
    // The lengths of the lists above, without making them: the checks that only compare a length
    // run for every cell and neighbour of every move.
    std::size_t RowLength(int x, int y, std::int32_t type, bool bonus) const;
    std::size_t CollLength(int x, int y, std::int32_t type, bool bonus) const;
    std::size_t CurLength(std::int32_t type) const;
    // Whether this jewel put at (x, y) lines up three there: the swap line's length above 2
    // (`ServerMatch3Model::SwapLine`), found without counting past two on either axis.
    bool LinesAt(int x, int y) const;

    bool RulerChecker();
    void listProcess(const List& list);

    void refreshBit(const BattleRandomClass& reason, std::span<const Param> args);
    void refreshBitNoPos(std::int32_t type);
    void initBit(std::int32_t type) { _Type(type); }
    void change(std::int32_t type, float, float, std::int32_t) { _Type(type); }
    void ChangeTypeNoRefresh(std::int32_t type, std::int32_t level);

    void AddSuperBoomItem(ServerMatchItem* cell);
    void ClearSuperBoomArr() { superBoomArr.clear(); }
    void PlaySuperBoom() { superBoomArr.clear(); }

private:
    ServerMatch3Model& board() const;
    // `ownLine`: the list is this cell's own `CurList` of its type, as the board stands.
    void listProcess(const List& list, bool ownLine);
    // A run along one axis from (x, y), one step of (dx, dy) at a time, appended to `run`; its length.
    std::size_t walk(int x, int y, int dx, int dy, std::int32_t type, List* run) const;
    // Left then right (or top then bottom) with the bonus cell between, when the two runs hold at
    // least two cells; nothing otherwise. Appended to `out` when given; the length either way.
    std::size_t joined(int x, int y, int dx, int dy, std::int32_t type, ServerMatchItem* bonus, bool withBonus,
                       List* out) const;
};
