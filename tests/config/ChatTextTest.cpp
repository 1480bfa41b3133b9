#include <gtest/gtest.h>

#include "config/SampleTableFixture.h"
#include "config/tables/ConfChatRoom.h"
#include "config/tables/ConfEmoji.h"
#include "config/tables/ConfFilterWord.h"

namespace {

struct TextCase {
    const char* in;
    const char* out;
};

TEST(ConfFilterWord, MaskingStarsEachWordByItsUtf16Length) {
    // "ab" before "b": once masked, the second word no longer occurs; an empty word blocks nothing.
    table_fixture::Load<ConfFilterWord>({{"1", "ab"}, {"2", "b"}, {"3", ""}, {"4", "笨蛋"}, {"5", "😀x"}});
    const TextCase cases[] = {
        {"abc", "**c"},
        {"b b", "* *"},
        {"AB", "AB"},  // exact case only
        {"", ""},
        {"你是笨蛋吗", "你是**吗"},
        {"😀xy", "***y"},  // one character outside the BMP counts two units
        {"a\"b'c", "a\"*'c"},
    };
    for (const auto& c : cases) EXPECT_EQ(ConfFilterWord::SentiWordsCheck(c.in), c.out) << c.in;
}

TEST(ConfFilterWord, NameCheckRefusesContainedWordsOnly) {
    table_fixture::Load<ConfFilterWord>({{"1", ""}, {"2", "bad"}});
    const std::pair<const char*, bool> cases[] = {
        {"bad", true}, {"xbadx", true}, {"Bad", false}, {"BAD", false}, {"good", false}, {"", false},
    };
    for (auto [name, refused] : cases) EXPECT_EQ(ConfFilterWord::isHaveFilter(name), refused) << name;
}

class EmojiText : public ::testing::Test {
protected:
    void SetUp() override {
        table_fixture::Load<ConfFilterWord>({{"1", "bad"}});
        table_fixture::Load<ConfEmoji>({{"1", "e1", "[smile]", "<sprite=1>"},
                                        {"2", "e2", "[cry]", "<sprite=2>"},
                                        {"4", "e4", "[cool]", "<sprite=4>"},
                                        {"5", "e5", "", "<sprite=5>"}});
    }
};

TEST_F(EmojiText, CleaningForShowAndSend) {
    const TextCase cases[] = {
        {"hi [smile]", "hi <sprite=1>"},
        {"\n\n\n", ""},            // one run of line feeds, then the lone "<br>" goes
        {" \n ", ""},              // line breaks and blanks alone clean to empty
        {"\n \n", ""},
        {" \r\n \n\t", ""},
        {"<br> <br>", ""},
        {"a\n", "a<br>"},          // a break beside a word stays
        {"a\r\n\r\nb\rc\n\nd", "a<br>b<br>c<br>d"},
        {"  a \t  b  ", "a b"},
        {"a\u3000\u00a0b", "a b"},  // Unicode blanks are white space too
        {"[cool] is bad", "<sprite=4> is ***"},  // a row past a gap still converts typed text
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ConfEmoji::RegexContent(c.in), c.out) << c.in;
}

TEST_F(EmojiText, EditingShowsPlainTextAndRowsWithoutTextChangeNothing) {
    EXPECT_EQ(ConfEmoji::ToEditText("<sprite=1><sprite=2>!"), "[smile][cry]!");
    EXPECT_EQ(ConfEmoji::ToEditText("<sprite=5>"), "");
    EXPECT_EQ(ConfEmoji::RegexContent("x"), "x");
}

TEST_F(EmojiText, PickerPagesStopAtTheFirstGap) {
    using Ids = std::vector<std::int32_t>;
    EXPECT_EQ(ConfEmoji::PickerPage(0, 4), Ids({1, 2}));
    table_fixture::Load<ConfEmoji>({{"1"}, {"2"}, {"3"}, {"4"}, {"5"}});
    EXPECT_EQ(ConfEmoji::PickerPage(0, 4), Ids({1, 2, 3, 4}));
    EXPECT_EQ(ConfEmoji::PickerPage(1, 4), Ids({5}));
    EXPECT_EQ(ConfEmoji::PickerPage(2, 4), Ids());
}

TEST(ConfChatRoom, SubRoomsListedFromTheirLevelInSubTypeOrder) {
    table_fixture::Load<ConfChatRoom>({{"1", "room_a", "1"}, {"2", "room_b", "10"}, {"3", "room_c", "11"}});
    using Kind = ConfChatRoom::RoomKind;
    // Type 7 rooms: sub-type 3 is above the level, 9 has no row, type 8 is another room type.
    const std::vector<Kind> rooms{{7, 2}, {7, 1}, {7, 3}, {8, 1}, {7, 1}, {7, 9}};
    EXPECT_EQ(ConfChatRoom::GetSubChatRoom(rooms, 7, 10), (std::vector<std::size_t>{1, 4, 0}));
    EXPECT_EQ(ConfChatRoom::GetSubChatRoom(rooms, 7, 9), (std::vector<std::size_t>{1, 4}));

    const TextCase ids[] = {{"5_2", "2"}, {"5_13_x", "13"}, {"5_1", ""}, {"5_a", ""}, {"5", ""}};
    for (const auto& c : ids) EXPECT_EQ(ConfChatRoom::RoomNumberSuffix(c.in), c.out) << c.in;
}

}  // namespace
