#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "battle/presentation/HeldEffect.h"
#include "battle/presentation/HpUI.h"
#include "battle/presentation/UnitViewBase.h"
#include "engine/NumberCast.h"
#include "engine/Object.h"
#include "engine/Vector3.h"

namespace engine {
class Animation;
class Component;
class Image;
class SceneObject;
class Text;
class ViewTemplate;
}  // namespace engine

class BattleHeroData;
class ScreenBattle;

// The hero card of one team slot. Built (Build) it draws on a copy of "Battle/BattleHero": portrait,
// frame, bar, HP text, the full art of the skill show, and it takes taps and long presses. Never
// built (the headless battle) it keeps what it would show and ends every animation at once, so the
// logic's callbacks still run. Both keep the shown HP the same way: it moves when a number shows.
class BattleHero : public UnitViewBase {
public:
    static constexpr const char* TemplatePath = "Battle/BattleHero";
    // Numbers shown closer together than this stack upwards by kStackStep world units.
    static constexpr float kStackSeconds = 0.25f, kStackStep = 0.2f;
    static constexpr float kRestScaleX = 0.97f, kPressScale = 1.05f;
    // The reveal of the skill show: the sparkles come in after the first wait, the card returns
    // after the second.
    static constexpr float kRevealSparkSeconds = 0.25f, kRevealHoldSeconds = 1.15f;
    // The tutorial steps that wait for a tap on a card: the first fight's hero, the healing item's
    // target.
    static constexpr std::int32_t kGuideFirstFight = 60009, kGuideUseItem = 1030002;
    // The hero the first fight's guide step points at (0 when the tables name none).
    static std::int32_t FirstFightHero();

    BattleHero() = default;
    BattleHero(const BattleHero&) = delete;
    BattleHero& operator=(const BattleHero&) = delete;
    ~BattleHero() override;

    // Makes the card's nodes under the parent from the template (loaded from the packaged views
    // when none is given). Numbers go to numberLayer, else to the card's parent.
    void Build(engine::SceneObject* parent, std::shared_ptr<engine::ViewTemplate> tmpl = nullptr);
    engine::WeakRef<engine::SceneObject> numberLayer;
    // The portrait, where skills leave and strike the hero; null for a card never built.
    engine::Transform* HeroImage() const;
    // Where the power particles of a match fly to; null for a card never built.
    engine::Transform* ParticalPos() const;

    std::int32_t position = 0;
    BattleHeroData* hero = nullptr;
    HpUI hpUI;

    virtual void init(std::int32_t position, BattleHeroData* hero);
    virtual void setEmpty();
    virtual void tick() {}
    bool IsFullHp() const;
    void SetUseItemGuideTarget();
    ScreenBattle* battleScene = nullptr;
    virtual void ChangeLayer(bool isChange);
    virtual void skillAttackMovie(Action callBack);
    virtual void fullPower();
    virtual void AddPower(std::int32_t amount);
    virtual void setPower(std::int32_t value);
    virtual void clearPower();
    virtual void clearPowerFullEffect();
    bool isFullPower() const { return fullPowerCard; }
    virtual void setDead();
    virtual void revive(std::int64_t hp);
    virtual void itemChoose();
    virtual void clearItemChoose();
    bool handbookShown() const { return handbook_ && handbook_->activeSelf(); }
    bool waitingChoose() const { return selectItemMovie; }
    virtual void ShowSilenceUI(bool isSilence);
    virtual void DodgeDamage();
    virtual void DeadGhost();
    virtual void GhostToNormal();
    virtual void SetMinionGroup(bool bb);
    virtual void RefreshFamilyIcon();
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
    // The bar holds a float: a value at the top of the 64-bit range has no exact cast.
    std::int64_t getHp() const override {
        return engine::TruncateToInteger<std::int64_t>(hpUI.getHp()).value_or(std::numeric_limits<std::int64_t>::max());
    }
    void RefreshHp() override;

    // --- touch (the card's pointer listeners and its frame call these)
    void OnPointerDown();
    void OnPointerUp();
    void OnFrame();
    void Tap();

    // One number or word as the card placed it.
    struct ShownNumber {
        std::string text, skin, icon;
        engine::Vector3 place;
    };
    std::vector<ShownNumber> numbers;
    // The flashes started on the portrait overlay, by kind ("red", "white", "skill") and hold.
    struct Flash {
        std::string kind;
        float holdSeconds = 0.0f;
    };
    std::vector<Flash> flashes;

    bool itemChosen = false, silenceShown = false, ghostShown = false, minionGroupShown = false, deadShown = false;
    bool isPlayerAni = false, fullPowerCard = false, selectItemMovie = false;
    bool hidden = false, familyIconShown = false;
    std::string familyIcon;
    std::int32_t ownCanvasOrder = 0;
    std::int64_t addCurHp = 0;
    std::int32_t reduceCurHp = 0, addCurPower = 0;
    std::int32_t posIndex = 0;
    float textShowTime = -1000.0f, oldY = 0.0f;
    engine::Vector3 TextPos;
    std::vector<std::string> buffIcons;
    // The effects the card keeps: the full-power glow, the item-target mark, the reveal's two.
    HeldEffect fullPowerEffect, selectItemEffect, handbook_guangxian, handbook_xingguang;

private:
    void reduceHp(std::int32_t hp);
    void addHp(std::int32_t hp);
    void showHp(std::int64_t hp);
    engine::Vector3 worldPosition() const;
    void liftOutOfCard();
    // The card's place in the screen's hero row (its slot); a card outside a screen counts its
    // place among its siblings, -1 for one never built.
    int rowIndex() const;
    engine::Vector3 stackedPlace();
    void showNumber(const std::string& text, const std::string& skin, const std::string& icon, engine::Vector3 place);
    void hurtEffect(std::int32_t holdMs);
    void colourFlash(const char* kind, float r, float g, float b, bool stopRunning, float fadeSeconds,
                     std::int32_t holdMs);
    void skillFlash();
    void cardJump(bool staysRaised);
    void endReveal(std::shared_ptr<int> life);

    engine::WeakRef<engine::Image> heroImage_, heroImageMask_, bg1_, bgKuang_, familyIconImage_;
    engine::WeakRef<engine::Text> hpLabel_;
    engine::WeakRef<engine::SceneObject> handbook_, particalPos_;
    engine::WeakRef<engine::Animation> animation_;
    engine::TweenPtr tw_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};
