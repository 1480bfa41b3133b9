#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/presentation/SkillPoint.h"
#include "battle/units/BattleHuman.h"
#include "config/rules/MatchEffectManagerHook.h"
#include "engine/Vector3.h"

class CommonAttackItem;
class ConfBullet;
class ConfSkill;
class MatchItem;
namespace engine {
class SceneObject;
}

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
    // The troop-impact flash on an enemy (on a hero card: showBingzhongzhuangji_hero).
    virtual void showBingzhongzhuangji(Point3 point) = 0;
    // The end animations; each runs its callback when it ends.
    virtual void ShowTitanAnim(Action callback) = 0;
    virtual void ShowVictoryAnim(Action callback) = 0;
    virtual void ShowDefailAnim(Action callback) = 0;
    // Installs the config layer's effect hooks and the units' effect hooks, all of which end in the
    // implementation current when they are called.
    static void InstallHooks();

    // --- skills and troops. Every operation that takes a callback runs it when its effect has
    // played (the bullets other than type 1 at once), through EventHelper.Do.
    // The effect row at the unit after delayMs, turned toward `from` when given; a missing row
    // shows nothing and never calls back.
    virtual void showSKillEffect(BattleHuman& unit, std::int32_t effectId, std::int32_t delayMs, BattleHuman* from,
                                 Action callBack) = 0;
    virtual void showSKillBullet1(SkillPoint& start, SkillPoint& end, const ConfBullet& bullet, Action arrive) = 0;
    virtual void showSKillBullet2(SkillPoint& start, SkillPoint& end, const ConfBullet& bullet, Action arrive,
                                  std::int32_t holdMs) = 0;
    virtual void showSKillBullet3(Point3 point, const ConfBullet& bullet, Action arrive, bool isEnemy) = 0;
    virtual void showSKillBullet5(SkillPoint& start, SkillPoint& end, const ConfBullet& bullet, Action arrive) = 0;
    virtual void showSKillBullet6(SkillPoint& start, SkillPoint& end, const ConfBullet& bullet, Action arrive) = 0;
    virtual void showSKillBullet7(SkillPoint& start, SkillPoint& end, const ConfBullet& bullet, Action arrive) = 0;
    // The skill's screen effect at a point, startMs after now, for durationMs.
    virtual void ShowTotemEffect(Point3 point, const ConfSkill& skill, std::int32_t durationMs, std::int32_t startMs,
                                 Action callBack) = 0;
    virtual void BossSkillJuqiEff(Point3 position, std::int32_t colour, Action callBack) = 0;
    // A troop's trail over `height` board rows up to endY.
    virtual void showNewTuowei(CommonAttackItem& troop, std::int32_t colour, std::int32_t height, float endY) = 0;
    // A power point from start to end toward a hero; lands with the callback.
    virtual void showPowerPoint(Point3 start, Point3 end, std::int32_t colour, Action landed, BattleHuman& hero) = 0;
    virtual void showBingzhongzhuangji_hero(Point3 point) = 0;

    // --- the unit views' looks. An effect that is returned is the caller's to give back to the
    // effect pool (none from the headless player); a callback comes after its effect's time on the
    // battle's clock, whether the effect could be shown or not.
    virtual engine::SceneObject* selectTargetEffect(engine::Vector3 pos) = 0;
    virtual engine::SceneObject* selectTargetEffect_UseItem(engine::Vector3 pos) = 0;
    // Created hidden; the caller shows it.
    virtual engine::SceneObject* ShowEnemyWillAttackEff(engine::Vector3 pos) = 0;
    // An enemy's death burst, its fog, and a boss's or titan's death: the bursts call back 2 s in,
    // the fog never.
    virtual void PlayDeadEffect(engine::Vector3 pos, Action comAction) = 0;
    virtual void PlayDeadWuEffect(engine::Vector3 pos, Action comAction) = 0;
    virtual void PlayBossDeadEffect(engine::Vector3 pos, Action comAction) = 0;
    virtual void PlayTitanDeadEffect(engine::Vector3 pos, Action comAction) = 0;
    virtual void PlayBossDeadStartEffect(engine::Vector3 pos) = 0;
    virtual void showBingzhongzhuangji_kong(engine::Vector3 pos) = 0;
    // The burst of a full power bar; answers the lasting glow.
    virtual engine::SceneObject* showHeroenergyfullburst(engine::Vector3 pos) = 0;
    // The two effects of a hero's full-art reveal; the second comes hidden.
    virtual engine::SceneObject* showHeroHandBookGuangxian(engine::Vector3 pos) = 0;
    virtual engine::SceneObject* showHeroHandBookLizi(engine::Vector3 pos) = 0;
    virtual void HeroDeadSkill(engine::Vector3 pos) = 0;
    // A hero's skill charge: the boss charge's effect and timing.
    void HeroSkillJuqiEff(Point3 position, std::int32_t colour, Action callBack) {
        BossSkillJuqiEff(position, colour, std::move(callBack));
    }
    static constexpr float kDeadEffectSeconds = 2.0f, kJuqiSeconds = 1.5f;
    // A view's point at the depth the unit effects are drawn at.
    static engine::Vector3 EffectPoint(engine::Vector3 p) { return {p.x, p.y, 10.0f}; }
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
    void ShowReviveHeroEffect(Point3) override { shown.push_back("revive"); }
    void showBingzhongzhuangji(Point3) override { shown.push_back("zhuangji"); }
    void ShowTitanAnim(Action callback) override { endAnim("titan", std::move(callback)); }
    void ShowVictoryAnim(Action callback) override { endAnim("victory", std::move(callback)); }
    void ShowDefailAnim(Action callback) override { endAnim("defeat", std::move(callback)); }
    void showSKillEffect(BattleHuman& unit, std::int32_t effectId, std::int32_t delayMs, BattleHuman* from,
                         Action callBack) override;
    void showSKillBullet1(SkillPoint& start, SkillPoint& end, const ConfBullet& bullet, Action arrive) override;
    void showSKillBullet2(SkillPoint& start, SkillPoint& end, const ConfBullet& bullet, Action arrive,
                          std::int32_t holdMs) override;
    void showSKillBullet3(Point3 point, const ConfBullet& bullet, Action arrive, bool isEnemy) override;
    void showSKillBullet5(SkillPoint& start, SkillPoint& end, const ConfBullet& bullet, Action arrive) override;
    void showSKillBullet6(SkillPoint& start, SkillPoint& end, const ConfBullet& bullet, Action arrive) override;
    void showSKillBullet7(SkillPoint& start, SkillPoint& end, const ConfBullet& bullet, Action arrive) override;
    void ShowTotemEffect(Point3 point, const ConfSkill& skill, std::int32_t durationMs, std::int32_t startMs,
                         Action callBack) override;
    void BossSkillJuqiEff(Point3 position, std::int32_t colour, Action callBack) override;
    void showNewTuowei(CommonAttackItem& troop, std::int32_t colour, std::int32_t height, float endY) override;
    void showPowerPoint(Point3 start, Point3 end, std::int32_t colour, Action landed, BattleHuman& hero) override;
    void showBingzhongzhuangji_hero(Point3) override {}
    engine::SceneObject* selectTargetEffect(engine::Vector3) override { return record("guangbiao"); }
    engine::SceneObject* selectTargetEffect_UseItem(engine::Vector3) override { return record("guangquan"); }
    engine::SceneObject* ShowEnemyWillAttackEff(engine::Vector3) override { return record("tx_zhandou_dajizhunbei"); }
    void PlayDeadEffect(engine::Vector3, Action comAction) override;
    void PlayDeadWuEffect(engine::Vector3, Action) override { record("tx_zhandou_siwangfog"); }
    void PlayBossDeadEffect(engine::Vector3, Action comAction) override;
    void PlayTitanDeadEffect(engine::Vector3, Action comAction) override;
    void PlayBossDeadStartEffect(engine::Vector3) override { record("tx_zhandou_siwangshouji"); }
    void showBingzhongzhuangji_kong(engine::Vector3) override { record("kong"); }
    engine::SceneObject* showHeroenergyfullburst(engine::Vector3) override { return record("tx_zhandou_nengliangfull"); }
    engine::SceneObject* showHeroHandBookGuangxian(engine::Vector3) override {
        return record("tx_zhandou_handbook_guangxian");
    }
    engine::SceneObject* showHeroHandBookLizi(engine::Vector3) override { return record("tx_zhandou_handbook_xingguang"); }
    void HeroDeadSkill(engine::Vector3) override;

    // What the effects were asked to show, in order, for tests and traces: the table rules' and the
    // units' effects by asset name, the end animations by name, and "bullet<type> <bullet sn>",
    // "effect <id>", "totem <skill sn>", "trail <colour> <height>", "power <colour>", "juqi <colour>".
    std::vector<std::string> shown;

protected:
    engine::SceneObject* record(const char* effect) {
        shown.emplace_back(effect);
        return nullptr;
    }

private:
    void endAnim(const char* name, Action callback);
};
