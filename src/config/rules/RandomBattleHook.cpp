#include "config/rules/RandomBattleHook.h"

#include "config/rules/RuleMiss.h"

namespace {
RandomBattleHook::GetRandomValueFn& Slot() {
    static RandomBattleHook::GetRandomValueFn fn;
    return fn;
}
bool& Reported() {
    static bool reported = false;
    return reported;
}
}  // namespace

void RandomBattleHook::Install(GetRandomValueFn fn) {
    Slot() = std::move(fn);
}

void RandomBattleHook::Uninstall() {
    Slot() = nullptr;
    Reported() = false;
}

bool RandomBattleHook::IsInstalled() {
    return static_cast<bool>(Slot());
}

int RandomBattleHook::GetRandomValue(int maxValue, int reason, std::initializer_list<Param> params) {
    return GetRandomValue(maxValue, reason, std::span<const Param>(params.begin(), params.size()));
}

int RandomBattleHook::GetRandomValue(int maxValue, int reason, std::span<const Param> params) {
    if (!Slot()) {
        if (!Reported()) {
            Reported() = true;
            RuleMiss::Log("RandomBattle.GetRandomValue is not installed: reason " + std::to_string(reason));
        }
        return 0;
    }
    return Slot()(maxValue, reason, params);
}
