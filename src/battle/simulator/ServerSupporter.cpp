/*
 * Takes the automatic turns of a simulated battle: a call to `startBattle` casts a hero's skill,
 * plays one swap, taps a special jewel or resets the board, and while the battle cannot act yet it
 * queues itself again through `again`. Swaps come from `swapFor`, which reads the board's masks
 * where it can and tests the neighbours otherwise, in one shared order. `Start` binds the driver
 * and the board and subscribes to the bus, so it has to run before a turn or a move search.
 * Waiting steps carry the player's number and look it up in a shared list of live numbers, which
 * lets a player be released or renewed while steps are pending.
 */
#include "battle/simulator/ServerSupporter.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <string>

#include "battle/board/BoardNotifications.h"
#include "battle/simulator/ServerMatch3Calculate.h"
#include "battle/simulator/ServerMatch3Manager.h"
#include "battle/simulator/ServerMatch3Model.h"
#include "battle/simulator/ServerMatchDriver.h"
#include "engine/EngineRandom.h"
#include "foundation/Log.h"
#include "foundation/OrbexUtil.h"
#include "ui/NotificationManager.h"

using Framework::Util::Log;

namespace {
constexpr int kResetWaitFrames = 5;
// Highest indices at which a neighbour is looked up, both inclusive: a cell at y = 7 still asks
// for row 8, one at y = 8 does not.
constexpr int kMaxRow = 8;
constexpr int kMaxColumn = 6;
}  // namespace

ServerSupporter::Lists& ServerSupporter::spare() {
    static Lists* lists = new Lists();
    return *lists;
}

// Moving the spare lists out leaves them empty, so a second player made while this one lives
// starts with lists of its own. The clears drop what the last player left, board pointers
// included, and keep the capacity.
ServerSupporter::ServerSupporter()
    : NeiObj1(std::move(spare().line)),
      allColumns_(std::move(spare().allColumns)),
      columns_(std::move(spare().columns)) {
    NeiObj1.clear();
    allColumns_.clear();
    columns_.clear();
    liveNumbers_.push_back(number_);
}

// The bus handlers go first because they hold this player; dropping the number then turns the
// waiting steps into no-ops. The lists handed over replace those of a player released earlier.
ServerSupporter::~ServerSupporter() {
    Stop();
    std::erase(liveNumbers_, number_);
    spare() = Lists{std::move(allColumns_), std::move(columns_), std::move(NeiObj1)};
}

void ServerSupporter::Renew() {
    Stop();
    std::erase(liveNumbers_, number_);
    // The object keeps its address, so only the new number tells old steps from new ones: a step
    // queued under 4 finds 4 gone once the player is 5, and does nothing.
    number_ = ++lastNumber_;
    liveNumbers_.push_back(number_);
    battleManager = nullptr;
    sysModel = nullptr;
    NeiObj1.clear();
    isChecked = false;
    allColumns_.clear();
    columns_.clear();
}

bool ServerSupporter::live(std::uint64_t number) {
    return std::find(liveNumbers_.begin(), liveNumbers_.end(), number) != liveNumbers_.end();
}

MsgCallbackForVoid ServerSupporter::handler(std::uintptr_t tag) {
    // Keyed by the player and a tag, and holding the player alone, so that the handler is stored
    // in the callable itself: a battle's subscriptions then make no block of their own.
    switch (tag) {
        case kStopSuggestionTag:
            return MsgCallbackForVoid(this, tag, [this] { StopSuggestionAnim(); });
        case kRefreshTimeTag:
            return MsgCallbackForVoid(this, tag, [this] { RefreshTime(); });
        default:
            return MsgCallbackForVoid(this, tag, [this] { startBattle(); });
    }
}

void ServerSupporter::Start() {
    battleManager = ServerMatch3Manager::battleManager;
    sysModel = &ServerMatch3Model::Instance();
    NotificationManager& bus = NotificationManager::Instance();
    bus.Add(BoardNotifications::StopSupporter, handler(kStopSuggestionTag));
    bus.Add(BoardNotifications::RefreshTime, handler(kRefreshTimeTag));
    bus.Add(BoardNotifications::AutoBattle, handler(kStartBattleTag));
    subscribed_ = true;
}

void ServerSupporter::Stop() {
    isSuporting = false;
    SP_DELAY = 3;
    // The destructor and `Renew` both come through here, so a player already stopped, or never
    // started, must pass without touching the bus.
    if (!subscribed_) return;
    subscribed_ = false;
    NotificationManager& bus = NotificationManager::Instance();
    bus.Remove(BoardNotifications::StopSupporter, handler(kStopSuggestionTag));
    bus.Remove(BoardNotifications::RefreshTime, handler(kRefreshTimeTag));
    bus.Remove(BoardNotifications::AutoBattle, handler(kStartBattleTag));
}

ServerMatchItem* ServerSupporter::swapFor(int x, int y, ServerMatchItem* cell) const {
    // The masks describe jewels where they lie, so a cell asked about at another place takes the
    // neighbour tests below.
    if (sysModel->HasMasks() && sysModel->getItem(x, y) == cell) {
        // Every swap of the board is read off the board's masks at once.
        const ServerMatch3Model::Masks& m = sysModel->BoardMasks();
        const std::uint64_t bit = ServerMatch3Model::MaskBit(x, y);
        // Same order as the tests below (y + 1, y - 1, x + 1, x - 1), so both ways pick the same
        // neighbour: a cell that can go to y + 1 and to x + 1 goes to y + 1.
        if (m.down & bit) return sysModel->getItem(x, y + 1);
        if (m.up & bit) return sysModel->getItem(x, y - 1);
        if (m.right & bit) return sysModel->getItem(x + 1, y);
        if (m.left & bit) return sysModel->getItem(x - 1, y);
        return nullptr;
    }
    // Up, down, right, left; the far edges by the largest board, the others by the cells that exist.
    std::pair<int, int> around[4];
    // Left-out neighbours leave no gap: at (6, 8) the count ends at 2, with (6, 7) and (5, 8).
    int count = 0;
    if (y + 1 <= kMaxRow) around[count++] = {x, y + 1};
    around[count++] = {x, y - 1};
    if (x + 1 <= kMaxColumn) around[count++] = {x + 1, y};
    around[count++] = {x - 1, y};
    for (int i = 0; i < count; ++i) {
        const auto [nx, ny] = around[i];
        ServerMatchItem* neighbour = sysModel->getItem(nx, ny);
        // Only the moved cell's line is tested. A swap that lines up the neighbour instead is
        // found when the scan reaches that neighbour as its own cell.
        if (neighbour && cell->LinesAt(neighbour->OrderX, neighbour->OrderY)) return neighbour;
    }
    return nullptr;
}

void ServerSupporter::keepLine(const ServerMatchItem* cell, const ServerMatchItem* to) {
    if (cell && to) sysModel->SwapLine(*cell, *to, NeiObj1);
}

ServerMatchItem* ServerSupporter::MoveChecker(int x, int y, ServerMatchItem* cell) {
    ServerMatchItem* to = swapFor(x, y, cell);
    keepLine(cell, to);
    return to;
}

bool ServerSupporter::isNoMoreMove() {
    isSuporting = false;
    if (sysModel->HasMasks()) {
        const ServerMatch3Model::Masks& m = sysModel->BoardMasks();
        const std::uint64_t any = m.down | m.up | m.right | m.left;
        // Needed before the bit search: `countr_zero` of 0 gives 64, which is no place on the
        // board.
        if (!any) return false;
        // The lowest bit is the first place in the scan order, column by column.
        const int at = std::countr_zero(any);
        const int x = at / ServerMatch3Model::kMaskStride;
        const int y = at % ServerMatch3Model::kMaskStride;
        // Goes through `MoveChecker` rather than answering true at once, so that `NeiObj1` is
        // filled as in the scan below.
        return MoveChecker(x, y, sysModel->getItem(x, y)) != nullptr;
    }
    for (int x = 0; x < sysModel->XLEN; ++x) {
        for (int y = 0; y < sysModel->YLEN; ++y) {
            ServerMatchItem* cell = sysModel->getItem(x, y);
            if (cell && MoveChecker(x, y, cell)) return true;
        }
    }
    return false;
}

std::vector<std::int32_t> ServerSupporter::curEnemyPosXArr() const {
    std::vector<std::int32_t> all;
    std::vector<std::int32_t> positions;
    enemyColumns(all, positions);
    return positions;
}

void ServerSupporter::enemyColumns(std::vector<std::int32_t>& all, std::vector<std::int32_t>& positions) const {
    all.clear();
    positions.clear();
    if (battleManager) battleManager->aliveEnemysPositionX(all);
    // Keeps the order of first appearance: columns 3, 1, 3 give positions 3, 1. The target is
    // drawn from these, so two enemies in one column add no second entry for it.
    for (std::int32_t p : all) {
        if (std::find(positions.begin(), positions.end(), p) == positions.end()) positions.push_back(p);
    }
}

void ServerSupporter::again(int frames) {
    OrbexUtil::SetFrameOut(frames, [this, number = number_] {
        // `live` is static and runs first, so nothing is read through `this` when the player has
        // been released.
        if (live(number)) startBattle();
    });
}

void ServerSupporter::play(ServerMatchItem* from, ServerMatchItem* to) {
    sysModel->LastSelItem(from);
    sysModel->checkOperate(to, false);
}

void ServerSupporter::tap(ServerMatchItem* special) {
    // No earlier selection may remain, or the jewel would be taken together with it, as `play`
    // does on purpose with its first cell.
    sysModel->resetSel();
    sysModel->checkOperate(special, false);
}

// Leaving because there is no battle or auto play is off queues no retry; the `AutoBattle`
// notification starts the turns again. A played swap or a tap queues nothing here either.
void ServerSupporter::startBattle() {
    if (!battleManager || !battleManager->IsInBattle()) return;
    if (Log::ShowLog) {
        Log::Error("ServerSupporter.startBattle", "isLocked=" + std::to_string(ServerMatch3Manager::isLocked),
                   "isSkillCom=" + std::to_string(battleManager->isSkillCom()),
                   "isMoving=" + std::to_string(sysModel->isMoving),
                   "isAutoBattle=" + std::to_string(ServerMatch3Manager::isAutoBattle));
    }
    if (!ServerMatch3Manager::isAutoBattle) return;
    if (ServerMatch3Manager::isLocked || !battleManager->isSkillCom() || sysModel->isMoving) {
        again(1);
        return;
    }
    enemyColumns(allColumns_, columns_);
    const std::vector<std::int32_t>& positions = columns_;
    const std::int32_t hero = battleManager->getCanSkillHero();
    // A negative index means no hero can cast. A cast needs a living enemy too, and is followed by
    // another pass on the next frame.
    if (hero >= 0 && !positions.empty()) {
        if (Log::ShowLog) Log::Error("ServerSupporter.startBattle", "hero skill", hero);
        battleManager->heroSkillAttack(hero);
        again(1);
        return;
    }
    if (positions.empty()) {
        if (Log::ShowLog) Log::Error("ServerSupporter.startBattle", "no enemy");
        again(1);
        return;
    }
    NotificationManager::Instance().Notify(BoardNotifications::StopSupporter);
    NotificationManager::Instance().Notify(BoardNotifications::RefreshTime);
    // The only choice off the battle stream: which enemy to aim at.
    const std::int32_t target =
        positions[static_cast<std::size_t>(engine::EngineRandom::Range(0, static_cast<int>(positions.size())))];
    std::pair<ServerMatchItem*, ServerMatchItem*> enemyMove{nullptr, nullptr};
    std::pair<ServerMatchItem*, ServerMatchItem*> fallback{nullptr, nullptr};
    // The last move the scan met: its swap line is what the checks of the scan leave in `NeiObj1`,
    // kept once where the scan stops instead of at every move met.
    std::pair<ServerMatchItem*, ServerMatchItem*> met{nullptr, nullptr};
    // A move of the scan at (x, y); true when it is played.
    const auto consider = [&](int x, int y, ServerMatchItem* cell) {
        ServerMatchItem* to = swapFor(x, y, cell);
        if (!to) return false;
        met = {cell, to};
        // Enemy columns count from 1 and board columns from 0: a jewel landing at `OrderX` 2 is
        // matched with enemy column 3. It is the destination's column that counts, not the
        // start's.
        const std::int32_t position = to->OrderX + 1;
        if (position == target) {
            keepLine(cell, to);
            play(cell, to);
            return true;
        }
        if (std::find(positions.begin(), positions.end(), position) != positions.end()) {
            // Overwritten at each match, so the last such move wins, whereas `fallback` keeps the
            // first one met.
            enemyMove = {cell, to};
        } else if (!fallback.first) {
            fallback = {cell, to};
        }
        return false;
    };
    const auto tapAfterMet = [&](ServerMatchItem* special) {
        keepLine(met.first, met.second);
        tap(special);
    };
    // The places past the laid-out board hold no cell.
    const int width = std::min(sysModel->XLEN, sysModel->LaidColumns());
    // `LaidColumn` hands out a bare pointer that is indexed directly, so both limits must hold
    // before a cell is read.
    const int height = std::min(sysModel->YLEN, sysModel->LaidRows());
    if (sysModel->HasMasks()) {
        // The scan's order is the masks' bit order, column by column: the first special jewel
        // ends it, and before it only the places with a swap are looked at.
        const ServerMatch3Model::Masks& m = sysModel->BoardMasks();
        std::uint64_t movable = m.down | m.up | m.right | m.left;
        ServerMatchItem* special = nullptr;
        for (int x = 0; x < width && !special; ++x) {
            ServerMatchItem* const* column = sysModel->LaidColumn(x);
            for (int y = 0; y < height; ++y) {
                ServerMatchItem* cell = column[y];
                if (cell && (cell->Level == 2 || cell->Level == 3)) {
                    special = cell;
                    // Keeps the bits below the special jewel's own: at bit 10 the mask is 1023,
                    // bits 0 to 9. Its own swap is dropped as well, as in the scan without masks,
                    // which tests the level before the swap.
                    movable &= ServerMatch3Model::MaskBit(x, y) - 1;
                    break;
                }
            }
        }
        // Clears the lowest set bit at each step: binary 10100 becomes 10000, then 0.
        for (; movable; movable &= movable - 1) {
            const int at = std::countr_zero(movable);
            const int x = at / ServerMatch3Model::kMaskStride;
            const int y = at % ServerMatch3Model::kMaskStride;
            if (x >= width || y >= height) continue;
            ServerMatchItem* cell = sysModel->LaidColumn(x)[y];
            if (cell && consider(x, y, cell)) return;
        }
        // Reached when no swap before the jewel hit the target column; the tap then goes ahead of
        // a move kept in `enemyMove` or `fallback`.
        if (special) {
            tapAfterMet(special);
            return;
        }
    } else {
        for (int x = 0; x < width; ++x) {
            ServerMatchItem* const* column = sysModel->LaidColumn(x);
            for (int y = 0; y < height; ++y) {
                ServerMatchItem* cell = column[y];
                if (!cell) continue;
                if (cell->Level == 2 || cell->Level == 3) {
                    tapAfterMet(cell);
                    return;
                }
                if (consider(x, y, cell)) return;
            }
        }
    }
    // `NeiObj1` gets the line of the last move met, which may differ from the move played below.
    keepLine(met.first, met.second);
    if (enemyMove.first) {
        play(enemyMove.first, enemyMove.second);
    } else if (fallback.first) {
        play(fallback.first, fallback.second);
    } else {
        // The scan found neither a swap nor a special jewel, so the board is reset and the turn is
        // tried again a few frames later.
        ServerMatch3Calculate::Instance().ResetMatch3Now();
        again(kResetWaitFrames);
    }
}
