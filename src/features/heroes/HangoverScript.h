#pragma once
// The touch trail of the hero info window's hero picture: while the player drags on the picture an
// effect in the hero's element colour follows the finger, and runs out when the finger lifts.
#include <string>

#include "engine/Component.h"
#include "engine/EventSystem.h"
#include "engine/Object.h"

namespace engine {
class ParticleSystem;
}

class HangoverScript : public engine::Copyable<HangoverScript>,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler {
public:
    // The effect of an element colour; any colour outside 1 to 4 gives the gold trail.
    static std::string EffectName(int relation);

    void InitData(int relation);
    void setEffect();
    void OnPointerDown(engine::PointerEventData&) override { isDrag = true; }
    void OnPointerUp(engine::PointerEventData&) override { isDrag = false; }

    bool dragging() const { return isDrag; }
    engine::SceneObject* effect() const { return go.get(); }

protected:
    void Update() override;

private:
    engine::SceneObject* anchor();
    void clear();

    bool isDrag = false;
    int relation = 0;
    engine::WeakRef<engine::SceneObject> go;
    engine::WeakRef<engine::ParticleSystem> particle;
};
