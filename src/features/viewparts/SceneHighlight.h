#pragma once
#include "engine/Graphic.h"
#include "engine/Material.h"
#include "engine/ObjectRef.h"

// The light and the flicker of scene pictures. Each family of views (buildings, grids) keeps two
// materials of its own, made once from the flicker effect's material: a bright one and one whose
// blend value one image drives for all, so every flickering picture pulses in step at the cost of
// one write a frame.
class SceneHighlight {
public:
    static constexpr float blentRate = 0.5f;
    static constexpr float brightRate = 1.4f;
    static constexpr float flickerSpeed = 1.5f;

    // The flicker's blend at game time t: 1.0 to about 1.470, period 4/3 s.
    static float BlendAt(float t);

    engine::MaterialPtr BrightMat();
    engine::MaterialPtr FlickerMat();
    engine::Image* FlickerImage() const { return flickerImage.get(); }
    // Stores the image only when none is stored, or clears with null.
    void SetFlickerImage(engine::Image* image);

    // One view's picture: lit, flickering or plain.
    void SetBright(engine::Image* image, bool bright, bool& isFlicker);
    void SetFlicker(engine::Image* image, bool& isFlicker, float& currentBlendRate);
    void Flicker(engine::Image* image, bool isFlicker, float& currentBlendRate);

private:
    engine::MaterialPtr bright, flicker;
    engine::WeakRef<engine::Image> flickerImage;
};
