/*
 * Keeps the battle log in step with the server's pushes: an init replaces it and an update applies
 * additions, changes and removals.
 */
#include "features/raids/BattleLogModel.h"

#include "engine/EngineLog.h"
#include "engine/Format.h"
#include "protocol/schema/battle.pb.h"
#include "ui/MessageQueueManager.h"

namespace {
// The server sends each id once; one sent again replaces the entry rather than dropping the push.
void Put(BattleLogModel::Logs& logs, const msg::DBattleLog& entry) {
    if (!logs.insert_or_assign(entry.id(), entry).second)
        engine::EngineLog::Log(engine::Format("battle log {0} sent again: the entry is replaced", entry.id()));
}
}  // namespace

void BattleLogModel::OnSCBattleLogInit(const msg::SCBattleLogInit& msg) {
    logs.clear();
    for (const msg::DBattleLog& entry : msg.logs()) Put(logs, entry);
}

void BattleLogModel::OnSCBattleLogUpdate(const msg::SCBattleLogUpdate& msg) {
    // This map holds defences from the latest update only, so an update without any leaves it
    // empty and sends no PVP message.
    enemyRaidlogs.clear();
    for (const msg::DBattleLog& entry : msg.adds()) {
        if (!entry.isattacker()) Put(enemyRaidlogs, entry);
        Put(logs, entry);
    }
    if (!enemyRaidlogs.empty()) MessageQueueManager::Instance().AddMessage(MessageQueueType::PVP, false);
    // Changes follow additions and removals come last, so an id present in all three lists ends up
    // erased.
    for (const msg::DBattleLog& entry : msg.mods()) logs.insert_or_assign(entry.id(), entry);
    for (std::int32_t id : msg.dels()) logs.erase(id);
}

void BattleLogModel::Clear() {
    logs.clear();
    enemyRaidlogs.clear();
}
