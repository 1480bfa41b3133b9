#pragma once
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "battle/simulator/ServerMatchItem.h"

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

    ~ServerSupporter();

    void Start();
    void Stop();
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
    // Read by the steps waiting for their frame: a released player is never called back.
    std::shared_ptr<int> life_ = std::make_shared<int>(0);

    void again(int frames);
    // Every alive enemy's columns into `all`, and each column once into `positions`.
    void enemyColumns(std::vector<std::int32_t>& all, std::vector<std::int32_t>& positions) const;
    void play(ServerMatchItem* from, ServerMatchItem* to);
    void tap(ServerMatchItem* special);
};
