#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "foundation/BezierCurve.h"
#include "foundation/MathUtil.h"
#include "foundation/NumHelper.h"

using engine::Vector3;
using Framework::Util::MathUtil;

TEST(NumHelperTest, ShortNumberTexts) {
    struct Case {
        std::int64_t num;
        const char* number;
        const char* box;
    };
    const Case cases[] = {
        {0, "0", "0"},
        {-250000, "-250000", "-250000"},
        {9999, "9999", "9999"},
        {10000, "10000", "10K"},
        {99999, "99999", "99K"},
        {100000, "100K", "100K"},
        {9999999, "9999K", "9999K"},
        {10000000, "10M", "10M"},
        {12345678, "12M", "12M"},
        {2147483647, "2147M", "2147M"},
        // 64-bit amounts whole: cut to 32 bits these read as debts or as a few coins.
        {2147483648LL, "2147M", "2147M"},
        {4294967297LL, "4294M", "4294M"},
        {9007199254740992LL, "9007199254M", "9007199254M"},
        {std::numeric_limits<std::int64_t>::max(), "9223372036854M", "9223372036854M"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumHelper::ToNumberString(c.num), c.number) << c.num;
        EXPECT_EQ(NumHelper::ToBoxNumberString(c.num), c.box) << c.num;
    }
    // Counts read in: none below zero, and a 32-bit one held at its top instead of wrapping.
    const std::int64_t counts[][3] = {{-1, 0, 0}, {0, 0, 0}, {7, 7, 7}, {2147483648LL, 2147483648LL, 2147483647}, {-4294967297LL, 0, 0}};
    for (const auto& c : counts) {
        EXPECT_EQ(NumHelper::Count(c[0]), c[1]) << c[0];
        EXPECT_EQ(NumHelper::Count32(c[0]), c[2]) << c[0];
    }
    EXPECT_EQ(NumHelper::ToRome(1), "Ⅰ");
    EXPECT_EQ(NumHelper::ToRome(4), "Ⅳ");
    EXPECT_EQ(NumHelper::ToRome(10), "Ⅹ");
    EXPECT_EQ(NumHelper::ToRome(0), "");
    EXPECT_EQ(NumHelper::ToRome(11), "");
}

TEST(MathUtilTest, RoundingAndComparisons) {
    EXPECT_EQ(MathUtil::Round(2.5, 0), 3.0);
    EXPECT_EQ(MathUtil::Round(-2.5, 0), -2.0);
    EXPECT_DOUBLE_EQ(MathUtil::Round(1.235, 2), 1.24);
    EXPECT_EQ(MathUtil::Truncate(-1.7), -1.0);
    EXPECT_TRUE(MathUtil::IsEqual(1.0f, 1.000005f));
    EXPECT_FALSE(MathUtil::IsEqual(1.0f, 1.00002f));
    EXPECT_FALSE(MathUtil::IsEqual(Vector3(1, 2, 3), Vector3(1, 2, 3.001f)));
    EXPECT_TRUE(MathUtil::IsPowerOfTwo(0));
    EXPECT_TRUE(MathUtil::IsPowerOfTwo(1));
    EXPECT_FALSE(MathUtil::IsPowerOfTwo(6));
    EXPECT_TRUE(MathUtil::IsPowerOfTwo(INT32_MIN));  // the sign bit alone
    EXPECT_FALSE(MathUtil::IsPowerOfTwo(-2));
}

TEST(MathUtilTest, SeededShufflesDrawThroughTheBattleStream) {
    struct Draw {
        int range, reason;
        std::vector<int> params;
        bool operator==(const Draw&) const = default;
    };
    std::vector<Draw> draws;
    std::vector<int> script{0, 2, 1, 0};
    RandomBattleDraw::GetRandomValue.Install([&](int range, int reason, std::span<const int> params) {
        draws.push_back({range, reason, std::vector<int>(params.begin(), params.end())});
        const int v = script[(draws.size() - 1) % script.size()];
        return v < range ? v : 0;
    });

    std::vector<char> list{'a', 'b', 'c', 'd'};
    MathUtil::randomize(list, true);
    // a=4 draws 0: swap 3,0 -> d b c a; a=3 draws 2: no swap; a=2 draws 1: no swap; a=1 draws 0.
    EXPECT_EQ(list, (std::vector<char>{'d', 'b', 'c', 'a'}));
    const int R = RandomBattleDraw::RANDOMIZE;
    EXPECT_EQ(draws, (std::vector<Draw>{{4, R, {3, 4}}, {3, R, {2, 4}}, {2, R, {1, 4}}, {1, R, {0, 4}}}));

    draws.clear();
    std::vector<int> empty;
    MathUtil::randomize(empty, true);
    EXPECT_TRUE(draws.empty());

    // Repeats count as draws: 0, 2, 1 fills three; the draw index runs on over the repeat.
    script = {0, 0, 2, 1};
    EXPECT_EQ(MathUtil::RandomInt(3, true), (std::vector<std::int32_t>{0, 2, 1}));
    ASSERT_EQ(draws.size(), 4u);
    EXPECT_EQ(draws[3], (Draw{3, R, {3, 3}}));
    draws.clear();
    EXPECT_TRUE(MathUtil::RandomInt(0, true).empty());
    EXPECT_TRUE(draws.empty());
    RandomBattleDraw::GetRandomValue.Install(nullptr);
}

TEST(MathUtilTest, ArrayMergesAndSlices) {
    const std::vector<std::string> abc{"a", "b", "c"};
    EXPECT_EQ(MathUtil::MergerArray(abc, 5), (std::vector<std::string>{" ", " ", "a", "b", "c"}));
    EXPECT_EQ(MathUtil::MergerArray(abc, 2), (std::vector<std::string>{"b", "c"}));
    EXPECT_THROW(MathUtil::MergerArray(abc, -1), std::invalid_argument);
    EXPECT_EQ(MathUtil::MergerArray(abc, std::string("d")).back(), "d");
    EXPECT_EQ(MathUtil::SplitArray(abc, 1, 2), (std::vector<std::string>{"b", "c"}));
    EXPECT_TRUE(MathUtil::SplitArray(abc, 1, 0).empty());
    EXPECT_TRUE(MathUtil::SplitArray(abc, 2, 0).empty());
    EXPECT_TRUE(MathUtil::SplitArray(abc, 1, 3).empty());
}

TEST(LineTest, CrossingsOnTheGroundPlane) {
    Vector3 p;
    EXPECT_FALSE(Line::GetCrossPointY({0, 0, 0}, {1, 0, 1}, {0, 0, 1}, {1, 0, 2}, p));
    EXPECT_EQ(p, Vector3::zero());
    ASSERT_TRUE(Line::GetCrossPointY({0, 2, -1}, {0, 4, 1}, {-1, 0, 0}, {1, 0, 0}, p));
    EXPECT_EQ(p.x, 0.0f);
    EXPECT_EQ(p.z, 0.0f);
    EXPECT_EQ(p.y, 3.0f);  // the height follows the first line
}

TEST(BezierCurveTest, PointsOnTheCurves) {
    const Vector3 a(0, 0, 0), b(1, 2, 0), c(2, 0, 0), d(8, 8, 8);
    const BezierCurve3 q(a, b, c);
    EXPECT_EQ(q.Evaluate(0.5f), Vector3(1, 1, 0));
    EXPECT_EQ(q.Evaluate(0.0f), a);
    EXPECT_EQ(q.Evaluate(1.0f), c);
    const BezierCurve4 k(Vector3(8, 0, 0), Vector3(0, 8, 0), Vector3(0, 0, 8), d);
    EXPECT_EQ(k.Evaluate(0.5f), Vector3(1 + 0 + 0 + 1, 0 + 3 + 0 + 1, 0 + 0 + 3 + 1));
    EXPECT_EQ(k.Evaluate(1.0f), d);
    const BezierCurve2 l(std::vector<Vector3>{a, d, b, c, c});
    EXPECT_EQ(l.Evaluate(0.25f), Vector3(2, 2, 2));
    EXPECT_EQ(l.Evaluate(2.0f), Vector3(16, 16, 16));  // not clamped

    BezierCurve2 e;
    try {
        e.SetPoints(std::vector<Vector3>{d});
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "BezierCurve2 must have 2 points.");
    }
    EXPECT_EQ(e.p0, Vector3::zero());
    EXPECT_THROW(BezierCurve4(std::vector<Vector3>{a, b, c}), std::invalid_argument);
}
