#pragma once
#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Vector3.h"

// A number that counts down once a second with a pulse, larger for the last three; the tick that
// would show 0 hides it.
class CountDownTime : public engine::Copyable<CountDownTime> {
public:
    void SetTime(int time);

    engine::WeakRef<engine::Text> cdText;
    int times = 60;
    engine::Vector3 normalFont{1, 1, 1};
    engine::Vector3 bigFont{1.8f, 1.8f, 1.8f};
    float scaleTime = 0.3f;
    float intervalTime = 0.4f;

protected:
    void OnEnable() override;

private:
    void Scale();
};
