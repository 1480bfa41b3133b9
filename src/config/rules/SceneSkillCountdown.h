#pragma once

// The count-down of a level's round scene skill over one battle: it drops at each turn start
// that opens no wave, casts when it has become exactly 1, and refills when a later wave opens.
class SceneSkillCountdown {
public:
    SceneSkillCountdown(int roundSkillId, int manaMax) : roundSkillId_(roundSkillId), max_(manaMax), cur_(manaMax) {}
    // The count-down where a battle left it.
    SceneSkillCountdown(int roundSkillId, int manaMax, int current)
        : roundSkillId_(roundSkillId), max_(manaMax), cur_(current) {}

    // True when the round skill is cast at this turn start.
    bool OnTurnStart();
    // At the opening of wave `waveAmount` (from 1). True when the heroes must first lose the
    // buffs of the round skill's impact types (the count-down had reached 1 or below).
    bool OnWaveStart(int waveAmount);

    int Current() const { return cur_; }
    int Max() const { return max_; }
    bool ShowsBar() const { return roundSkillId_ > 0; }

private:
    int roundSkillId_;
    int max_;
    int cur_;
};
