/*
 * Turns the server's reply about another player into a profile that screens can read. Plain fields
 * are copied first, then the five team slots are rebuilt as hero records while power and cost are
 * summed, and finally a notification tells listeners to read the result. Each reply overwrites the
 * previous profile.
 */
#include "state/OtherPlayerInfoModel.h"

#include "config/rules/RuleMath.h"
#include "engine/EngineLog.h"
#include "protocol/schema/account.pb.h"
#include "state/HeroData.h"
#include "state/TroopData.h"
#include "ui/NotificationManager.h"

void OtherPlayerInfoModel::OnSCGetPlayerInfo(const msg::SCGetPlayerInfo& obj) {
    // Without a result the earlier profile stays and no notification goes out.
    if (!obj.has_result()) {
        engine::EngineLog::Log("get player info null----------------");
        return;
    }
    const msg::DPlayerInfo& info = obj.result();
    id = info.id();
    name = info.name();
    level = info.level();
    medal = info.medal();
    globalRank = info.globalrank();
    leagueId = info.has_leagueid() ? info.leagueid() : 0;
    leagueName = info.leaguename();
    banner = info.banner();
    bannerBack = info.bannerback();
    rank = info.rank();
    imageId = info.imageid();
    joinTime = info.jointime();
    // -1 tells a missing time from a sent 0.
    lastActiveTime = info.has_lastactivetime() ? info.lastactivetime() : -1;
    // Slots and totals are cleared before the loop, so nothing of the previously viewed player's
    // team remains.
    teamHeros.assign(5, nullptr);
    teamPower = 0;
    teamCost = 0;
    for (const msg::DMatchHero& entry : info.heros()) {
        // A slot outside the five positions cannot be shown: it is logged and left out.
        if (entry.position() < 1 || entry.position() > 5) {
            engine::EngineLog::Warning("other player's hero at position " + std::to_string(entry.position()) + " left out");
            continue;
        }
        auto hero = std::make_shared<HeroData>();
        // A hero that cannot be built leaves its slot null and adds nothing to the totals; readers
        // must expect null slots.
        if (!hero->InitData(entry.hero(), entry.troopsn(), entry.trooplevel())) continue;
        // Positions count from 1, so position 5 lands at index 4.
        teamHeros[static_cast<std::size_t>(entry.position() - 1)] = hero;
        // In 64 bits, held at the int's ends: costs and powers near its top add past it.
        teamPower = Clamp32(std::int64_t{teamPower} + hero->FightNum + (hero->carryTroop ? hero->carryTroop->TeamPower : 0));
        teamCost = Clamp32(std::int64_t{teamCost} + hero->TeamCost);
    }
    avatarInfo = info.avatarinfo();
    // Sent last, so that listeners find every field already filled.
    NotificationManager::Instance().Notify("ApplicationCMD_GetOtherPlayerInfo");
}
