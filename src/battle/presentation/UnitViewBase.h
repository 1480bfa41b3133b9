#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "battle/presentation/IBattleUnit.h"

// What the three headless unit views share: the pop-ups of IBattleUnit answered at once, and the
// texts they would have shown kept for whoever looks (tests, the simulator's trace).
class UnitViewBase : public IBattleUnit {
public:
    void showHurtText(const std::string& text, const std::string& skin, bool repeat) override;
    void skillHurt(const ConfImpact& impact, std::int32_t hurtAmount, const std::vector<std::int32_t>& hurtInterval,
                   std::int32_t damageTime, std::int32_t damage, std::int32_t realDamage, Action callBack,
                   Action effctCallBack) override;
    void showDamageUI(std::int32_t realDamage, std::int32_t damage, Action callBack, const std::string& buffImage,
                      bool isBuff) override;
    void skillRecover(std::int32_t amount, std::int32_t delay, Action callBack, const std::string& buffImage,
                      std::int32_t hitTime) override;
    void buffHurt(std::int32_t realDamage, std::int32_t damage, Action callBack, const std::string& buffImage,
                  std::int32_t hurtTime) override;
    void ShowWhiteColor(std::int32_t hitTime) override;
    std::int64_t getHp() const override { return shownHp; }
    void RefreshHp() override {}

    std::int64_t shownHp = 0;
    std::vector<std::string> texts;

    // Runs a callback after a number of milliseconds on the battle's delayed calls (at once for 0).
    static void After(std::int32_t ms, Action action);
};
