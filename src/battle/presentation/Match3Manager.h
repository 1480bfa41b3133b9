#pragma once
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "battle/flow/BattleRandomType.h"

class MatchItem;
class Supporter;

// The board input: builds the board at battle start, passes touches and drags to the board model,
// holds the input lock and the auto-play flag, and tears the board down at the battle's end.
class Match3Manager {
public:
    inline static bool isLocked = false;
    inline static bool isAutoBattle = false;
    inline static Supporter* supporter = nullptr;
    inline static std::int32_t matchStep = 0;

    // The damage types while none are known, colour weights by battle kind (PvP and alliance war: the team's hero count per colour), the
    // seeded board, the resolver's size and the support class.
    static void Init(std::int32_t battleType, std::int32_t levelId, const std::vector<int>& teamHeroCountsByColour);
    // The next refill colour of a column: the tutorial board's while it has one, else seeded.
    static std::int32_t GetRoundType(std::int32_t column, const BattleRandomClass& reason,
                                     std::initializer_list<BattleRandomClass::Param> params);
    static void OnTouch(MatchItem* cell);
    // A drag from one cell onto a neighbour: select the first, touch the second.
    static void OnDrag(MatchItem* from, MatchItem* onto);
    // The end-of-battle step: stops and forgets the support class and resets the board.
    static void OnBattleEnd();

private:
    static std::unique_ptr<Supporter>& owned();
};
