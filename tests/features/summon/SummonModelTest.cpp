// The summon model on the sample pools: the order, the free pool, the previews by pool kind on a
// scripted random source, the mirrored lookups, the free-draw count, the free pool's clock, the
// chest counters, and the handler's three messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>

#include "config/SampleGame.h"
#include "engine/EngineRandom.h"
#include "features/summon/SCSummonHandler.h"
#include "features/summon/SummonModel.h"
#include "features/summon/SummonParams.h"
#include "foundation/GameObject_DonotDestroyOnLoadScript.h"
#include "foundation/RunTimer.h"
#include "state/ItemData.h"
#include "state/PlayerInfoModel.h"
#include "state/PlayerModel.h"
#include "ui/ShellParams.h"
#include "ui/UiTestFixture.h"

namespace {

using Ids = std::vector<std::int32_t>;

// Answers each draw with 0 (no swap but at the end) and records the ranges asked for.
struct ScriptedSource : engine::RandomSource {
    std::vector<std::pair<int, int>>* ranges;
    explicit ScriptedSource(std::vector<std::pair<int, int>>* r) : ranges(r) {}
    int Range(int min, int max) override {
        ranges->emplace_back(min, max);
        return min;
    }
    float Range(float min, float) override { return min; }
    double NextDouble() override { return 0.0; }
};

msg::SCSummonInfo Pools(const Ids& sns) {
    msg::SCSummonInfo info;
    for (std::int32_t sn : sns) {
        msg::DSummonInfo& pool = *info.add_summons();
        pool.set_summonsn(sn);
        pool.set_canfree(sn == 10001);
    }
    return info;
}

Ids Sorted(Ids ids) {
    std::sort(ids.begin(), ids.end());
    return ids;
}

class SummonModelTest : public UiTest {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(sample_game::Loaded()); }
    SummonModelTest() {
        RunTimer::ResetRun();
        GameObject_DonotDestroyOnLoadScript::ResetRun();
        Window(2103, 1);
        Window(2105, 2);
        model.Reset();
    }
    ~SummonModelTest() override {
        model.Reset();
        RunTimer::ResetRun();
        GameObject_DonotDestroyOnLoadScript::ResetRun();
        ItemModel::Instance().Qingchu();
        PlayerModel::Instance().VipExpireTime = 0;
        engine::EngineRandom::Replace(nullptr);
    }
    void Tokens(std::int32_t sn, std::int32_t count) {
        auto item = std::make_shared<ItemData>();
        item->InitDataBySn(sn, count);
        ItemModel::Instance().Qingchu();
        ItemModel::Instance().JiaZai(std::vector<std::int32_t>{sn}, std::vector<std::shared_ptr<ItemData>>{item});
    }
    SummonModel& model = SummonModel::Instance();
    SCSummonHandler handler;
};

TEST_F(SummonModelTest, PoolsSortByPriorityUnknownPoolsDropAndTheLastFreePoolWins) {
    handler.OnSCSummonInfo(Pools({10001, 99999, 30001, 20001, 50001, 40001}));
    EXPECT_EQ(model.PoolSns(), (std::vector<int>{50001, 30001, 40001, 20001, 10001}));
    ASSERT_NE(model.FreeDSummonInfo, nullptr);
    EXPECT_EQ(model.FreeDSummonInfo->summonsn(), 10001);
    // The free record is the list's own: a change through one shows in the other.
    EXPECT_EQ(model.FreeDSummonInfo.get(), model.PoolAt(4).get());
    // A list without a free pool keeps the one before.
    handler.OnSCSummonInfo(Pools({30001}));
    EXPECT_EQ(model.FreeDSummonInfo->summonsn(), 10001);
    // Two free pools: the later one in the sorted list is the free pool; equal priorities keep
    // the server's order.
    handler.OnSCSummonInfo(Pools({10001, 30001, 10001}));
    ASSERT_EQ(model.PoolSns(), (std::vector<int>{30001, 10001, 10001}));
    EXPECT_EQ(model.FreeDSummonInfo.get(), model.PoolAt(2).get());
}

TEST_F(SummonModelTest, PreviewsFollowThePoolKindAndStayForTheRun) {
    handler.OnSCSummonInfo(Pools({10001, 20001, 30001, 40001, 50001}));
    const auto& previews = model.SummonResultDropTroopDic;
    EXPECT_EQ(previews.count(20001), 0u);  // the troop pool rolls its troop list
    // Atlantis and the featured epic pool: the group without the other featured heroes, then them.
    const Ids atlantis = previews.at(50001);
    ASSERT_EQ(atlantis.size(), 6u);
    EXPECT_EQ(Ids(atlantis.end() - 2, atlantis.end()), (Ids{10009, 10007}));
    EXPECT_EQ(Sorted(Ids(atlantis.begin(), atlantis.end() - 2)), (Ids{10001, 10003, 10005, 10010}));
    EXPECT_EQ(previews.at(30001).back(), 10009);
    // The event pool (mutex 4): each featured hero once, mixed in with the rest of its group.
    EXPECT_EQ(Sorted(previews.at(40001)), (Ids{10001, 10003, 10005, 10007, 10009, 10010}));
    EXPECT_EQ(previews.at(10001).size(), 9u);

    const auto before = previews;
    handler.OnSCSummonInfo(Pools({10001, 20001, 30001, 40001, 50001}));
    EXPECT_EQ(model.SummonResultDropTroopDic, before);
}

TEST_F(SummonModelTest, ShufflesDrawFromTheEnginesSourceDownToARangeOfOne) {
    std::vector<std::pair<int, int>> ranges;
    engine::EngineRandom::Replace(std::make_unique<ScriptedSource>(&ranges));
    handler.OnSCSummonInfo(Pools({40001}));
    // The event pool's preview: six heroes, one draw each over [0, k) for k = 6 down to 1.
    const std::vector<std::pair<int, int>> expected{{0, 6}, {0, 5}, {0, 4}, {0, 3}, {0, 2}, {0, 1}};
    ASSERT_GE(ranges.size(), expected.size());
    const std::vector<std::pair<int, int>> last(ranges.end() - 6, ranges.end());
    EXPECT_EQ(last, expected);
    // j = 0 every time: entry k-1 swaps with the first, so the featured heroes 10007, 10009 and
    // the group's rest (10001, 10003, 10005, 10010) come out rotated.
    EXPECT_EQ(model.SummonResultDropTroopDic.at(40001), (Ids{10009, 10001, 10003, 10005, 10010, 10007}));
}

TEST_F(SummonModelTest, LookupsReadTheMirroredRemainderAndNothingForAPoolWithoutPreview) {
    handler.OnSCSummonInfo(Pools({50001, 20001}));
    model.SummonResultDropTroopDic[50001] = {1, 2, 3, 4, 5};
    struct Case { std::int64_t position; std::int32_t sn; };
    for (const Case& c : {Case{0, 1}, Case{7, 3}, Case{-1, 2}, Case{-7, 3}, Case{5'000'003, 4}}) {
        EXPECT_EQ(model.GetGroupHeroIndex(c.position, 50001), c.sn) << c.position;
    }
    EXPECT_EQ(model.GetGroupHeroIndex(3, 20001), 0);
    EXPECT_EQ(model.GetGroupTroopIndex(3, 77), 0);
    EXPECT_NE(model.GetGroupTroopIndex(3, 1), 0);
    // The free pool's mixed list is made once, of its heroes and its troops.
    handler.OnSCSummonInfo(Pools({10001}));
    model.GetGroupHeroAndTroopIndex(0, 10001, 1);
    EXPECT_EQ(model.HeroAndTroop.size(), 9u + 4u);
    const Ids mixed = model.HeroAndTroop;
    model.GetGroupHeroAndTroopIndex(1, 10001, 2);
    EXPECT_EQ(model.HeroAndTroop, mixed);
}

TEST_F(SummonModelTest, FreeDrawsCountTokensAndTheDueFreeDrawAlikeInBadgeAndCaption) {
    EXPECT_EQ(model.GetFreeSummonNum(), 0);  // before any list
    handler.OnSCSummonInfo(Pools({10001, 30001}));
    model.FreeDSummonInfo->set_nextfreesummontime(5000);
    Tokens(3, 0);
    EXPECT_EQ(model.GetFreeSummonNum(), 0);
    EXPECT_FALSE(model.IsHaveFreeSummon());
    Tokens(3, 25);  // the epic pool draws once a token
    EXPECT_EQ(model.GetFreeSummonNum(), 25);
    EXPECT_TRUE(model.IsHaveFreeSummon());
    model.FreeDSummonInfo->set_nextfreesummontime(0);
    EXPECT_EQ(model.GetFreeSummonNum(), 26);
    // A VIP player: "VIP_DAILY_SUMMON_NUMBER" (1 in the sample) more, as the free button says.
    PlayerModel::Instance().VipExpireTime = PlayerInfoModel::Instance().CurrentTimestamp() + 3600;
    EXPECT_EQ(model.GetFreeSummonNum(), 25 + ConfSummonGroups::FreeDraws(true));
    EXPECT_EQ(ConfSummonGroups::FreeDraws(true), 2);
}

TEST_F(SummonModelTest, TheFreeClockStepsOnceASecondAndRestsAtOrBelowZero) {
    handler.OnSCSummonInfo(Pools({10001}));
    model.FreeDSummonInfo->set_nextfreesummontime(2500);
    for (int i = 0; i < 60; ++i) Frame(0.1);  // six seconds of frames
    EXPECT_EQ(model.FreeDSummonInfo->nextfreesummontime(), -500);
}

TEST_F(SummonModelTest, AChestRequestLowersOnlyTheOpenedPool) {
    msg::SCSummonInfo info = Pools({30001, 40001, 10001});
    info.mutable_summons(0)->set_signboxtimes(23);
    info.mutable_summons(1)->set_signboxtimes(15);
    info.mutable_summons(2)->set_signboxtimes(5);
    handler.OnSCSummonInfo(info);
    model.RefreshSummonBox(30001);
    EXPECT_EQ(model.PoolAt(0)->signboxtimes(), 13);  // 30001's chest of 10
    EXPECT_EQ(model.PoolAt(1)->signboxtimes(), 15);  // 40001 shares the size 10 but was not opened
    EXPECT_EQ(model.PoolAt(2)->signboxtimes(), 5);
    model.RefreshSummonBox(99999);  // a pool without a row changes nothing
    EXPECT_EQ(model.PoolAt(0)->signboxtimes(), 13);
}

TEST_F(SummonModelTest, ADrawOpensTheShowOnThePoolOpenedLastAndAChestItsReward) {
    handler.OnSCSummonInfo(Pools({10001, 30001}));
    model.CurSummonGroups = ConfSummonGroups::Get(30001);
    msg::SCSummonHero draw;
    for (int sn : {10002, 21101}) {
        msg::DBonus& b = *draw.add_result();
        b.set_type(sn > 20000 && sn < 30000 ? 1 : 0);
        b.set_amounttype(sn);
    }
    draw.set_freesummontime(86'400'000);
    draw.set_specweight(false);
    handler.OnSCSummonHero(draw);
    CompleteLoads();
    ASSERT_EQ(model.SummonResultList.size(), 2u);
    EXPECT_EQ(model.SummonResultList[1].amounttype(), 21101);
    EXPECT_EQ(model.FreeDSummonInfo->nextfreesummontime(), 86'400'000);
    ASSERT_TRUE(UITwoManager::IsOpen(2103));
    const auto* show = std::any_cast<param::Window_SummonShow>(&Get(2103)->Data());
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(show->OpenSummonShowType, param::Window_SummonShow::OpenSummonShowType::FromSummon);
    EXPECT_EQ(show->confSummonGroups->sn, 30001);

    msg::SCSummonOpenSignBox chest;
    chest.mutable_dropinfo()->set_diamond(50);
    handler.OnSCSummonOpenSignBox(chest);
    CompleteLoads();
    ASSERT_TRUE(UITwoManager::IsOpen(2105));
    const auto* reward = std::any_cast<param::Window_ChapterBoxGetRewardScript>(&Get(2105)->Data());
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->FromType, 1);
    EXPECT_EQ(reward->DDropInfo->diamond(), 50);
}

}  // namespace
