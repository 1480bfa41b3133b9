/*
 * Checks vector, matrix, plane and box arithmetic against values worked out by hand or by a second
 * route, then two pieces of static state: the debug lines and the quality level. Only the
 * debug-line test needs the frame loop of EngineTest; the others stand alone.
 */
#include <cmath>

#include "EngineFixture.h"
#include "engine/Bounds.h"
#include "engine/DebugDraw.h"
#include "engine/GraphicsQuality.h"
#include "engine/Matrix4x4.h"
#include "engine/Plane.h"

namespace engine::testing {
namespace {

TEST(Matrix4x4, PlacesPointsAsTheTransformDoes) {
    const Quaternion q = Quaternion::Euler(30, 45, 60);
    const Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, q, {2, 3, 4});
    const Vector3 p{0.5f, -1, 2};
    // Scale comes first, then rotation, then the shift; MultiplyVector below leaves out the shift.
    ExpectNear(m.MultiplyPoint(p), q * Vector3::Scale({2, 3, 4}, p) + Vector3{1, 2, 3}, 1e-5f);
    ExpectNear(m.MultiplyPoint3x4(p), m.MultiplyPoint(p), 1e-5f);
    ExpectNear(m.MultiplyVector(p), q * Vector3::Scale({2, 3, 4}, p), 1e-5f);
    ExpectNear(Matrix4x4::Rotate(q).MultiplyPoint(p), q * p, 1e-5f);
    EXPECT_EQ(Matrix4x4::identity() * m, m);
    // The right factor acts first: the point is rotated, then moved by 1 in x. Swapped, the shift
    // would be rotated too.
    ExpectNear((Matrix4x4::TRS({1, 0, 0}, {}, Vector3::one()) * Matrix4x4::Rotate(q)).MultiplyPoint(p), q * p + Vector3{1, 0, 0}, 1e-5f);
}

TEST(Plane, RaycastMeetsThePlaneAheadOnly) {
    // Neither the normal nor a ray's direction need have length 1: from y = 5 down to y = 1
    // `enter` is 4, a distance and not a multiple of (0, -2, 0).
    const Plane ground(Vector3{0, 2, 0}, Vector3{0, 1, 0});  // y = 1
    const struct {
        Ray ray;
        bool hit;
        float enter;
    } cases[] = {
        {Ray({0, 5, 0}, {0, -2, 0}), true, 4.0f},   // straight down
        {Ray({0, 5, 0}, {0, 1, 0}), false, -4.0f},  // away: the plane lies behind
        {Ray({0, 5, 0}, {1, 0, 0}), false, 0.0f},   // parallel
        {Ray({3, 1, 0}, {0, 1, 0}), true, 0.0f},    // starts on it
    };
    for (const auto& c : cases) {
        // A value no case expects, so a miss that left `enter` unwritten would show.
        float enter = 99.0f;
        EXPECT_EQ(ground.Raycast(c.ray, enter), c.hit);
        EXPECT_FLOAT_EQ(enter, c.enter);
    }
    ExpectNear(cases[0].ray.GetPoint(4.0f), {0, 1, 0}, 1e-5f);
}

TEST(Vector3, AngleBetweenDirections) {
    EXPECT_FLOAT_EQ(Vector3::Angle({0, 0, 1}, {0, 0, 5}), 0.0f);
    EXPECT_NEAR(Vector3::Angle({0, 0, 1}, {1, 0, 1}), 45.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Angle({0, 0, 1}, {0, 0, -1}), 180.0f, 1e-4f);
    EXPECT_FLOAT_EQ(Vector3::Angle({0, 0, 1}, Vector3::zero()), 0.0f);
    ExpectNear(Vector3{3, 0, 4}.normalized(), {0.6f, 0, 0.8f}, 1e-5f);
    EXPECT_EQ(Vector3::zero().normalized(), Vector3::zero());
}

TEST(Bounds, CornersSpanTheBox) {
    const Bounds box{{1, 2, 3}, {0.5f, 1, 2}};
    const auto corners = box.Corners();
    EXPECT_EQ(corners[0], box.min());
    EXPECT_EQ(corners[7], box.max());
    // Centre and half sizes give a box from (0.5, 1, 1) to (1.5, 3, 5). Corner 5, binary 101, has
    // the largest x and z but the smallest y, so the middle bit picks y.
    EXPECT_EQ(corners[5], (Vector3{1.5f, 1, 5}));
    EXPECT_EQ(box.size(), (Vector3{1, 2, 4}));
}

TEST_F(EngineTest, DebugLinesLastUntilTheNextFrameBegins) {
    Frame();
    DebugDraw::DrawLine({0, 0, 0}, {1, 0, 0}, Color::black());
    DebugDraw::DrawLine({1, 0, 0}, {1, 1, 0});
    ASSERT_EQ(DebugDraw::Lines().size(), 2u);
    EXPECT_EQ(DebugDraw::Lines()[0], (DebugLine{{0, 0, 0}, {1, 0, 0}, Color::black()}));
    EXPECT_EQ(DebugDraw::Lines()[1].color, Color::white());
    Frame();
    EXPECT_TRUE(DebugDraw::Lines().empty());
}

TEST(GraphicsQuality, SwitchesLevelsAndClampsUnknownOnes) {
    GraphicsQuality::SetLevel(1, false);
    EXPECT_EQ(GraphicsQuality::level(), 1);
    EXPECT_FALSE(GraphicsQuality::expensiveChangesApplied());
    GraphicsQuality::SetLevel(7);
    EXPECT_EQ(GraphicsQuality::level(), GraphicsQuality::levelCount - 1);
    EXPECT_TRUE(GraphicsQuality::expensiveChangesApplied());
    GraphicsQuality::SetLevel(-1);
    EXPECT_EQ(GraphicsQuality::level(), 0);
    // The level is static, so it stays at the highest one for whatever runs next.
    GraphicsQuality::SetLevel(GraphicsQuality::levelCount - 1);
}

}  // namespace
}  // namespace engine::testing
