#pragma once
// A keyed curve as view templates carry it: keys of time, value and tangents, evaluated as cubic
// Hermite segments between keys and held flat outside them.

#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {}
    // A straight line through two points, as a template's linear curve is stored.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1) {
        const float slope = t1 == t0 ? 0.0f : (v1 - v0) / (t1 - t0);
        return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
    }

    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }

    float Evaluate(float t) const {
        if (keys_.empty()) return 0.0f;
        if (t <= keys_.front().time) return keys_.front().value;
        if (t >= keys_.back().time) return keys_.back().value;
        std::size_t i = 1;
        while (keys_[i].time < t) ++i;
        const Keyframe& a = keys_[i - 1];
        const Keyframe& b = keys_[i];
        const float dt = b.time - a.time;
        if (dt <= 0.0f) return b.value;
        const float s = (t - a.time) / dt;
        const float s2 = s * s;
        const float s3 = s2 * s;
        const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
        const float h10 = s3 - 2.0f * s2 + s;
        const float h01 = -2.0f * s3 + 3.0f * s2;
        const float h11 = s3 - s2;
        return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
    }

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
