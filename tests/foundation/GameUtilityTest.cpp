/*
 * Checks the general helpers: time texts, digits, fan angles, colour strings, parsing, key and
 * value tables, in-place string edits, searches among scene objects and the battle log file. The
 * plain functions are tested without a scene, while the scene fixture adds the frame loop and a
 * temporary persistent folder. It also resets GameUtility's run state before and after a test,
 * because battle records pile up in memory from one save to the next. The log tests compare that
 * memory with the file, which has to hold the same text after a save.
 */
#include <gtest/gtest.h>

#include <limits>
#include <filesystem>
#include <unistd.h>

#include "engine/Application.h"
#include "engine/Collider2D.h"
#include "engine/SceneObject.h"
#include "foundation/FoundationFixture.h"
#include "foundation/GameUtility.h"
#include "foundation/ToolFuncs.h"

TEST(GameUtilityTest, PatternTimeTexts) {
    struct Case {
        int seconds;
        const char* format;
        std::string expected;
    };
    // 93780 seconds are 1 day, 2 hours and 3 minutes. With a day present the seconds are left out
    // and the separator after the minutes stays, giving "01:02:03:". Below one day the day part
    // goes instead, so 7384 reads as 2 hours, 3 minutes and 4 seconds.
    for (const Case& c : std::vector<Case>{{93780, "dd:hh:mm:ss", "01:02:03:"},
                                           {7384, "dd:hh:mm:ss", "02:03:04"},
                                           {59, "dd:hh:mm:ss", "00:00:59"},
                                           {86400, "dd:hh:mm:ss", "01:00:00:"}})
        EXPECT_EQ(GameUtility::TimeFormatDD_HH_MM_SS(c.seconds, c.format), c.expected) << c.seconds;
    // 90061 seconds are 1 day, 1 hour, 1 minute and 1 second. With false the day is dropped and
    // the hour is not padded; with true the day is folded into the hours, 24 + 1 = 25.
    EXPECT_EQ(GameUtility::TimeFormat_HH_MM_SS(90061, "hh:mm:ss", false), "1:01:01");
    EXPECT_EQ(GameUtility::TimeFormat_HH_MM_SS(90061, "hh:mm:ss", true), "25:01:01");
    // Minutes do not wrap at the hour: 62 * 60 + 5 = 3725.
    EXPECT_EQ(GameUtility::TimeFormat_MM_SS(3725, "mm:ss"), "62:05");
    // The value -1 comes back as it is, without a conversion to ticks.
    EXPECT_EQ(GameUtility::GetLocalTimeTicksByTamp(-1), -1);
}

TEST(GameUtilityTest, DigitsAnglesAndColours) {
    EXPECT_EQ(GameUtility::getNumLength(-123), 3);
    EXPECT_EQ(GameUtility::getNumLength(0), 1);
    // The sign is not counted. The negation of -2147483648 does not fit an int, so the digits have
    // to be counted without simply flipping the sign.
    EXPECT_EQ(GameUtility::getNumLength(INT32_MIN), 10);
    EXPECT_EQ(GameUtility::getNumGroup(407), (std::vector<int>{4, 0, 7}));
    EXPECT_EQ(GameUtility::getNumGroup(10), (std::vector<int>{1, 0}));
    // Zero gives no digits at all, although its length above is 1, so a caller that shows digits
    // has to handle zero itself.
    EXPECT_TRUE(GameUtility::getNumGroup(0).empty());
    EXPECT_TRUE(GameUtility::IsFloatNear(1.0f, 1.0005f));
    EXPECT_FALSE(GameUtility::IsFloatNear(1.0f, 1.002f));

    struct Case {
        int nums, divide;
        std::vector<float> angles;
    };
    // An odd count gives pairs at whole steps with the middle 0 last; an even count has no middle
    // and sits on half steps, 5 and 15 for a step of 10. Half of 15 is 7 because the halving is
    // done on integers. In the last case two steps of -2147483648 make -4294967296, beyond the int
    // range, so the multiplication has to happen in a wider type.
    for (const Case& c : std::vector<Case>{{5, 10, {10, -10, 20, -20, 0}},
                                           {4, 10, {5, -5, 15, -15}},
                                           {2, 15, {7, -7}},
                                           {1, 10, {0}},
                                           {0, 10, {}},
                                           {5, INT32_MIN, {-2147483648.0f, 2147483648.0f, -4294967296.0f, 4294967296.0f, 0}}})
        EXPECT_EQ(GameUtility::GetAngleArrayByParm(c.nums, c.divide), c.angles) << c.nums << " " << c.divide;

    // Channels are scaled by 255 and cut off, not rounded: 0.02 gives 5.1 and so 05, and 0.5 gives
    // 127.5 and so 7F. Alpha does not appear in the text.
    EXPECT_EQ(GameUtility::GetStringColor({1.0f, 0.02f, 0.5f, 0.0f}), "#FF057F");
    EXPECT_EQ(GameUtility::GetStringColor(GameUtility::ColorGreen), GameUtility::ColorGreenStr);
    // Values above 1 end as FF and values below 0 as 00. NaN also gives 00; it has to be caught
    // before the conversion, since turning NaN into an integer is undefined in C++.
    EXPECT_EQ(GameUtility::GetStringColor({1.5f, -0.5f, std::numeric_limits<float>::quiet_NaN(), 1.0f}), "#FF0000");
}

TEST(GameUtilityTest, ParsingTablesAndInPlaceCase) {
    EXPECT_EQ(GameUtility::LoadVector3ByStr("1#2.5#-3"), (engine::Vector3{1.0f, 2.5f, -3.0f}));
    // Too few parts quietly give the zero vector, while a part that is not a number throws, so
    // callers meet the two kinds of bad text differently.
    EXPECT_EQ(GameUtility::LoadVector3ByStr("1#2"), engine::Vector3::zero());
    EXPECT_ANY_THROW(GameUtility::LoadVector3ByStr("1#x#3"));

    EXPECT_TRUE(ToolFuncs::HashMap({}).empty());
    // The list alternates keys and values, and a key may be a std::string or a literal. Values
    // keep the type they were given, so any_cast has to name exactly that type.
    const auto table = ToolFuncs::HashMap({std::string("level"), 3, "type", std::string("pvp")});
    EXPECT_EQ(std::any_cast<int>(table.at("level")), 3);
    EXPECT_EQ(std::any_cast<std::string>(table.at("type")), "pvp");
    // Three lists are refused in turn: one with a key left without a value, one with a repeated
    // key and one whose key is an empty any.
    EXPECT_THROW(ToolFuncs::HashMap({"a", 1, "b"}), std::invalid_argument);
    EXPECT_THROW(ToolFuncs::HashMap({"a", 1, "a", 2}), std::invalid_argument);
    EXPECT_THROW(ToolFuncs::HashMap({std::any(), 1}), std::invalid_argument);
    // Keys and values as arguments: the same table, a temporary list moved in, a repeated key refused.
    std::vector<int> cells{1, 2, 3};
    // The buffer address is noted before the move; finding the same address in the table proves
    // that the elements were not copied.
    const int* kept = cells.data();
    const auto moved = ToolFuncs::HashMap("cells", std::move(cells), std::string("done"), true);
    // The cast is to a const reference, because a cast to the plain vector type would return a
    // copy with a buffer of its own.
    EXPECT_EQ(std::any_cast<const std::vector<int>&>(moved.at("cells")).data(), kept);
    EXPECT_TRUE(std::any_cast<bool>(moved.at("done")));
    EXPECT_THROW(ToolFuncs::HashMap("a", 1, "a", 2), std::invalid_argument);

    // Multiplying by ten makes the order visible: 0, 1, 12, 123. A fold from the right would give
    // another number.
    EXPECT_EQ(ToolFuncs::FoldL(std::vector<int>{1, 2, 3}, [](int acc, int v) { return acc * 10 + v; }, 0), 123);
    EXPECT_EQ(ToolFuncs::FoldL(std::vector<int>{}, [](int acc, int v) { return acc + v; }, 7), 7);
    std::vector<int> seen;
    // An empty any is handed on as a default value, 0 for int, and not skipped, so the callback
    // runs once per element. A value of another type throws instead.
    ToolFuncs::ForEach<int>(std::vector<std::any>{1, std::any(), 3}, [&](int v) { seen.push_back(v); });
    EXPECT_EQ(seen, (std::vector<int>{1, 0, 3}));
    EXPECT_THROW(ToolFuncs::ForEach<int>(std::vector<std::any>{std::string("x")}, [](int) {}), std::bad_any_cast);

    std::string path = "AbC/\xC3\x89t\xC3\xA9.PNG";  // "AbC/Été.PNG"
    // The address is compared again after the edits, which show that case changes and one-byte
    // replacements stay in the same buffer.
    const char* before = path.data();
    EXPECT_EQ(&StringEx::ToLower2(path), &path);
    // Only ASCII letters change case. The bytes of the accented letters stay as they are in both
    // directions, so the length cannot change.
    EXPECT_EQ(path, "abc/\xC3\x89t\xC3\xA9.png");
    EXPECT_EQ(path.data(), before);
    StringEx::ToUpper2(path);
    EXPECT_EQ(path, "ABC/\xC3\x89T\xC3\xA9.PNG");
    StringEx::Replace2(path, '/', '\\');
    EXPECT_EQ(path, "ABC\\\xC3\x89T\xC3\xA9.PNG");
    EXPECT_EQ(path.data(), before);
}

TEST(GameUtilityTest, Replace2SwapsSixteenBitCharacters) {
    // The characters to swap are UTF-16 units while the text is UTF-8, so a replacement can change
    // the byte length. F0 9F 98 80 is U+1F600, the pair D83D DE00: replacing DE00 by DE01 gives
    // U+1F601, whose last byte is 81. Replacing only D83D by y leaves DE00 without a partner, and
    // since a lone half has no UTF-8 form it is written as U+FFFD, EF BF BD.
    const struct {
        const char* text;
        char16_t from, to;
        const char* expected;
    } cases[] = {
        {"a/b/c", u'/', u'\\', "a\\b\\c"},
        {"caf\xC3\xA9 \xC3\xA9t\xC3\xA9", u'\u00E9', u'e', "cafe ete"},              // a two-byte letter to ASCII
        {"a-b", u'-', u'\u2014', "a\xE2\x80\x94" "b"},                                 // ASCII to a dash of three bytes
        {"\xE6\xB0\xB4\xE6\x9C\xA8", u'\u6728', u'\u706B', "\xE6\xB0\xB4\xE7\x81\xAB"},  // CJK to CJK
        {"x\xF0\x9F\x98\x80", u'\xD83D', u'\xD83D', "x\xF0\x9F\x98\x80"},              // a pair kept whole
        {"x\xF0\x9F\x98\x80", u'\xDE00', u'\xDE01', "x\xF0\x9F\x98\x81"},              // the low half of a pair
        {"x\xF0\x9F\x98\x80", u'\xD83D', u'y', "xy\xEF\xBF\xBD"},                       // a half left alone
        {"\xC3\xA9", u'e', u'E', "\xC3\xA9"},                                          // no match: as it was
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        std::string& same = StringEx::Replace2(text, c.from, c.to);
        EXPECT_EQ(&same, &text);
        EXPECT_EQ(text, c.expected) << c.text;
    }
}


namespace {

class GameUtilitySceneTest : public FoundationTest {
protected:
    GameUtilitySceneTest() {
        std::filesystem::create_directories(root);
        engine::Application::SetPersistentDataPath(root.string());
        GameUtility::ResetRun();
    }
    ~GameUtilitySceneTest() override {
        // Drops the records of this test, so the next one starts with an empty log.
        GameUtility::ResetRun();
        engine::Application::SetPersistentDataPath("");
        std::filesystem::remove_all(root);
    }
    engine::Transform* At(float x) {
        auto* o = engine::SceneObject::Create("p");
        o->transform().SetPosition({x, 0.0f, 0.0f});
        return &o->transform();
    }
    // Members are initialised before the constructor body runs, so the path is ready for
    // create_directories although it is declared last.
    const std::filesystem::path root = std::filesystem::temp_directory_path() / ("gameutil_" + std::to_string(::getpid()));
};

TEST_F(GameUtilitySceneTest, NearestAndCentreOfTheNearest) {
    engine::Transform* src = At(0.0f);
    std::vector<engine::Transform*> list{At(9.0f), At(-2.0f), At(2.0f), At(5.0f), At(1.0f), At(7.0f)};
    // The distances are 9, 2, 2, 5, 1 and 7, so the fifth entry wins; the sign of x plays no part.
    EXPECT_EQ(GameUtility::getMinTransform(*src, list), list[4]);
    EXPECT_EQ(GameUtility::getMinTransform(*src, {list[1], list[2]}), list[1]);  // the earlier of a tie
    EXPECT_EQ(GameUtility::getMinTransform(*src, {}), nullptr);
    // The mean covers the four nearest of the six, at 1, -2, 2 and 5, which gives 1.5; those at 7
    // and 9 are left out. The call also reorders the list, so indexes taken earlier no longer name
    // the same transforms.
    EXPECT_FLOAT_EQ(GameUtility::getCircleCenter(*src, list).x, (1.0f - 2.0f + 2.0f + 5.0f) / 4.0f);
    EXPECT_EQ(list[0]->position().x, 1.0f);  // sorted in place
    std::vector<engine::Transform*> none;
    // An empty list has no mean to take and gives the zero vector.
    EXPECT_EQ(GameUtility::getCircleCenter(*src, none), engine::Vector3::zero());

    auto* parent = engine::SceneObject::Create("parent");
    parent->transform().SetLocalScale({2, 2, 2});
    auto* son = engine::SceneObject::Create("son");
    son->transform().SetLocalPosition({1, 2, 3});
    // The parent is scaled by 2 to tell two behaviours apart. Keeping the world position would
    // turn the local one into (0.5, 1, 1.5); here the local values are kept and the scale ends at
    // one.
    GameUtility::TransformChangeParent(son->transform(), &parent->transform());
    EXPECT_EQ(son->transform().parent(), &parent->transform());
    EXPECT_EQ(son->transform().localPosition(), (engine::Vector3{1, 2, 3}));
    EXPECT_EQ(son->transform().localScale(), engine::Vector3::one());
    // An inactive child shows that the layer is also set on objects that are switched off.
    son->SetActive(false);
    GameUtility::SetLayer(*parent, 5);
    EXPECT_EQ(son->layer(), 5);
}

TEST_F(GameUtilitySceneTest, BattleMinionLogHoldsEveryRecordOfTheRun) {
    // A file that does not exist reads as empty text.
    EXPECT_EQ(GameUtility::LoadTxtByIO((root / "BattleMinionLog").string()), "");
    GameUtility::SaveBattleMinionDataLocal(GameUtility::BattleMinionDate("增加傀儡; monser:true, hp:5"));
    EXPECT_EQ(GameUtility::LoadTxtByIO((root / "BattleMinionLog").string()),
              "{\"battles\":[{\"str\":\"增加傀儡; monser:true, hp:5\"}]}");
    // From the second save on, the file has to remain one complete JSON document, so the new
    // record goes in before the closing "]}". The quotes inside the text are escaped.
    GameUtility::SaveBattleMinionDataLocal(GameUtility::BattleMinionDate("say \"b\""));
    GameUtility::SaveBattleMinionDataLocal(GameUtility::BattleMinionDate("c"));
    const std::string expected =
        "{\"battles\":[{\"str\":\"增加傀儡; monser:true, hp:5\"},{\"str\":\"say \\\"b\\\"\"},{\"str\":\"c\"}]}";
    EXPECT_EQ(GameUtility::battleMinionResultStr(), expected);
    EXPECT_EQ(GameUtility::LoadTxtByIO((root / "BattleMinionLog").string()), expected);
    EXPECT_EQ(GameUtility::BattleMinionResult().battles.size(), 3u);

    // A file changed behind the log's back is written afresh, whole.
    { std::ofstream(root / "BattleMinionLog") << "junk"; }
    // The file no longer ends in the text last saved, so adding to it would keep the junk. The
    // records in memory decide what is written.
    GameUtility::SaveBattleMinionDataLocal(GameUtility::BattleMinionDate("d"));
    // Cutting two characters removes the closing "]}", after which the new record and the closing
    // are put back.
    EXPECT_EQ(GameUtility::LoadTxtByIO((root / "BattleMinionLog").string()),
              expected.substr(0, expected.size() - 2) + ",{\"str\":\"d\"}]}");

    auto texture = std::make_shared<engine::Texture2D>(4, 4);
    texture->SetPixel(2, 1, {9, 8, 7, 255});
    engine::Sprite sprite;
    sprite.texture = texture;
    // The rectangle starts at pixel (2, 1), so the pixel set above lands at (0, 0) of the copy.
    sprite.rect = {2, 1, 2, 2};
    auto copy = GameUtility::SpriteToTexture2D(sprite);
    EXPECT_EQ(copy->width(), 2);
    EXPECT_EQ(copy->GetPixel(0, 0), (engine::Color32{9, 8, 7, 255}));
    // One Apply for the whole copy, not one per pixel.
    EXPECT_EQ(copy->applyCount(), 1);
}

TEST_F(GameUtilitySceneTest, BattleMinionLogKeepsTheNewestRecordsUpToItsCap) {
    const std::size_t cap = GameUtility::BattleMinionLogCap;
    // The loop runs from 0 through cap + 1, which is cap + 2 records. The two oldest, "0" and "1",
    // have to go, so "2" comes first.
    for (std::size_t i = 0; i <= cap + 1; ++i)
        GameUtility::SaveBattleMinionDataLocal(GameUtility::BattleMinionDate(std::to_string(i)));
    const auto kept = GameUtility::BattleMinionResult().battles;
    ASSERT_EQ(kept.size(), cap);
    EXPECT_EQ(kept.front().str, "2");
    EXPECT_EQ(kept.back().str, std::to_string(cap + 1));
    const std::string text = GameUtility::battleMinionResultStr();
    // The start of the text is compared because that is where records were removed: no separator
    // of a dropped record may remain after the bracket.
    EXPECT_EQ(text.rfind("{\"battles\":[{\"str\":\"2\"},{\"str\":\"3\"},", 0), 0u);
    EXPECT_EQ(GameUtility::LoadTxtByIO((root / "BattleMinionLog").string()), text);
}

TEST_F(GameUtilitySceneTest, SearchesByDistanceAndAngleFindTaggedColliders) {
    // Makes a tagged object with a circle of radius 0.5, which lets a search reach an object whose
    // centre lies slightly outside the distance.
    auto place = [](const char* name, const char* tag, engine::Vector3 at) {
        auto* o = engine::SceneObject::Create(name);
        o->SetTag(tag);
        o->transform().SetPosition(at);
        o->AddComponent<engine::CircleCollider2D>()->radius = 0.5f;
        return &o->transform();
    };
    engine::Transform* searcher = place("searcher", "Player", {0, 0, 0});
    searcher->SetLocalEulerAngles({-90, 0, 0});  // looking up the y axis
    engine::Transform* ahead = place("ahead", "Enemy", {0, 3, 0});
    engine::Transform* side = place("side", "Enemy", {3, 0, 0});
    engine::Transform* edge = place("edge", "Enemy", {0, -5.4f, 0});  // its circle reaches 4.9 from the searcher
    place("friend", "Ally", {0, 1, 0});
    place("far", "Enemy", {0, 9, 0});

    // The searcher and the friend are within reach but carry other tags, and far is at least 8.5
    // away even at the near side of its circle.
    EXPECT_EQ(GameUtility::getObjsByDisClrcle(*searcher, "Enemy", 5),
              (std::vector<engine::Transform*>{ahead, side, edge}));
    // The angle is the half-width to either side of the viewing direction: ahead is 0 degrees off,
    // side 90 and edge 180, so 45 leaves only the first.
    EXPECT_EQ(GameUtility::getObjsByDisAndAngle(*searcher, "Enemy", 5, 45), (std::vector<engine::Transform*>{ahead}));
    EXPECT_EQ(GameUtility::getObjsByDisAndAngle(*searcher, "Enemy", 5, 90.5f),
              (std::vector<engine::Transform*>{ahead, side}));  // 90 degrees off is inside a wider cone
    EXPECT_EQ(GameUtility::getObjsByDisAndAngle(*searcher, "Enemy", 5, 90),
              (std::vector<engine::Transform*>{ahead}));  // the half-width itself is not
    EXPECT_TRUE(GameUtility::getObjsByDisClrcle(*searcher, "Nobody", 50).empty());
}

}  // namespace
