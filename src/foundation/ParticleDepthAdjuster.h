#pragma once
#include "engine/Canvas.h"
#include "engine/ObjectRef.h"
#include "foundation/AutoPlay.h"

// Puts the particle effects below an object at a canvas's sorting layer and order, so effects
// placed in a window draw at the window's depth.
class ParticleDepthAdjuster : public engine::Copyable<ParticleDepthAdjuster, AutoPlay> {
public:
    engine::ObjectRef<engine::Canvas> m_baseBg;

    void SetBaseBg(engine::Canvas* canvas) { m_baseBg.Set(*this, canvas); }
    void Play() override { RefreshDepth(); }
    void RefreshDepth() { RefreshDepth(gameObject()); }
    void RefreshDepth(engine::SceneObject& target);
};
