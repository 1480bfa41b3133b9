#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "battle/presentation/UnitViewBase.h"
#include "engine/Animation.h"
#include "engine/Object.h"
#include "engine/UiGeometry.h"

class BattleHuman;
namespace engine {
class SceneObject;
}

// What the minion's clips drive into its body's material: a flash colour filled in, and a fade.
class MinionObjAnim {
public:
    float ColorFillPhase = 0.0f;
    float ColorAlpha = 1.0f;
    engine::Color FillColor = engine::Color::white();
    // The body material's "_Color", "_Alpha" and "_FillPhase" as last written.
    engine::Color materialColor = engine::Color::white();
    float materialAlpha = 1.0f, materialFillPhase = 0.0f;
    bool whiteShader = false;
    int materialChanges = 0;

    void Init();
    // Puts the white effect on the body once; later calls change nothing.
    void InitMaterial();
    // The frame's material write for the clip that plays.
    void Update(const std::string& playing);
};

// Sits on the view's animated part and hands the events its clips fire to the view that owns it.
class MinionClipEvents : public engine::Copyable<MinionClipEvents>, public engine::IAnimationEventReceiver {
public:
    std::function<void(const std::string&)> onEvent;
    void OnAnimationEvent(const engine::AnimationEvent& e) override {
        if (onEvent) onEvent(e.functionName);
    }
};

// A scene node owned by a view object: a reset of the object's state by assignment keeps the node
// the object already has, so a pooled view never makes a second one.
class ViewNode {
public:
    ViewNode() = default;
    ViewNode(const ViewNode&) {}
    ViewNode& operator=(const ViewNode&) { return *this; }
    engine::SceneObject* get() const { return node_.get(); }
    void set(engine::SceneObject* node) { node_ = node; }

private:
    engine::WeakRef<engine::SceneObject> node_;
};

// The view of one minion ("Battle/MinionObj"): its body picture, the health bar of its side and its
// clips. A minion shows no numbers: it takes damage through the unit it shields, so its hurt, heal
// and buff operations show nothing and nothing waits on them.
class MinionObj : public UnitViewBase {
public:
    static constexpr const char* TemplatePath = "Battle/MinionObj";
    static constexpr std::int32_t AttackHitMs = 80;
    static constexpr std::int32_t WhiteBackMs = 300;
    static constexpr float TotleHpLen = 19.0f;
    static constexpr float TotleHpheightLen = 2.43f;

    // Binds the view to the minion: its body picture and the bar of its side, full reset.
    virtual void Init(const BattleHuman& minion, const std::string& icon);
    // Plays "minionDeadAnim" and empties the bar.
    virtual void SetDead();
    // Plays "minionAtkAnim"; the blow lands 0.08 s in, also while the view is hidden, since the
    // minion's skill waits for it.
    virtual void AttackAction(Action callBack);
    virtual void AttackEndAction(Action callBack) { After(0, std::move(callBack)); }
    virtual void tick() {}
    // The death clip's end event: back to the minion pool.
    void DeadAnimEnd();
    // The end events of the start and attack clips: back to the idle loop.
    void GoBackPos() { play("minionAnim"); }

    void showHurtText(const std::string&, const std::string&, bool) override {}
    void skillHurt(const ConfImpact&, std::int32_t, const std::vector<std::int32_t>&, std::int32_t, std::int32_t,
                   std::int32_t, Action, Action) override {}
    void showDamageUI(std::int32_t, std::int32_t, Action, const std::string&, bool) override {}
    void skillRecover(std::int32_t, std::int32_t, Action, const std::string&, std::int32_t) override {}
    void buffHurt(std::int32_t, std::int32_t, Action, const std::string&, std::int32_t) override {}
    // Red, and white again 0.3 s later.
    void ShowWhiteColor(std::int32_t hitTime) override;
    std::int64_t getHp() const override;
    void RefreshHp() override { SetHp(); }
    // A minion has no minion row of its own.
    engine::Transform* GetMinionGroup() override { return nullptr; }

    void SetHp();
    void SetHpEmpty();
    void NormalBody();
    // The frame step of the body's material, drawn on the body.
    void Update();

    const BattleHuman* minion = nullptr;
    std::string icon, lastAnim;
    bool enemyBar = false;
    // The shown bar of the minion's side, and the body's tint.
    engine::Vector2 hpBarSize{0.0f, TotleHpheightLen};
    engine::Color bodyColor = engine::Color::white();
    MinionObjAnim AnimObj;
    // The view's scene object from its template; null when the template is missing.
    engine::SceneObject* node() const { return node_.get(); }

private:
    void play(const char* clip);
    void drawBar();
    void drawBody();
    ViewNode node_;
    // Lets a pending tint step see that its view is gone.
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};
