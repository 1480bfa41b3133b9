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
};

class ServerEnemyCommonAttackContext : public CallBackContext {
public:
    std::vector<std::shared_ptr<ServerBattleEnemy>> attackEnemys;

    using CallBackContext::Init;
    void Init(MsgCallback callBack, std::any callBackObj, std::vector<std::shared_ptr<ServerBattleEnemy>> enemys);
    void executeCallBack() override;
};
