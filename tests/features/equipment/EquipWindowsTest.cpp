// The equipment windows against recorded requests: the level-up preview of a crit piece with an
// affix, its cap, its requests and the gem offer; the row's choices and covers; the rank-up
// preview and its costs; the info window's stat block and hints; the level-up result's stat rows;
// the rank-up animation's hand-over to its result and the result's way back.
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <limits>

#include "EquipWindowFixture.h"
#include "config/tables/ConfEquipUpgrade.h"
#include "config/tables/ConfEquipUpLevel.h"
#include "config/NamedRows.h"
#include "config/tables/ConfItem.h"
#include "engine/Graphic.h"
#include "features/equipment/EquipBuffScript.h"
#include "engine/LayoutGroup.h"
#include "features/viewparts/ViewElements.h"
#include "protocol/schema/equipment.pb.h"
#include "protocol/schema/resource.pb.h"
#include "state/ItemData.h"
#include "ui/ScrollViewLoop.h"
#include "ui/Window_TwiceNotarize2Script.h"
#include "ui/Window_TwiceNotarizeScript.h"
#include "ui/Window_TwiceTokenConfirmForConstrustScript.h"

namespace {
const std::string kStats = "Image_Bgbb/Rect_EquipInfo/Image_Bg/Image_Bg/";
const std::string kBg = "Image_Bgbb/Rect_EquipInfo/Image_Bg/";
const std::string kInfo = "Image_Bgbb/Rect_EquipInfo/";
}  // namespace

class EquipWindows : public EquipWindowTest {
protected:
    // Crit gloves at level 3 of rank 1 with a crit affix: crit 2.75 rolled, affix roll 3.5.
    std::shared_ptr<EquipData> Gloves(int level = 3, int rank = 1, int affix = kCritAffix) {
        return Piece(9200, kGloves, level, rank, 0, affix, 2.75f, 3.5f);
    }
    void OpenLevelUp(const std::shared_ptr<EquipData>& piece, IsFromWhere from = IsFromWhere::Equip) {
        Window_EquipLevelUp::Param param;
        param.EquipData = piece;
        param.isFromWhere = from;
        Open(1841, std::any(param));
        Frame();
    }
    // The grid's row of a piece, tapped as the player taps it.
    void Tap(int pieceId) {
        auto* grid = Find<ScrollViewLoop>(1841, "scrollViewLoop_EquipLoopList");
        ASSERT_TRUE(grid && grid->content());
        engine::SceneObject& content = grid->content()->gameObject();
        for (int i = 0; i < content.childCount(); ++i)
            if (auto* row = content.GetChild(i)->GetComponent<EquipmentItem>(); row && row->ID() == pieceId) {
                row->onHandleClick();
                return;
            }
        FAIL() << "no row of piece " << pieceId;
    }
    // The gloves opened with a level-9 and then a level-5 sword picked.
    std::shared_ptr<EquipData> OpenWithTwoPicks() {
        const auto gloves = Gloves();
        Piece(9202, 40201, 9, 1);
        Piece(9201, 40201, 5, 1);
        OpenLevelUp(gloves);
        Tap(9202);
        Tap(9201);
        return gloves;
    }
    std::string Stat(const std::string& path) { return TextAt(1841, kStats + path); }
    bool StatShown(const std::string& path) { return Shown(1841, kStats + path); }
    Window_EquipLevelUp* LevelUp() { return Opened<Window_EquipLevelUp>(1841); }
};

TEST_F(EquipWindows, TheLevelUpPreviewsACritPieceWithAnAffixAtTheLevelReached) {
    const auto gloves = Gloves();
    Piece(9201, 40201, 5, 1);  // gives 30 experience for 25 iron
    Piece(9202, 40201, 9, 1);  // gives 38 for 29
    OpenLevelUp(gloves);
    EXPECT_EQ(TextAt(1841, kInfo + "Rect_Select/Text_Selected"), "0/10");
    Tap(9201);
    Tap(9202);
    // 68 of the 55 the level asks: one level, 13 left; crit at level 4 is trunc(0.3 + 2.75) = 3.
    EXPECT_EQ(LevelUp()->preview().b, 1);
    EXPECT_EQ(TextAt(1841, kBg + "Text_AddLevel"), "+1");
    EXPECT_EQ(TextAt(1841, kInfo + "Rect_Select/Text_Selected"), "2/10");
    EXPECT_EQ(Stat("Text_Crit"), "3%");
    EXPECT_EQ(Stat("Text_AddCrit"), "+1%");
    EXPECT_EQ(Stat("Text_AffixCrit"), "3%");
    EXPECT_EQ(Stat("Text_AffixCrit/Text_AffixCritHint"), "+0%");
    EXPECT_EQ(Stat("Text_Attack"), "0");
    // Only the class's two gains show.
    for (const char* hidden : {"Text_AddAtt", "Text_AddDef", "Text_AddHp", "Text_AddAccur", "Text_AddMana",
                               "Text_AffixAtk/Text_AddAttHint", "Text_AffixHp/Text_AffixHint"})
        EXPECT_FALSE(StatShown(hidden)) << hidden;
    EXPECT_TRUE(StatShown("Text_AddCrit"));
    EXPECT_TRUE(StatShown("Text_AffixCrit/Text_AffixCritHint"));
    auto* cost = Find<engine::Text>(1841, kInfo + "Rect_LevelUp/Rect_Tok/Text_CostNums");
    ASSERT_NE(cost, nullptr);
    EXPECT_EQ(cost->text(), "54");
    EXPECT_EQ(cost->color(), hero_view::Html("#ADFF31"));
    // A tap on a chosen piece takes it out again.
    Tap(9201);
    EXPECT_EQ(Window_EquipLevelUp::ReturnEquipDatas.size(), 1u);
    EXPECT_EQ(cost->text(), "29");
}

TEST_F(EquipWindows, WithoutAnAffixNoAffixGainShows) {
    const auto gloves = Gloves(3, 1, 0);
    Piece(9201, 40201, 5, 1);
    OpenLevelUp(gloves);
    Tap(9201);
    EXPECT_TRUE(StatShown("Text_AddCrit"));
    EXPECT_FALSE(StatShown("Text_AffixCrit/Text_AffixCritHint"));
}

TEST_F(EquipWindows, AtItsRanksCapThePieceShowsItsPresentValuesAndTakesNoPick) {
    const auto gloves = Gloves(10);
    Piece(9201, 40201, 5, 1);
    OpenLevelUp(gloves);
    EXPECT_TRUE(Window_EquipLevelUp::IsMax);
    EXPECT_EQ(Stat("Text_Crit"), "3%");  // trunc(0.9 + 2.75) at level 10
    EXPECT_EQ(TextAt(1841, kBg + "Text_SliderExp"), "MAX");
    EXPECT_FALSE(Shown(1841, kBg + "Text_AddLevel"));
    Tap(9201);
    EXPECT_TRUE(Window_EquipLevelUp::ReturnEquipDatas.empty());
    auto* button = Find<GameButton>(1841, kInfo + "Rect_LevelUp/GameButton_LevelUp");
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->IsButtonEnable);
}

TEST_F(EquipWindows, TheLevelUpSendsTheTargetAndTheMaterialsInTheOrderPicked) {
    const auto gloves = OpenWithTwoPicks();
    LevelUp()->OnClickHeroUpgrade();
    ASSERT_EQ(Sent("msg.CSEquipUpgrade"), 1);
    const auto request = LastOf<msg::CSEquipUpgrade>("msg.CSEquipUpgrade");
    EXPECT_EQ(request.targetid(), 9200);
    EXPECT_EQ(std::vector<int>(request.equipids().begin(), request.equipids().end()), (std::vector<int>{9202, 9201}));
    EXPECT_EQ(Window_EquipLevelUp::oldEquipData, gloves);

    // Refused: the window stays with the same picks and can send them again.
    msg::SCEquipUpgrade refused;
    refused.set_result(false);
    refused.set_errorcode(3);
    SCEquipHandler().OnSCEquipUpgrade(refused);
    Frame();
    EXPECT_TRUE(UITwoManager::IsOpen(1841));
    EXPECT_EQ(TextAt(1841, kInfo + "Rect_Select/Text_Selected"), "2/10");
    LevelUp()->OnClickHeroUpgrade();
    ASSERT_EQ(Sent("msg.CSEquipUpgrade"), 2);
    const auto again = LastOf<msg::CSEquipUpgrade>("msg.CSEquipUpgrade");
    EXPECT_EQ(std::vector<int>(again.equipids().begin(), again.equipids().end()), (std::vector<int>{9202, 9201}));
}

TEST_F(EquipWindows, ShortIronOffersTheMissingIronForGemsAndTheExchangeListsTargetThenMaterials) {
    PlayerModel::Instance().Mineral = 10;
    OpenWithTwoPicks();
    EXPECT_EQ(Find<engine::Text>(1841, kInfo + "Rect_LevelUp/Rect_Tok/Text_CostNums")->color(), hero_view::Html("#D0706D"));
    LevelUp()->OnClickHeroUpgrade();
    EXPECT_EQ(Sent("msg.CSEquipUpgrade"), 0);
    ASSERT_TRUE(IsOpen(1514));
    const auto* offer = std::any_cast<Window_TwiceTokenConfirmForConstrustScript::Param>(&UITwoManager::GetWindow(1514)->Data());
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->ConfGameResourceSn, 3);
    EXPECT_EQ(offer->NeedTokenNum, 54);
    EXPECT_EQ(offer->NeedGemNum, PlayerModel::GetLackTokForGem(44, PlayerModel::Instance().TableIron));
    EXPECT_GT(offer->NeedGemNum, 0);
    offer->ac();
    const auto exchange = LastOf<msg::CSExchangeFunc>("msg.CSExchangeFunc");
    EXPECT_EQ(exchange.functype(), 15);
    EXPECT_EQ(std::vector<std::int64_t>(exchange.params().begin(), exchange.params().end()),
              (std::vector<std::int64_t>{9200, 9202, 9201}));
}

TEST_F(EquipWindows, AThreeStarMaterialIsConfirmedBeforeTheRequest) {
    const auto gloves = Gloves();
    Piece(9203, 40301, 1, 1);  // three stars
    OpenLevelUp(gloves);
    Tap(9203);
    LevelUp()->OnClickHeroUpgrade();
    EXPECT_EQ(Sent("msg.CSEquipUpgrade"), 0);
    ASSERT_TRUE(IsOpen(1127));
    const auto* confirm = std::any_cast<Window_RedTwiceNotarizeScript::Param>(&UITwoManager::GetWindow(1127)->Data());
    ASSERT_NE(confirm, nullptr);
    confirm->YesAc();
    EXPECT_EQ(Sent("msg.CSEquipUpgrade"), 1);
}

TEST_F(EquipWindows, RowsRefuseCoveredPiecesAndAnEleventhPick) {
    const auto gloves = Gloves();
    engine::SceneObject* parent = engine::SceneObject::Create("rows");
    EquipmentItem* row = EquipmentItem::GetEquipItemByPool(parent);
    ASSERT_NE(row, nullptr);
    int actions = 0;
    // A star limit below the piece's covers it: the tap takes nothing and runs nothing.
    row->InitUI(Piece(9300, 40201, 1, 1), OpenEquipItemType::FromEquipLevelUp, true, 1, 0, [&](const auto&) { ++actions; });
    ASSERT_TRUE(row->covered());
    row->onHandleClick();
    EXPECT_TRUE(Window_EquipLevelUp::ReturnEquipDatas.empty());
    EXPECT_EQ(actions, 0);
    // Ten chosen: an eleventh opens the one-button dialog and changes nothing; a chosen one still leaves.
    for (int i = 0; i < 10; ++i) Window_EquipLevelUp::ReturnEquipDatas.push_back(Piece(9310 + i, 40201, 1, 1));
    row->InitUI(Piece(9301, 40201, 1, 1), OpenEquipItemType::FromEquipLevelUp, true, EquipmentItem::NoLimit, 0,
                [&](const auto&) { ++actions; });
    row->onHandleClick();
    EXPECT_EQ(Window_EquipLevelUp::ReturnEquipDatas.size(), 10u);
    EXPECT_EQ(actions, 0);
    EXPECT_TRUE(IsOpen(1114));
    row->InitUI(Window_EquipLevelUp::ReturnEquipDatas.front(), OpenEquipItemType::FromEquipLevelUp, true,
                EquipmentItem::NoLimit, 0, [&](const auto&) { ++actions; });
    row->onHandleClick();
    Frame();
    EXPECT_EQ(Window_EquipLevelUp::ReturnEquipDatas.size(), 9u);
    EXPECT_EQ(actions, 1);
    engine::SceneObject::DestroyImmediate(parent);
}

TEST_F(EquipWindows, TheRankUpPreviewsTheNextRankAtLevelOne) {
    held[1022] = 5;
    const auto gloves = Gloves(10);
    Window_EquipAscended::Param param;
    param.EquipData = gloves;
    param.isFromWhere = IsFromWhere::Equip;
    Open(1842, std::any(param));
    Frame();
    const std::string right = "Rect_NewEquipInfo/";
    EXPECT_EQ(TextAt(1842, right + "Rect_EquipInfo/Text_EquipLevel"), "Lv.1");
    // Rank 2 at level 1: trunc(trunc(0.1 x 10) + (2.75 + 0.5)) = 4, against 3 now.
    EXPECT_EQ(TextAt(1842, right + "Image_Bg/Image_Crit/Text_Crit"), "4%");
    EXPECT_EQ(TextAt(1842, right + "Image_Bg/Image_Crit/Text_AddCrit"), "+1%");
    EXPECT_TRUE(Shown(1842, right + "Image_Bg/Image_Crit/Text_AddCrit"));
    EXPECT_FALSE(Shown(1842, right + "Image_Bg/Image_Attack/Text_AddAtt"));
    EXPECT_EQ(TextAt(1842, "Rect_OldEquipInfo/Image_Bg/Image_Crit/Text_Crit"), "3%");
    // One more lit rank mark on the right.
    EXPECT_TRUE(Shown(1842, right + "Rect_EquipInfo/Rect_Rank/Image_RankBg/Lit1"));
    EXPECT_FALSE(Shown(1842, "Rect_OldEquipInfo/Rect_EquipInfo/Rect_Rank/Image_RankBg/Lit1"));
    auto* window = Opened<Window_EquipAscended>(1842);
    ASSERT_NE(window->costRow(), nullptr);
    EXPECT_EQ(window->costRow()->sn, 21103);
    ASSERT_EQ(Window_EquipAscended::ReqBaseDatas.size(), 2u);
    EXPECT_EQ(Window_EquipAscended::ReqBaseDatas[0].NeedNum, 2000);  // iron first
    EXPECT_EQ(Window_EquipAscended::ReqBaseDatas[1].ListID, 1022);
}

TEST_F(EquipWindows, TheRankUpBuysShortIronWithGemsThroughTheExchange) {
    held[1022] = 5;
    PlayerModel::Instance().Mineral = 500;
    Window_EquipAscended::Param param;
    param.EquipData = Gloves(10);
    Open(1842, std::any(param));
    Frame();
    auto* window = Opened<Window_EquipAscended>(1842);
    ASSERT_TRUE(window->isCanUpgradeRank());
    window->heroUpgradeRank();
    EXPECT_EQ(Sent("msg.CSEquipUpgradeRank"), 0);
    ASSERT_TRUE(IsOpen(1514));
    const auto* offer = std::any_cast<Window_TwiceTokenConfirmForConstrustScript::Param>(&UITwoManager::GetWindow(1514)->Data());
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->NeedTokenNum, 2000);
    EXPECT_EQ(offer->NeedGemNum, PlayerModel::GetLackTokForGem(1500, PlayerModel::Instance().TableIron));
    offer->ac();
    const auto exchange = LastOf<msg::CSExchangeFunc>("msg.CSExchangeFunc");
    EXPECT_EQ(exchange.functype(), 16);
    EXPECT_EQ(std::vector<std::int64_t>(exchange.params().begin(), exchange.params().end()), (std::vector<std::int64_t>{9200}));
    // With the iron the request goes out at once; below the rank's level the button stays off.
    PlayerModel::Instance().Mineral = 5000;
    UITwoManager::HideWindow(1514);
    UITwoManager::HideWindow(1842);
    Frame();
    Open(1842, std::any(param));
    Frame();
    window->heroUpgradeRank();
    EXPECT_EQ(LastOf<msg::CSEquipUpgradeRank>("msg.CSEquipUpgradeRank").targetid(), 9200);
    param.EquipData = Gloves(5);
    UITwoManager::HideWindow(1842);
    Frame();
    Open(1842, std::any(param));
    Frame();
    EXPECT_FALSE(window->isCanUpgradeRank());
    EXPECT_TRUE(Shown(1842, "Text_Info"));
}

TEST_F(EquipWindows, TheInfoShowsRowsByBaseOrAffixWithTheAffixsRarityColour) {
    struct Case {
        const char* what;
        int affix;
        int padding;
        bool attackRow;  // the gloves have no base attack: the row shows only for an attack affix
    };
    const std::vector<Case> cases{{"no affix", 0, 225, false}, {"a crit affix", kCritAffix, 0, false}, {"an attack affix", 601, 0, true}};
    for (const Case& c : cases) {
        WindowParams::EquipInfo param;
        param.EquipData = Gloves(3, 1, c.affix);
        param.OpenEquipInfoType = OpenEquipItemType::FromEquipsList;
        Open(1840, std::any(param));
        Frame();
        EXPECT_TRUE(Shown(1840, "Rect_TroopProperty/Rect_Buff3")) << c.what;
        EXPECT_FALSE(Shown(1840, "Rect_TroopProperty/Rect_Buff2")) << c.what;
        EXPECT_EQ(Shown(1840, "Rect_TroopProperty/Rect_Buff1"), c.attackRow) << c.what;
        EXPECT_EQ(Shown(1840, "Rect_TroopProperty/Rect_Buff3/AffixText"), c.affix != 0) << c.what;
        EXPECT_EQ(Find<engine::GridLayoutGroup>(1840, "Rect_TroopProperty")->padding.left, c.padding) << c.what;
        EXPECT_EQ(TextAt(1840, "Rect_TroopProperty/Rect_Buff3/Text"), "+2%") << c.what;
    }
    // The crit affix is of rarity 3: its text takes that quality's colour.
    WindowParams::EquipInfo param;
    param.EquipData = Gloves();
    param.OpenEquipInfoType = OpenEquipItemType::FromEquipsList;
    Open(1840, std::any(param));
    Frame();
    EXPECT_EQ(Find<engine::Text>(1840, "Rect_TroopProperty/Rect_Buff3/AffixText")->color(), hero_view::Html("#3a8df0"));
}

TEST_F(EquipWindows, TheInfosButtonsFollowItsOpenerAndThePiecesCaps) {
    WindowParams::EquipInfo param;
    param.OpenEquipInfoType = OpenEquipItemType::None;
    param.EquipData = Gloves();
    Open(1840, std::any(param));
    Frame();
    EXPECT_FALSE(Shown(1840, "GameButton_LevelUp"));
    EXPECT_FALSE(Shown(1840, "GameButton_Ascend"));
    param.OpenEquipInfoType = OpenEquipItemType::FromEquipsList;
    param.EquipData = Piece(9400, kGloves, 30, 3);  // the top rank, at its cap
    Open(1840, std::any(param));
    Frame();
    EXPECT_TRUE(Shown(1840, "GameButton_LevelUp"));
    EXPECT_FALSE(Find<GameButton>(1840, "GameButton_LevelUp")->IsButtonEnable);
    EXPECT_FALSE(Find<GameButton>(1840, "GameButton_Ascend")->IsButtonEnable);
}

TEST_F(EquipWindows, AHintOfAGradeTheQualityTableLacksShowsTheClassAlone) {
    Keys({{"equip_class_3", "Gloves"}, {"quality_name_5", "Legendary"}, {"quality_name_3", "Rare"}});
    WindowParams::EquipInfo param;
    param.OpenEquipInfoType = OpenEquipItemType::FromEquipsList;
    // Crit roll 2.02 of base 2, range 2: 0.01 of the range, which grades 0.
    param.EquipData = Piece(9401, kGloves, 3, 1, 0, kCritAffix, 2.02f, 1.0f);
    Open(1840, std::any(param));
    Frame();
    auto* info = Opened<Window_EquipInfo>(1840);
    EXPECT_EQ(info->HintOf(3, false).first, "Gloves");
    EXPECT_EQ(info->HintOf(3, true).first, "Gloves(Rare)");
    param.EquipData = Piece(9402, kGloves, 3, 1, 0, 0, 2.0f);
    Open(1840, std::any(param));
    Frame();
    EXPECT_EQ(info->HintOf(3, false).first, "Gloves(Legendary)");
    EXPECT_EQ(info->HintOf(3, true).first, "Gloves");
}

TEST_F(EquipWindows, TheLevelUpResultShowsOneRowPerStatWithPercentsForPercentPieces) {
    struct Case {
        const char* what;
        int config;
        const char* value;
        const char* gain;
    };
    // Sword: attack rolled 30, 1.25 a level; gloves: crit as above.
    const std::vector<Case> cases{{"attack sword", 40201, "+35", "+3"}, {"crit gloves", kGloves, "+3%", "+1%"}};
    for (const Case& c : cases) {
        WindowParams::LevelUpResult result;
        result.lvelUpResultType = LvelUpResultType::Equip;
        result.OldEquipData = Piece(9500, c.config, 3, 1, 0, 0, c.config == kGloves ? 2.75f : 30.0f);
        result.NewEquipData = Piece(9501, c.config, 5, 1, 0, 0, c.config == kGloves ? 2.75f : 30.0f);
        Open(1845, std::any(result));
        Frame();
        engine::SceneObject* rows = Opened<Window_EquipLevelUpResultScript>(1845)->ViewRoot();
        engine::Transform* holder = rows->transform().Find("Rect_HeroInfo/Image_Bg/Image_Bg/Rect_EquipProperty");
        ASSERT_NE(holder, nullptr);
        ASSERT_EQ(holder->childCount(), 1) << c.what;  // the one stat the piece carries
        engine::SceneObject* first = &holder->GetChild(0)->gameObject();
        auto text = [&](const char* path) { return hero_view::Find<engine::Text>(first, path)->text(); };
        EXPECT_EQ(text("Text_Buff"), c.value) << c.what;
        EXPECT_EQ(text("Tex_Add"), c.gain) << c.what;
        EXPECT_FALSE(hero_view::Find(first, "TextAffixAdd")->activeSelf()) << c.what;
        EXPECT_EQ(TextAt(1845, "Rect_HeroInfo/Image_Bg/Text_AddLevel"), "+2") << c.what;
        UITwoManager::HideWindow(1845);
        Frame();
    }
    // Values at the two ends of an int32 differ by more than an int32 holds: the gains are whole.
    engine::SceneObject* parent = engine::SceneObject::Create("rows");
    EquipBuffScript* row = EquipBuffScript::GetBuffItem(parent);
    ASSERT_NE(row, nullptr);
    WindowParams::LevelUpResult result;
    result.NewEquipData = Piece(9501, 40201, 5, 1, 0, kCritAffix);
    constexpr int lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    row->InitBuff("Ui_icon_common_atk", lo, 1, true, false, false, result, hi, hi, lo);
    EXPECT_EQ(hero_view::Find<engine::Text>(&row->gameObject(), "Tex_Add")->text(), "+4294967295");
    EXPECT_EQ(hero_view::Find<engine::Text>(&row->gameObject(), "TextAffixAdd")->text(), "+-4294967295");
    engine::SceneObject::DestroyImmediate(parent);
}

class EquipRankAnimation : public EquipWindows {
protected:
    void OpenAnimation() {
        WindowParams::HeroAnimation param;
        param.OpenHeroAnimationType = OpenHeroAnimationType::EquipAscended;
        param.EquipData = Gloves(1, 2);
        param.NewEquipData = param.EquipData;
        param.CallBack = [this] {
            ++callbacks;
            WindowParams::EquipAscendResult result;
            result.NewEquipData = Gloves(1, 2);
            result.OldEquipData = Gloves(10, 1);
            UITwoManager::ShowWindow(3104, std::any(result));
        };
        Open(1844, std::any(param));
    }
    // Frames of a tenth of a second: the frame time is capped, the animation's timer is not.
    void Wait(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) Frame(0.1);
    }
    int callbacks = 0;
    SampleAssets assets;
};

TEST_F(EquipRankAnimation, TheResultOpensTwoSecondsOnOrAtATapButOnce) {
    OpenAnimation();
    Wait(1.9);
    EXPECT_EQ(callbacks, 0);
    Wait(0.2);
    EXPECT_EQ(callbacks, 1);
    CompleteLoads();
    EXPECT_TRUE(IsOpen(3104));
    EXPECT_FALSE(IsOpen(1844));

    UITwoManager::HideWindow(3104);
    OpenAnimation();
    Wait(0.5);
    Opened<Window_EquipAnimationScriptRank>(1844)->closeUI();
    EXPECT_EQ(callbacks, 2);
    Wait(2.0);
    EXPECT_EQ(callbacks, 2);
}

TEST_F(EquipRankAnimation, AnEarlierOpeningsTimerNeverEndsALaterOne) {
    OpenAnimation();
    Wait(0.5);
    Opened<Window_EquipAnimationScriptRank>(1844)->closeUI();
    ASSERT_TRUE(IsOpen(3104));
    UITwoManager::HideWindow(3104);
    Wait(0.48);
    OpenAnimation();  // opened at 1 s: its own close is due at 3 s
    Wait(1.1);
    EXPECT_EQ(callbacks, 1);
    Wait(1.0);
    EXPECT_EQ(callbacks, 2);
}

TEST_F(EquipRankAnimation, TheRankUpResultShowsItsClassesGainsAndReturnsWhereTheRankUpBegan) {
    OpenAnimation();
    Wait(2.1);
    CompleteLoads();
    ASSERT_TRUE(IsOpen(3104));
    const std::string panel = "Rect_HeroInfo/Image_Bg/Image_Bg/";
    EXPECT_EQ(TextAt(3104, panel + "Text_Crit"), "4%");
    EXPECT_EQ(TextAt(3104, panel + "Text_AddCrit"), "+1%");
    EXPECT_TRUE(Shown(3104, panel + "Text_AddCrit"));
    EXPECT_TRUE(Shown(3104, panel + "Text_CritAffix/Text_AddCrit"));
    EXPECT_FALSE(Shown(3104, panel + "Text_AddAtt"));
    EXPECT_TRUE(Shown(3104, "Image_RankBg/Lit1"));
    EXPECT_FALSE(Shown(3104, "Image_RankBg/Lit2"));
    // Begun from the hero list: back to it on its equipment, as a rank list.
    Opened<Window_EquipAscendResult>(3104)->closeUI();
    CompleteLoads();
    ASSERT_TRUE(IsOpen(1202));
    const auto* list = std::any_cast<WindowParams::HeroList>(&UITwoManager::GetWindow(1202)->Data());
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isRankList);
    EXPECT_EQ(list->clickHeroType, OnClickHeroType::ShowEquipList);
    // Begun from a hero's equipment: back to that hero's info.
    UITwoManager::HideWindow(1202);
    HeroListClassValues::isFromWhere = IsFromWhere::HeroEquip;
    HeroListClassValues::heroData = HeroModel::Instance().KeyChaData(1000);
    OpenAnimation();
    Wait(2.1);
    CompleteLoads();
    Opened<Window_EquipAscendResult>(3104)->closeUI();
    CompleteLoads();
    EXPECT_TRUE(IsOpen(1204));
}

// The glow behind the ranked piece is made once for the window's life and raised above the window
// when it is made: every later opening shows the same glow at the same drawing order.
TEST_F(EquipRankAnimation, TheResultsGlowIsMadeOnceAndRaisedOnce) {
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        OpenAnimation();
        Opened<Window_EquipAnimationScriptRank>(1844)->closeUI();
        CompleteLoads();
        ASSERT_TRUE(IsOpen(3104));
        engine::Transform* bg = UITwoManager::GetWindow(3104)->ViewRoot()->transform().Find("Image_Bg");
        ASSERT_NE(bg, nullptr);
        ASSERT_EQ(bg->childCount(), 1);
        engine::SceneObject& glow = bg->GetChild(0)->gameObject();
        EXPECT_EQ(glow.transform().localPosition(), engine::Vector3(0, 340, -1));
        const auto renderers = glow.GetComponentsInChildren<engine::Renderer>(true);
        ASSERT_FALSE(renderers.empty());
        for (auto* r : renderers) EXPECT_EQ(r->sortingOrder, 21);
        UITwoManager::HideWindow(3104);
        Frame();
    }
}

// The stat tables list each stat's base value and its affix value side by side: each column
// stands under a heading of its own, so the affix column is not a row of numbers nobody named.
TEST_F(EquipWindows, TheStatTablesHeadTheirBaseAndAffixColumns) {
    Window_EquipLevelUp::Param levelUp;
    levelUp.EquipData = Gloves();
    Window_EquipAscended::Param rankUp;
    rankUp.EquipData = Gloves(10);
    WindowParams::EquipAscendResult result;
    result.NewEquipData = Gloves(1, 2);
    result.OldEquipData = Gloves(10, 1);
    struct Table {
        int window;
        std::any param;
        const char *base, *affix;
    };
    const Table tables[] = {
        {1841, levelUp, "Image_Bgbb/Rect_EquipInfo/Image_Bg/Image_Bg/Text_Attack", "Image_Bgbb/Rect_EquipInfo/Image_Bg/Image_Bg/Text_AffixAtk"},
        {1842, rankUp, "Rect_OldEquipInfo/Image_Bg/Image_Attack/Text_Attack", "Rect_OldEquipInfo/Image_Bg/Image_Attack/Text_AffixAttack"},
        {1842, rankUp, "Rect_NewEquipInfo/Image_Bg/Image_Attack/Text_Attack", "Rect_NewEquipInfo/Image_Bg/Image_Attack/Text_AffixAttack"},
        {3104, result, "Rect_HeroInfo/Image_Bg/Image_Bg/Text_Attack", "Rect_HeroInfo/Image_Bg/Image_Bg/Text_AttackAffix"},
    };
    const auto box = [](engine::SceneObject* o) { return o->GetComponent<engine::RectTransform>()->GetWorldCorners(); };
    for (const Table& t : tables) {
        Open(t.window, t.param);
        Frame();
        CompleteLoads();
        engine::Canvas::ForceUpdateCanvases();
        for (const char* column : {t.base, t.affix}) {
            auto* valueRect = Find<engine::RectTransform>(t.window, column);
            ASSERT_NE(valueRect, nullptr) << t.window << " " << column;
            engine::SceneObject* value = &valueRect->gameObject();
            const auto cell = box(value);
            // A shown label of the window just above the column's first value, across its left edge.
            bool headed = false;
            for (engine::Text* label : UITwoManager::GetWindow(t.window)->ViewRoot()->GetComponentsInChildren<engine::Text>()) {
                if (!label->gameObject().activeInHierarchy() || label->text().empty() || &label->gameObject() == value) continue;
                const auto head = box(&label->gameObject());
                headed = headed || (head[0].y >= cell[1].y - 0.001f && head[0].y - cell[1].y < (cell[1].y - cell[0].y) * 1.5f &&
                                    head[0].x <= cell[0].x + 0.001f && head[2].x > cell[0].x);
            }
            EXPECT_TRUE(headed) << t.window << " " << column;
        }
        UITwoManager::HideWindow(t.window);
        Frame();
    }
}

// A window reached from a hero's equipment goes back to that hero; a hero gone meanwhile (sold,
// eaten) leaves no info to show, so each of them returns to the hero list instead.
TEST_F(EquipWindows, AWindowReachedFromAGoneHeroReturnsToTheHeroList) {
    const auto gloves = Gloves();
    auto hero = HeroModel::Instance().KeyChaData(1000);
    ASSERT_NE(hero, nullptr);
    // The level-up and rank-up windows take the hero in their own record.
    auto fromHero = [&](auto param, int id) {
        param.EquipData = gloves;
        param.heroData = hero;
        param.isFromWhere = IsFromWhere::HeroEquip;
        Open(id, std::any(param));
        Frame();
    };
    struct Case {
        const char* what;
        std::function<void()> openAndClose;
    };
    const std::vector<Case> cases{
        {"level-up",
         [&] {
             fromHero(Window_EquipLevelUp::Param{}, 1841);
             LevelUp()->closeUI();
         }},
        {"rank-up",
         [&] {
             fromHero(Window_EquipAscended::Param{}, 1842);
             Opened<Window_EquipAscended>(1842)->closeUI();
         }},
        {"rank-up result",
         [&] {
             HeroListClassValues::isFromWhere = IsFromWhere::HeroEquip;
             HeroListClassValues::heroData = hero;
             Window_EquipAscendResult::Param param;
             param.NewEquipData = param.OldEquipData = gloves;
             Open(3104, std::any(param));
             Frame();
             Opened<Window_EquipAscendResult>(3104)->closeUI();
         }},
    };
    for (const bool owned : {true, false}) {
        if (!owned) HeroModel::Instance().Shanchu(hero->ID);
        for (const Case& c : cases) {
            for (int id : {1202, 1204}) UITwoManager::HideWindow(id);
            c.openAndClose();
            EXPECT_EQ(IsOpen(1204), owned) << c.what;
            EXPECT_EQ(IsOpen(1202), !owned) << c.what;
        }
    }
}

// Level rows whose last level still asks for experience (the walk then runs past the cap) and ten
// materials worth an int32 each: the remainder, cost and experience pass 2^31 and are shown whole
// or at the int32 end, never wrapped.
TEST_F(EquipWindows, MaterialsWorthMoreThanAnInt32AreNeverShownWrapped) {
    const std::vector<table_fixture::NamedRow> sample = SampleLevelRows();
    std::vector<table_fixture::NamedRow> rows;
    for (int level = 1; level <= 12; ++level)
        rows.push_back({{"sn", std::to_string(*ConfEquipUpLevel::Key(2, 1, level))}, {"star", "2"}, {"title", "1"},
                        {"level", std::to_string(level)}, {"upgradeExp", "10"}, {"equipIron", "2147483647"},
                        {"supplyExp", "2147483647"}});
    table_fixture::LoadNamed<ConfEquipUpLevel>(rows);
    const auto gloves = Gloves();
    for (int i = 0; i < 10; ++i) Piece(9400 + i, 40201, 1, 1);
    OpenLevelUp(gloves);
    for (int i = 0; i < 10; ++i) {
        Tap(9400 + i);
        Frame();
    }
    for (int i = 0; i < 200; ++i) Frame(0.05);  // the bar's walk to its end
    const std::string exp = TextAt(1841, kBg + "Text_SliderExp");
    const std::string cost = TextAt(1841, kInfo + "Rect_LevelUp/Rect_Tok/Text_CostNums");
    const std::string supply = TextAt(1841, kBg + "Text_AddExp");
    table_fixture::LoadNamed<ConfEquipUpLevel>(sample);
    EXPECT_EQ(exp, "2147483647/10");
    EXPECT_EQ(cost, "21474836470");
    EXPECT_EQ(supply, "+21474836470");
}

// A picked piece the store drops while the window follows it leaves the picks and the grid; once
// the request is out, the store's removals are the eaten pieces, which the result still reads.
TEST_F(EquipWindows, APieceLeavingTheStoreLeavesThePicksUntilTheRequestIsOut) {
    OpenWithTwoPicks();
    Frame();
    auto drop = [](int id) {
        msg::SCEquipUpdate update;
        update.add_del(id);
        SCEquipHandler().OnSCEquipUpdate(update);
    };
    drop(9201);
    Frame();
    EXPECT_EQ(TextAt(1841, kInfo + "Rect_Select/Text_Selected"), "1/10");
    LevelUp()->OnClickHeroUpgrade();
    const auto request = LastOf<msg::CSEquipUpgrade>("msg.CSEquipUpgrade");
    EXPECT_EQ(std::vector<int>(request.equipids().begin(), request.equipids().end()), std::vector<int>{9202});
    drop(9202);
    ASSERT_EQ(Window_EquipLevelUp::ReturnEquipDatas.size(), 1u);
    EXPECT_EQ(Window_EquipLevelUp::ReturnEquipDatas.front()->ID, 9202);
}
