#include "battle/presentation/UnitViewBase.h"

#include "battle/presentation/ViewClock.h"

void UnitViewBase::After(std::int32_t ms, Action action) { PlayAfter(ms, std::move(action)); }

void UnitViewBase::showHurtText(const std::string& text, const std::string& skin, bool) {
    texts.push_back(skin + ":" + text);
}

void UnitViewBase::skillHurt(const ConfImpact&, std::int32_t, const std::vector<std::int32_t>&, std::int32_t damageTime,
                             std::int32_t damage, std::int32_t realDamage, Action callBack, Action effctCallBack) {
    After(0, std::move(effctCallBack));
    if (damage != -1) texts.push_back("hurt:" + std::to_string(realDamage));
    After(damageTime, std::move(callBack));
}

void UnitViewBase::showDamageUI(std::int32_t realDamage, std::int32_t, Action callBack, const std::string&, bool) {
    texts.push_back("damage:" + std::to_string(realDamage));
    After(0, std::move(callBack));
}

void UnitViewBase::skillRecover(std::int32_t amount, std::int32_t delay, Action callBack, const std::string&,
                                std::int32_t) {
    texts.push_back("recover:" + std::to_string(amount));
    After(delay, std::move(callBack));
}

void UnitViewBase::buffHurt(std::int32_t realDamage, std::int32_t, Action callBack, const std::string&,
                            std::int32_t hurtTime) {
    texts.push_back("buff:" + std::to_string(realDamage));
    After(hurtTime, std::move(callBack));
}

void UnitViewBase::ShowWhiteColor(std::int32_t) {}
