/*
 * Holds the one process-wide draw function and forwards each draw to it with its arguments
 * unchanged. Install must come before the first draw that matters, since until then draws yield 0.
 */
#include "config/rules/RandomBattleHook.h"

#include "config/rules/RuleMiss.h"

HookTarget<int(int, int, std::span<const RandomBattleHook::Param>)>& RandomBattleHook::Slot() {
    // Built on first use, so an Install during static initialisation elsewhere still finds a
    // constructed slot.
    static HookTarget<int(int, int, std::span<const Param>)> fn;
    return fn;
}

namespace {
bool& Reported() {
    static bool reported = false;
    return reported;
}
}  // namespace

void RandomBattleHook::Install(GetRandomValueFn fn) {
    Slot().Set(std::move(fn));
}

void RandomBattleHook::Uninstall() {
    Slot().Set(nullptr);
    // Rearms the report, so a draw after this uninstall is logged once more.
    Reported() = false;
}

bool RandomBattleHook::IsInstalled() {
    return static_cast<bool>(Slot());
}

int RandomBattleHook::GetRandomValue(int maxValue, int reason, std::initializer_list<Param> params) {
    // The span only views the list's array, which outlives this call but must not be kept by the
    // installed function.
    return GetRandomValue(maxValue, reason, std::span<const Param>(params.begin(), params.size()));
}

namespace {
[[gnu::cold, gnu::noinline]] int absentDraw(int reason) {
    if (!Reported()) {
        Reported() = true;
        RuleMiss::Log("RandomBattle.GetRandomValue is not installed: reason " + std::to_string(reason));
    }
    return 0;
}
}  // namespace

int RandomBattleHook::GetRandomValue(int maxValue, int reason, std::span<const Param> params) {
    // The slot is looked up once a draw; the report of a missing stream stays out of the draw.
    const auto& slot = Slot();
    if (!slot) return absentDraw(reason);
    return slot(maxValue, reason, params);
}
