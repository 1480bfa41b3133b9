#include "features/summon/SummonFeature.h"

#include "features/hud/HudSources.h"
#include "features/summon/SCSummonHandler.h"
#include "features/summon/SummonModel.h"
#include "ui/MessageQueueManager.h"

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
}
