#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "ui/Delay.h"

// Starts the delays of a group each time it is enabled, in order.
class DelayCtrl : public engine::Copyable<DelayCtrl> {
public:
    std::vector<engine::ObjectRef<Delay>> delays;

    void SetDelays(const std::vector<Delay*>& list) {
        delays.clear();
        for (Delay* d : list) delays.emplace_back().Set(*this, d);
    }

protected:
    void OnEnable() override {
        for (auto& ref : delays)
            if (Delay* d = ref.Get(*this)) d->StartDelay();
    }
};
