#pragma once
#include <cstdint>
#include <string>

#include "battle/presentation/UnitViewBase.h"

class BattleHuman;

// The view of one minion ("Battle/MinionObj"). Headless: it keeps what it would show.
class MinionObj : public UnitViewBase {
public:
    static constexpr const char* TemplatePath = "Battle/MinionObj";
    static constexpr std::int32_t AttackHitMs = 80;

    // Binds the view to the minion: its body picture and the bar of its side.
    virtual void Init(const BattleHuman& minion, const std::string& icon);
    virtual void SetDead();
    // Plays "minionAtkAnim" and calls back when the blow lands, 0.08 s in.
    virtual void AttackAction(Action callBack) {
        lastAnim = "minionAtkAnim";
        After(AttackHitMs, std::move(callBack));
    }
    virtual void AttackEndAction(Action callBack) { After(0, std::move(callBack)); }
    virtual void tick() {}
    void RefreshHp() override;

    const BattleHuman* minion = nullptr;
    std::string icon, lastAnim;
    bool enemyBar = false;
};
