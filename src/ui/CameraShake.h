#pragma once
#include "engine/Component.h"
#include "engine/Vector3.h"

// Shakes its object about its rest position for a while, then puts it back and switches off.
class CameraShake : public engine::Copyable<CameraShake> {
public:
    bool startShake = false;
    float seconds = 2.0f;
    float quake = 5.0f;
    engine::Vector3 camPOS;
    float curTime = 0.0f;

    // A running shake lasts `seconds` longer, with the new radius.
    void PlayShakeFor(float seconds, float quake);

protected:
    void Start() override;
    void OnEnable() override { ShakeFor(); }
    void LateUpdate() override;

private:
    void ShakeFor() { startShake = true; }
    void StopShake();
};
