#pragma once
#include <cstdint>
#include <string>

#include "battle/presentation/HpUI.h"
#include "battle/presentation/UnitViewBase.h"

class BattleHeroData;

// The hero card of one team slot. Headless: every animation ends at once and calls back, and the
// card keeps what it would show.
class BattleHero : public UnitViewBase {
public:
    std::int32_t position = 0;
    BattleHeroData* hero = nullptr;
    HpUI hpUI;

    virtual void init(std::int32_t position, BattleHeroData* hero);
    virtual void setEmpty() { hero = nullptr; }
    virtual void tick() {}
    virtual void ChangeLayer(bool isChange) { ownCanvasOrder = isChange ? 20 : 0; }
    virtual void skillAttackMovie(Action callBack) { After(0, std::move(callBack)); }
    virtual void fullPower();
    virtual void AddPower(std::int32_t amount) { shownPower += amount; }
    virtual void setPower(std::int32_t value) { shownPower = value; }
    virtual void clearPower() { shownPower = 0; }
    virtual void clearPowerFullEffect() { hpUI.fullPower = false; }
    virtual void setDead() { deadShown = true; }
    virtual void revive(std::int64_t hp) {
        shownHp = hp;
        deadShown = false;
    }
    virtual void itemChoose() { itemChosen = true; }
    virtual void clearItemChoose() { itemChosen = false; }
    virtual void ShowSilenceUI(bool isSilence) { silenceShown = isSilence; }
    virtual void DodgeDamage() { texts.push_back("dodge"); }
    virtual void DeadGhost() { ghostShown = true; }
    virtual void GhostToNormal() { ghostShown = false; }
    virtual void SetMinionGroup(bool bb) { minionGroupShown = bb; }
    virtual void RefreshFamilyIcon() {}
    virtual void ShowBuffIcons(const std::vector<std::string>& icons) { buffIcons = icons; }

    bool itemChosen = false, silenceShown = false, ghostShown = false, minionGroupShown = false, deadShown = false;
    std::int32_t shownPower = 0;
    std::int32_t ownCanvasOrder = 0;
    std::vector<std::string> buffIcons;
};
