/*
 * Declares the counted join and three variants that hand extra values to the callback. The
 * counting stays in the base; a variant adds only its fields, an Init that stores them and an
 * executeCallBack that appends them after callBackObj.
 */
#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class BattleEnemy;

// A counted join: the logic raises the count once per pending animation, each animation lowers it
// when done, and the callback runs when the count comes to exactly 0.
class CallBackContext {
public:
    using MsgCallback = std::function<void(const std::vector<std::any>&)>;

    // Raise it for the whole batch before an animation can finish, or an early finish may reach 0
    // and run the callback too soon.
    std::int32_t waitAmount = 0;
    std::any callBackObj;
    MsgCallback callBack;

    virtual ~CallBackContext() = default;

    virtual void Init(MsgCallback callBack, std::any callBackObj);
    void addAmount(std::int32_t amount) { waitAmount += amount; }
    void doCallBack();
    // Runs the callback at once, without looking at the count; an empty callback is ignored.
    virtual void executeCallBack();
};

class CommonAttackContext : public CallBackContext {
public:
    std::vector<std::shared_ptr<BattleEnemy>> enemys;
    bool isEnd = false;
    std::int32_t num = 0;

    using CallBackContext::Init;
    // The inherited two-argument Init stays callable as well, and leaves the extra fields as they
    // were.
    void Init(MsgCallback callBack, std::any callBackObj, std::vector<std::shared_ptr<BattleEnemy>> enemys, bool isEnd,
              std::int32_t num);
    void executeCallBack() override;
};

class EnemyCommonAttackContext : public CallBackContext {
public:
    std::vector<std::shared_ptr<BattleEnemy>> attackEnemys;

    using CallBackContext::Init;
    void Init(MsgCallback callBack, std::any callBackObj, std::vector<std::shared_ptr<BattleEnemy>> enemys);
    void executeCallBack() override;
};

class EnemyDeadContext : public CallBackContext {
public:
    std::int32_t num = 0;

    using CallBackContext::Init;
    void Init(MsgCallback callBack, std::any callBackObj, std::int32_t num);
    void executeCallBack() override;
};
