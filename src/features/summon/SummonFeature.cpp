#include "features/summon/SummonFeature.h"

#include <any>

#include "config/tables/ConfHero.h"

#include "features/ViewTour.h"
#include "features/hud/HudSources.h"
#include "features/summon/SCSummonHandler.h"
#include "features/summon/SummonModel.h"
#include "features/summon/Window_Summon.h"
#include "features/summon/Window_SummonFirst.h"
#include "shell/ViewClasses.h"
#include "ui/MessageQueueManager.h"
#include "ui/UITwoManager.h"

void SummonFeature::Start() {
    SCSummonHandler::Start();
    HudSources::FreeSummonNum = [] { return SummonModel::Instance().GetFreeSummonNum(); };
    HudSources::IsHaveFreeSummon = [] { return SummonModel::Instance().IsHaveFreeSummon(); };
    HudSources::NextFreeSummonTime = []() -> std::optional<std::int64_t> {
        const auto& free = SummonModel::Instance().FreeDSummonInfo;
        if (!free) return std::nullopt;
        return free->nextfreesummontime();
    };
    MessageQueueManager::Models().SummonPools.Install([] { return SummonModel::Instance().PoolSns(); });
    ViewClasses::Add<Window_Summon>("Window_Summon");
    ViewClasses::Add<Window_SummonFirst>("Window_SummonFirst");
    addTourStops();
}

// The tour opens the list as the HUD's button does: it asks the loopback server for the pools.
void SummonFeature::addTourStops() {
    ViewTour::Add({Window_Summon::Id, "Window_Summon",
                   [] { UITwoManager::ShowWindow(Window_Summon::Id, std::any(Window_Summon::Param{nullptr, true, false})); }, {}, 20});
    // The pop-up as the queue opens it: the recommended hero of the first pool above mutex 2.
    ViewTour::Add({Window_SummonFirst::Id, "Window_SummonFirst",
                   [] {
                       std::vector<ConfSummonGroups::RowPtr> order;
                       for (int sn : SummonModel::Instance().PoolSns()) order.push_back(ConfSummonGroups::Get(sn));
                       const auto pool = ConfSummonGroups::RecommendPool(order);
                       const auto hero = pool ? ConfHero::Get(pool->recommendHero) : nullptr;
                       if (hero)
                           UITwoManager::ShowWindow(Window_SummonFirst::Id,
                                                    std::any(Window_SummonFirst::Param{pool->recommendHero, hero, pool}));
                   },
                   {}, 20});
}
