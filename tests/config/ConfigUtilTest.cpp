/*
 * Checks two services of ConfigUtil: reading a row's column by a name put together at run time,
 * and turning a value into display text. The rows are built straight from their constructors, so
 * no table has to be loaded first. GetFieldValue and GetFormatValue are tested alone before
 * Format, which combines both jobs by replacing placeholders in a text with formatted column
 * values. A wrong name yields an empty or default result, while a bad number or format throws.
 */
#include <gtest/gtest.h>

#include "TableFixture.h"
#include "config/ConfigUtil.h"
#include "config/tables/ConfChatRoomLanguage.h"
#include "config/tables/ConfRaidResRatio.h"
#include "config/tables/ConfVideoAd.h"

TEST(ConfigUtil, ColumnsByComputedName) {
    const ConfVideoAd row(5, "t", "k", "", "", "", "v1", "v2", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
                          "", "", "", "v20");
    EXPECT_EQ(ConfigUtil::GetFieldValue(row, "value" + std::to_string(20)), "v20");
    // The untyped getter returns text for a number column too, and an empty optional for an
    // unknown name. The typed one has no such signal: 0 can mean a real 0, an unknown name or
    // another type.
    EXPECT_EQ(ConfigUtil::GetFieldValue(row, "sn"), "5");
    EXPECT_EQ(ConfigUtil::GetFieldValue(row, "value21"), std::nullopt);
    EXPECT_EQ(ConfigUtil::GetFieldValue<int>(row, "sn"), 5);
    EXPECT_EQ(ConfigUtil::GetFieldValue<int>(row, "nosuch"), 0);
    EXPECT_EQ(ConfigUtil::GetFieldValue<int>(row, "key"), 0);  // a column of another type
    EXPECT_EQ(ConfigUtil::GetFieldValue<std::string>(row, "key"), "k");

    const ConfChatRoomLanguage lang(1, "", "", {}, {}, {4, 5}, "");
    const auto* ids = ConfigUtil::GetFieldValue<const ConfList<std::int32_t>*>(lang, "chatRoomId");
    ASSERT_NE(ids, nullptr);
    // Compares addresses, not contents: the getter hands out the row's own list, so the pointer
    // must not outlive the row.
    EXPECT_EQ(ids, &lang.chatRoomId);
    EXPECT_EQ(ConfigUtil::GetFieldValue<const ConfList<std::int32_t>*>(lang, "chatRoomId2"), nullptr);
    EXPECT_EQ(ConfigUtil::GetFieldValue<const ConfList<std::int32_t>*>(lang, "localId"), nullptr);
    EXPECT_EQ(ConfigUtil::GetListFieldMemberValue(lang, "chatRoomId", 0, "x"), std::nullopt);
}

TEST(ConfigUtil, GetFormatValue) {
    struct Case {
        const char* value;
        std::optional<std::string> format;
        const char* expected;
    };
    // Unknown formats such as "x" and "pz" leave the value as it is. Exact ties round away from
    // zero, so 0.125 with two decimals gives 0.13, where rounding to even would give 0.12.
    const Case cases[] = {
        {"0.5", "P0", "50%"},    {"3", "x", "3"},           {"2.25", "F1,5", "2.3"}, {"0.1234", "p1", "12.3%"},
        {"0.1234", "f2", "0.12"}, {"7", std::nullopt, "7"},  {"0.125", "F2", "0.13"}, {"0.5", "%1", "50.0%"},
        {"0.5", "pz", "0.5"},    {"1", "F0", "1"},          {"9.995", "f2", "9.99"},  // 9.995 is below the half as a double
    };
    for (const auto& c : cases) EXPECT_EQ(ConfigUtil::GetFormatValue(c.value, c.format), c.expected) << c.value;
    EXPECT_THROW(ConfigUtil::GetFormatValue("0.5", "f"), std::invalid_argument);
    EXPECT_THROW(ConfigUtil::GetFormatValue("abc", "f1"), std::invalid_argument);
    // Decimals past the format's most are refused with a warning, however many digits say so.
    EXPECT_EQ(ConfigUtil::GetFormatValue("1.5", "F0099"), "1." + std::string(1, '5') + std::string(98, '0'));
    // 100 is the first count refused, since F0099 above passes. The log is made anew for each
    // format, so exactly one warning must come from each call.
    for (const char* f : {"F100", "F2147483647", "F99999999999", "p2147483648", "F000000000000000000100"}) {
        testconf::LogLines log;
        EXPECT_THROW(ConfigUtil::GetFormatValue("1.5", f), std::invalid_argument) << f;
        EXPECT_EQ(log.Count("warning: number format "), 1) << f;
    }
    // A value that is no finite double, or whose percent is none, is refused, not printed as 0,
    // "inf" or read past its text.
    const std::string pastDouble = "1" + std::string(400, '0');
    // The 309-digit value is still a finite double, about 1.797e308, but its percent is a hundred
    // times larger and overflows. The 401-digit one fails even without a percent.
    const struct {
        std::string value;
        const char* format;
    } refused[] = {{"179769313486231570" + std::string(291, '0'), "p0"},
                   {"179769313486231570" + std::string(291, '0'), "p60"}, {pastDouble, "f0"}, {pastDouble, "P2"}};
    for (const auto& c : refused)
        EXPECT_THROW(ConfigUtil::GetFormatValue(c.value, std::string(c.format)), std::invalid_argument)
            << c.value.size() << " digits, " << c.format;
    EXPECT_EQ(ConfigUtil::GetFormatValue("1" + std::string(300, '0'), "f0").size(), 301u);  // still a double
}

TEST(ConfigUtil, FormatFillsPlaceholdersFromColumns) {
    const ConfRaidResRatio row(3, 0.1234f, 2.5f);
    EXPECT_EQ(ConfigUtil::Format(row, "{$proportion:p1} more"), "12.3% more");
    EXPECT_EQ(ConfigUtil::Format(row, "{$proportion:f2}"), "0.12");
    // A repeated placeholder is filled each time, and an unknown column keeps its placeholder, so
    // a wrong name stays visible in the text.
    EXPECT_EQ(ConfigUtil::Format(row, "{$sn} and {$sn}, {$missing} {$ratio}"), "3 and 3, {$missing} 2.5");
    EXPECT_EQ(ConfigUtil::Format(row, "{$list[0].member}"), "{$list[0].member}");
    // An index past the int is outside every list: the placeholder stays, nothing throws.
    for (const char* text : {"{$list[2147483648].member} left", "{$list[99999999999999999999].member:p1}"})
        EXPECT_EQ(ConfigUtil::Format(row, text), text);
    EXPECT_THROW(ConfigUtil::Format(row, "{$ratio:f}"), std::invalid_argument);
}
