#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "battle/flow/CallBackContext.h"

class ServerBattleEnemy;

// The wait counter of one clear step of the headless battle: the enemies' queued hurt steps
// complete its waits, and its completion passes the step's data on.
class ServerCommonAttackContext : public CallBackContext {
public:
    std::vector<std::shared_ptr<ServerBattleEnemy>> enemys;
    bool isEnd = false;
    std::int32_t num = 0;

    using CallBackContext::Init;
    void Init(MsgCallback callBack, std::any callBackObj, std::vector<std::shared_ptr<ServerBattleEnemy>> enemys,
              bool isEnd, std::int32_t num);
    void executeCallBack() override;
    // Ready for the next step as Init with no callback and no enemies leaves it, count at 0,
    // without building the empty callback, value and list that Init takes.
    void Restart(bool end, std::int32_t n) {
        waitAmount = 0;
        callBack = nullptr;
        callBackObj.reset();
        enemys.clear();
        isEnd = end;
        num = n;
    }
};

class ServerEnemyCommonAttackContext : public CallBackContext {
public:
    std::vector<std::shared_ptr<ServerBattleEnemy>> attackEnemys;

    using CallBackContext::Init;
    void Init(MsgCallback callBack, std::any callBackObj, std::vector<std::shared_ptr<ServerBattleEnemy>> enemys);
    void executeCallBack() override;
};
