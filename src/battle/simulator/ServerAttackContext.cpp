/*
 * Keeps a step's data beside the callback at Init and hands both over as one argument list when
 * the step completes.
 */
#include "battle/simulator/ServerAttackContext.h"

#include "battle/simulator/ServerBattleEnemy.h"

void ServerCommonAttackContext::Init(MsgCallback cb, std::any obj, std::vector<std::shared_ptr<ServerBattleEnemy>> e,
                                     bool end, std::int32_t n) {
    CallBackContext::Init(std::move(cb), std::move(obj));
    enemys = std::move(e);
    isEnd = end;
    num = n;
}

void ServerCommonAttackContext::executeCallBack() {
    // Receivers read these by position: callback object, enemies, end flag, number. After Restart
    // there is no callback and completion does nothing.
    if (callBack) callBack({callBackObj, enemys, isEnd, num});
}

void ServerEnemyCommonAttackContext::Init(MsgCallback cb, std::any obj,
                                          std::vector<std::shared_ptr<ServerBattleEnemy>> e) {
    CallBackContext::Init(std::move(cb), std::move(obj));
    attackEnemys = std::move(e);
}

void ServerEnemyCommonAttackContext::executeCallBack() {
    if (callBack) callBack({callBackObj, attackEnemys});
}
