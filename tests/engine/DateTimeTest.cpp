#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <random>
#include <span>
#include <thread>
#include <vector>

#include "engine/DateTime.h"
#include "engine/EngineRandom.h"
#include "engine/Format.h"

namespace engine {
namespace {

// A zone eight hours east of UTC without daylight saving, and a fixed clock.
class DateTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("TZ", "CST-8", 1);
        ::tzset();
    }
    void TearDown() override {
        DateTime::SetClock({});
        ::unsetenv("TZ");
        ::tzset();
    }
};

TEST_F(DateTimeTest, TicksFieldsAndEpochMilliseconds) {
    EXPECT_EQ(DateTime::UnixEpochTicks, DateTime(1970, 1, 1).Ticks());
    EXPECT_EQ(0, DateTime(1, 1, 1).Ticks());
    EXPECT_EQ(DateTime::MaxTicks, DateTime(9999, 12, 31, 23, 59, 59, 999).Ticks() + 9999);

    DateTime local = DateTime::FromMillisecondsSince1970(0).ToLocalTime();
    EXPECT_EQ(DateTime(1970, 1, 1, 8, 0, 0), local);
    EXPECT_EQ(DateTimeKind::Local, local.Kind());
    EXPECT_EQ(0, local.ToMillisecondsSince1970());
    EXPECT_EQ(0, DateTime(1970, 1, 1, 8, 0, 0).ToMillisecondsSince1970());  // unspecified reads as local
    EXPECT_EQ(1714528800123, DateTime(2024, 5, 1, 2, 0, 0, 123, DateTimeKind::Utc).ToMillisecondsSince1970());

    DateTime d(2024, 2, 29, 13, 5, 9, 250);
    EXPECT_EQ(2024, d.Year());
    EXPECT_EQ(2, d.Month());
    EXPECT_EQ(29, d.Day());
    EXPECT_EQ(13, d.Hour());
    EXPECT_EQ(5, d.Minute());
    EXPECT_EQ(9, d.Second());
    EXPECT_EQ(250, d.Millisecond());
    EXPECT_EQ(60, d.DayOfYear());
    EXPECT_EQ(DayOfWeek::Thursday, d.DayOfWeek());
    EXPECT_EQ(DateTime(2024, 2, 29), d.Date());
    EXPECT_EQ(DateTime(2024, 3, 1, 13, 5, 10, 250), d.AddHours(24).AddSeconds(1.0004));
    EXPECT_EQ(DateTime(2025, 2, 28, 13, 5, 9, 250), d.AddYears(1));
    EXPECT_EQ(DateTime(2024, 4, 29, 13, 5, 9, 250), d.AddMonths(2));
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(1, 1, 1).AddSeconds(-1), std::out_of_range);

    TimeSpan span = DateTime(2024, 1, 1) - DateTime(2024, 1, 2, 3, 4, 5);
    EXPECT_EQ(-1, span.Days());
    EXPECT_EQ(-3, span.Hours());
    EXPECT_EQ(-5, span.Seconds());
    EXPECT_DOUBLE_EQ(-97445.0, span.TotalSeconds());
}

TEST_F(DateTimeTest, ReplacedClockDrivesNow) {
    DateTime::SetClock([] { return DateTime(2024, 5, 1, 23, 30, 0, 0, DateTimeKind::Utc).Ticks(); });
    EXPECT_EQ(DateTime(2024, 5, 2, 7, 30, 0), DateTime::Now());
    EXPECT_EQ(DateTime(2024, 5, 2), DateTime::Today());
    EXPECT_EQ(DateTimeKind::Utc, DateTime::UtcNow().Kind());
}

TEST_F(DateTimeTest, PatternsAndParsing) {
    DateTime d(2024, 5, 1, 9, 7, 3, 45);
    EXPECT_EQ("2024-05-01 09:07:03.045", d.ToString("yyyy-MM-dd HH:mm:ss.fff"));
    EXPECT_EQ("05月01日09:07", d.ToString("MM月dd日HH:mm"));
    EXPECT_EQ("2024/05/01", d.ToString("yyyy/MM/dd"));
    EXPECT_EQ("05/01/2024 09:07:03", d.ToString());
    EXPECT_EQ("Wed, 1 May 24 9:07 AM", d.ToString("ddd, d MMM yy h:mm tt"));
    EXPECT_EQ("2024-05-01T09:07:03.0450000Z", DateTime::SpecifyKind(d, DateTimeKind::Utc).ToString("o"));
    EXPECT_THROW(d.ToString("q"), FormatError);

    EXPECT_EQ(DateTime(2024, 5, 1, 10, 0, 0), DateTime::TryParse("2024-05-01 10:00:00"));
    EXPECT_EQ(DateTime(2024, 5, 1), DateTime::TryParse("2024/5/1"));
    EXPECT_EQ(DateTime(2024, 5, 1, 22, 30, 0), DateTime::TryParse("05/01/2024 10:30 PM"));
    EXPECT_EQ(DateTime(2024, 5, 1, 10, 0, 0).AddTicks(1234567), DateTime::TryParse("2024-05-01T10:00:00.1234567"));
    EXPECT_EQ(DateTime(2024, 5, 1, 18, 0, 0), DateTime::TryParse("2024-05-01T10:00:00Z"));  // to local time
    EXPECT_EQ(DateTime(2024, 5, 1, 10, 0, 0), DateTime::TryParse("2024-05-01 10:00:00+08:00"));
    for (const char* bad : {"", "2024-02-30", "2024-05-01 25:00", "2024-05-01x", "noon", "2024-05"})
        EXPECT_FALSE(DateTime::TryParse(bad)) << bad;
}

class ScriptedRandom : public RandomSource {
public:
    explicit ScriptedRandom(std::vector<int> draws) : draws_(std::move(draws)) {}
    int Range(int, int) override { return draws_.at(next_++); }
    float Range(float min, float) override { return min; }
    double NextDouble() override { return 0; }

private:
    std::vector<int> draws_;
    std::size_t next_ = 0;
};

TEST(EngineRandom, SeededRepeatsAndScriptedReplaces) {
    auto draw = [] {
        std::vector<float> out;
        for (int i = 0; i < 50; ++i) {
            int n = EngineRandom::Range(3, 7);
            EXPECT_TRUE(n >= 3 && n < 7) << n;
            float f = EngineRandom::Range(-1.0f, 1.0f);
            EXPECT_TRUE(f >= -1.0f && f <= 1.0f) << f;
            out.push_back(static_cast<float>(n) + f);
        }
        return out;
    };
    EngineRandom::Seed(7);
    auto first = draw();
    EngineRandom::Seed(7);
    EXPECT_EQ(first, draw());
    EXPECT_EQ(5, EngineRandom::Range(5, 5));

    EngineRandom::Replace(std::make_unique<ScriptedRandom>(std::vector<int>{0, 0}));
    std::vector<int> items{1, 2, 3};
    EngineRandom::Shuffle(items);  // swaps 2<->0, then 1<->0
    EXPECT_EQ((std::vector<int>{2, 3, 1}), items);
    EngineRandom::Replace(nullptr);
}

// A run of draws is the same run of single draws: values, the stream after them (across a block's
// end), an empty range that draws nothing, and a script that replaces the source.
TEST(EngineRandom, ARunOfDrawsIsThatManySingleDraws) {
    std::vector<int> run(400);
    EngineRandom::Seed(3);
    EngineRandom::Ranges(0, 5, std::span<int>(run).first(1));
    EngineRandom::Ranges(0, 5, std::span<int>(run).subspan(1));
    EngineRandom::Ranges(4, 4, std::span<int>(run).first(0));
    std::vector<int> empty(3, -1);
    EngineRandom::Ranges(9, 9, empty);
    const int after = EngineRandom::Range(-50, 50);
    EngineRandom::Seed(3);
    for (std::size_t i = 0; i < run.size(); ++i) ASSERT_EQ(run[i], EngineRandom::Range(0, 5)) << "draw " << i;
    EXPECT_EQ(after, EngineRandom::Range(-50, 50));
    EXPECT_EQ(empty, (std::vector<int>{9, 9, 9}));

    // Runs that start and end at odd words, span whole batches and cross blocks' ends, over ranges
    // from one value to the widest: each the same as its single draws, the stream as after them.
    const struct {
        std::size_t length;
        int min, max;
    } runs[] = {{1, 0, 5}, {2, 0, 7}, {3, -3, 3}, {63, 0, 2}, {64, 0, 1000}, {65, 0, 9},
                {311, 0, 5}, {313, 0, 6}, {700, INT32_MIN, INT32_MAX}, {5, 0, 5}};
    std::vector<std::vector<int>> drawn;
    EngineRandom::Seed(11);
    for (const auto& r : runs) {
        drawn.emplace_back(r.length);
        EngineRandom::Ranges(r.min, r.max, drawn.back());
    }
    const int tail = EngineRandom::Range(0, 1 << 30);
    EngineRandom::Seed(11);
    for (std::size_t k = 0; k < std::size(runs); ++k)
        for (std::size_t i = 0; i < runs[k].length; ++i)
            ASSERT_EQ(drawn[k][i], EngineRandom::Range(runs[k].min, runs[k].max)) << "run " << k << ", draw " << i;
    EXPECT_EQ(tail, EngineRandom::Range(0, 1 << 30));

    EngineRandom::Replace(std::make_unique<ScriptedRandom>(std::vector<int>{2, 0, 1}));
    std::vector<int> scripted(3);
    EngineRandom::Ranges(0, 3, scripted);
    EXPECT_EQ(scripted, (std::vector<int>{2, 0, 1}));
    EngineRandom::Replace(nullptr);
}

// A seeded stream draws what the standard 64-bit twister with that seed draws, through every kind
// of draw and across its 312-word blocks, also when reseeded part-way through a block; a seed used
// for a few draws only must not change them (battles replay from it).
TEST(EngineRandom, SeededStreamIsTheStandardTwister) {
    for (const std::uint64_t seed : {0ull, 1ull, 200ull, 0xFFFFFFFFFFFFFFFFull}) {
        for (const int draws : {1, 5, 157, 700}) {
            EngineRandom::Seed(seed);
            std::mt19937_64 expected(seed);
            for (int i = 0; i < draws; ++i) {
                switch (i % 3) {
                    case 0:
                        ASSERT_EQ(std::uniform_int_distribution<int>(0, 999)(expected), EngineRandom::Range(0, 1000))
                            << "seed " << seed << " draw " << i;
                        break;
                    case 1:
                        ASSERT_EQ((std::generate_canonical<float, 24>(expected)), EngineRandom::Range(0.0f, 1.0f));
                        break;
                    default:
                        ASSERT_EQ(std::uniform_real_distribution<double>(0.0, 1.0)(expected), EngineRandom::NextDouble());
                }
            }
        }
        EngineRandom::Seed(seed);
        std::mt19937_64 view(seed ^ 0x9E3779B97F4A7C15ull);
        for (int i = 0; i < 400; ++i) ASSERT_EQ(std::uniform_int_distribution<int>(0, 99)(view), ViewRandom::Range(0, 100));
    }
}

// The general stream's integers, pinned: auto play and drops read them, and a battle's log follows.
TEST(EngineRandom, SeededIntegersArePinned) {
    struct Case {
        std::uint64_t seed;
        int min, max;
        std::vector<int> draws;
    };
    const Case cases[] = {
        {1ull, 0, 3, {0, 0, 1, 0, 1}},
        {42ull, -5, 5, {2, 1, 2, -4, 4}},
        {200ull, 0, 1 << 30, {407738233, 441986234, 159706165, 621396367, 1026623587}},
        {7ull, INT32_MIN, INT32_MAX, {1092576561, 1929733971, -1643193151, 1683254275, -1540726905}},
        {0xFFFFFFFFFFFFFFFFull, 1, 2, {1, 1, 1, 1, 1}},
        {12345ull, -1000000, 7, {-642368, -599555, -310612, -440261, -425545}},
    };
    for (const Case& c : cases) {
        EngineRandom::Seed(c.seed);
        std::vector<int> got;
        for (std::size_t i = 0; i < c.draws.size(); ++i) got.push_back(EngineRandom::Range(c.min, c.max));
        EXPECT_EQ(c.draws, got) << "seed " << c.seed << " [" << c.min << ", " << c.max << ")";
    }
}

// The written-out bounded draw takes what the standard distribution takes from the generator,
// rejected words included (a word of 0 is rejected for every range that does not divide 2^64).
TEST(EngineRandom, BoundedDrawRejectsAsTheStandardDistribution) {
    struct Script {
        using result_type = std::uint64_t;
        static constexpr result_type min() { return 0; }
        static constexpr result_type max() { return ~result_type{0}; }
        std::vector<result_type> words;
        std::size_t next = 0;
        result_type operator()() { return words.at(next++); }
    };
    // Each ends in a word that no range here rejects.
    const std::vector<std::uint64_t> words[] = {
        {0, 0, 0x8000000000000000ull, 0x0123456789ABCDEFull},
        {0, 1},
        {0x5555555555555555ull, 0x0123456789ABCDEFull},
        {~0ull, 0x0123456789ABCDEFull},
    };
    const std::pair<int, int> ranges[] = {{0, 2}, {0, 3}, {-4, 6}, {0, 1000}, {1, INT32_MAX}, {INT32_MIN, INT32_MAX}};
    for (const auto& w : words) {
        for (const auto& [min, max] : ranges) {
            Script ours{w}, standard{w};
            const int expected = std::uniform_int_distribution<int>(min, max - 1)(standard);
            EXPECT_EQ(expected, UniformIntBelow(ours, min, max)) << w[0] << " [" << min << ", " << max << ")";
            EXPECT_EQ(standard.next, ours.next) << w[0] << " [" << min << ", " << max << ")";
        }
    }
}

// Draws from several threads at once are each whole: together they are the seed's sequence.
TEST(EngineRandom, DrawsFromManyThreadsTakeTheSequenceApartWithoutTearingIt) {
    constexpr int kThreads = 4, kDraws = 20000;
    EngineRandom::Seed(3);
    std::vector<int> alone(kThreads * kDraws);
    for (int& v : alone) v = EngineRandom::Range(0, 1 << 30);
    EngineRandom::Seed(3);
    std::vector<std::vector<int>> drawn(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&drawn, t] {
            for (int i = 0; i < kDraws; ++i) drawn[static_cast<std::size_t>(t)].push_back(EngineRandom::Range(0, 1 << 30));
        });
    for (auto& th : threads) th.join();
    std::vector<int> together;
    for (const auto& d : drawn) together.insert(together.end(), d.begin(), d.end());
    std::sort(alone.begin(), alone.end());
    std::sort(together.begin(), together.end());
    EXPECT_EQ(alone, together);
}

// What a view draws never moves the general stream: the same seed gives the same general draws
// whether or not views drew in between; a scripted source serves the views too.
TEST(EngineRandom, ViewDrawsLeaveTheGeneralStreamAlone) {
    const auto general = [](bool viewsDraw) {
        EngineRandom::Seed(11);
        std::vector<int> out;
        for (int i = 0; i < 20; ++i) {
            if (viewsDraw) ViewRandom::Range(0, 1000);
            out.push_back(EngineRandom::Range(0, 1000));
        }
        return out;
    };
    EXPECT_EQ(general(false), general(true));
    EngineRandom::Seed(11);
    const int view = ViewRandom::Range(0, 1000000);
    EngineRandom::Seed(11);
    EXPECT_EQ(view, ViewRandom::Range(0, 1000000)) << "the seed seeds the view stream too";

    EngineRandom::Replace(std::make_unique<ScriptedRandom>(std::vector<int>{4, 2}));
    EXPECT_EQ(ViewRandom::Range(0, 10), 4);
    EXPECT_EQ(EngineRandom::Range(0, 10), 2);
    EngineRandom::Replace(nullptr);
}

}  // namespace
}  // namespace engine
