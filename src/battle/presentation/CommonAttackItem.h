#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "battle/presentation/SkillPoint.h"
#include "engine/Object.h"

namespace engine {
class SceneObject;
class Image;
class RectTransform;
}  // namespace engine

// The squad of four soldier pictures that runs up a board column from a cleared jewel
// ("Battle/CommonAttackItem"). The run accelerates by the combo and the match size, then cruises,
// stepped by one shared per-frame tick. It arrives (the callback) on the first frame it stands
// above the end of its run, and counts as moving until then. The pool is `BattlePreLoadRes`; a
// troop without a view node (or whose view is gone) keeps the numbers only, and still arrives.
class CommonAttackItem {
public:
    using Action = std::function<void()>;
    static constexpr const char* TemplatePath = "Battle/CommonAttackItem";
    static constexpr const char* IconSet = "TroopsIcon";
    // A troop stops this far below the point it runs to.
    static constexpr float StopBelow = 0.8f;
    // The cruise climb per frame at 60 frames a second, and per second at any rate.
    static constexpr float kCruise = 0.1f;
    static constexpr float kCruisePerSecond = 6.0f;
    static constexpr float kFadePerFrame = 0.035f;
    static constexpr float kEntranceSeconds = 0.14f;
    // A table value v stands for the acceleration 0.1 / v per frame; by combo count and by match size.
    static constexpr std::array<float, 10> comboMoveList{20, 18, 17, 16, 15, 14, 13, 12, 11, 10};
    static constexpr std::array<float, 10> matchMoveList{20, 18, 16, 14, 12, 10, 9, 9, 8, 8};
    // The world height of the top of the board, above which a troop without target fades (the battle
    // screen sets it when it lays out the board).
    inline static float MatchTopPosY = 0.0f;

    CommonAttackItem() = default;
    CommonAttackItem(const CommonAttackItem&) = delete;
    CommonAttackItem& operator=(const CommonAttackItem&) = delete;
    virtual ~CommonAttackItem();

    std::string spriteName;  // the picture in the icon set, also the key of the troop's pool
    Point3 position;
    float scale = 1.0f;
    bool active = false;
    bool paused = false;
    bool moving = false;
    bool animShown = false;
    bool hadTarget = false;
    // The sound of the special jewel this troop carries, played once when the run ends (0: none).
    std::int32_t SpecialSoundId = 0;

    // The run's state: the climb per frame and what it gains per frame while accelerating.
    float speed = 0.0f;
    float Addspeed = 0.0f;
    float endPos = 0.0f;
    std::int32_t matchList = 0;
    // The four pictures' alpha (the view's pictures follow it).
    std::array<float, 4> alpha{1.0f, 1.0f, 1.0f, 1.0f};

    // The acceleration per frame for a match of `matched` jewels at combo `combo`, at this frame time.
    static float Acceleration(std::int32_t matched, std::int32_t combo, float frameSeconds);

    // Gives the troop its view node (a copy of the template); the troop owns it from then on.
    void Bind(engine::SceneObject* view);
    engine::SceneObject* view() const { return view_.get(); }
    engine::RectTransform* rectTransform() const;
    engine::Image* troopImage(int index) const;
    // All four pictures take spriteName from the troop icon set.
    void updateImg();
    // Back to a free pooled troop of the same picture, keeping its view.
    void Reset();

    // Under the screen's troop layer at scale 1 and the given world position.
    virtual void Show(Point3 at);
    // Hidden back in its pool; the run's numbers stay for whoever still reads them.
    void Hide();
    virtual void Pause() { paused = true; }
    virtual void StopTween();
    // The entrance: pictures fade in and the squad grows from half size.
    virtual void ShowAnim();
    // Runs up to StopBelow under endY; the battle manager hears when it starts and when it stops.
    // The troop stops moving before its arrival runs: the arrival may hand the troop back to the
    // pool or end the turn, which asks whether any troop still moves.
    virtual void PlayMove(Action callback, float endY, bool hasTarget);
    // Stops the run's step (the pool calls it before it destroys the troop).
    void Destroy();
    // One frame of the run.
    void Step(float frameSeconds);
    // The run is still climbing.
    bool Running() const { return running_; }

private:
    void endRun();
    void arrive();
    void mirror();
    Action callBack_;
    bool running_ = false;
    engine::WeakRef<engine::SceneObject> view_;
};
