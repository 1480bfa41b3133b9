/*
 * Exercises the shared UI helpers: picking sprites for avatars, medals, banners and icons, cutting
 * text, remembering list choices, parsing versions and colours, and the box that repeats a failed
 * login. Table rows are loaded per test, and the fixture answers sprite lookups from its own map,
 * so a test decides exactly which pictures exist. A sprite a test leaves out stands for missing
 * art. Hooks and tip state are static, which is why they are reset around the tests.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "DialogFixture.h"
#include "config/SampleTableFixture.h"
#include "config/tables/ConfAllianceFlag.h"
#include "config/tables/ConfHeadPhoto.h"
#include "config/tables/ConfRaidRank.h"
#include "ui/CommonUtil.h"
#include "ui/JumpManager.h"
#include "ui/TipManager.h"

namespace {

class CommonUtilTest : public DialogTest {
protected:
    // Starts from clean tip state and routes sprite lookups to the map below, keyed by the numeric
    // value of the icon set plus the name. A pair that was not registered gives null.
    CommonUtilTest() {
        TipManager::ResetRun();
        DialogServices::GetIconSprite.Install([this](IconType set, const std::string& name) -> engine::SpritePtr {
            auto it = sprites.find({static_cast<int>(set), name});
            return it == sprites.end() ? nullptr : it->second;
        });
    }
    // The lookup hook captures the fixture and has to be removed before the map is destroyed.
    ~CommonUtilTest() override {
        TipManager::ResetRun();
        DialogServices::GetIconSprite.Install(nullptr);
    }
    // Registers a picture and returns it, so a test can compare the very pointer an image ends up
    // with. Registering the same set and name again replaces the earlier sprite.
    engine::SpritePtr Sprite(int set, const std::string& name) {
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->name = name;
        return sprites[{set, name}] = sprite;
    }
    engine::Image* NewImage() { return engine::SceneObject::Create("Image")->AddComponent<engine::Image>(); }

    std::map<std::pair<int, std::string>, engine::SpritePtr> sprites;
};

TEST_F(CommonUtilTest, AvatarPartsComeFromTheirSixteenBitsOfTheAvatarInformation) {
    // sn, name, type, image
    table_fixture::Load<ConfHeadPhoto>({{"5", "frame", "1", "frame_5"}, {"7", "pin", "2", "pin_7"}, {"201", "head", "0", "head_201"}});
    auto frame = Sprite(40, "frame_5"), pin = Sprite(41, "pin_7"), head = Sprite(38, "head_201");
    // Pin 7 sits in bits 48 and up, frame 5 in bits 32 to 47, and head 123 in the low bits.
    // Swapping two parts would look up a row of the wrong type.
    const std::int64_t avatar = (std::int64_t{7} << 48) | (std::int64_t{5} << 32) | 123;

    engine::Image* bg = NewImage();
    engine::Image* badge = NewImage();
    CommonUtil::SetPlayerBg(bg, avatar);
    CommonUtil::SetPlayerPin(badge, avatar);
    EXPECT_EQ(bg->sprite(), frame);
    EXPECT_EQ(badge->sprite(), pin);
    EXPECT_TRUE(bg->gameObject().activeSelf() && badge->gameObject().activeSelf());

    // A frame without a row leaves the image hidden; a head without a row shows the default head.
    CommonUtil::SetPlayerBg(bg, std::int64_t{9} << 32);
    // The image was active after the first call, so the helper has to hide it actively; leaving it
    // untouched would keep the old frame on screen.
    EXPECT_FALSE(bg->gameObject().activeSelf());
    EXPECT_EQ(CommonUtil::GetPlayerIcon(999), head);

    // The medal of the lowest tier is never shown, whatever its icon.
    table_fixture::Load<ConfRaidRank>({{"1", "bronze", "", "", "", "medal_1", "", "0"}, {"2", "silver", "", "", "", "medal_2", "", "100"}});
    // Both medals get a sprite. Without one for medal_1, the hidden image could be put down to
    // missing art rather than to the tier.
    auto silver = Sprite(27, "medal_2");
    Sprite(27, "medal_1");
    CommonUtil::SetPlayerMedalImg(badge, 1);
    EXPECT_FALSE(badge->gameObject().activeSelf());
    CommonUtil::SetPlayerMedalImg(badge, 2);
    EXPECT_EQ(badge->sprite(), silver);
    EXPECT_TRUE(badge->gameObject().activeSelf());
}

TEST_F(CommonUtilTest, ABannerBackgroundShowsItsPictureUntinted) {
    // sn, type, image, value
    table_fixture::Load<ConfAllianceFlag>({{"104", "1", "alliance_flag_104", "0"}, {"105", "1", "alliance_flag_105", "0"}});
    // Both rows exist in the table, but a picture is registered just for 104, which makes 105 the
    // missing-art case.
    auto purple = Sprite(29, "alliance_flag_104");
    engine::Image* bg = NewImage();
    const engine::Color placeholder{1.0f, 0.85f, 0.3f, 1.0f};
    bg->set_color(placeholder);

    // A row whose picture the set lacks leaves the image as it was, tint and all.
    CommonUtil::SetAllianceIconBg(bg, 105);
    EXPECT_EQ(bg->sprite(), nullptr);
    EXPECT_EQ(bg->color(), placeholder);

    CommonUtil::SetAllianceIconBg(bg, 104);
    EXPECT_EQ(bg->sprite(), purple);
    EXPECT_EQ(bg->color(), engine::Color::white());
}

TEST_F(CommonUtilTest, AnIconWithNoNameClearsThePictureWithoutAskingItsSet) {
    // Set 31 has to equal the numeric value of IconType::Equip, since the lookup casts the enum to
    // build its key.
    auto sword = Sprite(31, "equip_icon_sword_2");
    auto* owner = engine::SceneObject::Create("Image");
    engine::Image* icon = owner->AddComponent<engine::Image>();
    DialogServices::SetIcon(owner, IconType::Equip, "equip_icon_sword_2");
    EXPECT_EQ(icon->sprite(), sword);

    // The set would answer an empty name with its stand-in for missing art, and record it as missing.
    std::vector<std::string> asked;
    // Replaces the fixture's lookup with one that answers any name with the sword. A null sprite
    // afterwards then shows that the lookup was skipped, not that it found nothing.
    DialogServices::GetIconSprite.Install([&](IconType, const std::string& name) -> engine::SpritePtr {
        asked.push_back(name);
        return sword;
    });
    DialogServices::SetIcon(owner, IconType::Equip, "");
    EXPECT_EQ(icon->sprite(), nullptr);
    EXPECT_TRUE(asked.empty());
}

TEST_F(CommonUtilTest, TruncationCountsUtf16Units) {
    const struct {
        const char* text;
        int max;
        const char* out;
    } cases[] = {
        {"", 0, ""},                    // empty goes back as it is, before the length check
        {"abc", 3, "abc"},
        {"abcdef", 3, "abc..."},
        {"你好世界", 2, "你好..."},
        {"a😀b", 2, "a..."},           // the emoji is two units and does not fit
        {"a😀b", 3, "a😀..."},
    };
    // "a😀b" is four units long. A cut at 2 would fall inside the emoji's surrogate pair, so it
    // moves back to "a"; a cut at 3 ends just behind the pair and keeps it. The suffix is not
    // counted against the limit: "abc..." comes from a limit of 3.
    for (const auto& c : cases) EXPECT_EQ(CommonUtil::StringTruncat(c.text, c.max, "..."), c.out) << c.text << " " << c.max;
    EXPECT_EQ(CommonUtil::StringTruncat("abcdef", 3, ""), "abc");
    try {
        // Zero is an error for a text with content, while the empty text in the first case is
        // returned before the limit is looked at.
        CommonUtil::StringTruncat("abc", 0, "");
        ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "string length must > [0] ");
    }
}

TEST_F(CommonUtilTest, SavedChoicesAndTheirDefaults) {
    EXPECT_EQ(CommonUtil::GetHeroListSortType(), HeroListSortType::Power);
    EXPECT_EQ(CommonUtil::GetTroopListSortType(), TroopListSortType::Rarity);
    CommonUtil::SetHeroListSortType(HeroListSortType::Name);
    CommonUtil::SetTroopListSortType(TroopListSortType::Element);
    // The choice is stored under the enumerator's name, so renaming an enumerator would orphan
    // saved settings.
    EXPECT_EQ(engine::SettingsStore::GetString("SaveHeroListType"), "Name");
    EXPECT_EQ(CommonUtil::GetHeroListSortType(), HeroListSortType::Name);
    EXPECT_EQ(CommonUtil::GetTroopListSortType(), TroopListSortType::Element);

    bool inAlliance = false;
    JumpManager::Models().AllianceModelHasLeague.Install([&] { return inAlliance; });
    CommonUtil::SetPreChatType(3);
    // The saved 3 is kept but reads as 1 outside an alliance. Joining brings it back without
    // another set, so the membership check belongs to the getter.
    EXPECT_EQ(CommonUtil::GetPreChatType(), 1);
    inAlliance = true;
    EXPECT_EQ(CommonUtil::GetPreChatType(), 3);
    // The hook refers to a local variable and must not outlive this test.
    JumpManager::Models().AllianceModelHasLeague.Install({});
}

TEST_F(CommonUtilTest, NumbersWordsSoundsAndColours) {
    // A part of more than three digits stays whole, so the parts do not line up by position.
    const std::pair<const char*, std::int64_t> versions[] = {{"1.2.3", 1002003}, {"2.5", 2005}, {"1.1000", 11000}, {"0.8.0", 8000}};
    for (auto [text, number] : versions) EXPECT_EQ(CommonUtil::GetClientVersion(text), number) << text;
    // A text from outside that is not numbers and dots is no version rather than an exception.
    EXPECT_EQ(CommonUtil::TryGetClientVersion("1.2.3"), 1002003);
    for (const char* text : {"", "1.2.x", "1..2", "beta"}) EXPECT_EQ(CommonUtil::TryGetClientVersion(text), std::nullopt) << text;

    EXPECT_EQ(LangUtil::GetWordByCount(0), "零");
    EXPECT_EQ(LangUtil::GetWordByCount(9), "九");
    EXPECT_EQ(LangUtil::GetWordByCount(10), "");
    EXPECT_EQ(LangUtil::GetWordByCount(-1), "");

    // The three arrays run in parallel. Items and equipment differ from four stars up: four stars
    // give 2015 for an item but 2014 for equipment.
    const int stars[] = {2, 3, 4, 5, 6};
    const int item[] = {2016, 2014, 2015, 2016, 2016};
    const int equip[] = {2016, 2014, 2014, 2015, 2015};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(CommonUtil::GetItemStarSound(stars[i]), item[i]) << stars[i];
        EXPECT_EQ(CommonUtil::GetEquipStarSound(stars[i]), equip[i]) << stars[i];
    }

    engine::Color red = CommonUtil::GetColorFromHtml("#FF000080");
    EXPECT_EQ(red.r, 1.0f);
    EXPECT_EQ(red.g, 0.0f);
    // The last pair of digits is alpha: hex 80 is 128, out of 255.
    EXPECT_EQ(red.a, 128.0f / 255.0f);
    // Text that is no colour gives a fallback with full green instead of an error.
    EXPECT_EQ(CommonUtil::GetColorFromHtml("nope").g, 1.0f);
    // the short forms and the colour names read as the HTML colour parser reads them
    EXPECT_EQ(CommonUtil::GetColorFromHtml("#F00"), (engine::Color{1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(CommonUtil::GetColorFromHtml("navy"), (engine::Color{0.0f, 0.0f, 128.0f / 255.0f, 1.0f}));
}

TEST_F(CommonUtilTest, TheSignErrorBoxCannotBeDismissedAndLogsInAgain) {
    Keys({{"reconnect_message_sign_error", "Sign-in failed"}, {"UI_Window_HeroLevelUpResult_04", "Retry"}});
    int logins = 0;
    CommonUtil::SDKManagerLogin.Install([&] { ++logins; });
    CommonUtil::ReSdkLogin();
    engine::SceneObject* box = TipManager::GetElement(TipElement::Dialog);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->transform().Find("Text_Title")->gameObject().GetComponent<engine::Text>()->text(), "Sign-in failed");

    // The box must survive this call, because its button is the way back to the login.
    TipManager::HideAllTips();  // the back key during start-up
    EXPECT_TRUE(box->activeSelf());
    Press(box->transform().Find("GameButton_Notarize")->gameObject().GetComponent<GameButton>());
    EXPECT_FALSE(box->activeSelf());
    // Exactly one login: showing the box starts none, and the button starts one while closing it.
    EXPECT_EQ(logins, 1);
    CommonUtil::SDKManagerLogin.Install({});
}

}  // namespace
