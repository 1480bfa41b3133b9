#pragma once
// Pulls the particles of the object's system towards a target (the energy that flies from the
// board to a hero): once `RoundNum` particles live they are scattered and then moved in fixed
// 16 ms steps, so the flight does not depend on the frame rate. `CallBack` runs once when the
// system has stopped.

#include <functional>
#include <vector>

#include "engine/Animation.h"
#include "engine/Component.h"
#include "engine/ObjectRef.h"

class ParMove : public engine::Copyable<ParMove> {
public:
    float speed = 18.0f;
    int RoundNum = 5;
    std::function<void()> CallBack;

    ParMove() = default;
    // A copy finds its own system and buffer when it is created.
    ParMove(const ParMove& other) : Copyable(other), speed(other.speed), RoundNum(other.RoundNum) {}

    void SetTarget(engine::SceneObject* t);
    // Restarts a stopped system; a playing one is left alone.
    void Play();
    bool isCanPlay() const { return isCanPlay_; }
    int arrCount() const { return arrCount_; }
    // The movement steps of a frame of `deltaTime` seconds.
    static int StepsOf(float deltaTime);

protected:
    void Awake() override;
    void Update() override;

private:
    engine::ParticleSystem* par = nullptr;
    std::vector<engine::ParticleSystem::Particle> arrPar;
    int arrCount_ = 0;
    engine::WeakRef<engine::SceneObject> target;
    bool isCanPlay_ = false;
};
