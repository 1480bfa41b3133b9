#pragma once
#include "engine/Component.h"
#include "engine/Routine.h"

// Shows its object a while after hiding it, or flashes it once.
class Delay : public engine::Copyable<Delay> {
public:
    float delayTime = 1.0f;
    // Set by a flash; from then on StartDelay leaves the object alone.
    bool isStartActiv = false;

    void StartDelay() {
        if (!isStartActiv) Restart();
    }
    // Hides the object now and shows it again delayTime seconds later.
    void Restart();
    // Shows the object now and hides it again 0.9 s later.
    void Restart2();

protected:
    // A pending hide of a flash is dropped.
    void OnDisable() override { StopAllCoroutines(); }

private:
    void DelayFunc();
    engine::Routine CloseLitght();
};
