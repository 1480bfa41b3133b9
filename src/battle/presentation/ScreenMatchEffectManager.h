#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "battle/presentation/MatchEffectManager.h"
#include "engine/Object.h"
#include <memory>
#include "engine/Vector3.h"

namespace engine {
class SceneObject;
}

// The effect player of the battle screen: pooled effects placed in the screen's effect layer, their
// sounds, and the callbacks after the times the effects take. It keeps what it was asked to show in
// `shown`, as the headless player does, and every animation the battle waits on still calls back
// when its effect is missing or its view hidden.
class ScreenMatchEffectManager : public HeadlessMatchEffectManager {
public:
    inline static const engine::Vector3 ScaleVec{113.0f, 113.0f, 113.0f};
    inline static const engine::Vector3 totemVec{0.0f, 0.0f, -5.0f};
    inline static const std::vector<int> baseHitInts{22, 23};
    static constexpr float kBoomScale = 113.6f;
    static constexpr float kVictoryTextSeconds = 1.3f;
    static constexpr int kDefeatTextFrames = 25;

    // The battle screen's raising of the heroes' bars over a beam (set by the screen when it has them).
    inline static std::function<void(bool raised)> ChangeHeroHpLayer;
    // The finish step of the running victory or defeat; the skip control runs it at once.
    inline static std::function<void()> BattleEndCallBack;
    // The skip control's end: runs the finish step once, and cancels what its animation still had due.
    static void SkipBattleEnd();

    // The layers of the battle screen the effects go in; a root of its own stands in for a missing one.
    ScreenMatchEffectManager(engine::SceneObject* effectGroup = nullptr, engine::SceneObject* tuoweiGroup = nullptr,
                             engine::SceneObject* enemyStage = nullptr);
    ~ScreenMatchEffectManager() override;
    // Installs a player over the screen's layers as the battle's effect player.
    static ScreenMatchEffectManager& Bind(engine::SceneObject* effectGroup, engine::SceneObject* tuoweiGroup,
                                          engine::SceneObject* enemyStage = nullptr);

    void showBoomEffect(MatchItem& cell) override;
    float ShowMatchNewSpine(MatchItem& cell) override;
    float ShowMatchFanzhuanEff(engine::Vector3 pos, int type);
    void ShowReviveHeroEffect(Point3 point) override;
    void showBingzhongzhuangji(Point3 point) override;
    void showBingzhongzhuangji_hero(Point3 point) override;
    void ShowTitanAnim(Action callback) override;
    void ShowVictoryAnim(Action callback) override;
    void ShowDefailAnim(Action callback) override;

    void showSKillEffect(BattleHuman& unit, std::int32_t effectId, std::int32_t delayMs, BattleHuman* from,
                         Action callBack) override;
    void showSKillEffectNew(BattleHuman& unit, int effectId) override;
    void showSKillEffectNew2(BattleHuman& unit, const std::string& effectName) override;
    void ShowTotemEffect(const MatchEffectManagerHook::ScreenEffect& effect) override;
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
    void showPowerPoint(Point3 start, Point3 end, std::int32_t colour, Action landed, BattleHuman& hero) override;
    // The trail that follows a running troop up its column and fades once the troop is gone.
    void showNewTuowei(CommonAttackItem& troop, std::int32_t colour, std::int32_t height, float endY) override;
    // The skeletal form of the trail.
    void showTuowei(CommonAttackItem& troop, std::int32_t colour, std::int32_t height, float endY);
    static constexpr float kTrailOffsetY = 0.6f, kTrailStartAlpha = 0.35f;
    using HeadlessMatchEffectManager::ShowTotemEffect;
    using HeadlessMatchEffectManager::showSKillEffect;

    // --- the unit views' effects. Returned objects are the caller's to give back.
    engine::SceneObject* selectTargetEffect(engine::Vector3 pos) override;
    engine::SceneObject* selectTargetEffect_UseItem(engine::Vector3 pos) override;
    void PlayDeadEffect(engine::Vector3 pos, Action comAction) override;
    void PlayDeadWuEffect(engine::Vector3 pos, Action comAction) override;
    void PlayBossDeadEffect(engine::Vector3 pos, Action comAction) override;
    void PlayTitanDeadEffect(engine::Vector3 pos, Action comAction) override;
    void PlayBossDeadStartEffect(engine::Vector3 pos) override;
    void showBingzhongzhuangji_kong(engine::Vector3 pos) override;
    engine::SceneObject* showHeroenergyfullburst(engine::Vector3 pos) override;
    engine::SceneObject* showHeroHandBookGuangxian(engine::Vector3 pos) override;
    engine::SceneObject* showHeroHandBookLizi(engine::Vector3 pos) override;
    void ShowMatchNewEffect(MatchItem& item);
    void HeroDeadSkill(engine::Vector3 pos) override;
    // Created hidden in the enemy stage (the effect layer without one); the caller shows it.
    engine::SceneObject* ShowEnemyWillAttackEff(engine::Vector3 pos) override;

    // Degrees of the line from a to b.
    static float Heading(Point3 a, Point3 b);
    // Seconds a form-1 bullet flies: screen pixels over the standard screen's pixels a second.
    static float FlightSeconds(float screenPixels, float speed, float uiScale);

    engine::SceneObject* effectLayer() const { return effectGroup_.get(); }

private:
    // A self-returning particle effect at a world point in the effect layer (null when none).
    engine::SceneObject* particle(const std::string& name, engine::Vector3 at, int order, bool local = false);
    engine::SceneObject* held(const std::string& name, engine::Vector3 at, int order, bool local = false);
    engine::SceneObject* spine(const std::string& name, engine::Vector3 at, int order, bool local = false);
    void place(engine::SceneObject* effect, engine::Vector3 at, bool local);
    // A step of the end animation after seconds (or frames); the finish cancels the steps still due.
    void endStep(float seconds, std::function<void()> action);
    void endFrames(int frames, std::function<void()> action);
    void finishAfter(float seconds);
    std::function<void()> guarded(std::function<void()> action, bool endStep);
    void victory(Action callback, bool titan);
    struct EndEffects;
    std::function<void()> onBanner(std::shared_ptr<EndEffects> end, std::function<void()> step);

    engine::WeakRef<engine::SceneObject> effectGroup_, tuoweiGroup_, enemyStage_;
    engine::WeakRef<engine::SceneObject> ownLayer_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
    inline static int endGeneration_ = 0;
    inline static int endSerial_ = 0;
};
