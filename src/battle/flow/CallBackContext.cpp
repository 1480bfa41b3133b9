/*
 * Counts down pending animations and runs one stored callback when the last is done. Init stores
 * the callback and its values, doCallBack lowers the count, and at zero it passes executeCallBack
 * to EventHelper, where the virtual call picks the override that packs the right arguments.
 */
#include "battle/flow/CallBackContext.h"

#include "engine/EngineLog.h"
#include "foundation/EventHelper.h"

// The count is left alone, so addAmount may come before or after Init.
void CallBackContext::Init(MsgCallback cb, std::any obj) {
    callBack = std::move(cb);
    callBackObj = std::move(obj);
}

void CallBackContext::doCallBack() {
    waitAmount -= 1;
    // Asked once: a join completes on every hit, and nothing between the two lines can turn the
    // log on, while a line that is written asks again itself.
    const bool logged = engine::EngineLog::Wanted(engine::LogType::Log);
    if (logged) engine::EngineLog::Log("消耗回调数量:" + std::to_string(waitAmount));
    // With a count of 2 the first call leaves 1 and returns, the second reaches 0 and runs the
    // callback. A call at 0 gives -1 and runs nothing.
    if (waitAmount != 0) return;
    if (logged) engine::EngineLog::Log("执行回调！");
    // The lambda holds a plain this, so the context must be alive when it runs.
    EventHelper::Instance.Do([this] { executeCallBack(); });
}

void CallBackContext::executeCallBack() {
    if (callBack) callBack({callBackObj});
}

void CommonAttackContext::Init(MsgCallback cb, std::any obj, std::vector<std::shared_ptr<BattleEnemy>> e, bool end,
                               std::int32_t n) {
    CallBackContext::Init(std::move(cb), std::move(obj));
    enemys = std::move(e);
    isEnd = end;
    num = n;
}

void CommonAttackContext::executeCallBack() {
    // The receiver unpacks by index and exact type: object, enemy vector, bool, int32. Changing
    // the order or a type here breaks its casts.
    if (callBack) callBack({callBackObj, enemys, isEnd, num});
}

void EnemyCommonAttackContext::Init(MsgCallback cb, std::any obj, std::vector<std::shared_ptr<BattleEnemy>> e) {
    CallBackContext::Init(std::move(cb), std::move(obj));
    attackEnemys = std::move(e);
}

void EnemyCommonAttackContext::executeCallBack() {
    if (callBack) callBack({callBackObj, attackEnemys});
}

void EnemyDeadContext::Init(MsgCallback cb, std::any obj, std::int32_t n) {
    CallBackContext::Init(std::move(cb), std::move(obj));
    num = n;
}

void EnemyDeadContext::executeCallBack() {
    if (callBack) callBack({callBackObj, num});
}
