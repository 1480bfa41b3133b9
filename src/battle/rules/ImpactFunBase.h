#pragma once
#include <any>
#include <cstdint>
#include <functional>

class BattleBuff;
class BattleHuman;
class CallBackContext;
class ConfImpact;

// The base of the impact handlers: one stateless instance per handler class, a logic half that
// changes the battle at once and a view half the caller plays later.
class ImpactFunBaseCommon {
public:
    using Action = std::function<void()>;
    virtual ~ImpactFunBaseCommon() = default;

    virtual std::any LogicFun(std::int32_t elementPCount, bool isProtect, BattleHuman* t, const ConfImpact& confImpact,
                              std::int32_t level, BattleHuman* mine) = 0;
    // Flashes t's view white at the row's first cut time (0 without one).
    static void ShowWhiteColor(const ConfImpact& confImpact, BattleHuman& t);
    static void test() {}

    // The shared execute of the handlers without extra parameters: the gate, the logic at once, and
    // the handler's view action (Execute) or an action that only completes the step (ExecuteNoMovie).
    Action Execute(std::int32_t elementPCount, bool isProtect, BattleHuman& t, CallBackContext* context,
                   const ConfImpact& confImpact, std::int32_t level);
    Action ExecuteNoMovie(std::int32_t elementPCount, bool isProtect, BattleHuman& t, CallBackContext* context,
                          const ConfImpact& confImpact, std::int32_t level);

    // The target counters the caster's colour or is protected from it.
    static bool IsBlocked(std::int32_t elementPCount, bool isProtect) { return elementPCount >= 0 || isProtect; }
    // The first buff of an impact type in t's visible list, or null: only that one acts.
    static const BattleBuff* FirstBuff(const BattleHuman& t, std::int32_t type);
    // An action that only completes the caller's step.
    static Action CompleteStep(CallBackContext* context);
    // The hit effect hitEffect[0] on a unit, at once when delayEffect2 is below 1, else that many
    // milliseconds later.
    static void ShowHitEffect(const ConfImpact& confImpact, BattleHuman& unit, bool whiteFlashOn, BattleHuman* flashTarget);

protected:
    // What the played action shows before it completes the step; `result` is LogicFun's.
    virtual void ShowView(BattleHuman& t, const ConfImpact& confImpact, const std::any& result) {}
    // What the headless form's action does before it completes the step.
    virtual void ShowNoMovie(BattleHuman& t) {}
};

// The one instance of a handler class; Base is the shared half it builds on (the talents have their
// own frame).
template <class T, class Base = ImpactFunBaseCommon>
class ImpactFunBase : public Base {
public:
    using Base::Base;
    static T& Instance() {
        static T instance;
        return instance;
    }
};
