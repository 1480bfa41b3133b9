// The avatar picker (1144) and the commander level-up (1143) on their packaged templates: what the
// picker lists, sends and clears, and which limits the level-up shows and lights up when.
#include <gtest/gtest.h>

#include <any>
#include <vector>

#include "config/SampleGame.h"
#include "config/tables/ConfHeadPhoto.h"
#include "features/PixelCheck.h"
#include "features/social/levelup/Window_PlayerLevelUpScript.h"
#include "features/social/profile/NameRules.h"
#include "features/social/profile/Window_SetHeadScript.h"
#include "features/social/profile/Window_SetNameScript.h"
#include "net/Net.h"
#include "protocol/schema/account.pb.h"
#include "protocol/schema/records.pb.h"
#include "state/PlayerAvatarModel.h"
#include "state/PlayerModel.h"
#include "ui/DialogFixture.h"
#include "ui/Window_TwiceNotarizeScript.h"
#include "ui/HongDianManager.h"

namespace {
std::vector<int> Sns(const Window_SetHeadScript::Rows& rows) {
    std::vector<int> sns;
    for (const auto& r : rows) sns.push_back(r ? r->sn : 0);
    return sns;
}
}  // namespace

class AvatarPicker : public DialogTest {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(sample_game::Loaded()); }
    AvatarPicker() {
        UITwoManager::RegistWindow<Window_SetHeadScript>(1144, "Window_SetNameAndHead/Window_SetHead", "Window_SetNameAndHead/Window_SetHead",
                                                         true, false, AlignType::Center, false, 2);
        PlayerModel::Instance().ImageId = 201;
        PlayerAvatarModel::Instance().SetAvatarInfo(NameRules::PackAvatar(101, 301));
        Functions::Net::SendWait.Add(onSend);
    }
    ~AvatarPicker() override {
        Functions::Net::SendWait.Remove(onSend);
        PlayerAvatarModel::Instance().SetAvatarInfo(0);
        PlayerAvatarModel::Instance().ClearAcatarInfoList();
    }
    static void Own(std::vector<int> sns) {
        google::protobuf::RepeatedPtrField<msg::DBuyAvatar> bought;
        for (int sn : sns) bought.Add()->set_avatarsn(sn);
        PlayerAvatarModel::Instance().SetAcatarInfoList(bought);
    }
    Window_SetHeadScript* W() { return dynamic_cast<Window_SetHeadScript*>(UITwoManager::GetWindow(1144)); }
    void OpenPicker() {
        Open(1144, std::any(Window_SetHeadScript::Param{[this](int sn) { tried.push_back(sn); }, [this] { ++closed; }, std::nullopt}));
        Frame();
    }
    void Done() {
        W()->onHandleClickDone();
        for (int i = 0; i < 10; ++i) Frame();
    }

    std::vector<int> tried;
    int closed = 0;
    std::vector<msg::CSChangeAvatar> avatars;
    engine::Delegate<void(Utils::msg_base&, bool)> onSend{this, 1, [this](Utils::msg_base& m, bool) {
        if (auto* a = dynamic_cast<msg::CSChangeAvatar*>(&m)) avatars.push_back(*a);
    }};
};

TEST_F(AvatarPicker, ListsFreePartsWithTheLatestBoughtFirstAndStartsOnTheHeadPhotos) {
    Own({302, 102});
    OpenPicker();
    ASSERT_NE(W(), nullptr);
    EXPECT_EQ(Sns(W()->Listed(Window_SetHeadScript::Frames)), (std::vector<int>{102, 101}));
    EXPECT_EQ(Sns(W()->Listed(Window_SetHeadScript::Heads)), (std::vector<int>{201, 202, 203, 204, 205}));
    EXPECT_EQ(Sns(W()->Listed(Window_SetHeadScript::Pins)), (std::vector<int>{302, 301, 0})) << "the no-pin choice comes last";
    EXPECT_EQ(W()->Cells(Window_SetHeadScript::Pins).size(), 3u);
    EXPECT_TRUE(Find<engine::Toggle>(1144, "Rect_Bottom/UT/Toggle_Menu/Content/Item1")->isOn());
    EXPECT_TRUE(Shown(1144, "Rect_Bottom/UT/scrollViewLoop_HeadList"));

    W()->SetMenu(Window_SetHeadScript::Pins);
    EXPECT_FALSE(Find<engine::Toggle>(1144, "Rect_Bottom/UT/Toggle_Menu/Content/Item1")->isOn());
    EXPECT_TRUE(Shown(1144, "Rect_Bottom/UT/scrollViewLoop_HeadPinList"));
    EXPECT_FALSE(Shown(1144, "Rect_Bottom/UT/Text_Dest"));
}

TEST_F(AvatarPicker, DoneSendsOnlyAChangeAndEveryCloseClearsTheBadgesAndTellsTheOpener) {
    HongDianManager::Instance().SetDianShu(Window_SetHeadScript::PinBadge, 2, 0);
    OpenPicker();
    Done();
    EXPECT_TRUE(avatars.empty()) << "nothing changed";
    EXPECT_FALSE(UITwoManager::IsOpen(1144)) << "the panel slides out, then the window hides";
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(HongDianManager::Instance().GetDianShu(Window_SetHeadScript::PinBadge), 0);

    // The no-pin cell: the pin bits clear and the opener's preview is not asked for it.
    OpenPicker();
    const auto pins = W()->Cells(Window_SetHeadScript::Pins);
    ASSERT_EQ(pins.size(), 2u);
    Press(pins[1]->GetComponent<GameButton>());
    EXPECT_EQ(Window_SetNameScript::SelctPinSn, 0);
    EXPECT_TRUE(tried.empty());
    EXPECT_TRUE(pins[1]->transform().Find("Image_Select")->gameObject().activeSelf());
    EXPECT_FALSE(pins[0]->transform().Find("Image_Select")->gameObject().activeSelf()) << "the list redraws its marks";
    Done();
    ASSERT_EQ(avatars.size(), 1u);
    EXPECT_EQ(avatars[0].avatarsn(), 201) << "the head photo is unchanged";
    EXPECT_EQ(avatars[0].avatarinfo(), NameRules::PackAvatar(101, 0));
    EXPECT_EQ(avatars[0].avatarinfo() >> 48, 0);
    EXPECT_EQ(closed, 2);

    // A head photo tried is previewed on the opener and sent with the held word.
    OpenPicker();
    Press(W()->Cells(Window_SetHeadScript::Heads)[2]->GetComponent<GameButton>());
    EXPECT_EQ(tried, (std::vector<int>{203}));
    Done();
    ASSERT_EQ(avatars.size(), 2u);
    EXPECT_EQ(avatars[1].avatarsn(), 203);
    EXPECT_EQ(avatars[1].avatarinfo(), NameRules::PackAvatar(101, 301));
}

// With the avatar shop switched off, "get more" says so in the one-button dialog and opens no shop.
TEST_F(AvatarPicker, GetMoreWithTheShopSwitchedOffSaysSoInTheOneButtonDialog) {
    Window(1114, 3);
    OpenPicker();
    Click(1144, "Rect_Bottom/UT/GameButton_GetMore");
    CompleteLoads();
    Frame();
    ASSERT_TRUE(UITwoManager::IsOpen(1114));
    const auto* p = std::any_cast<Window_TwiceNotarizeScript::Param>(&Get(1114)->Data());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->TitleID, DialogWindow::Text("Function_close_title"));
    EXPECT_EQ(p->InfoID, DialogWindow::Text("Function_close_text_tips"));
    EXPECT_EQ(p->OKID, "UI_Window_HeroLevelUpResult_04");
    EXPECT_EQ(p->OpenType, OpenTwiceNotarizeType::OneOK);
    EXPECT_FALSE(UITwoManager::IsOpen(WindowType::Window_Shop));
}

class AvatarPickerPixels : public PixelTest<AvatarPicker> {};

TEST_F(AvatarPickerPixels, TheChosenPinIsMarked) {
    OpenPicker();
    W()->SetMenu(Window_SetHeadScript::Pins);
    for (int i = 0; i < 20; ++i) Frame();
    const auto pins = W()->Cells(Window_SetHeadScript::Pins);
    ASSERT_EQ(pins.size(), 2u);
    engine::Transform* mark = pins[0]->transform().Find("Image_Select");
    Check("the held pin's mark", mark ? &mark->gameObject() : nullptr, {0, 0}, {0.3f, 0.85f, 0.4f, 1});
}

class PlayerLevelUp : public DialogTest {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(sample_game::Loaded()); }
    PlayerLevelUp() {
        Keys({{"player_level_up_dexc_001", "Commander level {0}"}});
        UITwoManager::RegistWindow<Window_PlayerLevelUpScript>(1143, "Window_PlayerLevelUp/Window_PlayerLevelUp",
                                                               "Window_PlayerLevelUp/Window_PlayerLevelUp", true, false, AlignType::Center,
                                                               false, 1);
    }
    ~PlayerLevelUp() override {
        PlayerModel::Instance().Level = 1;
        PlayerModel::Instance().LevelBefore = 0;
        PlayerModel::Instance().MaxHeroBagNum = 0;
    }
    void OpenAt(int level, int bag, int before = 0) {
        PlayerModel::Instance().Level = level;
        PlayerModel::Instance().LevelBefore = before;
        PlayerModel::Instance().MaxHeroBagNum = bag;
        Open(1143, std::any(Window_PlayerLevelUpScript::Param{[this] { ++next; }}));
        // Fine steps up to the opening, so that the highlights' times count from it.
        for (int i = 0; i < 100 && !UITwoManager::IsOpen(1143); ++i) Frame(0.01);
    }
    static std::string Row(const char* row, const char* part) { return std::string("Image/Rect_Nums/Rect_Change/") + row + "/" + part; }
    engine::Color NewColor(const char* row) { return Find<engine::Text>(1143, Row(row, "Text_New"))->color(); }
    static bool Lit(engine::Color c) { return c.g > 0.99f && c.r < 0.7f; }
    int next = 0;
};

// Next is the panel's own button: it stands on the panel, below the rewards, not on the backdrop.
TEST_F(PlayerLevelUp, NextStandsOnThePanelBelowTheRewards) {
    OpenAt(5, 45);
    const engine::Rect panel = Find<engine::RectTransform>(1143, "Image")->worldRect();
    const engine::Rect next = Find<engine::RectTransform>(1143, "GameButton_Next")->worldRect();
    const engine::Rect awards = Find<engine::RectTransform>(1143, "Image/Rect_Awards")->worldRect();
    EXPECT_TRUE(next.x >= panel.x && next.xMax() <= panel.xMax() && next.y >= panel.y && next.yMax() <= panel.yMax())
        << "Next y " << next.y << ".." << next.yMax() << ", panel " << panel.y << ".." << panel.yMax();
    EXPECT_LE(next.yMax(), awards.y);
}

TEST_F(PlayerLevelUp, BoughtBagSlotsCountOnBothSidesAndOnlyGrownLimitsShow) {
    using Caps = Window_PlayerLevelUpScript::Caps;
    const auto l = Window_PlayerLevelUpScript::Compare(Caps{40, 50, 30}, Caps{40, 55, 30}, 65);
    EXPECT_EQ(l.oldBag, 60);
    EXPECT_EQ(l.newBag, 65);
    EXPECT_TRUE(l.bagGrew);
    EXPECT_FALSE(l.energyGrew || l.costGrew);
    // Caps at the int's ends: the old bag adds the bought slots in 64 bits, and a limit grows from
    // the lowest to the highest without wrapping.
    const auto top = Window_PlayerLevelUpScript::Compare(Caps{0, INT32_MAX, 0}, Caps{0, INT32_MAX, 0}, 36);
    EXPECT_EQ(top.oldBag, 36);
    EXPECT_FALSE(top.bagGrew);
    const auto far = Window_PlayerLevelUpScript::Compare(Caps{INT32_MIN, INT32_MIN, INT32_MIN}, Caps{INT32_MAX, INT32_MAX, INT32_MAX}, 36);
    EXPECT_TRUE(far.energyGrew && far.bagGrew && far.costGrew);
    EXPECT_EQ(far.oldBag, 0) << "no fewer than no slots";
    EXPECT_EQ(Window_PlayerLevelUpScript::Compare(Caps{}, Caps{0, INT32_MAX, 0}, 36).oldBag, 0) << "a level the table lacks";

    // Level 5 of the sample: energy 38 → 40, bag 30 → 35 and cost 28 → 30 all grow; the rewards are level 4's.
    OpenAt(5, 45);
    EXPECT_EQ(TextAt(1143, Row("Rect_HeroBag", "Text_Old")), "40");
    EXPECT_EQ(TextAt(1143, Row("Rect_HeroBag", "Text_New")), "45");
    EXPECT_EQ(TextAt(1143, Row("Rect_WorldEnergy", "Text_Old")), "38");
    EXPECT_EQ(TextAt(1143, "Image/Rect_Awards/Rect_Award1/Text_Nums"), "x 14");
    EXPECT_TRUE(Shown(1143, "Image/Rect_Nums/Rect_Change/Rect_TeamCost"));
    EXPECT_FALSE(Shown(1143, "Image/Rect_Nums/Rect_Energy/Image_Allianceboss")) << "outside an alliance";
    EXPECT_FALSE(Shown(1143, "Image/Rect_Nums/Rect_Energy/Image_Pvp")) << "without a watchtower";

    // The grown values light up a quarter of a second apart, energy first.
    EXPECT_EQ(TextAt(1143, "Image/Image_Bg/Text_Level"), "Commander level 5");
    Frame(0.2);
    EXPECT_FALSE(Lit(NewColor("Rect_WorldEnergy")));
    Frame(0.1);
    EXPECT_TRUE(Lit(NewColor("Rect_WorldEnergy")));
    EXPECT_FALSE(Lit(NewColor("Rect_HeroBag")));
    Frame(0.25);
    EXPECT_TRUE(Lit(NewColor("Rect_HeroBag")));
    EXPECT_FALSE(Lit(NewColor("Rect_TeamCost")));
    Frame(0.25);
    EXPECT_TRUE(Lit(NewColor("Rect_TeamCost")));

    // Level 2 grows energy and cost but not the bag: cost is the second to light up.
    Click(1143, "GameButton_Next");
    EXPECT_EQ(next, 1);
    EXPECT_FALSE(UITwoManager::IsOpen(1143));
    OpenAt(2, 30);
    EXPECT_FALSE(Shown(1143, "Image/Rect_Nums/Rect_Change/Rect_HeroBag"));
    EXPECT_FALSE(Lit(NewColor("Rect_TeamCost"))) << "the next open whitens the texts again";
    Frame(0.4);
    EXPECT_FALSE(Lit(NewColor("Rect_TeamCost")));
    Frame(0.2);
    EXPECT_TRUE(Lit(NewColor("Rect_TeamCost")));
}

TEST_F(PlayerLevelUp, AJumpOfLevelsComparesWithTheLevelLeftAndGivesEveryLevelsRewards) {
    // 5 → 7: row 5's limits are the old ones; the gems of rows 5 and 6 (15 + 16) are given.
    OpenAt(7, 35, 5);
    EXPECT_EQ(TextAt(1143, Row("Rect_WorldEnergy", "Text_Old")), "40");
    EXPECT_EQ(TextAt(1143, Row("Rect_WorldEnergy", "Text_New")), "44");
    EXPECT_EQ(TextAt(1143, "Image/Rect_Awards/Rect_Award1/Text_Nums"), "x 31");
    EXPECT_EQ(TextAt(1143, "Image/Rect_Awards/Rect_Award2/Text_Nums"), "x 1") << "row 6 gives another item";
    EXPECT_EQ(Window_PlayerLevelUpScript::Gained(5, 9).items, 2);
    // A level before that is not below the level falls back to the level below.
    EXPECT_EQ(Window_PlayerLevelUpScript::OldLevel(7, 7), 6);
    EXPECT_EQ(Window_PlayerLevelUpScript::OldLevel(0, 7), 6);
}

TEST_F(PlayerLevelUp, TheModelKeepsTheLevelBeforeAChange) {
    PlayerModel& pd = PlayerModel::Instance();
    const int level = pd.Level, before = pd.LevelBefore;
    pd.SetLevel(5);
    pd.SetLevel(7);
    pd.SetLevel(7);  // an update that repeats the level keeps what it was before
    EXPECT_EQ(pd.LevelBefore, 5);
    pd.Level = level;
    pd.LevelBefore = before;
}

TEST_F(PlayerLevelUp, TheBackKeyGoesOnAsNextDoes) {
    OpenAt(3, 30);
    UITwoManager::GetWindow(1143)->OnBack();
    EXPECT_EQ(next, 1);
    EXPECT_FALSE(UITwoManager::IsOpen(1143));
}

// A next step that shows the level-up again (a second level gained on the way) hands the window a
// new step while the first still runs.
TEST_F(PlayerLevelUp, ANextStepThatReopensTheWindowRunsToItsEnd) {
    std::string seen;
    const std::string word(64, 'w');  // held on the heap, where a freed capture shows
    Open(1143, std::any(Window_PlayerLevelUpScript::Param{[word, &seen] {
        UITwoManager::ShowWindow(1143, std::any(Window_PlayerLevelUpScript::Param{[] {}}));
        seen = word;
    }}));
    Frame();
    Click(1143, "GameButton_Next");
    EXPECT_EQ(seen, word);
}

class PlayerLevelUpPixels : public PixelTest<PlayerLevelUp> {};

TEST_F(PlayerLevelUpPixels, AGrownLimitsRowIsDrawn) {
    OpenAt(5, 35);
    for (int i = 0; i < 20; ++i) Frame();
    engine::Transform* row = UITwoManager::GetWindow(1143)->ViewRoot()->transform().Find("Image/Rect_Nums/Rect_Change/Rect_TeamCost");
    Check("team cost row", row ? &row->gameObject() : nullptr, {-402, 45}, {0.2f, 0.21f, 0.28f, 1});
}
