/*
 * Tests a set of static helpers: unit conversions, text clean-up, digests, identifiers,
 * assertions, vector comparison, ray hits and debug drawing. The calls are mostly independent, but
 * assertions and debug drawing depend on the shared isDebug switch, which the tests turn off
 * briefly and must turn on again. Float results are compared exactly where the value is exact and
 * with a tolerance where rounding comes in.
 */
#include "foundation/SysUtil.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/DebugDraw.h"
#include "foundation/LogCapture.h"

using Utils::SysUtil;

TEST(SysUtil, UnitConversionsTruncateAndNeverDivideByZero) {
    // Conversion cuts towards zero: -1.5 becomes -1, where rounding down would give -2.
    EXPECT_EQ(SysUtil::SecToMilliSec(-0.0015f), -1);
    // A zero duration or frame rate gives 0. The other results are cut off as well: 1000 / 16 =
    // 62.5 becomes 62, and 1000 / 60 = 16.67 becomes 16.
    EXPECT_EQ(SysUtil::MilliSecToFps(0), 0);
    EXPECT_EQ(SysUtil::MilliSecToFps(16), 62);
    EXPECT_EQ(SysUtil::FpsToMilliSec(60), 16);
    EXPECT_EQ(SysUtil::FpsToMilliSec(0), 0);
    // One millisecond is 10000 ticks, so -19999 ticks are -1.9999 ms and become -1.
    EXPECT_EQ(SysUtil::TickToMilliSec(-19999), -1);
    EXPECT_EQ(SysUtil::MilliSecToTick(3), 30000);
    EXPECT_FLOAT_EQ(SysUtil::MilliSecToSec(1500), 1.5f);
    EXPECT_EQ(SysUtil::GetAddr("10.0.0.1", 8780), "10.0.0.1:8780");
}

TEST(SysUtil, TextNormalisationAndLineEnds) {
    // Outer spaces are dropped, letters lowered, and inner spaces and hyphens both become
    // underscores. That is why the two spellings in the next check are equal.
    EXPECT_EQ(SysUtil::GetPureStr("  Fire-Ball Level "), "fire_ball_level");
    EXPECT_TRUE(SysUtil::StrPureEqual("Fire Ball", "fire-ball"));
    // All line ends at the end of the text are removed, not just one, while a leading one stays.
    EXPECT_EQ(SysUtil::RmEnterKeyInStr("abc\r\n\n"), "abc");
    EXPECT_EQ(SysUtil::RmEnterKeyInStr("\nabc"), "\nabc");
    EXPECT_EQ(SysUtil::RmEnterKeyInStr(""), "");
    // A lone carriage return does not count as a line end here; a line feed does.
    EXPECT_FALSE(SysUtil::DetectEnterKeyInStr("abc\r"));
    EXPECT_TRUE(SysUtil::DetectEnterKeyInStr("abc\n"));
    EXPECT_FALSE(SysUtil::DetectEnterKeyInStr(""));
}

TEST(SysUtil, ToleranceIsStrict) {
    // The differences are about 0.000009 and 0.00002, so the tolerance must lie between them.
    EXPECT_TRUE(SysUtil::IsEqual(1.0f, 1.000009f));
    EXPECT_FALSE(SysUtil::IsEqual(1.0f, 1.00002f));
}

TEST(SysUtil, Md5OfTextAndStreamIsLowerCaseHex) {
    EXPECT_EQ(SysUtil::GetMD5Str("abc"), "900150983cd24fb0d6963f7d28e17f72");
    std::istringstream in("abc");
    EXPECT_EQ(SysUtil::GetMD5Str(in), "900150983cd24fb0d6963f7d28e17f72");
    // Each non-ASCII character is digested as one '?'.
    EXPECT_EQ(SysUtil::GetMD5Str("a\xE4\xB8\xADz"), SysUtil::GetMD5Str("a?z"));
}

TEST(SysUtil, GuidIsThirtyTwoLowerHexDigits) {
    const auto a = SysUtil::CreateGUID();
    ASSERT_EQ(a.size(), 32u);
    EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(a, SysUtil::CreateGUID());
}

TEST(SysUtil, FailedAssertionWritesOnePlainEntryAndReturns) {
    LogCapture log;
    // A condition that holds writes nothing, so the single entry below comes from the failed one.
    SysUtil::Assert(true, "fine");
    SysUtil::Assert(false, "stream read out of bound");
    const auto entries = log.Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].message, "assert failed:\nstream read out of bound");
    EXPECT_EQ(entries[0].type, engine::LogType::Log);
    // The switch is static and outlives the test, so it is set back before the last check.
    SysUtil::isDebug = false;
    SysUtil::Assert(false, "off");
    SysUtil::isDebug = true;
    EXPECT_EQ(log.Entries().size(), 1u);
}

TEST(SysUtil, VectorsAndDirections) {
    // The heights 5 and -3 are ignored, and the x difference of about 0.000001 is within
    // tolerance.
    EXPECT_TRUE(SysUtil::IsEqualXZ({1, 5, 2}, {1.000001f, -3, 2}));
    EXPECT_FALSE(SysUtil::IsEqual(engine::Vector3{1, 5, 2}, engine::Vector3{1, 5.1f, 2}));
    // The direction runs from the second point to the first with the height dropped: (3, 0, 4) has
    // length 5, which gives (0.6, 0, 0.8).
    const auto d = SysUtil::MakeOrientation({3, 5, 4}, {0, 0, 0});
    EXPECT_FLOAT_EQ(d.x, 0.6f);
    EXPECT_EQ(d.y, 0.0f);
    EXPECT_FLOAT_EQ(d.z, 0.8f);
    // The points differ only in height, so nothing is left to normalise. The result is the zero
    // vector and not a division by zero.
    EXPECT_EQ(SysUtil::MakeOrientation({1, 9, 1}, {1, 0, 1}), engine::Vector3::zero());
    EXPECT_EQ(SysUtil::TransKeyCodeToKey(SysUtil::TransKeyToKeyCode(27)), 27);
}

TEST(SysUtil, RayMeetsPlaneAheadOfItsStartOnly) {
    const engine::Plane ground(engine::Vector3::up(), engine::Vector3::zero());
    const struct {
        engine::Vector3 start, direction;
        bool hit;
        engine::Vector3 at;
    } cases[] = {
        {{1, 4, 2}, {0, -8, 0}, true, {1, 0, 2}},      // a long direction is made unit length first
        {{0, 3, 0}, {3, -3, 0}, true, {3, 0, 0}},      // slanting
        {{1, 4, 2}, {0, 1, 0}, false, {0, 0, 0}},      // away from the plane
        {{1, 4, 2}, {1, 0, 0}, false, {0, 0, 0}},      // parallel
        {{1, 4, 2}, {0, 0, 0}, false, {0, 0, 0}},      // no direction at all
    };
    for (const auto& c : cases) {
        // The nines show that a miss also writes the output: the expected point is then zero, not
        // the old value.
        engine::Vector3 at{9, 9, 9};
        EXPECT_EQ(SysUtil::RaycastPlane(c.start, c.direction, ground, at), c.hit);
        // Making the direction unit length brings in rounding. The slanting ray, for example,
        // drops 3 while moving 3 along x and lands at (3, 0, 0) only approximately.
        EXPECT_NEAR(at.x, c.at.x, 1e-5f);
        EXPECT_NEAR(at.y, c.at.y, 1e-5f);
        EXPECT_NEAR(at.z, c.at.z, 1e-5f);
    }
}

TEST(SysUtil, DebugBoundsDrawTwelveEdgesThroughTheMatrixWhileDebugging) {
    engine::DebugDraw::Clear();
    // The second triple holds half sizes, so the box measures 2 by 4 by 6 before the matrix
    // applies.
    const engine::Bounds box{{0, 0, 0}, {1, 2, 3}};
    const engine::Color red{1, 0, 0, 1};
    SysUtil::DrawDebugBounds(box, engine::Matrix4x4::TRS({10, 0, 0}, {}, {2, 1, 1}), red);
    const auto& lines = engine::DebugDraw::Lines();
    ASSERT_EQ(lines.size(), 12u);
    for (const auto& line : lines) {
        EXPECT_EQ(line.color, red);
        const engine::Vector3 d = line.end - line.start;  // one axis per edge, at the box's scaled size
        // Doubling x turns the 2 into 4 and moving by 10 puts the x faces at 8 and 12. The edges
        // must all run in the positive direction, since a reversed one would not match.
        EXPECT_TRUE((d == engine::Vector3{4, 0, 0}) || (d == engine::Vector3{0, 4, 0}) || (d == engine::Vector3{0, 0, 6}))
            << d.x << "," << d.y << "," << d.z;
        EXPECT_TRUE(line.start.x == 8.0f || line.start.x == 12.0f);
    }
    EXPECT_EQ(lines[0].start, (engine::Vector3{8, -2, -3}));

    // The old lines are removed first, so an empty list shows that nothing was drawn while
    // debugging was off.
    engine::DebugDraw::Clear();
    SysUtil::isDebug = false;
    SysUtil::DrawDebugBounds(box, engine::Matrix4x4::identity(), red);
    SysUtil::isDebug = true;
    EXPECT_TRUE(engine::DebugDraw::Lines().empty());
}
