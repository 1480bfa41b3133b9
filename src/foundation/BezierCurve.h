/*
 * Evaluates Bezier curves of two, three or four control points at a parameter t, behind one
 * abstract Evaluate. The vector constructors go through SetPoints, which checks the number of
 * points before it reads them and then passes them to the overload that stores them. Evaluate only
 * reads the stored points and caches nothing, so a change to a point shows in the next call.
 */
#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Vector3.h"

// Bezier curves in single precision; t is not clamped, so values outside 0..1 extrapolate.
class BezierCurve {
public:
    virtual ~BezierCurve() = default;
    virtual engine::Vector3 Evaluate(float t) const = 0;

protected:
    // Checks a minimum, not an exact count: a longer vector passes, and the callers read just its
    // first n points. A shorter one throws before any point is overwritten.
    static void requirePoints(const std::vector<engine::Vector3>& ps, std::size_t n, const char* name) {
        if (ps.size() < n) throw std::invalid_argument(std::string(name) + " must have " + std::to_string(n) + " points.");
    }
};

class BezierCurve2 : public BezierCurve {
public:
    BezierCurve2() = default;
    BezierCurve2(engine::Vector3 a, engine::Vector3 b) { SetPoints(a, b); }
    explicit BezierCurve2(const std::vector<engine::Vector3>& ps) { SetPoints(ps); }
    void SetPoints(engine::Vector3 a, engine::Vector3 b) { p0 = a; p1 = b; }
    void SetPoints(const std::vector<engine::Vector3>& ps) {
        requirePoints(ps, 2, "BezierCurve2");
        SetPoints(ps[0], ps[1]);
    }
    // At t = 0 this gives p0 and at t = 1 p1; t = 2 gives 2 * p1 - p0, beyond p1.
    engine::Vector3 Evaluate(float t) const override { return (1.0f - t) * p0 + t * p1; }

    engine::Vector3 p0, p1;
};

class BezierCurve3 : public BezierCurve {
public:
    BezierCurve3() = default;
    BezierCurve3(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c) { SetPoints(a, b, c); }
    explicit BezierCurve3(const std::vector<engine::Vector3>& ps) { SetPoints(ps); }
    void SetPoints(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c) { p0 = a; p1 = b; p2 = c; }
    void SetPoints(const std::vector<engine::Vector3>& ps) {
        requirePoints(ps, 3, "BezierCurve3");
        SetPoints(ps[0], ps[1], ps[2]);
    }
    engine::Vector3 Evaluate(float t) const override {
        // The three weights add up to 1 for any t, apart from rounding. At t = 0.25, a is 0.75 and
        // they are 0.5625, 0.375 and 0.0625.
        const float a = 1.0f - t;
        return (a * a) * p0 + ((t + t) * a) * p1 + (t * t) * p2;
    }

    engine::Vector3 p0, p1, p2;
};

class BezierCurve4 : public BezierCurve {
public:
    BezierCurve4() = default;
    BezierCurve4(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, engine::Vector3 d) { SetPoints(a, b, c, d); }
    explicit BezierCurve4(const std::vector<engine::Vector3>& ps) { SetPoints(ps); }
    void SetPoints(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, engine::Vector3 d) {
        p0 = a; p1 = b; p2 = c; p3 = d;
    }
    void SetPoints(const std::vector<engine::Vector3>& ps) {
        requirePoints(ps, 4, "BezierCurve4");
        SetPoints(ps[0], ps[1], ps[2], ps[3]);
    }
    engine::Vector3 Evaluate(float t) const override {
        const float a = 1.0f - t;
        // The scalar factors are multiplied first, so each point is scaled once. At t = 0.5 the
        // weights are 0.125, 0.375, 0.375 and 0.125.
        return a * (a * a) * p0 + (t * 3.0f) * (a * a) * p1 + a * ((t * t) * 3.0f) * p2 + (t * t) * t * p3;
    }

    engine::Vector3 p0, p1, p2, p3;
};
