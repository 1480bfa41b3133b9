#pragma once
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "battle/simulator/ServerMatchItem.h"
#include "ui/NotificationManager.h"

class ServerMatchDriver;
class ServerMatch3Model;

// Plays a simulated battle: at each player turn a hero at full power casts, or one move is made,
// preferring a line that forms in a column where an enemy stands.
class ServerSupporter {
public:
    ServerMatchDriver* battleManager = nullptr;
    ServerMatch3Model* sysModel = nullptr;
    ServerMatchItem::List NeiObj1;
    bool isChecked = false;
    bool isSuporting = false;
    std::int32_t SP_DELAY = 3;

    ServerSupporter();
    ~ServerSupporter();
    ServerSupporter(const ServerSupporter&) = delete;
    ServerSupporter& operator=(const ServerSupporter&) = delete;

    void Start();
    void Stop();
    // Ready for the next battle as a player made anew would be: the steps the last battle left
    // waiting find it gone, and the lists keep their room.
    void Renew();
    void startBattle();
    // True when a move is left on the board.
    bool isNoMoreMove();
    ServerMatchItem* MoveChecker(int x, int y, ServerMatchItem* cell);
    std::vector<std::int32_t> curEnemyPosXArr() const;
    void StopSuggestionAnim() { isSuporting = false; }
    void RefreshTime() {
        isSuporting = false;
        SP_DELAY = 3;
    }

private:
    bool subscribed_ = false;
    // The enemies' columns of the turn being played, in lists kept from turn to turn.
    std::vector<std::int32_t> allColumns_;
    std::vector<std::int32_t> columns_;
    // The lists of the last player released: each battle makes a player of its own, which takes
    // them over instead of growing its own afresh.
    struct Lists {
        std::vector<std::int32_t> allColumns;
        std::vector<std::int32_t> columns;
        ServerMatchItem::List line;
    };
    // Never destroyed: the last player may be released while the process exits.
    static Lists& spare();
    // Read by the steps waiting for their frame: a released player is never called back. A step
    // holds the player and its number only, so that it fits the callable without a block of its own.
    inline static std::uint64_t lastNumber_ = 0;
    inline static std::vector<std::uint64_t> liveNumbers_;
    std::uint64_t number_ = ++lastNumber_;
    static bool live(std::uint64_t number);

    // The bus handlers, one tag each.
    static constexpr std::uintptr_t kStopSuggestionTag = 1;
    static constexpr std::uintptr_t kRefreshTimeTag = 2;
    static constexpr std::uintptr_t kStartBattleTag = 3;
    MsgCallbackForVoid handler(std::uintptr_t tag);

    void again(int frames);
    // The neighbour with which the cell at (x, y) lines up, in the order of `MoveChecker`; none
    // when there is no such swap. It leaves `NeiObj1` as it is.
    ServerMatchItem* swapFor(int x, int y, ServerMatchItem* cell) const;
    // `NeiObj1` for a move found: the swap line of `cell` at `to`.
    void keepLine(const ServerMatchItem* cell, const ServerMatchItem* to);
    // Every alive enemy's columns into `all`, and each column once into `positions`.
    void enemyColumns(std::vector<std::int32_t>& all, std::vector<std::int32_t>& positions) const;
    void play(ServerMatchItem* from, ServerMatchItem* to);
    void tap(ServerMatchItem* special);
};
