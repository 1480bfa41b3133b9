// The pool window (2102), the chest reward window (2105) and the result show (2103) on their
// packaged templates and the sample pools: what a press sends, the carousel's own advance and
// snaps on the virtual clock, the reward titles by kind, the show's month-hero collapse and its
// end, and the windows drawn offscreen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "assets/managers/AssetPathManager.h"
#include "assets/remote/RemoteResourcesManager.h"
#include "config/SampleGame.h"
#include "config/tables/ConfHero.h"
#include "config/tables/ConfMonthHero.h"
#include "config/tables/ConfTroops.h"
#include "engine/Animation.h"
#include "engine/Asset.h"
#include "engine/RectTransform.h"
#include "engine/ViewTemplate.h"
#include "features/PixelCheck.h"
#include "features/viewparts/HeroDisplayHandle.h"
#include "features/viewparts/ViewElements.h"
#include "features/viewparts/BoxRewardScript.h"
#include "features/summon/SummonModel.h"
#include "features/summon/SummonShowCardItem.h"
#include "features/summon/SummonViews.h"
#include "features/summon/Window_SummonBoxGetReward.h"
#include "features/summon/Window_SummonAtlanInfo.h"
#include "features/summon/Window_SummonInfo.h"
#include "features/summon/Window_SummonShow.h"
#include "features/summon/Window_SummonShowList.h"
#include "ui/ScrollViewLoop.h"
#include "foundation/GameObject_DonotDestroyOnLoadScript.h"
#include "foundation/Md5Util.h"
#include "foundation/RunTimer.h"
#include "net/Net.h"
#include "state/AccountSwitch.h"
#include "state/PlayerModel.h"
#include "ui/CommonUtil.h"
#include "ui/DialogFixture.h"
#include "ui/EventTap.h"
#include "ui/Window_TokTwiceNotarizeScript.h"

namespace {

constexpr int kEpic = 1;  // the epic pool's place in the sorted sample list

msg::SCSummonInfo ChestPools(int epicChests = 23) {
    msg::SCSummonInfo info;
    for (int sn : {10001, 20001, 30001, 40001, 50001}) {
        msg::DSummonInfo& pool = *info.add_summons();
        pool.set_summonsn(sn);
        pool.set_canfree(sn == 10001);
        pool.set_nextfreesummontime(sn == 10001 ? 3'600'000 : 0);
        pool.set_signboxtimes(sn == 30001 ? epicChests : 0);
    }
    info.set_monthherosn(1);
    return info;
}

// A pool chest's reward: 50 gems, the food given, and a hero.
Window_SummonBoxGetReward::Param ChestReward(int food) {
    Window_SummonBoxGetReward::Param record;
    record.FromType = Window_SummonBoxGetReward::FROM_STAGE_LEVEL;
    auto drop = std::make_shared<msg::DDropInfo>();
    drop->set_diamond(50);
    drop->set_food(food);
    msg::DBonus& hero = *drop->add_bonus();
    hero.set_type(3);
    hero.set_amounttype(10005);
    hero.set_amount(1);
    record.DDropInfo = drop;
    return record;
}

struct Sent {
    std::string type;
    std::int32_t way = 0, sign = 0, pool = 0;
};

class SummonWindows : public DialogTest {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(sample_game::Loaded()); }
    SummonWindows() {
        RunTimer::ResetRun();
        GameObject_DonotDestroyOnLoadScript::ResetRun();
        // No tokens in the bag and no VIP, whatever account an earlier login left: they would draw
        // for free where the tests pay gems.
        AccountSwitch::Reset();
        SummonModel::Instance().Reset();
        UITwoManager::RegistWindow<Window_SummonInfo>(2102, "Window_Summon/Window_SummonInfo", "Window_Summon/Window_SummonInfo", true,
                                                      true, AlignType::Center, false, 1);
        UITwoManager::RegistWindow<Window_SummonShow>(2103, "Window_Summon/Window_SummonShow", "Window_Summon/Window_SummonShow", true,
                                                      true, AlignType::Center, false, 1);
        UITwoManager::RegistWindow<Window_SummonBoxGetReward>(2105, "Window_Summon/Window_SummonBoxGetReward",
                                                              "Window_Summon/Window_SummonBoxGetReward", true, true, AlignType::Center,
                                                              false, 2);
        UITwoManager::RegistWindow<Window_TwiceTokenConfirmScript>(1118, "Window_TwiceTokenConfirm/Window_TwiceTokenConfirm",
                                                                   "Window_TwiceTokenConfirm/Window_TwiceTokenConfirm", true, true,
                                                                   AlignType::Center, false, 3);
        UITwoManager::RegistWindow<Window_SummonAtlanInfo>(2107, "Window_Summon/Window_SummonAtlanInfo",
                                                           "Window_Summon/Window_SummonAtlanInfo", true, true, AlignType::Center, false, 1);
        UITwoManager::RegistWindow<Window_SummonShowList>(2104, "Window_Summon/Window_SummonShowList", "Window_Summon/Window_SummonShowList",
                                                          true, false, AlignType::Center, false, 2);
        for (int id : {2101, 1114, 1203, 1204, 1112, 2301}) Window(id, 3);
        DialogServices::GuideManagerAdd.Install([](int, engine::SceneObject*) {});
        DialogServices::GuideManagerRemove.Install([](int) {});
        Functions::Net::SendWait.Add(onSend);
        gems = PlayerModel::Instance().Gem;
        SummonModel::Instance().InitSummonInfo(ChestPools());
    }
    ~SummonWindows() override {
        PlayerModel::Instance().Gem = gems;
        summon_view::PictureSource = nullptr;
        Functions::Net::SendWait.Remove(onSend);
        DialogServices::GuideManagerAdd.Install(nullptr);
        DialogServices::GuideManagerRemove.Install(nullptr);
        SummonModel::Instance().Reset();
        RunTimer::ResetRun();
        GameObject_DonotDestroyOnLoadScript::ResetRun();
    }
    Window_SummonInfo* Pool() { return dynamic_cast<Window_SummonInfo*>(UITwoManager::GetWindow(2102)); }
    Window_SummonShow* Show() { return dynamic_cast<Window_SummonShow*>(UITwoManager::GetWindow(2103)); }
    void OpenPool(int index) {
        Open(2102, std::any(index));
        Frame();
        ASSERT_NE(Pool(), nullptr);
    }

    std::vector<Sent> sent;
    std::int64_t gems = 0;
    engine::Delegate<void(Utils::msg_base&, bool)> onSend{this, 1, [this](Utils::msg_base& m, bool) {
        Sent s{m.GetTypeName()};
        if (auto* draw = dynamic_cast<msg::CSSummonHero*>(&m)) {
            s.way = draw->summonway();
            s.pool = draw->summonsn();
        }
        if (auto* box = dynamic_cast<msg::CSSummonOpenSignBox*>(&m)) s.sign = box->sign();
        sent.push_back(s);
    }};
};

TEST_F(SummonWindows, ThePoolWindowShowsItsPoolAndItsCentreCard) {
    OpenPool(kEpic);
    EXPECT_EQ(Pool()->pool()->sn, 30001);
    EXPECT_EQ(TextAt(2102, "Rect_Top/text_Title"), Lang().GetLanguageText(Pool()->pool()->name));
    // The featured pool opens at its first featured hero.
    const auto& featured = Pool()->pool()->featureHeroId;
    ASSERT_FALSE(featured.empty());
    EXPECT_EQ(Pool()->centreSn(), featured.front());
    EXPECT_EQ(TextAt(2102, "Rect_Down/NameTxt"), Lang().GetLanguageText(ConfHero::Get(featured.front())->name));
    EXPECT_TRUE(Shown(2102, "Rect_Down/Rect_Hero_Att"));
    EXPECT_FALSE(Shown(2102, "Rect_Down/Rect_TroopProperty"));
    // Five cards in sight, the centre one at full size.
    ASSERT_EQ(Pool()->carousel().ShownItems().size(), 5u);
    for (const auto& shown : Pool()->carousel().ShownItems()) {
        const float s = SummonPoolPanel::CardCloseness(shown.distance);
        EXPECT_FLOAT_EQ(hero_view::Find(shown.item, "mContentRootObj")->transform().localScale().x, s) << shown.position;
    }
    // The chest: 23 draws of 10 make two chests and 3 towards the next.
    EXPECT_EQ(Pool()->boxCount(), 2);
    EXPECT_EQ(TextAt(2102, "Rect_Down/Rect_Box/Text_BoxProgressNums"), "3/10");

    // The troop pool rolls troops: the troop panel replaces the hero's stats.
    UITwoManager::HideWindow(2102);
    OpenPool(3);
    EXPECT_EQ(Pool()->pool()->sn, 20001);
    EXPECT_FALSE(Shown(2102, "Rect_Down/Rect_Hero_Att"));
    EXPECT_TRUE(Shown(2102, "Rect_Down/Rect_TroopProperty"));
    EXPECT_FALSE(Shown(2102, "Rect_Down/Rect_Box"));  // no chest in the troop pool
    const std::int64_t middle = ConfSummonGroups::kRollingPositions / 2;
    EXPECT_EQ(Pool()->centreSn(), SummonModel::Instance().GetGroupTroopIndex(middle, Pool()->pool()->troopGroupId));

    // The free pool rolls its heroes and its troops, mixed once.
    UITwoManager::HideWindow(2102);
    OpenPool(4);
    EXPECT_EQ(Pool()->pool()->priority, ConfSummonGroups::kFreePriority);
    const auto& mixed = SummonModel::Instance().HeroAndTroop;
    EXPECT_EQ(mixed.size(), SummonModel::Instance().SummonResultDropTroopDic.at(10001).size() +
                                SummonModel::Instance().ResultDropTroopDic.at(Pool()->pool()->troopGroupId).size());
    EXPECT_EQ(Pool()->centreSn(), ConfSummonGroups::EntryAt(mixed, middle));
}

// A hero card's shadow lies under its painting, whatever the painting's size: left where the
// template puts it for a painting of the template's size, it stood apart below a smaller one as an
// empty dark plate.
TEST_F(SummonWindows, AHeroCardsShadowLiesUnderItsPainting) {
    for (const engine::Vector2 size : {engine::Vector2{280, 360}, engine::Vector2{330, 500}}) {
        NamedIcons icons(size.x, size.y);
        OpenPool(kEpic);
        ASSERT_FALSE(Pool()->carousel().ShownItems().empty());
        for (const auto& shown : Pool()->carousel().ShownItems()) {
            auto* shadow = hero_view::Find<engine::RectTransform>(shown.item, "mContentRootObj/HeroShadow");
            auto* album = hero_view::Find(shown.item, "mContentRootObj/AlbumParentTrans");
            auto* painting = hero_view::Find<engine::RectTransform>(shown.item, "mContentRootObj/AlbumParentTrans/Heroalbum");
            ASSERT_TRUE(shadow && album && painting) << shown.position;
            const float scale = album->transform().localScale().y;
            const float foot = album->transform().localPosition().y + scale * (painting->anchoredPosition().y - painting->sizeDelta().y / 2);
            const float top = foot + scale * painting->sizeDelta().y;
            const float low = shadow->anchoredPosition().y - shadow->sizeDelta().y / 2, high = low + shadow->sizeDelta().y;
            EXPECT_FLOAT_EQ(painting->sizeDelta().y, size.y) << shown.position;
            EXPECT_NEAR(low, foot, 0.01f) << shown.position << " at " << size.y;
            EXPECT_LE(high, top) << shown.position;
            EXPECT_FLOAT_EQ(shadow->sizeDelta().x, size.x) << shown.position;
        }
        UITwoManager::HideWindow(2102);
    }
}

// The back key leaves the pool window for the pool list, as its close button does; the Atlantis
// window only closes.
TEST_F(SummonWindows, TheBackKeyReopensThePoolListOnlyFromThePoolWindow) {
    OpenPool(kEpic);
    ASSERT_TRUE(UITwoManager::HidePopWindow());
    CompleteLoads();
    Frame();
    EXPECT_FALSE(UITwoManager::IsOpen(2102));
    EXPECT_TRUE(UITwoManager::IsOpen(2101));
    UITwoManager::HideWindow(2101);
    Frame();

    Open(2107, std::any(0));
    Frame();
    ASSERT_TRUE(UITwoManager::IsOpen(2107));
    ASSERT_TRUE(UITwoManager::HidePopWindow());
    CompleteLoads();
    Frame();
    EXPECT_FALSE(UITwoManager::IsOpen(2107));
    EXPECT_FALSE(UITwoManager::IsOpen(2101));
}

TEST_F(SummonWindows, TheCarouselAdvancesAloneUntilAnInfoWindowIsOpen) {
    OpenPool(kEpic);
    const std::int64_t start = Pool()->carousel().CurSnapNearestItemIndex();
    for (int i = 0; i < 49; ++i) Frame(0.1);
    EXPECT_EQ(Pool()->carousel().CurSnapNearestItemIndex(), start);
    for (int i = 0; i < 20; ++i) Frame(0.1);
    EXPECT_EQ(Pool()->carousel().CurSnapNearestItemIndex(), start + 1);

    Pool()->OnHeroInfoBtn();
    EXPECT_TRUE(Pool()->autoRunStopped());
    for (int i = 0; i < 80; ++i) Frame(0.1);
    EXPECT_EQ(Pool()->carousel().CurSnapNearestItemIndex(), start + 1);
    // The pause is over: long past due, the row moves on at once.
    NotificationManager::Instance().Notify("ApplicationCMD_CLOSE_SUMMON_CHECK");
    NotificationManager::Instance().Update();
    for (int i = 0; i < 20; ++i) Frame(0.1);
    EXPECT_EQ(Pool()->carousel().CurSnapNearestItemIndex(), start + 2);
}

TEST_F(SummonWindows, ADragSnapsBackWhenSlowAndOnWhenThrown) {
    OpenPool(kEpic);
    SummonCarousel& row = Pool()->carousel();
    const std::int64_t start = row.CurSnapNearestItemIndex();
    // Slow: a fifth of a card in a second snaps back.
    row.BeginDrag();
    row.Drag(-59.0f, 1.0f);
    row.EndDrag();
    for (int i = 0; i < 20; ++i) Frame(0.1);
    EXPECT_EQ(row.CurSnapNearestItemIndex(), start);
    // Thrown left past nothing: on to the next card.
    row.BeginDrag();
    row.Drag(-100.0f, 0.1f);
    row.EndDrag();
    for (int i = 0; i < 20; ++i) Frame(0.1);
    EXPECT_EQ(row.CurSnapNearestItemIndex(), start + 1);
    // Thrown right with the card already right of its place: back to the one before.
    row.BeginDrag();
    row.Drag(100.0f, 0.1f);
    row.EndDrag();
    for (int i = 0; i < 20; ++i) Frame(0.1);
    EXPECT_EQ(row.CurSnapNearestItemIndex(), start);
}

TEST_F(SummonWindows, DrawPressesSendTheirWayAndGemDrawsAreConfirmedFirst) {
    PlayerModel::Instance().Gem = 100'000;
    OpenPool(kEpic);
    Pool()->OnTenBtn();
    CompleteLoads();
    Frame();
    ASSERT_TRUE(UITwoManager::IsOpen(1118));
    EXPECT_TRUE(sent.empty());
    Click(1118, "Image_Bg/GameButton_Confirm");
    Frame();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, "msg.CSSummonHero");
    EXPECT_EQ(sent[0].way, 4);
    EXPECT_EQ(SummonModel::Instance().SummonType, 1);

    Pool()->OnTenFreeBtn();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].way, 6);
    EXPECT_EQ(SummonModel::Instance().SummonType, 2);

    // Too few gems: the notice, and nothing sent.
    PlayerModel::Instance().Gem = 1;
    Pool()->OnOneBtn();
    CompleteLoads();
    EXPECT_TRUE(UITwoManager::IsOpen(1114));
    EXPECT_EQ(sent.size(), 2u);
}

TEST_F(SummonWindows, AChestPressSendsOnceAChestIsReadyAndLowersTheCountAtOnce) {
    SummonModel::Instance().InitSummonInfo(ChestPools(13));
    OpenPool(kEpic);
    ASSERT_EQ(Pool()->boxCount(), 1);
    Pool()->OnClickBox();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, "msg.CSSummonOpenSignBox");
    EXPECT_EQ(sent[0].sign, Pool()->pool()->sign);
    EXPECT_EQ(Pool()->boxCount(), 0);
    EXPECT_EQ(Pool()->record()->signboxtimes(), 3);
    EXPECT_EQ(TextAt(2102, "Rect_Down/Rect_Box/Text_BoxProgressNums"), "3/10");
    EXPECT_FALSE(Shown(2102, "Rect_Down/Rect_Box/box_effect_reward_light"));
    Pool()->OnClickBox();  // no chest left: the tip, no request
    EXPECT_EQ(sent.size(), 1u);
}

// The Atlantis pool: gem draws only, a thirty-draw, its featured heroes and its chest supply.
TEST_F(SummonWindows, TheAtlantisWindowDrawsForGemsOnlyAndShowsItsSupply) {
    PlayerModel::Instance().Gem = 100'000;
    msg::SCSummonInfo pools = ChestPools();
    for (auto& pool : *pools.mutable_summons())
        if (pool.summonsn() == 50001) {
            pool.set_signboxtimes(4);
            pool.set_leftatlasboxs(0);
        }
    SummonModel::Instance().InitSummonInfo(pools);
    SummonModel::Instance().IsAtlan = true;
    Open(2107, std::any(0));
    Frame();
    auto* atlan = dynamic_cast<Window_SummonAtlanInfo*>(UITwoManager::GetWindow(2107));
    ASSERT_NE(atlan, nullptr);
    ASSERT_EQ(atlan->pool()->mutex, 5);
    EXPECT_EQ(TextAt(2107, "Rect_Down/Ten3Btn/TxtNum"), std::to_string(atlan->pool()->diamond30Cost));
    EXPECT_EQ(TextAt(2107, "Rect_Down/Rect_Box/Text_BoxProgressNums"), Lang().GetLanguageText("hero_summon_sold_out_txt"));

    atlan->OnTen3Btn();
    CompleteLoads();
    Frame();
    ASSERT_TRUE(UITwoManager::IsOpen(1118));
    Click(1118, "Image_Bg/GameButton_Confirm");
    Frame();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].way, 5);
}

LoadAssetItemPtr Picture(const std::string& name, engine::Color32 colour) {
    auto texture = std::make_shared<engine::Texture2D>(8, 8, name);
    texture->SetPixels32(std::vector<engine::Color32>(64, colour));
    texture->Apply();
    auto item = std::make_shared<LoadAssetItem>();
    item->FileName = name;
    item->AssetType = AssetType::SummonAddPic;
    item->Obj = engine::Asset::Make(name, texture);
    return item;
}

// A featured card keeps its default picture until the hero's own has come from the summon picture
// store, and one for which nothing was loaded keeps the default.
TEST_F(SummonWindows, FeaturedCardsTakeTheirPicturesFromTheSummonPictureStore) {
    std::vector<std::pair<std::string, AssetItemCallback>> asked;
    summon_view::PictureSource = [&](const std::string& name, const AssetItemCallback& done) { asked.emplace_back(name, done); };
    SummonModel::Instance().IsAtlan = true;
    Open(2107, std::any(0));
    Frame();
    auto* atlan = dynamic_cast<Window_SummonAtlanInfo*>(UITwoManager::GetWindow(2107));
    ASSERT_NE(atlan, nullptr);
    const auto& others = atlan->pool()->otherFeatureHeroId;
    ASSERT_GE(others.size(), 2u);
    ASSERT_EQ(asked.size(), std::min<std::size_t>(4, others.size()));
    auto card = [](int i, const char* part) { return "FeatureHeros/FeatureHero" + std::to_string(i) + "/" + part; };
    for (std::size_t i = 0; i < asked.size(); ++i) {
        EXPECT_EQ(asked[i].first, std::string(ConfHero::Get(others[i])->atlantisSummonImage)) << i;
        EXPECT_TRUE(Shown(2107, card(static_cast<int>(i) + 1, "HeroDefualImage"))) << i;
        EXPECT_FALSE(Shown(2107, card(static_cast<int>(i) + 1, "HeroImage"))) << i;
    }

    const LoadAssetItemPtr first = Picture(asked[0].first, {230, 25, 128, 255});
    asked[0].second(first);
    EXPECT_TRUE(Shown(2107, card(1, "HeroImage")));
    EXPECT_FALSE(Shown(2107, card(1, "HeroDefualImage")));
    auto* image = hero_view::Find<engine::Image>(atlan->ViewRoot(), card(1, "HeroImage"));
    ASSERT_NE(image, nullptr);
    ASSERT_NE(image->sprite(), nullptr);
    EXPECT_EQ(image->sprite()->texture, first->Obj->As<engine::Texture2D>());
    EXPECT_FLOAT_EQ(image->sprite()->pivot.x, 0.5f);

    asked[1].second(nullptr);
    EXPECT_TRUE(Shown(2107, card(2, "HeroDefualImage")));
    EXPECT_FALSE(Shown(2107, card(2, "HeroImage")));
}

using SummonPoolPixels = PixelTest<SummonWindows>;

TEST_F(SummonPoolPixels, TheCentreCardAndTheDrawButtonsAreDrawn) {
    PlayerModel::Instance().Gem = 100'000;
    OpenPool(kEpic);
    for (int i = 0; i < 3; ++i) Frame();
    engine::SceneObject* centre = nullptr;
    for (const auto& shown : Pool()->carousel().ShownItems())
        if (shown.position == Pool()->carousel().CurSnapNearestItemIndex()) centre = shown.item;
    ASSERT_NE(centre, nullptr);
    // The card's gold frame shows at its edge, the ten-draw button in its colour.
    Check("centre card frame", hero_view::Find(centre, "mContentRootObj"), {0, 262}, {0.85f, 0.7f, 0.35f, 1.0f});
    Check("ten button", hero_view::Find(Pool()->ViewRoot(), "Rect_Down/TenBtn"), {-180, -60}, {0.55f, 0.3f, 0.8f, 1.0f});
}

// The reward window: titles by kind, the skip showing everything, closing letting the pool windows
// refresh their buttons, and other data closing it.
TEST_F(SummonWindows, TheRewardWindowTitlesItsKindAndItsSkipShowsEverything) {
    Open(2105, std::any(ChestReward(1000)));
    Frame();
    EXPECT_EQ(TextAt(2105, "Rect_Top/Text_Title"), Lang().GetLanguageText("summon_reward_title_001"));
    EXPECT_EQ(TextAt(2105, "Rect_Top/Text"), Lang().GetLanguageText("get_reward_panel_desc_001"));
    EXPECT_TRUE(Shown(2105, "GameButton_EffectBg"));
    Click(2105, "GameButton_EffectBg");
    EXPECT_FALSE(Shown(2105, "GameButton_EffectBg"));
    auto* window = dynamic_cast<Window_SummonBoxGetReward*>(UITwoManager::GetWindow(2105));
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->rewardScript(), nullptr);
    EXPECT_EQ(window->rewardScript()->Rect_RewardsContent->transform().childCount(), 3);

    bool refreshed = false;
    MsgCallbackForVoid onRefresh{this, 2, [&] { refreshed = true; }};
    NotificationManager::Instance().Add("ApplicationCMD_REFRESH_SUMMON_BUTTON", onRefresh);
    Click(2105, "Rect_Top/GameButton_Close");
    NotificationManager::Instance().Update();
    EXPECT_FALSE(UITwoManager::IsOpen(2105));
    EXPECT_TRUE(refreshed);
    NotificationManager::Instance().Remove("ApplicationCMD_REFRESH_SUMMON_BUTTON", onRefresh);

    struct Case { int from; const char* title; const char* sub; };
    for (const Case& c : {Case{2, "common_rewards_title_txt", "get_reward_panel_desc_001"}, Case{4, "video_panel_title_001", "get_reward_panel_desc_001"},
                          Case{7, "video_panel_title_001", "ad_key9"}, Case{9, "turntable_ui_title", "get_reward_panel_desc_001"},
                          Case{8, "summon_reward_title_001", "get_reward_panel_desc_001"}}) {
        Window_SummonBoxGetReward::Param kind;
        kind.FromType = c.from;
        const auto titles = Window_SummonBoxGetReward::TitlesOf(kind);
        EXPECT_EQ(titles.title, Lang().GetLanguageText(c.title)) << c.from;
        EXPECT_EQ(titles.subtitle, Lang().GetLanguageText(c.sub)) << c.from;
    }
    Window_SummonBoxGetReward::Param war;
    war.FromType = 6;
    war.TitleText = "War chest";
    war.SubTitleText = "80%";
    EXPECT_EQ(Window_SummonBoxGetReward::TitlesOf(war).subtitle, "80%");

    Open(2105, std::any(42));
    CompleteLoads();
    Frame();
    EXPECT_FALSE(UITwoManager::IsOpen(2105));
}

// A reveal left to run ends as a skip does: the window's own skip area goes, so that the first
// reward, the guide's target from then on, takes the tap at its centre.
TEST_F(SummonWindows, TheRewardRevealHidesTheWindowsSkipAreaAndHandsTheGuideItsFirstCell) {
    std::map<int, engine::SceneObject*> targets;
    DialogServices::GuideManagerAdd.Install([&](int step, engine::SceneObject* o) { targets[step] = o; });
    Open(2105, std::any(ChestReward(0)));
    Frame();
    EXPECT_TRUE(Shown(2105, "GameButton_EffectBg"));
    for (int i = 0; i < 50; ++i) Frame(0.1);
    EXPECT_FALSE(Shown(2105, "GameButton_EffectBg"));
    engine::SceneObject* first = targets[BoxRewardScript::GuideTarget];
    ASSERT_NE(first, nullptr);
    engine::SceneObject* top = event_tap::TopHit(event_tap::CentreOf(first->transform()));
    EXPECT_TRUE(event_tap::IsPartOf(top, first->transform())) << "the first reward is under " << (top ? top->name() : "nothing");
}

// The result show.
class SummonShow : public SummonWindows {
protected:
    void Results(const std::vector<std::pair<int, int>>& results) {
        auto& list = SummonModel::Instance().SummonResultList;
        list.clear();
        for (auto [type, sn] : results) {
            msg::DBonus& b = list.emplace_back();
            b.set_type(type);
            b.set_amounttype(sn);
            b.set_amount(1);
        }
    }
    void OpenShow() {
        param::Window_SummonShow show;
        show.OpenSummonShowType = param::Window_SummonShow::OpenSummonShowType::FromSummon;
        show.confSummonGroups = ConfSummonGroups::Get(30001);
        Open(2103, std::any(show));
        Frame();
        ASSERT_NE(Show(), nullptr);
    }
    std::vector<int> Heroes(int n) {
        std::vector<int> sns;
        for (const auto& row : ConfHero::array)
            if (static_cast<int>(sns.size()) < n && row->sn != MonthHero()) sns.push_back(row->sn);
        return sns;
    }
    static int MonthHero() {
        const auto& month = ConfMonthHero::Get(1);
        return month ? month->heroId : 0;
    }
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += 0.05) Frame(0.05);
    }
    // Draws the hero, opens the show and turns its one card; the card's element face.
    engine::SceneObject* TurnedFace(int sn) {
        Results({{0, sn}});
        OpenShow();
        Run(1.0);
        Show()->cards()[0]->ClickCard();
        Run(2.0);
        EXPECT_TRUE(Show()->cards()[0]->IsShow());
        return hero_view::Find(&Show()->cards()[0]->gameObject(), "Showcards/Face" + std::to_string(ConfHero::Get(sn)->relation));
    }
};

TEST_F(SummonShow, RepeatsOfTheMonthHeroShareOneCardAndTheCounterShowsAtTheEnd) {
    ASSERT_NE(MonthHero(), 0);
    const auto others = Heroes(7);
    // Three month heroes among ten.
    std::vector<std::pair<int, int>> results{{0, MonthHero()}, {0, others[0]}, {0, MonthHero()}, {0, others[1]}, {0, others[2]},
                                             {0, MonthHero()}, {0, others[3]}, {0, others[4]}, {0, others[5]}, {0, others[6]}};
    Results(results);
    OpenShow();
    ASSERT_EQ(Show()->cards().size(), 8u);
    EXPECT_EQ(Show()->monthHeroCount(), 3);
    // Laid out as the ten-card spread it was drawn as.
    Run(3.0);
    auto place = [](SummonShowCardItem* c) { return c->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition(); };
    EXPECT_FLOAT_EQ(place(Show()->cards()[0]).y, 650.0f);
    EXPECT_FLOAT_EQ(place(Show()->cards()[1]).x, -290.0f);
    EXPECT_FLOAT_EQ(Show()->cards()[0]->gameObject().transform().localScale().x, 0.7f);
    EXPECT_TRUE(Shown(2103, "AutoClick"));  // the card with index 5 was dealt

    Show()->AutoClickQuickCard();
    Run(3.0);
    for (SummonShowCardItem* card : Show()->cards()) EXPECT_TRUE(card->IsShow());
    EXPECT_TRUE(Shown(2103, "BackButton"));
    EXPECT_TRUE(Shown(2103, "RectPos/PosObj/PosObj2/MonthNumShow"));
    EXPECT_EQ(TextAt(2103, "RectPos/PosObj/PosObj2/MonthNumShow/NumText"), "x3");
    EXPECT_FALSE(Shown(2103, "AutoClick"));
    EXPECT_FALSE(Shown(2103, "AutoClickQuick"));
}

TEST_F(SummonShow, AResultTheTablesLackGetsNoCard) {
    const auto sns = Heroes(2);
    Results({{0, sns[0]}, {0, 999999}, {1, 999999}, {0, sns[1]}});
    OpenShow();
    ASSERT_EQ(Show()->cards().size(), 2u);
    Run(2.0);
    for (SummonShowCardItem* card : Show()->cards()) card->ClickCard();
    Run(2.0);
    EXPECT_TRUE(Shown(2103, "BackButton"));
}

TEST_F(SummonShow, WithNoMonthHeroNowRepeatsKeepTheirCards) {
    const int month = MonthHero();
    Results({{0, month}, {0, month}, {0, month}});
    OpenShow();
    ASSERT_EQ(Show()->cards().size(), 1u);
    UITwoManager::HideWindow(2103);
    Frame();
    // The next pool list names no month hero: the id of the show before folds nothing.
    msg::SCSummonInfo pools = ChestPools();
    pools.set_monthherosn(0);
    SummonModel::Instance().InitSummonInfo(pools);
    OpenShow();
    EXPECT_EQ(Show()->cards().size(), 3u);
}

// The draw-again button charges the pool the show came from, whatever pool window 2102 held last.
TEST_F(SummonShow, TenMoreDrawsComeFromTheShowsOwnPool) {
    PlayerModel::Instance().Gem = 100'000;
    OpenPool(3);  // the troop pool
    Results({{0, Heroes(1)[0]}});
    OpenShow();   // from the epic pool
    Show()->TenSummon();
    CompleteLoads();
    Frame();
    ASSERT_TRUE(UITwoManager::IsOpen(1118));
    Click(1118, "Image_Bg/GameButton_Confirm");
    Frame();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().type, "msg.CSSummonHero");
    EXPECT_EQ(sent.back().pool, 30001);
    EXPECT_EQ(sent.back().way, 4);
}

TEST_F(SummonShow, ATwoCardShowEndsOnlyWhenBothCardsHaveTurned) {
    const auto sns = Heroes(2);
    Results({{0, sns[0]}, {0, sns[1]}});
    OpenShow();
    ASSERT_EQ(Show()->cards().size(), 2u);
    Run(2.0);
    EXPECT_FALSE(Shown(2103, "AutoClick"));
    Show()->cards()[0]->ClickCard();
    Run(2.0);
    EXPECT_TRUE(Show()->cards()[0]->IsShow());
    EXPECT_FALSE(Show()->cards()[1]->IsShow());
    EXPECT_FALSE(Shown(2103, "BackButton"));
    Show()->cards()[1]->ClickCard();
    Run(2.0);
    EXPECT_TRUE(Shown(2103, "BackButton"));
    // A two-card show offers no ten more draws for gems.
    EXPECT_FALSE(Shown(2103, "ContinueTenSummon"));
}

// The back turns to its edge and the face from its edge to the front, carrying its effects,
// portrait, name and stars; a card reused for another element moves them to its new face.
TEST_F(SummonShow, ATurnEndsFaceToTheFrontAndAReusedCardMovesItsPartsToItsNewFace) {
    int first = 0, second = 0;
    for (const auto& row : ConfHero::array) {
        if (row->sn == MonthHero()) continue;
        if (!first && row->star >= 4) first = row->sn;
        else if (!second && row->relation != ConfHero::Get(first)->relation) second = row->sn;
    }
    ASSERT_NE(second, 0);
    auto facing = [](engine::SceneObject* o) { return (o->transform().rotation() * engine::Vector3::right()).x; };
    auto faceOf = [](SummonShowCardItem* card, int sn) {
        return hero_view::Find(&card->gameObject(), "Showcards/Face" + std::to_string(ConfHero::Get(sn)->relation));
    };
    Results({{0, first}});
    OpenShow();
    Run(1.0);
    SummonShowCardItem* card = Show()->cards()[0];
    engine::SceneObject* back = hero_view::Find(&card->gameObject(), "kabeiBut");
    engine::SceneObject* face = faceOf(card, first);
    ASSERT_NE(face, nullptr);
    EXPECT_NEAR(facing(back), 1.0f, 1e-4f);
    card->ClickCard();
    Run(2.0);
    ASSERT_TRUE(card->IsShow());
    EXPECT_NEAR(facing(back), 0.0f, 1e-4f);  // edge on
    EXPECT_NEAR(facing(face), 1.0f, 1e-4f);
    EXPECT_NEAR(face->transform().localEulerAngles().y, 270.0f, 1e-2f);
    for (const char* part : {"kamian", "LihuiParent", "NameParent", "StartsParent"})
        EXPECT_NE(hero_view::Find(face, part), nullptr) << part;
    EXPECT_EQ(hero_view::Find(face, "LihuiParent")->transform().GetSiblingIndex(), 1);

    UITwoManager::HideWindow(2103);
    Frame();
    EXPECT_NEAR(facing(face), 0.0f, 1e-4f);  // back at rest, edge on until the next turn
    Results({{0, second}});
    OpenShow();
    card = Show()->cards()[0];
    engine::SceneObject* next = faceOf(card, second);
    for (const char* part : {"kamian", "LihuiParent", "NameParent", "StartsParent"})
        EXPECT_NE(hero_view::Find(next, part), nullptr) << part;
    Run(1.0);
    card->ClickCard();
    Run(2.0);
    EXPECT_TRUE(Shown(2103, "BackButton"));
    EXPECT_NEAR(facing(next), 1.0f, 1e-4f);
}

TEST_F(SummonShow, TheBackButtonRefreshesThePoolsAndReopensThePoolWindow) {
    OpenPool(kEpic);
    Results({{0, Heroes(1)[0]}});
    OpenShow();
    EXPECT_FALSE(UITwoManager::IsOpen(2102));
    Show()->cards()[0]->ClickCard();
    Run(2.0);
    Run(2.0);
    Show()->cards()[0]->ClickCard();
    Run(2.0);
    ASSERT_TRUE(Shown(2103, "BackButton"));
    Click(2103, "BackButton");
    CompleteLoads();
    Frame();
    EXPECT_FALSE(UITwoManager::IsOpen(2103));
    EXPECT_TRUE(UITwoManager::IsOpen(2102));
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().type, "msg.CSSummonInfo");
}

TEST_F(SummonShow, TheResultListHasARowPerResultAndItsConfirmLeadsBackToThePool) {
    const auto sns = Heroes(9);
    std::vector<std::pair<int, int>> results;
    for (int sn : sns) results.push_back({0, sn});
    results.push_back({1, ConfTroops::array.front()->sn});
    Results(results);
    Open(2104);
    Frame();
    auto* list = dynamic_cast<Window_SummonShowList*>(UITwoManager::GetWindow(2104));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->totalLen(), 10);
    ASSERT_NE(list->list(), nullptr);
    EXPECT_EQ(list->list()->content()->gameObject().childCount(), Window_SummonShowList::kRowObjects);
    engine::SceneObject* first = list->list()->content()->gameObject().GetChild(0);
    EXPECT_EQ(hero_view::Find<engine::Text>(first, "Text_Name")->text(), Lang().GetLanguageText(ConfHero::Get(sns[0])->name));
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().type, "msg.CSSummonInfo");

    Click(2104, "GameButton_Confirm");
    CompleteLoads();
    Frame();
    EXPECT_FALSE(UITwoManager::IsOpen(2104));
    EXPECT_TRUE(UITwoManager::IsOpen(2102));

    // A result without a table row, in a row object that showed a hero before, hides the row.
    Results({{0, 999999}, {0, sns[1]}});
    Open(2104);
    Frame();
    first = list->list()->content()->gameObject().GetChild(0);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_TRUE(list->list()->content()->gameObject().GetChild(1)->activeSelf());
}

// A card's frame, weapon and spark particles take its element's colours, on a card reused for
// another element too; a two-colour start takes it as its lower colour only.
TEST_F(SummonShow, EachCardsParticlesTakeItsElementsColours) {
    std::map<int, int> byElement;  // relation -> a hero of it
    for (const auto& row : ConfHero::array)
        if (row->sn != MonthHero()) byElement.emplace(row->relation, row->sn);
    ASSERT_GE(byElement.size(), 2u);
    auto colourOf = [](SummonShowCardItem* card, const char* group, int i) {
        engine::SceneObject* p = hero_view::Find(&card->gameObject(), std::string(group) + "/p" + std::to_string(i));
        auto* particles = p ? p->GetComponent<engine::ParticleSystem>() : nullptr;
        return particles ? particles->startColor : engine::Color{};
    };
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<std::pair<int, int>> results;
        for (auto [relation, sn] : byElement) results.push_back({0, sn});
        if (pass == 1) std::reverse(results.begin(), results.end());
        Results(results);
        OpenShow();
        ASSERT_EQ(Show()->cards().size(), results.size());
        for (std::size_t i = 0; i < results.size(); ++i) {
            SummonShowCardItem* card = Show()->cards()[i];
            const auto expected = SummonShowCardItem::EftColors(ConfHero::Get(results[i].second)->relation);
            EXPECT_EQ(colourOf(card, "kuang1s", 0), CommonUtil::GetColorFromHtml(expected[0]));
            EXPECT_EQ(colourOf(card, "kuang1s", 1), CommonUtil::GetColorFromHtml(expected[0]));
            EXPECT_EQ(colourOf(card, "wuqis", 0), CommonUtil::GetColorFromHtml(expected[1]));
            if (pass == 0) {
                EXPECT_EQ(colourOf(card, "wuqi_lizis", 1), CommonUtil::GetColorFromHtml(expected[2]));
                continue;
            }
            // A spark in two-colour mode (made so on the first pass) gets the element's colour as its
            // lower colour and keeps its upper one.
            auto* spark = hero_view::Find(&card->gameObject(), "wuqi_lizis/p1")->GetComponent<engine::ParticleSystem>();
            ASSERT_EQ(spark->startColorMode, engine::ParticleSystem::ColorMode::TwoColors);
            EXPECT_EQ(spark->startColorMin, CommonUtil::GetColorFromHtml(expected[2]));
            EXPECT_EQ(spark->startColorMax, engine::Color::black());
        }
        if (pass == 0)
            for (SummonShowCardItem* card : Show()->cards()) {
                auto* spark = hero_view::Find(&card->gameObject(), "wuqi_lizis/p1")->GetComponent<engine::ParticleSystem>();
                spark->startColorMode = engine::ParticleSystem::ColorMode::TwoColors;
                spark->startColorMax = engine::Color::black();
            }
        UITwoManager::HideWindow(2103);
        Frame();
    }
    EXPECT_STREQ(SummonShowCardItem::EftColors(9)[0], "#FFBE25");
}

// The one-at-a-time stage: the first result waits out the opening, its summoning effect gives way
// to the result with its name, quality and stars, the colour fill's end brings the next; a tap
// jumps the effect or ends the fill, and after the last the result list opens.
TEST_F(SummonShow, TheStageRevealsOneResultAtATimeAndEndsOnTheResultList) {
    const int heroSn = Heroes(1)[0];
    const auto& hero = ConfHero::Get(heroSn);
    const auto& troop = ConfTroops::array.front();
    std::vector<std::string> loads;
    HeroDisplayLoads::Load = [&loads](const std::string& name, AssetItemCallback done) {
        loads.push_back(name);
        auto item = std::make_shared<LoadAssetItem>();
        item->FileName = name;
        item->Obj = engine::Asset::Make(name, engine::ViewTemplate::FromText(
            R"({"name": "Body", "components": [{"type": "RectTransform", "sizeDelta": [200, 300]}, {"type": "SkeletonGraphic"}]})", name));
        done(item);
    };
    Results({{0, heroSn}, {1, troop->sn}});
    param::Window_SummonShow none;
    Open(2103, std::any(none));
    Frame();
    ASSERT_NE(Show(), nullptr);
    EXPECT_TRUE(Show()->cards().empty());
    hero_view::Show(Show()->GetBackButton(), true);  // as an earlier show left it
    Show()->LoadCardRes();
    EXPECT_FALSE(Shown(2103, "BackButton"));
    EXPECT_EQ(loads, (std::vector<std::string>{std::string(hero->card)}));

    Run(Window_SummonShow::firstTime - 0.2);
    EXPECT_FALSE(Shown(2103, "PropertyUI/Obj")) << "the opening is waited out";
    Run(0.3 + Window_SummonShow::SecondTime + Window_SummonShow::ThirdTime);
    ASSERT_TRUE(Show()->stageRevealing());
    EXPECT_EQ(TextAt(2103, "PropertyUI/Obj/NameText"), Lang().GetLanguageText(hero->name));
    EXPECT_EQ(TextAt(2103, "PropertyUI/Obj/TitleText"), Lang().GetLanguageText(Window_SummonShow::QualityKey(hero->star)));
    EXPECT_EQ(Shown(2103, "PropertyUI/Obj/StarObj/Star1"), hero->star > 1);
    EXPECT_EQ(Shown(2103, "PropertyUI/Obj/StarObj/Star4"), hero->star > 4);
    engine::SceneObject* area = hero_view::Find(Show()->ViewRoot(), "RectPos/PosObj");
    ASSERT_EQ(area->transform().childCount(), 2);  // the cards' parent and the body
    EXPECT_FLOAT_EQ(area->transform().GetChild(1)->localPosition().x, hero->summonPosX);

    // The fill's end brings the troop; a tap during its effect shows it at once.
    Run(1.3 + Window_SummonShow::SecondShowFirstTime);
    EXPECT_EQ(Show()->stageIndex(), 1);
    EXPECT_FALSE(Show()->stageRevealing());
    Show()->OnClickNext();
    EXPECT_TRUE(Show()->stageRevealing());
    EXPECT_TRUE(Shown(2103, "ItemTroop"));
    EXPECT_EQ(TextAt(2103, "PropertyUI/Obj/NameText"), Lang().GetLanguageText(troop->name));
    EXPECT_EQ(area->transform().childCount(), 1) << "the hero's body went with its turn";

    // A tap during the fill ends it; after the last result the list opens in the stage's place.
    Show()->OnClickNext();
    Run(Window_SummonShow::SecondShowFirstTime + 0.1);
    CompleteLoads();
    EXPECT_TRUE(UITwoManager::IsOpen(2104));
    EXPECT_FALSE(Shown(2103, "RectPos/PosObj"));
    EXPECT_FALSE(Shown(2103, "ClickBtn"));
    HeroDisplayLoads::Load = nullptr;
}

// A hero whose card body is still on the asset server is fetched before its turn instead of the
// short pause: a failed fetch lets the stage go on without the body, a later result of the same hero
// fetches it again and shows it once it came.
TEST_F(SummonShow, TheStageFetchesAMissingBodyBeforeItsResult) {
    const auto& first = ConfHero::Get(Heroes(1)[0]);
    std::shared_ptr<const ConfHero> remoteHero;
    for (const auto& row : ConfHero::array)
        if (!remoteHero && row->sn != MonthHero() && !row->card.empty() && row->card != first->card) remoteHero = row;
    ASSERT_TRUE(first && remoteHero);
    const std::string remoteBody(remoteHero->card);

    // The list names the body as remote; each transfer ends when the test says how.
    struct HeldDownload : RemoteDownload {
        std::shared_ptr<DownloadState> state = std::make_shared<DownloadState>(DownloadState::Downloading);
        DownloadState State() const override { return *state; }
    };
    struct Cleanup {
        ~Cleanup() {
            if (RunTimer* runner = RunTimer::Instance()) runner->StopAllCoroutines();
            RemoteResourcesManager::ResetRun();
            HeroDisplayLoads::Load = nullptr;
        }
    } cleanup;
    RemoteResourcesManager::ResetRun();
    RemoteResourcesManager& remote = RemoteResourcesManager::Instance();
    const std::filesystem::path dir = std::filesystem::path(GAME_TEST_PERSISTENT_DIR) / "SummonShow.remoteBody";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "r");
    remote.SetPaths(dir.string(), dir.string(), dir.string());
    remote.ReadFileListAdd("<Root><HD><e relativeFile=\"" + AssetPathManager::GetAssetRelativePath(AssetType::Spine, remoteBody) +
                           "\" remoteFile=\"r/body.prefab\"><d ab=\"r/body.pkz\"/></e></HD><fileToMd5><r file=\"r/body.pkz\" md5=\"" +
                           Framework::Util::MD5::GetMd5String("") + "\"/></fileToMd5></Root>");
    std::vector<std::shared_ptr<HeldDownload>> transfers;
    remote.SetDownloadQueue([&transfers](const std::string&, const std::string& saveFile) {
        std::ofstream(saveFile, std::ios::binary).flush();
        return transfers.emplace_back(std::make_shared<HeldDownload>());
    });
    RunTimer::Instance()->StartCoroutine(remote.DownLoadWork());

    // Until its archive is on the device the loader finds no body.
    std::vector<std::string> loads;
    HeroDisplayLoads::Load = [&loads, &transfers, remoteBody](const std::string& name, AssetItemCallback done) {
        loads.push_back(name);
        auto item = std::make_shared<LoadAssetItem>();
        item->FileName = name;
        const bool fetched = !transfers.empty() && *transfers.back()->state == DownloadState::Succeed;
        if (name != remoteBody || fetched)
            item->Obj = engine::Asset::Make(name, engine::ViewTemplate::FromText(
                R"({"name": "Body", "components": [{"type": "RectTransform", "sizeDelta": [200, 300]}, {"type": "SkeletonGraphic"}]})", name));
        done(item);
    };
    Results({{0, first->sn}, {0, remoteHero->sn}, {0, remoteHero->sn}});
    Open(2103, std::any(param::Window_SummonShow{}));
    Frame();
    ASSERT_NE(Show(), nullptr);
    Show()->LoadCardRes();
    engine::SceneObject* area = hero_view::Find(Show()->ViewRoot(), "RectPos/PosObj");
    Run(Window_SummonShow::firstTime + Window_SummonShow::SecondTime + Window_SummonShow::ThirdTime + 0.3);
    ASSERT_TRUE(Show()->stageRevealing());
    EXPECT_EQ(area->transform().childCount(), 2);

    // The fill's end asks for the body and the stage waits for it well past the short pause.
    Run(4.0);
    EXPECT_EQ(transfers.size(), 1u);
    EXPECT_EQ(Show()->stageIndex(), 1);
    EXPECT_EQ(Show()->stageDownloadIndex(), 1);
    EXPECT_FALSE(Show()->stageRevealing());
    EXPECT_EQ(TextAt(2103, "PropertyUI/Obj/NameText"), Lang().GetLanguageText(first->name));

    // Failed: the result shows without its body and the next one asks again.
    *transfers.back()->state = DownloadState::Fail;
    Run(Window_SummonShow::SecondTime + Window_SummonShow::ThirdTime + 0.2);
    EXPECT_EQ(Show()->stageDownloadIndex(), -1);
    EXPECT_TRUE(Shown(2103, "PropertyUI/Obj"));
    EXPECT_EQ(TextAt(2103, "PropertyUI/Obj/NameText"), Lang().GetLanguageText(remoteHero->name));
    EXPECT_EQ(area->transform().childCount(), 1);
    const auto warned = log.Of(engine::LogType::Warning);
    EXPECT_TRUE(std::any_of(warned.begin(), warned.end(), [&](const std::string& w) { return w.find(remoteBody) != std::string::npos; }));
    Run(Window_SummonShow::LostBodyTime + 0.2);
    ASSERT_EQ(transfers.size(), 2u);
    EXPECT_EQ(Show()->stageDownloadIndex(), 2);

    // Fetched: the body loads afresh and the result reveals with it.
    const auto asked = std::count(loads.begin(), loads.end(), remoteBody);
    *transfers.back()->state = DownloadState::Succeed;
    Run(Window_SummonShow::SecondTime + Window_SummonShow::ThirdTime + 0.3);
    EXPECT_EQ(std::count(loads.begin(), loads.end(), remoteBody), asked + 1);
    EXPECT_FALSE(remote.NeedDownLoad(AssetPathManager::GetAssetRelativePath(AssetType::Spine, remoteBody)));
    ASSERT_TRUE(Show()->stageRevealing());
    EXPECT_EQ(Show()->stageIndex(), 2);
    EXPECT_EQ(area->transform().childCount(), 2);
    Run(3.0);
    CompleteLoads();
    EXPECT_TRUE(UITwoManager::IsOpen(2104));
}

using SummonShowPixels = PixelTest<SummonShow>;

// A turned card is drawn in its element's face; the Atlantis window draws its featured heroes.
TEST_F(SummonShowPixels, ATurnedCardShowsItsElementsFaceAndTheAtlantisWindowItsFeaturedHeroes) {
    const int sn = Heroes(1)[0];
    const int relation = ConfHero::Get(sn)->relation;
    TurnedFace(sn);
    const engine::Color faces[] = {{0.85f, 0.25f, 0.25f, 1}, {0.3f, 0.75f, 0.3f, 1}, {0.25f, 0.45f, 0.9f, 1}, {0.65f, 0.3f, 0.85f, 1},
                                   {0.95f, 0.75f, 0.2f, 1}};
    hero_view::Show(hero_view::Find(&Show()->cards()[0]->gameObject(), "Showcards/Face" + std::to_string(relation) + "/kamian"),
                    false);  // the star glow over the face
    Check("card face", hero_view::Find(&Show()->cards()[0]->gameObject(), "Showcards/Face" + std::to_string(relation)), {0, 215},
          faces[relation - 1]);
    UITwoManager::HideWindow(2103);
    Frame();

    SummonModel::Instance().IsAtlan = true;
    Open(2107, std::any(0));
    Frame();
    auto* atlan = UITwoManager::GetWindow(2107);
    ASSERT_NE(atlan, nullptr);
    Check("featured card frame", hero_view::Find(atlan->ViewRoot(), "FeatureHeros/FeatureHero1"), {0, 90}, {0.2f, 0.6f, 0.7f, 1.0f});
    // The picture the store gave the first card fills it.
    summon_view::PictureSource = [](const std::string& name, const AssetItemCallback& done) { done(Picture(name, {230, 25, 128, 255})); };
    UITwoManager::HideWindow(2107);
    Frame();
    Open(2107, std::any(0));
    Frame();
    Check("featured picture", hero_view::Find(atlan->ViewRoot(), "FeatureHeros/FeatureHero1/HeroImage"), {0, 0},
          {230 / 255.0f, 25 / 255.0f, 128 / 255.0f, 1.0f});
}

// A star glow lights the turned card's edge: the portrait in its middle is drawn as it is without it.
TEST_F(SummonShowPixels, AStarGlowLeavesTheTurnedCardsPortraitClear) {
    int sn = 0;
    for (const auto& row : ConfHero::array)
        if (row->star >= 3 && row->sn != MonthHero()) sn = row->sn;
    ASSERT_NE(sn, 0);
    engine::SceneObject* face = TurnedFace(sn);
    ASSERT_NE(face, nullptr);
    engine::SceneObject* glow = hero_view::Find(face, "kamian");
    ASSERT_TRUE(glow && glow->activeInHierarchy());
    for (const engine::Vector2 at : {engine::Vector2{0, 0}, engine::Vector2{0, 120}, engine::Vector2{-100, -150}}) {
        const engine::Color32 lit = Drawn(*face, at);
        hero_view::Show(glow, false);
        const engine::Color32 plain = Drawn(*face, at);
        hero_view::Show(glow, true);
        EXPECT_TRUE(Near(lit, plain)) << at.x << ", " << at.y << ": " << Text(lit) << " for " << Text(plain);
    }
}

}  // namespace
