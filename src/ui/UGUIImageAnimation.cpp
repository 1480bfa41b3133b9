/*
 * Update gathers frame time and, once it exceeds 1 / FPS, lets NextFrame move mCurFrame in the
 * direction of Foward and show that sprite. Clearing IsPlaying halts the stepping, which a run
 * without Loop does at its end.
 */
#include "ui/UGUIImageAnimation.h"

#include "engine/Time.h"

void UGUIImageAnimation::Start() {
    if (AutoPlay) Play();
    else IsPlaying = false;
}

void UGUIImageAnimation::Stop() {
    mCurFrame = 0;
    SetSprite(mCurFrame);
    IsPlaying = false;
}

void UGUIImageAnimation::Rewind() {
    mCurFrame = 0;
    SetSprite(mCurFrame);
    // Play sets the direction forward, even if the animation was running in reverse.
    Play();
}

void UGUIImageAnimation::SetSprite(int index) {
    engine::Image* image = ImageSource.get();
    // Stop and Rewind ask for frame 0 even when the list is empty; this check turns that into no
    // change.
    if (!image || index < 0 || index >= FrameCount()) return;
    image->set_sprite(SpriteFrames[static_cast<std::size_t>(index)]);
    image->SetNativeSize();
}

void UGUIImageAnimation::Update() {
    if (!IsPlaying || SpriteFrames.empty()) return;
    mDelta += engine::Time::deltaTime();
    // The remainder is dropped, so frames come a little slower than FPS.
    if (mDelta > 1.0f / FPS) {
        mDelta = 0.0f;
        NextFrame();
    }
}

void UGUIImageAnimation::NextFrame() {
    if (Foward) {
        ++mCurFrame;
        if (mCurFrame >= FrameCount()) {
            if (Loop) {
                mCurFrame = 0;
                SetSprite(mCurFrame);
            } else {
                // With 4 frames mCurFrame is left at 4 while sprite 3 stays visible, so a later
                // PlayReverse steps to 3 first.
                IsPlaying = false;
            }
            return;
        }
    } else {
        --mCurFrame;
        if (mCurFrame < 0) {
            if (Loop) {
                mCurFrame = FrameCount() - 1;
                SetSprite(mCurFrame);
            } else {
                IsPlaying = false;
            }
            return;
        }
    }
    SetSprite(mCurFrame);
}
