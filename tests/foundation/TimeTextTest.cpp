/*
 * Pins the exact output of the countdown, clock and rounded-number formatters with tables of input
 * and expected text. The tables sit on unit boundaries such as 59, 60, 3599, 3600 and 86400, where
 * a formatter switches to another form. Trailing spaces and missing zero padding are part of the
 * expected text. The number formatter also depends on the static TimeUtil::locale, which its test
 * changes and then restores.
 */
#include "foundation/TimeHelper.h"
#include "foundation/TimeUtil.h"

#include <gtest/gtest.h>

using Framework::Util::TimeUtil;

namespace {
struct Case {
    std::string actual;
    std::string expected;
};
void check(const std::vector<Case>& cases) {
    // The index counts from 0 within one table. EXPECT lets the remaining rows run after a
    // mismatch, so one run lists all the wrong texts.
    for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(cases[i].actual, cases[i].expected) << "case " << i;
}
}  // namespace

TEST(TimeHelper, CountDownTexts) {
    // 90061 is 86400 + 3600 + 60 + 1, one of each unit, and shows how many units a form keeps:
    // ToTimeText4 stops at hours, ToTimeText10 at minutes. 3725 is 1 h 2 min 5 s. A negative input
    // gives an empty text in ToTimeText4. The 300000-day row is 25,920,000,000 s, more than 32
    // bits hold, so it fails if the seconds are narrowed.
    check({
        {TimeHelper::ToTimeText4(90061), "1d 1h "},
        {TimeHelper::ToTimeText4(86400), "1d 0h "},
        {TimeHelper::ToTimeText4(3725), "1h 02m "},
        {TimeHelper::ToTimeText4(3600), "1h 00m "},
        {TimeHelper::ToTimeText4(125), "2m 5s"},
        {TimeHelper::ToTimeText4(60), "1m 0s"},
        {TimeHelper::ToTimeText4(59), "59s"},
        {TimeHelper::ToTimeText4(0), "0s"},
        {TimeHelper::ToTimeText4(-1), ""},
        {TimeHelper::ToTimeText9(90061), "1d 1h "},
        {TimeHelper::ToTimeText9(int64_t{3} * 86400 * 100000), "300000d 0h "},
        {TimeHelper::ToTimeText10(59), "0h 00m 59s"},
        {TimeHelper::ToTimeText10(90061), "1d 1h 01m "},
        {TimeHelper::ToTimeText10(86400), "1d 0h 00m "},
        {TimeHelper::ToTimeText10(0), "0h 00m 0s"},
        {TimeHelper::TimeFormatHead(59), "小于1分钟"},
        {TimeHelper::TimeFormatHead(60), "1分钟"},
        {TimeHelper::TimeFormatHead(3599), "59分钟"},
        {TimeHelper::TimeFormatHead(3600), "1h 00m "},
        {TimeHelper::ToTimeText7(59), "0m 59s"},
        {TimeHelper::ToTimeText7(3725), "1h 2m"},
        {TimeHelper::ToTimeText7(90061), "1d 1h"},
    });
}

TEST(TimeHelper, ClockTexts) {
    // ToTimeText3 rounds to one decimal with ties to even: 0.25 gives 00.2 and 0.75 gives 00.8. It
    // picks its form before rounding, so 59.96 prints as 60.0 and not 01:00.0. ToTimeText8 takes
    // milliseconds and cuts instead, so 3599999 stays 59:59.9. ToTimeText and ToTimeText5 do not
    // go beyond minutes: 3600 s is 60 minutes and 6005 s is 100:05.
    check({
        {TimeHelper::ToTimeText(61), "1分1秒"},
        {TimeHelper::ToTimeText(120), "2分"},
        {TimeHelper::ToTimeText(0), "0秒"},
        {TimeHelper::ToTimeText(-5), "-5秒"},
        {TimeHelper::ToTimeText(3600), "60分"},
        {TimeHelper::ToTimeText2(59), "59"},
        {TimeHelper::ToTimeText2(65), "01:05"},
        {TimeHelper::ToTimeText3(59.96f), "60.0"},
        {TimeHelper::ToTimeText3(61.25f), "01:01.2"},
        {TimeHelper::ToTimeText3(0.25f), "00.2"},
        {TimeHelper::ToTimeText3(0.75f), "00.8"},
        {TimeHelper::ToTimeText3(0.26f), "00.3"},
        {TimeHelper::ToTimeText3(-0.25f), "-00.2"},
        {TimeHelper::ToTimeText3(3e9f), "50000000:00.0"},
        {TimeHelper::ToTimeText5(6005), "100:05"},
        {TimeHelper::ToTimeText5(5), "00:05"},
        {TimeHelper::ToTimeText6(59), "00:00:59"},
        {TimeHelper::ToTimeText6(3725), "01:02:05"},
        {TimeHelper::ToTimeText6(90061), "01:01:01:01"},
        {TimeHelper::ToTimeText6(86400), "01:00:00:00"},
        {TimeHelper::ToTimeText6(0), "00:00:00"},
        {TimeHelper::ToTimeText8(5432), "00:05.4"},
        {TimeHelper::ToTimeText8(3725400), "01:02:05.4"},
        {TimeHelper::ToTimeText8(86400000), "01:00:00.0"},
        {TimeHelper::ToTimeText8(3599999), "59:59.9"},
        {TimeHelper::ToTimeText8(0), "00:00.0"},
    });
}

TEST(TimeUtil, RoundedNumbersByLocaleAndClockTexts) {
    const std::string saved = TimeUtil::locale;
    TimeUtil::locale = "en_US";
    // Division cuts, so 1999 is still 1k. The largest row lies just under the 32-bit signed limit
    // of 2147483647.
    check({{TimeUtil::formatRound(999), "999"},
           {TimeUtil::formatRound(1000), "1k"},
           {TimeUtil::formatRound(1999), "1k"},
           {TimeUtil::formatRound(1000000), "1m"},
           {TimeUtil::formatRound(2100000000), "2b"}});
    TimeUtil::locale = "zh_CN";
    // Here the first unit is ten thousand, but shortening starts at 100000: 99999 stays in full,
    // and 150000 / 10000 gives 15.
    check({{TimeUtil::formatRound(99999), "99999"},
           {TimeUtil::formatRound(100000), "10万"},
           {TimeUtil::formatRound(150000), "15万"},
           {TimeUtil::formatRound(100000000), "1亿"}});
    TimeUtil::locale = "ko_KR";
    EXPECT_EQ(TimeUtil::formatRound(100000), "10만");
    TimeUtil::locale = "fr_FR";
    // A locale without a rule of its own gets the plain digits.
    EXPECT_EQ(TimeUtil::formatRound(100000), "100000");
    // The locale is static, so a changed value would carry over into later tests.
    TimeUtil::locale = saved;

    // 3723456 ms is 1 h 2 min 3 s 456 ms. The first flag adds seconds and the second milliseconds,
    // which are shown only together with seconds. Milliseconds are padded to two digits, so 5
    // becomes 05. Zero hours are left out when seconds are shown, but 36000000 without seconds
    // keeps its hours as 10:00. The padding of getFullTimeString counts the sign, so -7 is already
    // wide enough.
    check({{TimeUtil::formatTime(3723456, true, true), "01:02:03:456"},
           {TimeUtil::formatTime(3723456, true, false), "01:02:03"},
           {TimeUtil::formatTime(3723456, false, true), "01:02"},
           {TimeUtil::formatTime(3723005, true, true), "01:02:03:05"},
           {TimeUtil::formatTime(36000000, false, false), "10:00"},
           {TimeUtil::formatTime(65000, true, false), "01:05"},
           {TimeUtil::getTimeString(65), "01:05"},
           {TimeUtil::getTimeString(3725), "01:02:05"},
           {TimeUtil::getFullTimeString(7), "07"},
           {TimeUtil::getFullTimeString(-7), "-7"}});
}
