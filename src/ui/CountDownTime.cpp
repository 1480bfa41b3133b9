/*
 * Runs a one-second countdown on a label: enabling schedules a repeating tick, and each tick draws
 * the number, pulses its scale and counts down until the object is switched off.
 */
#include "ui/CountDownTime.h"

#include <algorithm>
#include <string>

#include "engine/Tween.h"
#include "engine/Tweens.h"

void CountDownTime::SetTime(int time) {
    times = time;
    if (engine::Text* label = cdText.get()) label->set_text(std::to_string(time));
}

void CountDownTime::OnEnable() {
    // A schedule left from an earlier enabling would otherwise tick alongside the new one.
    CancelInvoke("Scale");
    InvokeRepeating("Scale", 0, 1, [this] { Scale(); });
}

void CountDownTime::Scale() {
    if (engine::Text* label = cdText.get()) {
        engine::Transform& t = label->transform();
        // Ends the pulse of the previous tick, found by the target set below, before the scale is
        // reset.
        engine::TweenManager::Instance().Kill(&t);
        label->set_text(std::to_string(times));
        bool last = times < 4;
        t.SetLocalScale(last ? bigFont : engine::Vector3{1, 1, 1});
        engine::Vector3 top = last ? engine::Vector3{3, 3, 1} : engine::Vector3{1.5f, 1.5f, 1};
        // With the default times the pulse takes 0.3 + 0.4 + 0.3 = 1 s, the length of a tick.
        auto pulse = engine::Sequence::Create();
        pulse->Append(engine::Tweens::Scale(t, top, scaleTime));
        pulse->AppendInterval(intervalTime);
        pulse->Append(engine::Tweens::Scale(t, last ? bigFont : normalFont, scaleTime));
        pulse->SetTarget(&t);
    }
    // A number set below 0 hides at this tick as one at 0 does, without stepping past the int's end.
    times = std::max(times, 0) - 1;
    // From 3, the ticks show 3, 2 and 1; the fourth takes 0 to -1 and hides the object.
    if (times < 0) {
        CancelInvoke("Scale");
        SetEnabled(false);
        gameObject().SetActive(false);
    }
}
