/*
 * Holds the state of a sprite animation and its playback controls, most of which only set flags
 * that Update reads on the next frame.
 */
#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Sprite.h"

// A frame-by-frame sprite animation on a UI image, on game time.
class UGUIImageAnimation : public engine::Copyable<UGUIImageAnimation> {
public:
    engine::WeakRef<engine::Image> ImageSource;
    int mCurFrame = 0;
    float mDelta = 0.0f;
    // At 6 a step comes once more than about 0.167 s has gathered; the value has to be above zero,
    // as Update divides by it.
    float FPS = 6.0f;
    std::vector<engine::SpritePtr> SpriteFrames;
    bool IsPlaying = false;
    bool Foward = true;
    bool AutoPlay = false;
    bool Loop = false;

    int FrameCount() const { return static_cast<int>(SpriteFrames.size()); }

    // Resets the direction as well; Resume is the call that continues a reversed run.
    void Play() { IsPlaying = true; Foward = true; }
    void PlayReverse() { IsPlaying = true; Foward = false; }
    void Pause() { IsPlaying = false; }
    void Resume() { IsPlaying = true; }
    void Stop();
    void Rewind();

protected:
    void Awake() override { ImageSource = GetComponent<engine::Image>(); }
    void Start() override;
    void Update() override;

private:
    void SetSprite(int index);
    void NextFrame();
};
