/*
 * Checks the number, text and list helpers of Utility and an XML round trip through XmlUtil, using
 * values small enough to work out by hand. Callbacks handed to the list helpers record their
 * arguments, which pins the order of the work as well as its result. Reward supplies the root name
 * and the two XML methods that the round trip runs through.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "foundation/LogCapture.h"
#include "foundation/Utility.h"
#include "foundation/XmlUtil.h"

using CsUtil::Util::Utility;
using CsUtil::Util::XmlUtil;

namespace {
struct Reward {
    static constexpr const char* XmlRootName = "Reward";
    int id = 0;
    std::string name;
    void WriteXml(pugi::xml_node& node) const {
        node.append_child("id").text() = id;
        node.append_child("name").text() = name.c_str();
    }
    // A child that is absent gives a null pugi node, whose text reads as 0 or an empty string, so
    // it raises no error here.
    void ReadXml(const pugi::xml_node& node) {
        id = node.child("id").text().as_int();
        name = node.child("name").text().as_string();
    }
};
}  // namespace

TEST(UtilityTest, ToleranceComparisons) {
    EXPECT_FALSE(Utility::IsEqualZero(1e-7f));
    EXPECT_TRUE(Utility::IsEqualZero(5e-8f));
    EXPECT_TRUE(Utility::IsEqualZero(-5e-16));
    // Doubles get a far tighter tolerance than floats: 1e-14 already counts as a difference, while
    // 5e-8f above still passes for zero.
    EXPECT_FALSE(Utility::IsEqual(1.0, 1.0 + 1e-14));
    EXPECT_TRUE(Utility::IsEqual(std::vector<int>{}, std::vector<int>{}));
    EXPECT_FALSE(Utility::IsEqual(std::vector<int>{1, 2}, std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(Utility::IsEqual(std::vector<int>{1, 2}, std::vector<int>{1, 2}));
    EXPECT_EQ(Utility::GetCharCount("", u'a'), 0);
    EXPECT_EQ(Utility::GetCharCount("a€a😀", u'a'), 2);
    EXPECT_EQ(Utility::GetCharCount("a€a😀", u'€'), 1);
}

TEST(UtilityTest, ListOperations) {
    std::vector<std::pair<char, int>> list{{'a', 1}, {'b', 0}, {'a', 2}, {'c', 0}, {'a', 3}};
    std::vector<int> merged;
    // The first a absorbs its partners from the back: 1 + 3 = 4, then 4 + 2 = 6.
    Utility::MergeList<std::pair<char, int>>(
        list, [](const auto& x, const auto& y) { return x.first == y.first; },
        [&](std::pair<char, int>& into, const std::pair<char, int>& from) { merged.push_back(from.second); into.second += from.second; });
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0], (std::pair<char, int>{'a', 6}));  // the merges stay in the list
    EXPECT_EQ(list[1].first, 'b');
    EXPECT_EQ(list[2].first, 'c');
    EXPECT_EQ(merged, (std::vector<int>{3, 2}));  // the last a first, then the middle one

    std::optional<std::vector<int>> target = std::vector<int>{0, 0};
    Utility::CopyArray(std::optional<std::vector<int>>(std::vector<int>{1, 2, 3}), target);
    EXPECT_EQ(target, (std::vector<int>{1, 2, 3}));
    Utility::CopyArray(std::optional<std::vector<int>>(), target);
    EXPECT_FALSE(target);

    std::vector<int> order{1, 2, 3};
    std::vector<int> ranges;
    // Always drawing 0 swaps the first element with the last of a shrinking range: {1, 2, 3}
    // becomes {3, 2, 1}, then {2, 3, 1}, and the range of one changes nothing.
    Utility::RandomOrder(order, [&](int n) { ranges.push_back(n); return 0; });
    EXPECT_EQ(ranges, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(order, (std::vector<int>{2, 3, 1}));
}

TEST(XmlUtilTest, RoundTripAndLoggedFailures) {
    const auto text = XmlUtil::Serializer(Reward{7, "gold & <gems>"});
    ASSERT_TRUE(text);
    std::optional<Reward> back;
    std::istringstream in(*text);
    ASSERT_TRUE(XmlUtil::Deserialize(in, back));
    EXPECT_EQ(back->id, 7);
    EXPECT_EQ(back->name, "gold & <gems>");

    LogCapture log;
    EXPECT_FALSE(XmlUtil::Deserialize(std::string_view("<Reward><id>"), back));
    // The round trip left a Reward in back, so this shows that a failed read clears the old value.
    EXPECT_FALSE(back);
    EXPECT_FALSE(XmlUtil::Deserialize(std::string_view("<Other/>"), back));
    EXPECT_EQ(log.Of(engine::LogType::Error).size(), 2u);
}
