#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "battle/presentation/HeldEffect.h"
#include "battle/presentation/HpUI.h"
#include "battle/presentation/UnitViewBase.h"
#include "battle/units/BattleHuman.h"

namespace engine {
class Animation;
class Component;
class Image;
class ParticleSystem;
class SkeletonGraphic;
class Material;
class SceneObject;
class Text;
class ViewTemplate;
}  // namespace engine

class BattleEnemy;
class CallBackContext;
class ScreenBattle;

// The view of one enemy. Built (Build) it draws on a copy of "Battle/EnemyItem": body, ground
// ring, bar, countdown, numbers, and it takes taps and long presses; its deaths run their
// timelines before they count the death's join down. Never built (the headless battle) it keeps
// what it would show and ends every animation at once.
class EnemyItem : public UnitViewBase {
public:
    static constexpr const char* TemplatePath = "Battle/EnemyItem";
    static constexpr float ATTACK_LENGTH = 50.0f, BACK_LENGTH = 6.0f;
    static constexpr float kFadeInSeconds = 0.3f;
    // A normal death calls back this long after it starts; drops are counted 1.5 s after they fall.
    static constexpr float kNormalDeathSeconds = 1.7f, kDropCountSeconds = 1.5f;
    // The flights one death shows of each kind: a screen holds no more, and a reply that drops
    // thousands must not stall the battle. The counts it adds are always the whole ones.
    static constexpr std::int32_t kMaxShownDrops = 40;
    static constexpr float kBossFlashStartSeconds = 0.35f;
    // A boss death's ring: the part of its timeline that runs whatever becomes of the view, then
    // the ring's darkening, its reset and the normal death after it, each from the one before.
    static constexpr float kBossFreeSeconds = 0.55f, kBossRingSeconds = 0.1f, kBossRingResetSeconds = 0.2f,
                           kBossNormalDeathSeconds = 0.45f, kBossBurstSeconds = 0.25f;
    static constexpr const char* MonsterTipNotice = "ApplicationCMD_BATTLE_MONSTER_TIP";
    // The body's drawing layer; the pick's reach along its ray.
    static constexpr int kBodyOrderLayer = 4;
    static constexpr float kPickReach = 20000.0f;

    EnemyItem() = default;
    EnemyItem(const EnemyItem&) = delete;
    EnemyItem& operator=(const EnemyItem&) = delete;
    ~EnemyItem() override;

    void Build(engine::SceneObject* parent, std::shared_ptr<engine::ViewTemplate> tmpl = nullptr);

    BattleEnemy* enemyData = nullptr;
    // Expires when this view goes, for whoever keeps a pointer to it past its wave.
    std::weak_ptr<int> lifetime() const { return life_; }
    HpUI hpUI;
    HpBossUI hpBossUI;

    // The entry's length in frames: the spawn join is counted down once it has played, never
    // inside the spawn itself, which is still placing the wave's other enemies.
    static constexpr int kEntryFrames = 1;

    // The entry (or the dead pose) ends by counting the spawn join down once.
    virtual void Init(CallBackContext* spawnContext, bool isDead);
    // Spawns the unit's pooled skeletal body under the body group, looping its "animation" (the
    // idle clip and the ring effect stand in for a model without one), white and unfilled.
    void InitBody();
    // 1 when the ray of the UI camera through the screen point meets an enemy's body, else -1.
    static int PickGateHeroPoint(engine::Vector3 screenPoint);
    virtual void tick();
    virtual void attackAction(Action callBack);
    virtual void attackEndAction(Action callBack);
    virtual void refreshRound();
    virtual void select();
    virtual void cancelSelect();
    virtual void itemChoose();
    virtual void clearItemChoose();
    // True while the item-target mark shows.
    bool waitingChoose() const { return selectItemMovie.shown(); }
    virtual void ShowSkillName(const std::string& name);
    virtual void ShowSilenceUI(bool isSilence);
    virtual void DodgeDamage();
    // Turns the minion row's horizontal layout on or off.
    virtual void SetMinionGroup(bool bb);
    virtual void DeadGhost();
    virtual void GhostToNormal();
    virtual void commonHurt(std::int32_t realDamage, std::int32_t damage, Action callback,
                            const std::string& damageText, const std::string& damageSkin);
    virtual void commonHurt(std::int32_t realDamage, std::int32_t damage, Action callback,
                            const std::string& damageText, const std::string& damageSkin, Point3 position);
    // A word text standing at a world position instead of rising over the enemy.
    virtual void ShowHurtTextPos(const std::string& text, const std::string& skin, Point3 position, bool repeat);
    // Completes the context when the death has played.
    virtual void playDead(CallBackContext* context);
    virtual void PlayDeadQuickly();
    virtual void revive(std::int64_t hp);
    virtual void setPower(std::int32_t value);
    virtual void fullPower();
    virtual void clearPower();
    virtual void clearPowerFullEffect();
    virtual void setPowerFullEffect();
    virtual void UpdateWeakPoint(float x);
    virtual Point3 GetWeakPointPos() const;
    virtual void SetBossCenterText(const std::string& text);
    virtual void WeakAnim(bool frozen);
    virtual void SetAsLastSibling();
    virtual void SetAsFirstSibling();
    // The view's own layout rect, taken on first use; null for a view never built.
    engine::RectTransform* rectTransform();
    // The body image: skills strike its group and rise from its feet; null for a view never built.
    engine::Transform* BodyImage() const;
    virtual void ShowBuffIcons(const std::vector<std::string>& icons) { buffIcons = icons; }

    // --- IBattleUnit
    void showHurtText(const std::string& text, const std::string& skin, bool repeat) override;
    void skillHurt(const ConfImpact& impact, std::int32_t hurtAmount, const std::vector<std::int32_t>& hurtInterval,
                   std::int32_t damageTime, std::int32_t damage, std::int32_t realDamage, Action callBack,
                   Action effctCallBack) override;
    void showDamageUI(std::int32_t realDamage, std::int32_t damage, Action callBack, const std::string& buffImage,
                      bool isBuff) override;
    void skillRecover(std::int32_t amount, std::int32_t delay, Action callBack, const std::string& buffImage,
                      std::int32_t hitTime) override;
    void buffHurt(std::int32_t realDamage, std::int32_t damage, Action callBack, const std::string& buffImage,
                  std::int32_t hurtTime) override;
    void ShowWhiteColor(std::int32_t hitTime) override;
    std::int64_t getHp() const override;
    void RefreshHp() override;
    engine::Transform* GetMinionGroup() override;

    // --- touch
    void OnDownMonster();
    void OnUpMonster();
    void OnFrame();
    void Tap();

    // The pooled body, its skeletal graphic and the graphic's fill material: "_FillPhase" 0 none to
    // 1 full, "_FillColor" its tint.
    engine::WeakRef<engine::SceneObject> EnemyObj;
    engine::WeakRef<engine::SkeletonGraphic> SkenAnim;
    std::shared_ptr<engine::Material> material;
    float FillPhase() const;
    engine::Color FillColor() const;
    // The flights the deaths showed, by kind ("box", "Material"), in order.
    std::vector<std::string> drops;
    std::int32_t DelayCircleNum = 0, DelayColorNum = 0, areaSep = 0, areaSepY = 0;
    bool isStartDead = false;
    float npcOriginalY = 0.0f;
    // When the last collision effect played (scaled seconds); below 0 before the first.
    float oldTime = -1.0f;
    static constexpr float kCollisionSeconds = 0.1f;
    // Where the drops start, in world units, taken once the body stands.
    engine::Vector2 globalDropPoint;
    // The word texts now showing on this enemy.
    std::vector<std::string> hurtTextContent;

    bool selected = false, itemChosen = false, silenceShown = false, minionGroupShown = false, ghostShown = false;
    bool hidden = false, deadShown = false, fullPowerShown = false, willAttackShown = false, stunnedShown = false;
    std::int32_t shownPower = 0;
    std::string countdownText, skillName, centerText;
    float weakPointX = 0.0f;
    std::vector<std::string> buffIcons;
    // The effects the view keeps: the target mark, the item-target mark, the attack warning, the
    // boss aura.
    HeldEffect selectMovie, selectItemMovie, yujingEff, bossEff;
    bool isInit = false;
    // The battle screen whose shared layers draw the view's bar, countdown, buffs, minions, ring
    // and numbers; none when screen 2 was not the battle screen at set-up.
    ScreenBattle* battleScene = nullptr;
    // The staged moves into the screen's layers, one a frame after set-up.
    static constexpr int kStagedMoves = 6;
    static constexpr float kOpponentHitPoint = 60.0f;

private:
    bool isTitan() const;
    // The countdown's warning: played on the turn before the attack, given back otherwise.
    void showyujingEff();
    // The countdown's number and its warning.
    void showRound();
    void playWarning();
    engine::Vector3 markPoint(float z) const;
    void reduceHp(std::int32_t hp);
    void addHp(std::int32_t hp);
    void setBarHp(float hp);
    void hurtEffect(std::int32_t holdMs);
    void pushUp();
    void completeAttackMove();
    void moveBody(float dy, Action callBack);
    // Numbers spread by the rule over the number area, word texts up the word-text area, a few at
    // a world point.
    enum class Place { Rule, Word, At };
    void showNumber(const std::string& text, const std::string& skin, const std::string& icon, Place place,
                    std::function<void()> finished = nullptr, engine::Vector3 at = {});
    void setFill(float phase, engine::Color colour);
    void normolDead(CallBackContext* context);
    void bossDead(CallBackContext* context);
    void bossDeadRing();
    void bossDeadRingReset();
    // The troop hit's pulse, flash and number, before either form shows its word.
    void CommonHurtSame(std::int32_t realDamage, std::int32_t damage, const std::string& damageSkin);
    // One word text at a time on this enemy, unless the caller repeats it on purpose.
    void SameShowHurtText(const std::string& text, const std::string& skin, bool repeat, Place place,
                          engine::Vector3 at);
    void dropAll();
    // Adds what the deaths dropped and the screen has not counted yet to its counters.
    void countDrops();
    void drop(const std::string& kind);
    void endBody();
    void releaseBody();
    void setBodyColor(engine::Color colour);
    void scaleBodyAndRing();
    void InitMinionGroupPos();
    void runFlash(std::vector<std::function<bool(int)>> stages, std::function<void()> done);
    void stagedMove(int step);
    void showBossAura();

    engine::WeakRef<engine::SceneObject> npcGroup_, roundGroup_, circleGroup_, buffGroup_, minionGroup_, skillNameBox_;
    engine::WeakRef<engine::Image> npcImage_, circleImage_, circleAnim_, xiaoBaojian_, npcImageMask_;
    engine::WeakRef<engine::Text> roundLabel_;
    engine::WeakRef<engine::RectTransform> damageContent_, damaTC_, rectTransform_;
    engine::WeakRef<engine::Animation> NpcIdleAnim_, AttackMinAnim_;
    engine::WeakRef<engine::SceneObject> circleEffect_;
    engine::TweenPtr attackMove_;
    std::vector<Action> pendingHits_;
    std::int32_t uncountedBoxes_ = 0, uncountedMaterial_ = 0;
    // Lets a delayed entry end tell that its view is gone.
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};
