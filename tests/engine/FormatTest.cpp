/*
 * Compares the text that Format makes with expected strings, and checks that numbers survive the
 * trip to text and back. The format table is evaluated in full before its first comparison, so one
 * item that throws ends that test. The locale test changes the locale of the whole process, and so
 * sets it back to "C" at its end for the tests that follow.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Format.h"
#include "engine/ScratchFolder.h"
#include "engine/Number.h"

namespace engine {
namespace {

struct Case {
    std::string expected;
    std::string actual;
};

TEST(Format, CompositeItemsAndNumberFormats) {
    // Widths count characters and not UTF-8 bytes: "hé" is three bytes, yet gets two spaces to
    // fill 4. In a custom pattern a comma after the last digit place divides by 1000, so 1234567
    // becomes 1234.567 and prints 1235. The second of several sections serves negatives and brings
    // its own sign, which is why -1.5 gives (1.50).
    const std::vector<Case> cases = {
        // default text forms: shortest round trip, plain between 1E-05 and the type's precision
        {"5", Format("{0}", 5)},
        {"0.1", Format("{0}", 0.1f)},
        {"0.33333334", Format("{0}", 1.0f / 3.0f)},
        {"0.1", Format("{0}", 0.1)},
        {"0.0001", Format("{0}", 0.0001)},
        {"1E-05", Format("{0}", 1e-05)},
        {"100000000000000", Format("{0}", 1e14)},
        {"1E+15", Format("{0}", 1e15)},
        {"1234567", Format("{0}", 1234567.0f)},
        {"16777216", Format("{0}", 16777216.0f)},
        {"1E+07", Format("{0}", 1e7f)},
        {"-0.5", Format("{0}", -0.5)},
        {"True|False", Format("{0}|{1}", true, false)},
        {"a b", Format("{0} {1}", "a", std::string("b"))},
        {"-9223372036854775808", Format("{0}", INT64_MIN)},
        {"18446744073709551615|4294967295", Format("{0}|{1}", UINT64_MAX, UINT32_MAX)},
        {"0|-7", Format("{0}|{1}", 0, -7)},
        // width
        {"   42|42   |", Format("{0,5}|{0,-5}|", 42)},
        {"héllo", Format("{0,3}", "héllo")},
        {"  hé", Format("{0,4}", "hé")},
        // integers
        {"05", Format("{0:D2}", 5)},
        {"-05", Format("{0:D2}", -5)},
        {"123", Format("{0:D2}", 123)},
        {"0", Format("{0:D1}", 0)},
        {"FF", Format("{0:X}", 255)},
        {"ffffffff", Format("{0:x8}", -1)},
        {"ffffffffffffffff", Format("{0:x}", std::int64_t{-1})},
        // fixed, grouped, percent: half away from zero on the exact value
        {"2.3", Format("{1:f1}", "x", 2.25)},
        {"1.00", Format("{0:F2}", 1.005)},  // 1.005 is stored just below
        {"0.13", Format("{0:F2}", 0.125)},
        {"3|-3", Format("{0:F0}|{1:F0}", 2.5, -2.5)},
        {"0.00", Format("{0:F2}", -0.001)},
        {"12.00", Format("{0:F2}", 12)},
        {"0.10000000000000000555", Format("{0:F20}", 0.1)},
        {"10.0", Format("{0:F1}", 9.96)},
        {"1.23", Format("{0:F}", 1.2345)},
        {"50%", Format("{0:P0}", 0.5)},
        {"12.3%", Format("{0:P1}", 0.1234)},
        {"1,234,567", Format("{0:N0}", 1234567)},
        {"-1,234", Format("{0:N0}", -1234)},
        {"12.5", Format("{0:N1}", 12.5f)},
        {"1,234.6", Format("{0:N1}", 1234.56)},
        {"0.0", Format("{0:N1}", 0.0f)},
        {"1.23E+004", Format("{0:E2}", 12345.0)},
        {"1.23E+03", Format("{0:G3}", 1234.5678)},
        {"0.00E+000", Format("{0:E2}", 0.0)},
        {"0.00", Format("{0:F2}", 5e-324)},
        // custom patterns
        {"12M", Format("{0:#}M", 12)},
        {"", Format("{0:#}", 0)},
        {"13", Format("{0:#}", 12.5f)},
        {"5", Format("{0:0.#}", 5)},
        {"2.3", Format("{0:0.#}", 2.25)},
        {"0", Format("{0:0.#}", 0.04)},
        {"-1.5", Format("{0:0.#}", -1.5)},
        {"99999", Format("{0:0.#}", 99999)},
        {"07", Format("{0:00}", 7)},
        {"07.3", Format("{0:00.0}", 7.25)},
        {"3.14", Format("{0:#0.00}", 3.14159)},
        {"1,234,567", Format("{0:#,##0}", 1234567)},
        {"1235", Format("{0:#,}", 1234567)},
        {"25%", Format("{0:0%}", 0.25)},
        {".5", Format("{0:#.##}", 0.5)},
        {"(1.50)", Format("{0:0.00;(0.00)}", -1.5)},
        {"nil", Format("{0:0;-0;nil}", 0)},
        {"12-34", Format("{0:00-00}", 1234)},
        {"#5", Format("{0:\\#0}", 5)},
        // braces
        {"{1}", Format("{{{0}}}", 1)},
        {"{}", Format("{{}}")},
    };
    for (const Case& c : cases) EXPECT_EQ(c.expected, c.actual);

    std::string huge = Format("{0:N0}", 1.7976931348623157e308);  // needs the exact expansion
    // The largest double has 309 digits before the point, in 103 groups with 102 commas between
    // them. The first 31 characters hold 24 digits, more than the 17 that are enough to identify a
    // double, so padding with zeros after those would fail.
    EXPECT_EQ("179,769,313,486,231,570,814,527", huge.substr(0, 31));
    EXPECT_EQ(309u + 102u, huge.size());
}

// In order: an item left open, an index with no argument, a lone closing brace, an index that is
// no number, an integer format on a double, and an unknown format letter.
TEST(Format, MalformedItemsThrow) {
    EXPECT_THROW(Format("{0", 1), FormatError);
    EXPECT_THROW(Format("{1}", 1), FormatError);
    EXPECT_THROW(Format("a}b"), FormatError);
    EXPECT_THROW(Format("{x}", 1), FormatError);
    EXPECT_THROW(Format("{0:D2}", 1.5), FormatError);
    EXPECT_THROW(Format("{0:Q}", 1), FormatError);
}

TEST(Number, ParsesAndPrintsInvariantly) {
    EXPECT_EQ(42, TryParseInt(" +42 "));
    EXPECT_EQ(-7, TryParseInt("-7"));
    EXPECT_FALSE(TryParseInt("4.2"));
    // One above the largest int: out of range is refused, not wrapped.
    EXPECT_FALSE(TryParseInt("2147483648"));
    EXPECT_FALSE(TryParseInt(""));
    EXPECT_FALSE(TryParseInt("1,000"));
    // 2^53 + 1 has no exact double, so a parse by way of one would end in 992.
    EXPECT_EQ(9007199254740993LL, TryParseLong("9007199254740993"));
    // Doubles may carry group commas where ints may not, though not in front, as `,5` below shows.
    EXPECT_EQ(1234.5, TryParseDouble("1,234.5"));
    EXPECT_EQ(0.5, TryParseDouble(".5"));
    EXPECT_EQ(-250.0, TryParseDouble("-2.5e2"));
    EXPECT_FALSE(TryParseDouble("1.5x"));
    EXPECT_FALSE(TryParseDouble(",5"));
    EXPECT_EQ(0.1f, TryParseFloat("0.1"));
    // Floating-point overflow gives infinity and underflow gives zero, where the int parse above
    // refuses.
    EXPECT_TRUE(std::isinf(ParseFloat("3.5e39")));
    EXPECT_EQ(0.0, ParseDouble("1e-400"));
    EXPECT_THROW(ParseInt("seven"), FormatError);
    // These include the largest finite values and subnormals such as 7.0e-45f. Exact equality
    // demands that the printed digits lead back to the very same value.
    for (float f : {0.1f, 1.0f / 3.0f, 3.4028235e38f, 1.17549435e-38f, 7.0e-45f})
        EXPECT_EQ(f, ParseFloat(ToString(f))) << ToString(f);
    for (double d : {0.1, 1.0 / 3.0, 1.7976931348623157e308, 5e-324, 123456789.125})
        EXPECT_EQ(d, ParseDouble(ToString(d))) << ToString(d);
}

// A German locale, compiled into a scratch folder when the machine has none installed.
bool UseGermanLocale() {
    if (std::setlocale(LC_ALL, "de_DE.UTF-8")) return true;
    static const ScratchFolder scratch("engine-locale");  // kept while the locale may be in use
    const std::string folder = scratch.str();
    std::string build = "localedef -i de_DE -f UTF-8 " + folder + "/de_DE.UTF-8 >/dev/null 2>&1";
    // A failed build, as where localedef is missing, returns false and lets the caller skip.
    // LOCPATH has to be set before the second setlocale, which looks there for the new locale.
    if (std::system(("mkdir -p " + folder + " && " + build).c_str()) != 0) return false;
    ::setenv("LOCPATH", folder.c_str(), 1);
    return std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
}

// A locale with a decimal comma must change nothing.
TEST(Number, IgnoresTheProcessLocale) {
    if (!UseGermanLocale()) GTEST_SKIP() << "no German locale can be made on this machine";
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 2.5);
    ASSERT_STREQ("2,5", probe);  // the locale really is in force
    EXPECT_EQ(2.5, ParseDouble("2.5"));
    EXPECT_EQ(0.1f, ParseFloat("0.1"));
    // With German rules these would read 2,5 and 1.234,50: the point and the comma change roles.
    EXPECT_EQ("2.5|1,234.50|0.1", Format("{0}|{1:N2}|{2}", 2.5, 1234.5, 0.1f));
    std::setlocale(LC_ALL, "C");
}

}  // namespace
}  // namespace engine
