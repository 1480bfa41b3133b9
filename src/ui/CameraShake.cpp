/*
 * Moves the transform to random points around its rest position each frame until the time is used
 * up, then restores it and disables the component.
 */
#include "ui/CameraShake.h"

#include "engine/EngineRandom.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace {
// Draws points in a cube and rejects those outside the unit sphere, which keeps the spread even.
engine::Vector3 insideUnitSphere() {
    for (;;) {
        engine::Vector3 p{engine::EngineRandom::Range(-1.0f, 1.0f), engine::EngineRandom::Range(-1.0f, 1.0f),
                          engine::EngineRandom::Range(-1.0f, 1.0f)};
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
    }
}
}  // namespace

void CameraShake::Start() { camPOS = transform().localPosition(); }

void CameraShake::PlayShakeFor(float moreSeconds, float radius) {
    // The newest radius replaces the old one, while time adds up during a shake: 1 second plus 0.5
    // lasts 1.5 in all.
    quake = radius;
    if (!startShake) {
        seconds = moreSeconds;
        SetEnabled(true);
        ShakeFor();
    } else {
        seconds += moreSeconds;
    }
}

void CameraShake::LateUpdate() {
    if (startShake) {
        transform().SetLocalPosition(camPOS + insideUnitSphere() * quake);
        curTime += engine::Time::deltaTime();
    }
    if (curTime >= seconds) StopShake();
}

void CameraShake::StopShake() {
    curTime = 0.0f;
    startShake = false;
    transform().SetLocalPosition(camPOS);
    SetEnabled(false);
}
