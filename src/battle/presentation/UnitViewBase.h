#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/presentation/IBattleUnit.h"
#include "battle/presentation/ViewParts.h"
#include "engine/Component.h"
#include "engine/SceneObject.h"
#include "engine/UiGeometry.h"

namespace engine {
class ViewTemplate;
}  // namespace engine

// The component a built unit view puts on its root: the view's delayed calls hang on it, and it
// hands the view its frame.
class UnitViewHost : public engine::Copyable<UnitViewHost> {
public:
    std::function<void()> onFrame;
    void Update() override {
        if (onFrame) onFrame();
    }
};

// What the three headless unit views share: the pop-ups of IBattleUnit answered at once, and the
// texts they would have shown kept for whoever looks (tests, the simulator's trace).
class UnitViewBase : public IBattleUnit {
public:
    UnitViewBase() = default;
    UnitViewBase(const UnitViewBase&) = default;
    UnitViewBase& operator=(const UnitViewBase&) = default;
    ~UnitViewBase() override;

    engine::SceneObject* view() const { return view_.get(); }
    bool built() const { return view_.get() != nullptr; }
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
    std::int64_t getHp() const override { return shownHp; }
    void RefreshHp() override {}
    // The built view's "MinionGroup" row; null for a view never built.
    engine::Transform* GetMinionGroup() override;

    std::int64_t shownHp = 0;
    std::vector<std::string> texts;

    // A press on a built view: held this long it opens its unit's tip, released sooner it is a tap.
    static constexpr float kLongPressSeconds = 0.35f;
    static constexpr const char* HeroTipNotice = "ApplicationCMD_BATTLE_HERO_TIP";
    bool isDown = false, isShowTip = false;
    float downTime = 0.0f;

    // Runs a callback after a number of milliseconds on the battle's delayed calls (at once for 0).
    static void After(std::int32_t ms, Action action);

    // --- what the built views share
    // A colour given in 0-255 channels, as the views' tints are written.
    static engine::Color Rgba(float r, float g, float b, float a) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    static engine::SceneObject* Node(engine::SceneObject* root, std::string_view path) {
        return ViewParts::Child(root, path);
    }
    template <class T>
    static T* Part(engine::SceneObject* root, std::string_view path) {
        return ViewParts::ChildOf<T>(root, path);
    }
    // The hits of a skill impact: hit i flashes after entry i of the intervals (at once for 0)
    // with entry i of the impact's cut times as its hold (0 without cut times), while the view
    // lives.
    static void ScheduleHits(const ConfImpact& impact, std::int32_t hurtAmount, const std::vector<std::int32_t>& hurtInterval,
                             const std::weak_ptr<int>& alive, const std::function<void(std::int32_t holdMs)>& hit);
    static std::int32_t FirstHold(const ConfImpact& impact);
    // Hands a pooled number, already placed, its text: the number's own queue (DamageUI.show)
    // reveals it in the skin and icon asked for and gives it back; a stand-in without the number's
    // parts carries the text for the number's time. `finished` runs when it has gone.
    static void ShowPooledNumber(engine::SceneObject& number, const std::string& text, const std::string& skin,
                                 const std::string& icon, std::function<void()> finished);

protected:
    // Makes the view's nodes (see BuildView) and hands its frames to onFrame; null without a template.
    engine::SceneObject* Attach(engine::SceneObject* parent, std::shared_ptr<engine::ViewTemplate> tmpl, const char* path,
                                std::function<void()> onFrame);
    // Runs on the view after `seconds` of game time, or `frames` frames when that is 0 or more:
    // dropped (and logged) while the view is inactive; at once for a view never built, so a
    // headless animation still calls back.
    void OnView(float seconds, Action action, int frames = -1);

    void PressDown();
    // The frame of a press: once it has been held long enough, and while the view shows a unit,
    // showTip runs (once a press). A tip left open without a press is closed.
    void PressFrame(bool hasUnit, const Action& showTip, const char* releaseNotice);
    // The release: an open tip is closed by releaseNotice without a unit; true when the press was
    // a tap (short, and no tip was opened).
    bool PressUp(const char* releaseNotice);

    engine::WeakRef<engine::SceneObject> view_;
    engine::WeakRef<engine::Component> host_;
};
