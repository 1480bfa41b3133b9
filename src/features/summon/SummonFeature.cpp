/*
 * Connects the summoning feature to the rest of the client at start-up and registers a scripted
 * tour of its windows. The HUD and the pop-up queue get callbacks that read SummonModel when
 * called, so they see the current state rather than a copy taken at start. Many tour stops look
 * for a pool by its place in the sorted list, and those that find none open nothing. The later
 * result stops reuse the draws that an earlier stop wrote to SummonResultList, so their order of
 * registration matters.
 */
#include "features/summon/SummonFeature.h"

#include <any>

#include "config/tables/ConfHero.h"

#include "engine/RectTransform.h"
#include "features/ViewTour.h"
#include "foundation/OrbexUtil.h"
#include "features/hud/HudSources.h"
#include "features/summon/SCSummonHandler.h"
#include "features/summon/SummonDraws.h"
#include "features/summon/SummonModel.h"
#include "features/summon/Window_Summon.h"
#include "features/summon/Window_SummonAtlanInfo.h"
#include "features/summon/Window_SummonBoxGetReward.h"
#include "features/summon/Window_SummonInfo.h"
#include "features/summon/Window_SummonShow.h"
#include "features/summon/Window_SummonShowList.h"
#include "features/summon/Window_SummonFirst.h"
#include "shell/ViewClasses.h"
#include "ui/MessageQueueManager.h"
#include "ui/UITwoManager.h"

namespace {
// The show deals its cards, turns them all 2 s in and plays their reveals: 8 s of the tour's frames.
constexpr int kTourShowFrames = 480;
// The stage's first result shows 5 s in (the opening's wait and its summoning effect).
constexpr int kTourStageFrames = 350;
// At the 60 frames a second implied by 480 frames for 8 s above, this is about 3.3 s, a little
// more than the reveal needs.
constexpr int kTourRewardRevealFrames = 200;
// The sample has four pools of window 2102.
constexpr int kTourPoolWindows = 4;
// Must stay equal to the id SummonDraws::ConfirmGems opens, since the stop registered under it
// relies on that call to show the window.
constexpr int kGemConfirm = 1118;

}  // namespace

void SummonFeature::Start() {
    SCSummonHandler::Start();
    HudSources::FreeSummonNum = [] { return SummonModel::Instance().GetFreeSummonNum(); };
    HudSources::IsHaveFreeSummon = [] { return SummonModel::Instance().IsHaveFreeSummon(); };
    // No value means that no free pool has arrived yet; zero or below means that its draw is due.
    // The number is the remaining time in milliseconds, which SummonModel::OnUpdate counts down.
    HudSources::NextFreeSummonTime = []() -> std::optional<std::int64_t> {
        const auto& free = SummonModel::Instance().FreeDSummonInfo;
        if (!free) return std::nullopt;
        return free->nextfreesummontime();
    };
    MessageQueueManager::Models().SummonPools.Install([] { return SummonModel::Instance().PoolSns(); });
    ViewClasses::Add<Window_Summon>("Window_Summon");
    ViewClasses::Add<Window_SummonFirst>("Window_SummonFirst");
    ViewClasses::Add<Window_SummonInfo>("Window_SummonInfo");
    ViewClasses::Add<Window_SummonBoxGetReward>("Window_SummonBoxGetReward");
    ViewClasses::Add<Window_SummonShow>("Window_SummonShow");
    ViewClasses::Add<Window_SummonAtlanInfo>("Window_SummonAtlanInfo");
    ViewClasses::Add<Window_SummonShowList>("Window_SummonShowList");
    addTourStops();
}

// The tour opens the list as the HUD's button does: it asks the loopback server for the pools.
void SummonFeature::addTourStops() {
    ViewTour::Add({Window_Summon::Id, "Window_Summon",
                   [] { UITwoManager::ShowWindow(Window_Summon::Id, std::any(Window_Summon::Param{nullptr, true, false})); }, {}, 20});
    // The pop-up as the queue opens it: the recommended hero of the first pool above mutex 2.
    ViewTour::Add({Window_SummonFirst::Id, "Window_SummonFirst",
                   [] {
                       // The rows go in list order, which InitSummonInfo sorted by priority, so
                       // the first match is also the one with the highest priority.
                       std::vector<ConfSummonGroups::RowPtr> order;
                       for (int sn : SummonModel::Instance().PoolSns()) order.push_back(ConfSummonGroups::Get(sn));
                       const auto pool = ConfSummonGroups::RecommendPool(order);
                       const auto hero = pool ? ConfHero::Get(pool->recommendHero) : nullptr;
                       if (hero)
                           UITwoManager::ShowWindow(Window_SummonFirst::Id,
                                                    std::any(Window_SummonFirst::Param{pool->recommendHero, hero, pool}));
                   },
                   {}, 20});
    // One picture per pool of window 2102 (every pool but the Atlantis ones), as the list's rows open them.
    for (int nth = 0; nth < kTourPoolWindows; ++nth)
        ViewTour::Add({Window_SummonInfo::Id, "Window_SummonInfo_" + std::to_string(nth),
                       [nth] {
                           const auto sns = SummonModel::Instance().PoolSns();
                           int seen = 0;
                           for (std::size_t i = 0; i < sns.size(); ++i) {
                               const auto& row = ConfSummonGroups::Get(sns[i]);
                               // `seen` grows only for rows that pass the first two tests, because
                               // || stops early. With mutex values 1, 5, 2 and nth = 1, index 0
                               // raises `seen` to 1, index 1 is passed over uncounted, and index 2
                               // matches.
                               if (!row || row->mutex == 5 || seen++ != nth) continue;
                               SummonModel::Instance().IsAtlan = false;
                               // The window gets the position in the whole list, as PoolAt counts
                               // it, not `nth`. std::any keeps the exact type, so the cast makes
                               // it hold an int and not a size_t.
                               UITwoManager::ShowWindow(Window_SummonInfo::Id, std::any(static_cast<int>(i)), nullptr, -1, AlignType::None);
                               return;
                           }
                       },
                       {}, 20});
    // The one-gem draw of the first pool, over its window: the payment's confirmation.
    ViewTour::Add({kGemConfirm, "Window_TwiceTokenConfirmScript",
                   [] {
                       const auto sns = SummonModel::Instance().PoolSns();
                       const auto& row = sns.empty() ? nullptr : ConfSummonGroups::Get(sns.front());
                       if (!row) return;
                       SummonModel::Instance().IsAtlan = false;
                       UITwoManager::ShowWindow(Window_SummonInfo::Id, std::any(0), nullptr, -1, AlignType::None);
                       // The confirmation waits until the pool window is open. The inner closure
                       // copies the row pointer, as the local reference is gone by then. With too
                       // few gems, ConfirmGems shows its notice instead of window 1118.
                       ViewTour::WhenOpen([row] { SummonDraws::ConfirmGems(*row, SummonPoolPanel::Press::OneGem, Window_SummonInfo::Id); });
                   },
                   {}, 20});
    // The Atlantis pools open their own window.
    ViewTour::Add({Window_SummonAtlanInfo::Id, "Window_SummonAtlanInfo",
                   [] {
                       const auto sns = SummonModel::Instance().PoolSns();
                       for (std::size_t i = 0; i < sns.size(); ++i)
                           if (const auto& row = ConfSummonGroups::Get(sns[i]); row && row->mutex == 5) {
                               // Set before the window opens and cleared in the closing step, so
                               // the stops that follow start from false.
                               SummonModel::Instance().IsAtlan = true;
                               UITwoManager::ShowWindow(Window_SummonAtlanInfo::Id, std::any(static_cast<int>(i)), nullptr, -1,
                                                        AlignType::None);
                               return;
                           }
                   },
                   [] {
                       SummonModel::Instance().IsAtlan = false;
                       UITwoManager::HideWindow(Window_SummonAtlanInfo::Id);
                   },
                   20});
    // A one-draw and a ten-draw show as a draw's reply opens them, every card turned at once.
    for (int draws : {1, 10})
        ViewTour::Add({Window_SummonShow::Id, draws == 1 ? "Window_SummonShow_one" : "Window_SummonShow_ten",
                       [draws] {
                           SummonModel& model = SummonModel::Instance();
                           // Position 1 is the second pool of the list; with fewer than two pools
                           // the stop opens nothing.
                           const auto pool = model.PoolAt(1);
                           const auto& row = pool ? ConfSummonGroups::Get(pool->summonsn()) : nullptr;
                           if (!row) return;
                           // emplace_back below appends, so the results of an earlier stop or draw
                           // must go first.
                           model.SummonResultList.clear();
                           for (int i = 0; i < draws; ++i) {
                               msg::DBonus& result = model.SummonResultList.emplace_back();
                               // The preview is looked up by pool sn. Steps of three spread the
                               // samples: the ten draws read positions 0, 3, 6 and so on up to 27.
                               // A pool without a preview yields 0.
                               const std::int32_t sn = model.GetGroupHeroIndex(i * 3, row->sn);
                               // The types follow SummonModel::HasCard: 0 is looked up among the
                               // heroes, anything else among the troops.
                               result.set_type(ConfHero::Get(sn) ? 0 : 1);
                               result.set_amounttype(sn);
                               result.set_amount(1);
                           }
                           // InitSCSummonHero is bypassed, so the pool goes into both the model
                           // and the show's parameter by hand.
                           model.CurSummonGroups = row;
                           param::Window_SummonShow show;
                           show.OpenSummonShowType = param::Window_SummonShow::OpenSummonShowType::FromSummon;
                           show.confSummonGroups = row;
                           UITwoManager::ShowWindow(Window_SummonShow::Id, std::any(std::move(show)), nullptr, -1, AlignType::None);
                           ViewTour::WhenOpen([] {
                               auto* window = dynamic_cast<Window_SummonShow*>(UITwoManager::GetWindow(Window_SummonShow::Id));
                               auto* host = window && window->ViewRoot() ? window->ViewRoot()->GetComponent<engine::RectTransform>() : nullptr;
                               // The 2 s wait takes 120 of the stop's 480 frames, which leaves 360
                               // for the turned cards and their reveals. A window without a root
                               // gets no delayed call.
                               if (host) OrbexUtil::DelayTimeCall(2.0f, host, [window] { window->AutoClickQuickCard(); });
                           });
                       },
                       [] { UITwoManager::HideWindow(Window_SummonShow::Id); }, kTourShowFrames});
    // The one-at-a-time stage on the ten draws' results, pictured while the first result's
    // colour fills in.
    ViewTour::Add({Window_SummonShow::Id, "Window_SummonShow_stage",
                   [] {
                       // No results are passed: the default parameter has type None and no pool,
                       // and the draws are those the ten-draw stop left in SummonResultList.
                       UITwoManager::ShowWindow(Window_SummonShow::Id, std::any(param::Window_SummonShow{}), nullptr, -1, AlignType::None);
                       ViewTour::WhenOpen([] {
                           if (auto* window = dynamic_cast<Window_SummonShow*>(UITwoManager::GetWindow(Window_SummonShow::Id)))
                               window->LoadCardRes();
                       });
                   },
                   [] { UITwoManager::HideWindow(Window_SummonShow::Id); }, kTourStageFrames});
    // The same draws' result lists, the ten first while its results are still held.
    for (int draws : {10, 1})
        ViewTour::Add({Window_SummonShowList::Id, draws == 1 ? "Window_SummonShowList_one" : "Window_SummonShowList_ten",
                       [draws] {
                           SummonModel& model = SummonModel::Instance();
                           // Shrinks only. Ten held results stay ten for the first list and are
                           // cut to one for the second; the test keeps resize from padding a
                           // shorter list with blank results.
                           if (static_cast<int>(model.SummonResultList.size()) > draws) model.SummonResultList.resize(draws);
                           UITwoManager::ShowWindow(Window_SummonShowList::Id, std::any(), nullptr, -1, AlignType::None);
                       },
                       {}, 40});
    // A pool chest's reward, as its reply opens the window, pictured once its reveal has ended (the
    // two amounts, the hero and its star wait: under 3 s).
    ViewTour::Add({Window_SummonBoxGetReward::Id, "Window_SummonBoxGetReward",
                   [] {
                       Window_SummonBoxGetReward::Param record;
                       record.FromType = Window_SummonBoxGetReward::FROM_STAGE_LEVEL;
                       auto drop = std::make_shared<msg::DDropInfo>();
                       // The amounts and the hero are fixed sample values, so this stop needs no
                       // pool list and no reply.
                       drop->set_diamond(50);
                       drop->set_food(2000);
                       msg::DBonus& hero = *drop->add_bonus();
                       hero.set_type(3);
                       hero.set_amounttype(10005);
                       hero.set_amount(1);
                       record.DDropInfo = drop;
                       UITwoManager::ShowWindow(Window_SummonBoxGetReward::Id, std::any(std::move(record)), nullptr, -1, AlignType::None);
                   },
                   {}, kTourRewardRevealFrames});
}
