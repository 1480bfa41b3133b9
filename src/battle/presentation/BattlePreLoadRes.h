#pragma once
#include <memory>
#include <string>
#include <vector>

#include "foundation/Singleton.h"

class CommonAttackItem;
class MinionObj;

// The battle's pools of troop and minion views. A view taken from a pool stays owned by it, so a
// view handed back is reused and none is freed while the battle may still hold it.
class BattlePreLoadRes : public Singleton<BattlePreLoadRes> {
public:
    // A free troop view showing the sprite (a new one when none is free).
    CommonAttackItem* getFreeAttackItem(const std::string& spriteName);
    // Hands a troop view back; a view of no pool of this one is ignored.
    void unSpawnAttackItem(CommonAttackItem* view);
    // A free minion view, or a new one from "Battle/MinionObj".
    MinionObj* getFreeMinionItem();
    // Hands a minion view back.
    void unSpawnMinionItem(MinionObj* view);

    std::size_t AttackItemCount() const { return troops_.size(); }
    std::size_t MinionItemCount() const { return minions_.size(); }

private:
    friend class Singleton<BattlePreLoadRes>;
    BattlePreLoadRes();
    ~BattlePreLoadRes();
    template <class View>
    struct Pooled {
        std::unique_ptr<View> view;
        bool free = false;
    };
    std::vector<Pooled<CommonAttackItem>> troops_;
    std::vector<Pooled<MinionObj>> minions_;
};
