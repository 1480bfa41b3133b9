#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/units/BattleHuman.h"
#include "config/rules/MatchEffectManagerHook.h"

class CommonAttackItem;
class MatchItem;

// The board's effect player: the blasts and clear effects of the match resolution. The board calls
// only these operations; the views install their implementation with Install, and until then the
// headless one stands in, whose effects take their lengths and always call back.
class MatchEffectManager {
public:
    virtual ~MatchEffectManager() = default;

    static MatchEffectManager& Current();
    // Null puts the headless implementation back.
    static void Install(std::unique_ptr<MatchEffectManager> implementation);

    // The colour-clear start: sound 10, then the follow-up at once.
    virtual void playShandianStart(float x, float y, int colour, std::function<void()> followUp) = 0;
    // The cross blast at a cell: sound 9, the cell's colour-clear list emptied, the blast shown.
    virtual void showBoomEffect(MatchItem& cell) = 0;
    // The clear effect of a cell; answers its length in seconds.
    virtual float ShowMatchNewSpine(MatchItem& cell) = 0;
    virtual void ShowMatchFanzhuanDianEff(float x, float y, int colour) = 0;

    // --- the effects of units, skills, troops and the battle's end
    using Action = std::function<void()>;
    // What the table rules decided to show (the config layer's effect hooks end here).
    virtual void showSKillEffect(const MatchEffectManagerHook::UnitEffect& effect) = 0;
    virtual void ShowTotemEffect(const MatchEffectManagerHook::ScreenEffect& effect) = 0;
    virtual void showSKillBullet(const MatchEffectManagerHook::Bullet& bullet) = 0;
    // The ConfEffect effect of an id at a unit at once; nothing for a missing row.
    virtual void showSKillEffectNew(BattleHuman& unit, int effectId) = 0;
    // A named pooled effect at the unit's skill end point.
    virtual void showSKillEffectNew2(BattleHuman& unit, const std::string& effectName) = 0;
    virtual void ShowReviveHeroEffect(Point3 point) = 0;
    // The troop-impact flash on an enemy, and on a hero card.
    virtual void showBingzhongzhuangji(Point3 point) = 0;
    virtual void showBingzhongzhuangji_hero(Point3 point) = 0;
    // A troop's trail of a colour, `height` rows long, up to end y.
    virtual void showNewTuowei(CommonAttackItem& troop, int colour, int height, float endY) = 0;
    // A power point flying to a hero's anchor; the callback runs when it lands.
    virtual void showPowerPoint(Point3 start, Point3 end, int colour, Action callback, Point3 heroAnchor) = 0;
    virtual void BossSkillJuqiEff(Point3 position, int colour, Action callback) = 0;
    // The end animations; each runs its callback when it ends.
    virtual void ShowTitanAnim(Action callback) = 0;
    virtual void ShowVictoryAnim(Action callback) = 0;
    virtual void ShowDefailAnim(Action callback) = 0;
    // Installs the config layer's effect hooks and the units' effect hooks, all of which end in the
    // implementation current when they are called.
    static void InstallHooks();
};

class HeadlessMatchEffectManager : public MatchEffectManager {
public:
    static constexpr float kClearEffectSeconds = 0.52f;

    void playShandianStart(float x, float y, int colour, std::function<void()> followUp) override;
    void showBoomEffect(MatchItem& cell) override;
    float ShowMatchNewSpine(MatchItem& cell) override { return kClearEffectSeconds; }
    void ShowMatchFanzhuanDianEff(float, float, int) override {}

    void showSKillEffect(const MatchEffectManagerHook::UnitEffect& effect) override;
    void ShowTotemEffect(const MatchEffectManagerHook::ScreenEffect& effect) override;
    void showSKillBullet(const MatchEffectManagerHook::Bullet& bullet) override;
    void showSKillEffectNew(BattleHuman& unit, int effectId) override;
    void showSKillEffectNew2(BattleHuman& unit, const std::string& effectName) override;
    void ShowReviveHeroEffect(Point3) override { played.push_back("revive"); }
    void showBingzhongzhuangji(Point3) override { played.push_back("zhuangji"); }
    void showBingzhongzhuangji_hero(Point3) override { played.push_back("zhuangji_hero"); }
    void showNewTuowei(CommonAttackItem& troop, int colour, int height, float endY) override;
    // Lands at once: the flight's length is the view's own.
    void showPowerPoint(Point3 start, Point3 end, int colour, Action callback, Point3 heroAnchor) override;
    void BossSkillJuqiEff(Point3 position, int colour, Action callback) override;
    void ShowTitanAnim(Action callback) override { endAnim("titan", std::move(callback)); }
    void ShowVictoryAnim(Action callback) override { endAnim("victory", std::move(callback)); }
    void ShowDefailAnim(Action callback) override { endAnim("defeat", std::move(callback)); }

    // What the effects would have shown, in order, for whoever looks (tests, the simulator's trace).
    std::vector<std::string> played;

private:
    void endAnim(const char* name, Action callback);
};
