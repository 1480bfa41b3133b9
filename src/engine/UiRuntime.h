#pragma once
// The UI's part of every frame: tweens advance at the start of the frame (so
// components see this frame's values), and the input's one-frame edges
// expire at its end. Lives on a persistent object made on first need, once
// per frame loop.

#include <cstdint>

#include "engine/Component.h"

namespace engine {

class UiRuntime : public Copyable<UiRuntime> {
public:
    // Makes sure the current frame loop runs the UI's frame work.
    static void Ensure();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::uint64_t earlyTask_ = 0;
    std::uint64_t endTask_ = 0;
};

}  // namespace engine
