#pragma once
#include <vector>
#include "engine/Graphic.h"
#include "engine/ObjectRef.h"

// Keeps the render queue of the materials below it one step in front of, or behind, the material
// a UI element draws with.
class RenderQueueModifier : public engine::Copyable<RenderQueueModifier> {
public:
    enum class RenderType { FRONT = 0, BACK = 1 };

    engine::ObjectRef<engine::Graphic> m_target;
    RenderType m_type = RenderType::FRONT;

    void SetTarget(engine::Graphic* target) { m_target.Set(*this, target); }
    void DoInit();
    int lastQueue() const { return _lastQueue; }

protected:
    void Start() override { collect(); }
    void FixedUpdate() override;

private:
    void collect();
    std::vector<engine::WeakRef<engine::Renderer>> _renderers;
    int _lastQueue = 0;
};
