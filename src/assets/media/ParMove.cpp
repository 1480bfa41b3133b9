/*
 * Drives a particle flight through two stages kept in one flag: waiting for enough live particles,
 * then moving them. SetTarget resets the flag and clears the system, Play restarts a stopped
 * system, and each Update copies the particles out, moves them and writes them back. Once the
 * system no longer plays, Update hands over to the callback instead.
 */
#include "assets/media/ParMove.h"

#include <algorithm>

#include "engine/EngineRandom.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"

void ParMove::Awake() {
    par = gameObject().GetComponent<engine::ParticleSystem>();
    // The buffer is sized once from the system's limit, and a negative limit counts as zero.
    if (par) arrPar.resize(static_cast<std::size_t>(std::max(par->maxParticles, 0)));
}

void ParMove::SetTarget(engine::SceneObject* t) {
    isCanPlay_ = false;
    target = t;
    if (!par || !t) return;
    par->simulationSpace = engine::ParticleSystem::SimulationSpace::Custom;
    par->set_customSimulationSpace(&t->transform());
    par->Clear(true);
}

void ParMove::Play() {
    if (!par || !par->isStopped()) return;
    par->Clear(true);
    par->Stop(true);
    par->Play(true);
}

// The remainder is dropped: 0.05 s gives 3 steps, and a 0.005 s frame still gets 1.
int ParMove::StepsOf(float deltaTime) { return std::max(1, static_cast<int>(deltaTime / 0.016f)); }

void ParMove::Update() {
    engine::SceneObject* t = target.get();
    if (t && par && !par->isPlaying()) {
        if (CallBack) {
            // Moved out and cleared before the call, so a callback installed by `done` itself
            // survives.
            auto done = std::move(CallBack);
            CallBack = nullptr;
            done();
        }
        return;
    }
    if (!t || !par || !par->isPlaying()) return;
    arrCount_ = par->GetParticles(arrPar);
    if (!isCanPlay_) {
        if (arrCount_ < RoundNum) return;
        isCanPlay_ = true;
        for (int i = 0; i < arrCount_; ++i) {
            auto& p = arrPar[static_cast<std::size_t>(i)].position;
            // A view's draw: the general stream is auto play's, and a flight must not move its picks.
            p.x += static_cast<float>(engine::ViewRandom::Range(0, 85));
            p.y += 40.0f * static_cast<float>(i);
            p.z = 0.0f;
        }
    }
    const engine::Vector3 goal = t->transform().position();
    const int steps = StepsOf(engine::Time::deltaTime());
    for (int s = 0; s < steps; ++s) {
        for (int i = 0; i < arrCount_; ++i) {
            auto& p = arrPar[static_cast<std::size_t>(i)].position;
            const engine::Vector3 towards = goal - p;
            const float distance = towards.magnitude();
            // A particle within one step lands on the goal, which prevents overshooting and a
            // division by zero. At speed 18 and distance 90 it covers a fifth of the way.
            p = distance <= speed || distance == 0.0f ? goal : p + towards * (speed / distance);
        }
    }
    par->SetParticles(arrPar, arrCount_);
}
