/*
 * Gives pictures one of two shared materials, made on first use, and pulses the second by
 * rewriting its blend value. The image stored as flickerImage is the driver: Flicker returns early
 * for others, so it can be called for each picture. The flicker flag and last blend value belong
 * to the caller and are passed by reference.
 */
#include "features/viewparts/SceneHighlight.h"

#include <cmath>

#include "engine/Time.h"

namespace {
constexpr float kPi = 3.14159265f;
// Each call makes a separate material, so the fixed blend and the pulsing one don't overwrite each
// other.
engine::MaterialPtr FlickerSource() {
    return std::make_shared<engine::Material>(nullptr, "assets/tavoskassets/Materials/ImageFlickerEffect");
}
}  // namespace

float SceneHighlight::BlendAt(float t) {
    // Subtracting 1/e puts the low point at 1.0. At t = 0 the result is (1 - 0.368) * 0.2 + 1 =
    // 1.126, at t = 1/3 the peak of 1.470, at t = 1 the low point.
    return (std::exp(std::sin(t * flickerSpeed * kPi)) - 0.36787945f) * 0.4f * blentRate + 1.0f;
}

engine::MaterialPtr SceneHighlight::BrightMat() {
    if (!bright) {
        bright = FlickerSource();
        bright->SetFloat("_BlendRate", brightRate);
    }
    return bright;
}

engine::MaterialPtr SceneHighlight::FlickerMat() {
    if (!flicker) flicker = FlickerSource();
    return flicker;
}

void SceneHighlight::SetFlickerImage(engine::Image* image) {
    if (!image || !flickerImage) flickerImage = image;
}

void SceneHighlight::SetBright(engine::Image* image, bool isBright, bool& isFlicker) {
    if (!image) return;
    if (isBright) {
        image->set_material(BrightMat());
    } else {
        isFlicker = false;
        image->set_material(nullptr);
    }
}

void SceneHighlight::SetFlicker(engine::Image* image, bool& isFlicker, float& currentBlendRate) {
    if (!image) return;
    isFlicker = true;
    image->set_material(FlickerMat());
    currentBlendRate = 1.0f;
    SetFlickerImage(image);
    if (engine::Image* driver = flickerImage.get()) driver->material()->SetFloat("_BlendRate", 1.0f);
}

void SceneHighlight::Flicker(engine::Image* image, bool isFlicker, float& currentBlendRate) {
    if (!isFlicker || !image || image != flickerImage.get()) return;
    currentBlendRate = BlendAt(engine::Time::time());
    image->material()->SetFloat("_BlendRate", currentBlendRate);
}
