#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class ConfImpact;
namespace engine {
class Transform;
}  // namespace engine

// The view of one battle unit as the battle logic sees it. Every animation ends by running the
// callback it was given, so the logic never waits on a view that forgot to answer.
class IBattleUnit {
public:
    using Action = std::function<void()>;
    virtual ~IBattleUnit() = default;

    virtual void showHurtText(const std::string& text, const std::string& skin, bool repeat) = 0;
    virtual void skillHurt(const ConfImpact& impact, std::int32_t hurtAmount, const std::vector<std::int32_t>& hurtInterval,
                           std::int32_t damageTime, std::int32_t damage, std::int32_t realDamage, Action callBack,
                           Action effctCallBack) = 0;
    virtual void showDamageUI(std::int32_t realDamage, std::int32_t damage, Action callBack, const std::string& buffImage,
                              bool isBuff) = 0;
    virtual void skillRecover(std::int32_t amount, std::int32_t delay, Action callBack, const std::string& buffImage,
                              std::int32_t hitTime) = 0;
    virtual void buffHurt(std::int32_t realDamage, std::int32_t damage, Action callBack, const std::string& buffImage,
                          std::int32_t hurtTime) = 0;
    virtual void ShowWhiteColor(std::int32_t hitTime) = 0;
    virtual std::int64_t getHp() const = 0;
    virtual void RefreshHp() = 0;
    // The row the views of the unit's minions stand in; null where the view has none.
    virtual engine::Transform* GetMinionGroup() = 0;
};
