#pragma once
// The name bar of the hero album page: whenever the page fills itself the bar waits off screen,
// then moves in and plays its clip.
#include "engine/Component.h"
#include "engine/Routine.h"

class AlbumJindytiao : public engine::Copyable<AlbumJindytiao> {
public:
    float waitTime = 0.9f;  // seconds of game time before the bar enters

    void Show();
    void Hide();

private:
    engine::Routine enter();
};
