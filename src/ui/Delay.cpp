#include "ui/Delay.h"

#include "engine/SceneObject.h"

void Delay::Restart() {
    gameObject().SetActive(false);
    // A scheduled call, not a routine: it has to outlive the hiding of its own object.
    Invoke("DelayFunc", delayTime, [this] { DelayFunc(); });
}

void Delay::DelayFunc() { gameObject().SetActive(true); }

void Delay::Restart2() {
    isStartActiv = true;
    gameObject().SetActive(true);
    StartCoroutine(CloseLitght());
}

engine::Routine Delay::CloseLitght() {
    co_await engine::WaitForSeconds{0.9f};
    gameObject().SetActive(false);
}
