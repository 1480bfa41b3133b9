#pragma once
#include <string>
#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/Event.h"
#include "engine/Graphic.h"
#include "engine/ObjectRef.h"
#include "engine/RectTransform.h"
#include "foundation/AutoPlay.h"

// The base of the windows' tween components: one value runs between two ends on the run's clock,
// through an optional curve. Each kind writes its value through its setter.
class UTweener : public AutoRun {
public:
    engine::AnimationCurve curve;
    engine::Event<void()> onFinished;
    int curveKeysLen = -1;

    void Play() override { Play(false); }
    virtual void Play(bool reset);
    virtual void PlayForward();
    virtual void PlayBackward();
    void OnPlayEnd() override { onFinished.Invoke(); }
    void OnUpdate() override;
    virtual void OnUpdate(float /*percent*/) {}
    virtual void ResetToBeginning() {}
    virtual void ResetToEnd() {}

    float GetTime() const { return m_time; }
    void SetTime(float seconds) { m_time = seconds; }
    bool GetBackward() const { return m_bBackward; }
    void SetBackward(bool backward) { m_bBackward = backward; }

    // Unclamped, so an overshooting curve extrapolates past the end.
    static engine::Vector3 Lerp(engine::Vector3 from, engine::Vector3 to, float factor);
    static UTweener* MaxTweener(const std::vector<UTweener*>& tweens);
    static void PlayTweener(const std::vector<UTweener*>& tweens, bool reset);
    static void StopTweener(const std::vector<UTweener*>& tweens, bool flag);

protected:
    UTweener() = default;
    // A copy starts with its own empty finish chain; its creation step appends what it needs.
    UTweener(const UTweener& other) : AutoRun(other), curve(other.curve) {}

    static float clampedLerp(float from, float to, float percent);
    void appendResetToEnd();
};

// The kinds that run one number between their ends, the percent cut to 0..1.
class UTweenFloat : public UTweener {
public:
    float from = 0.0f;
    float to = 0.0f;

    using UTweener::OnUpdate;
    void OnUpdate(float percent) override { apply(clampedLerp(IsInverse() ? to : from, IsInverse() ? from : to, percent)); }
    void ResetToBeginning() override { apply(from); }
    void ResetToEnd() override { apply(to); }

protected:
    UTweenFloat() = default;
    UTweenFloat(const UTweenFloat&) = default;
    virtual void apply(float value) = 0;
};

// The kinds that run a vector between their ends on a node, unclamped.
class UTweenVector : public UTweener {
public:
    engine::Vector3 from;
    engine::Vector3 to;
    engine::ObjectRef<engine::Transform> m_transform;

    using UTweener::Play;
    using UTweener::OnUpdate;
    void Play() override { Play(true); }
    void OnUpdate(float percent) override { apply(Lerp(IsInverse() ? to : from, IsInverse() ? from : to, percent)); }
    void ResetToBeginning() override { apply(from); }
    void ResetToEnd() override { apply(to); }

protected:
    UTweenVector() = default;
    UTweenVector(const UTweenVector&) = default;
    void Awake() override;
    engine::Transform* target();
    virtual void apply(engine::Vector3 value) = 0;
};

class UTweenAlpha : public engine::Copyable<UTweenAlpha, UTweenFloat> {
public:
    UTweenAlpha() { from = to = 1.0f; }
    UTweenAlpha(const UTweenAlpha&) = default;

    std::vector<engine::ObjectRef<engine::Graphic>> m_graphics;
    std::vector<engine::ObjectRef<engine::SpriteRenderer>> m_sprites;
    float m_alpha = 1.0f;
    std::vector<std::string> filterNames;

    using UTweener::Play;
    void Play() override { Play(true); }
    virtual void SetAlpha(float alpha);
    float GetAlpha() const { return m_alpha; }

    void AddGraphic(engine::Graphic* graphic);
    // The graphics of its object and its active descendants as they are now, in place of the ones
    // it held: for content made after it woke.
    void CollectGraphics();
    void AddSprite(engine::SpriteRenderer* sprite);

protected:
    void Awake() override;
    void apply(float value) override { SetAlpha(value); }
};

class UTweenGroup : public engine::Copyable<UTweenGroup, UTweener> {
public:
    std::vector<engine::ObjectRef<UTweener>> TweenrList;

    using UTweener::OnUpdate;
    void OnUpdate(float percent) override;
    void AddTweener(UTweener* tween);
    void Remove(UTweener* tween);
    void ClearAll() { TweenrList.clear(); }

protected:
    void Awake() override;
};

// A rectangle's height or width, reset to the start when the delay has passed.
class UTweenRectLength : public UTweenFloat {
public:
    engine::ObjectRef<engine::RectTransform> m_transform;

    void OnPlayStart() override { ResetToBeginning(); }

protected:
    UTweenRectLength() = default;
    UTweenRectLength(const UTweenRectLength&) = default;
    void Awake() override;
    engine::RectTransform* target();
};

// The direction style is kept for the templates; nothing reads it.
class UTweenHight : public engine::Copyable<UTweenHight, UTweenRectLength> {
public:
    enum class DirectionStyle { TopToBottom = 0, BottomToTop = 1, SideToMiddle = 2 };
    DirectionStyle m_sdirecttiontyle = DirectionStyle::TopToBottom;

    virtual void SetHight(float height);

protected:
    void apply(float value) override { SetHight(value); }
};

class UTweenWidth : public engine::Copyable<UTweenWidth, UTweenRectLength> {
public:
    enum class DirectionStyle { RightToLeft = 0, LeftToRight = 1, SideToMiddle = 2 };
    DirectionStyle m_sdirecttiontyle = DirectionStyle::RightToLeft;

    virtual void SetWidth(float width);

protected:
    void apply(float value) override { SetWidth(value); }
};

class UTweenImage : public engine::Copyable<UTweenImage, UTweenFloat> {
public:
    UTweenImage() { from = to = 1.0f; }
    UTweenImage(const UTweenImage&) = default;

    engine::ObjectRef<engine::Image> image;

    void OnPlayStart() override { ResetToBeginning(); }
    virtual void SetValue(float fill);

protected:
    void Awake() override;
    void apply(float value) override { SetValue(value); }
};

class UTweenPosition : public engine::Copyable<UTweenPosition, UTweenVector> {
public:
    bool m_local = false;

    void OnPlayStart() override { ResetToBeginning(); }
    void OnUpdate(float percent) override;
    // The reverse flag swaps the ends here, so a reversed run starts and ends where it should.
    void ResetToBeginning() override { SetPosition(m_reverse ? to : from); }
    void ResetToEnd() override { SetPosition(m_reverse ? from : to); }
    void ResetPosition(bool toFrom) { SetPosition(toFrom ? from : to); }
    virtual void SetPosition(engine::Vector3 position);

protected:
    void apply(engine::Vector3 value) override { SetPosition(value); }
};

class UTweenRotation : public engine::Copyable<UTweenRotation, UTweenVector> {
public:
    bool m_local = false;

    void OnPlayEnd() override {
        UTweener::OnPlayEnd();
        ResetToEnd();
    }
    // Euler angles in degrees.
    virtual void SetRotation(engine::Vector3 euler);

protected:
    void apply(engine::Vector3 value) override { SetRotation(value); }
};

class UTweenScale : public engine::Copyable<UTweenScale, UTweenVector> {
public:
    // Read by the lists that stagger their rows, not by the tween.
    float extraDelay = 0.0f;

    virtual void SetScale(engine::Vector3 scale);

protected:
    void apply(engine::Vector3 value) override { SetScale(value); }
};
