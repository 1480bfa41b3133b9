#pragma once
// The draw requests of a pool, as the pool windows and the result show's draw-again buttons send
// them: the way the server reads, the payment the model records, the gem check with its way to the
// gem shop, the confirmation of a gem payment and the analytics of the three pools that send any.
#include "config/tables/ConfSummonGroups.h"
#include "features/summon/SummonPoolPanel.h"

namespace SummonDraws {

void Send(const ConfSummonGroups& pool, SummonPoolPanel::Press press);
// Gem draws: the gem check, then the payment's confirmation whose OK sends the request.
void ConfirmGems(const ConfSummonGroups& pool, SummonPoolPanel::Press press, int reopenWindow);
// Enough gems, or the notice that leads to the gem shop (which reopens `reopenWindow` on close).
bool GemIsEnu(std::int64_t cost, int reopenWindow);
void GoToGemShop(int reopenWindow);

}  // namespace SummonDraws
