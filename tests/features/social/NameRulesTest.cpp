// The shared name rules and the avatar word.
#include <gtest/gtest.h>

#include <string>

#include "config/SampleTableFixture.h"
#include "config/tables/ConfConstants.h"
#include "config/tables/ConfFilterWord.h"
#include "features/social/profile/NameRules.h"
#include "state/PlayerAvatarModel.h"
#include "ui/ValidateInput.h"

// Swaps the blocked words and the name limits for tiny tables, so the expected verdicts don't
// depend on the sample data. The tables are shared, so the destructor loads the sample's back for
// the tests that follow.
class NameRulesTest : public ::testing::Test {
protected:
    NameRulesTest() {
        table_fixture::Load<ConfFilterWord>({{"1", "idiot"}, {"2", "笨蛋"}});
        // One text holds both limits: GetLimits reads it as a minimum of 2 and a maximum of 12.
        table_fixture::Load<ConfConstants>({{"PLAYER_NAME_CHARACTER_NUMBER", "2,12"}});
    }
    ~NameRulesTest() override {
        table_fixture::LoadSample<ConfFilterWord>();
        table_fixture::LoadSample<ConfConstants>();
    }
};

TEST_F(NameRulesTest, ConfirmTrimsThenChecksTheMinimumInUnitsThenTheWords) {
    const NameRules::Limits limits = NameRules::GetLimits();
    ASSERT_EQ(limits.min, 2);
    ASSERT_EQ(limits.max, 12);
    using V = NameRules::Verdict;
    // What was typed, what Confirm leaves in the name, and its verdict.
    struct Case {
        std::string typed, kept;
        V verdict;
    } cases[] = {
        {"   ", "", V::TooShort},
        {"  ab \t", "ab", V::Ok},
        {"a", "a", V::TooShort},
        {"笨笨", "笨笨", V::Ok},  // two characters meet a minimum of 2 though they weigh 4
        {" my idiot ", "my idiot", V::Forbidden},
        {"IDIOT", "IDIOT", V::Ok},  // the filter is case-sensitive
        {"大笨蛋", "大笨蛋", V::Forbidden},
        {"x", "x", V::TooShort},  // too short is reported before a blocked word
        {"\xC2\xA0" "ab\xE3\x80\x80", "ab", V::Ok},  // no-break and ideographic spaces are white space too
        {"\xE2\x80\x83" "a\xC2\xA0" "b\xE2\x80\xA8", "a\xC2\xA0" "b", V::Ok},  // inner white space stays
        {"\xE3\x80\x80" "a\xE3\x80\x80", "a", V::TooShort},
    };
    for (const auto& c : cases) {
        // Confirm trims the name in place, so it works on a copy and the typed text stays
        // available for the failure message.
        std::string name = c.typed;
        EXPECT_EQ(NameRules::Confirm(name, limits), c.verdict) << c.typed;
        // The trimmed name is kept on a refusal too: " my idiot " is forbidden and still comes
        // back as "my idiot".
        EXPECT_EQ(name, c.kept);
    }
    EXPECT_STREQ(NameRules::MessageKey(V::TooShort), "invalit_name_error_desc_003");
    EXPECT_STREQ(NameRules::MessageKey(V::Forbidden), "invalit_name_error_desc_001");
}

TEST_F(NameRulesTest, WeightedLengthCountsNonAsciiAndQuestionMarksTwice) {
    // The weights add up per character: "a?b" is 1 + 2 + 1 = 4, and eleven letters with one
    // Japanese character make 13, one past a maximum of 12.
    struct Case {
        std::string text;
        int length;
    } cases[] = {{"", 0}, {"abc", 3}, {"a?b", 4}, {"日本", 4}, {"ab日", 4}, {"elevenchars日", 13}, {"a  b", 4}};
    for (const auto& c : cases) EXPECT_EQ(ValidateInput::GetLength(c.text), c.length) << c.text;
    // Measuring doesn't collapse white space, which is why "a  b" weighs 4 above; collapsing is a
    // separate step that turns a mixed run of blanks and tabs into one space.
    EXPECT_EQ(ValidateInput::CollapseWhiteSpace("a  \t b"), "a b");
}

TEST(AvatarWordTest, PacksFrameAndPinMaskedAndReadsThemBack) {
    PlayerAvatarModel& avatar = PlayerAvatarModel::Instance();
    // The avatar word belongs to the shared player model, so it is kept here and put back at the
    // end.
    const std::int64_t before = avatar.AvatarInfo();
    struct Case {
        std::int32_t frame, pin;
        std::int64_t word, readFrame, readPin;
    } cases[] = {
        {101, 0, std::int64_t{101} << 32, 101, 0},
        {102, 301, (std::int64_t{102} << 32) | (std::int64_t{301} << 48), 102, 301},
        {0, 0, 0, 101, 0},                                   // no frame reads as the default frame
        {65536 + 5, 7, (std::int64_t{5} << 32) | (std::int64_t{7} << 48), 5, 7},  // the frame stays in its bits
        {-1, 0, std::int64_t{0xFFFF} << 32, 101, 0},         // -1 as 16 bits is not positive
    };
    for (const auto& c : cases) {
        // The frame takes bits 32 to 47 and the pin bits 48 to 63. A frame of 65,541 keeps only
        // its low 16 bits, which is 5, and so can't spill into the pin.
        const std::int64_t word = NameRules::PackAvatar(c.frame, c.pin);
        EXPECT_EQ(word, c.word) << c.frame << "," << c.pin;
        // The low 32 bits stay zero for all the pairs, even the negative frame.
        EXPECT_EQ(word & 0xFFFFFFFF, 0);
        avatar.SetAvatarInfo(word);
        EXPECT_EQ(avatar.GetAcatarBgId(), c.readFrame);
        EXPECT_EQ(avatar.GetAcatarPinId(), c.readPin);
    }
    avatar.SetAvatarInfo(before);
}
