/*
 * Keeps the hero store, the album and the hero badge in step with the server, and answers the
 * replies to levelling, ranking up, talents, resolving and bag purchases. Server records pass
 * through BuildHero before the init and update pushes write them to HeroModel. The two upgrade
 * replies leave the store alone: they take the old hero from it, open the animation window 1115
 * with old and new, and let its callback open the result window. Refusals mostly end early, some
 * with a log line or a tip.
 */
#include "state/SCHeroHandler.h"

#include "config/tables/ConfHero.h"
#include "engine/EngineLog.h"
#include "engine/Format.h"
#include "protocol/MsgDef.h"
#include "state/EditTeamNewModel.h"
#include "state/HeroAlbumModel.h"
#include "state/HeroModel.h"
#include "state/PlayerModel.h"
#include "state/StateHooks.h"
#include "state/StoreLoad.h"
#include "state/WindowParams.h"
#include "ui/HongDianType.h"
#include "ui/NotificationManager.h"
#include "ui/RefusalTip.h"
#include "ui/ResourcePath.h"

namespace {
using D = msg::MsgDef;
// Tells the reward window 1304, through FromType, that the drop comes from resolving a hero.
constexpr std::int32_t FromResolveHero = 5;

// The builder for BuildRecord and BuildRecords; the result of InitData decides whether the hero is
// usable.
bool BuildHero(HeroData& hero, const msg::DHero& d) {
    return hero.InitData(d);
}
}  // namespace

SCHeroHandler::SCHeroHandler() {
    bind(D::SCHeroInit, &SCHeroHandler::OnSCHeroInit);
    bind(D::SCHeroUpdate, &SCHeroHandler::OnSCHeroUpdate);
    consume(D::SCSaveHeroTeam);
    bind(D::SCSaveDefendHeroTeam, &SCHeroHandler::OnSCSaveDefendHeroTeam);
    bind(D::SCHeroUpgrade, &SCHeroHandler::OnSCHeroUpgrade);
    bind(D::SCHeroUpgradeRank, &SCHeroHandler::OnSCHeroUpgradeRank);
    bind(D::SCHeroLock, &SCHeroHandler::OnSCHeroLock);
    bind(D::SCBuyHeroBag, &SCHeroHandler::OnSCBuyHeroBag);
    consume(D::SCSaveHeroTeamNew);
    consume(D::SCSaveHeroTeamCancel);
    bind(D::SCLearnTalent, &SCHeroHandler::OnSCLearnTalent);
    bind(D::SCResolveHero, &SCHeroHandler::OnSCResolveHero);
    bind(D::SCResetHeroTalent, &SCHeroHandler::OnSCResetHeroTalent);
}

void SCHeroHandler::OnSCHeroInit(const msg::SCHeroInit& msg) {
    std::vector<std::int32_t> keys;
    std::vector<std::shared_ptr<HeroData>> heroes;
    // Only records with a non-zero confid are let through.
    BuildRecords<HeroData>(msg.hero(), keys, heroes, BuildHero, [](const msg::DHero& d) { return d.confid() != 0; });
    std::int32_t fresh = 0;
    // Counts the usable heroes marked new: of three heroes with two new ones the badge is given 2,
    // and with none it is given 0.
    for (const auto& hero : heroes) fresh += hero->IsNew ? 1 : 0;
    HeroModel::Instance().JiaZai(keys, heroes);
    StateHooks::SetDianShu(HongDianType::YINGXIONG, fresh, 0);
}

void SCHeroHandler::OnSCHeroUpdate(const msg::SCHeroUpdate& msg) {
    HeroModel& store = HeroModel::Instance();
    for (const msg::DHero& d : msg.add()) {
        auto hero = BuildRecord<HeroData>(d, BuildHero);
        // An unusable record is left out of the store, the event and the badge, and the loop goes
        // on with the next.
        if (!hero) continue;
        store.Zengjia(hero->ID, hero);
        // Sent for each hero stored here, new or not. ConfHero is read without a check, so
        // InitData must have set it whenever it reports success.
        StateHooks::ZorvikVukoEventSend("tga_getHero", {"hero_id", std::to_string(hero->ID), "hero_star",
                                                        std::to_string(hero->ConfHero->star)});
        store.GetStarNum();
        if (hero->IsNew) StateHooks::SetDianShu(HongDianType::YINGXIONG, 1, 1);
    }
    // The album gets the raw list once, after the loop, so it also sees records that BuildRecord
    // turned down.
    if (msg.add_size() > 0) HeroAlbumModel::Instance().UpDataDhero(msg.add());
    // Removals follow additions and precede changes; a hero in both add and del ends up removed.
    for (std::int32_t id : msg.del()) store.Shanchu(id);
    for (const msg::DHero& d : msg.mod())
        if (auto hero = BuildRecord<HeroData>(d, BuildHero)) store.Gengxin1ShuJu(hero->ID, hero);
}

void SCHeroHandler::OnSCSaveDefendHeroTeam(const msg::SCSaveDefendHeroTeam& msg) {
    // The defending team changes only once the server accepts it; a refusal leaves the earlier id
    // in place and is logged.
    if (msg.result()) EditTeamNewModel::Instance().SetDefendTeamId(msg.teamid());
    else engine::EngineLog::Error("OnSCSaveDefendHeroTeam-----Error" + std::to_string(msg.errorcode()));
}

void SCHeroHandler::OnSCHeroUpgrade(const msg::SCHeroUpgrade& msg) {
    if (!msg.result()) return;
    // Hidden before the record is built, so the window closes on an accepted level-up even when
    // the record proves unusable.
    StateHooks::HideWindow(1205);
    auto fresh = BuildRecord<HeroData>(msg.upgradehero(), BuildHero);
    if (!fresh) return;
    // Null when the store does not hold the hero; there is no second source, so the animation and
    // the result window must cope with a missing old hero.
    auto old = HeroModel::Instance().KeyChaData(fresh->ID);
    WindowParams::HeroAnimation param;
    param.HeroData = fresh;
    param.HeroLevelEats = StateHooks::WindowShared("Window_HeroLevelUpScript.ReturnHeroDatas");
    param.OpenHeroAnimationType = OpenHeroAnimationType::HeroLevelUp;
    param.NewHeroData = fresh;
    param.OldHeroData = old;
    // Capturing the pointers by value keeps both heroes alive until the animation calls back.
    param.CallBack = [fresh, old] {
        WindowParams::HeroResult result;
        result.OldHeroData = old;
        result.NewHeroData = fresh;
        StateHooks::ShowWindow(1206, std::move(result));
    };
    StateHooks::ShowWindow(1115, std::move(param));
    if (StateHooks::IsGuide()) StateHooks::GuideNext();
}

void SCHeroHandler::OnSCHeroUpgradeRank(const msg::SCHeroUpgradeRank& msg) {
    if (!msg.result()) return;
    auto fresh = BuildRecord<HeroData>(msg.upgradehero(), BuildHero);
    StateHooks::HideWindow(1205);
    StateHooks::PrefetchView(ResourcePath::GetUIPrefabPath("Window_Hero/Window_HeroAscendResult"));
    if (!fresh) return;
    auto old = HeroModel::Instance().KeyChaData(fresh->ID);
    // The number is copied now because old is a shared record that may change before the animation
    // ends. A hero missing from the store gives 0.
    const std::int32_t oldSkill = old ? old->Dhero.skilllevel() : 0;
    WindowParams::HeroAnimation param;
    param.HeroData = fresh;
    param.ReqBaseDatas = StateHooks::WindowShared("Window_HeroAscendedScript.ReqBaseDatas");
    param.OpenHeroAnimationType = OpenHeroAnimationType::HeroAscended;
    param.NewHeroData = fresh;
    param.OldHeroData = old;
    param.CallBack = [fresh, old, oldSkill] {
        WindowParams::HeroResult result;
        result.NewHeroData = fresh;
        result.OldHeroData = old;
        result.OldHeroSkillLevel = oldSkill;
        StateHooks::ShowWindow(1208, std::move(result));
    };
    StateHooks::ShowWindow(1115, std::move(param));
    if (StateHooks::IsGuide()) StateHooks::GuideNext();
}

void SCHeroHandler::OnSCBuyHeroBag(const msg::SCBuyHeroBag& msg) {
    if (!msg.result()) return;
    // The size comes from the player model, not from the reply, so the window shows the number the
    // model holds when the reply is handled.
    const std::int32_t size = PlayerModel::Instance().MaxHeroBagNum;
    StateHooks::ShowWindow(1123, WindowParams::ExtenHeroBag::Of(size));
}

void SCHeroHandler::OnSCLearnTalent(const msg::SCLearnTalent& msg) {
    if (!msg.result()) {
        engine::EngineLog::Error(engine::Format("天赋升级错误,errorCode = {0}", msg.errorcode()));
        // After a refusal the talent tip stays open and no refresh is sent.
        return;
    }
    StateHooks::HideTalentInfoTip();
    NotificationManager::Instance().Notify("ApplicationCMD_TalentWindowRefresh");
}

void SCHeroHandler::OnSCResolveHero(const msg::SCResolveHero& msg) {
    if (!msg.result()) {
        engine::EngineLog::Error(engine::Format("分解英雄错误,errorCode = {0}", msg.errorcode()));
        return;
    }
    NotificationManager::Instance().Notify("ApplicationCMD_HeroBreakUpWindowRefresh");
    // The refresh above goes out for each accepted resolve, but the reward window opens only when
    // the drop holds at least one bonus; an empty drop shows nothing.
    if (msg.has_dropinfo() && msg.dropinfo().bonus_size() > 0) {
        WindowParams::ChapterBoxGetReward param;
        param.FromType = FromResolveHero;
        param.DDropInfo = msg.dropinfo();
        StateHooks::ShowWindow(1304, std::move(param));
    }
}

// The locked hero comes back in a hero update; only a refusal needs telling.
void SCHeroHandler::OnSCHeroLock(const msg::SCHeroLock& msg) {
    if (!msg.result()) RefusalTip::Refused("SCHeroLock", msg.errorcode());
}

void SCHeroHandler::OnSCResetHeroTalent(const msg::SCResetHeroTalent& msg) {
    if (!msg.result()) {
        engine::EngineLog::Error(engine::Format("天赋重置错误,errorCode = {0}", msg.errorcode()));
        // Leaves before window 2802 is hidden, so after a refusal the player gets a tip and the
        // window stays open.
        return RefusalTip::Tell();
    }
    StateHooks::HideWindow(2802);
    NotificationManager::Instance().Notify("ApplicationCMD_TalentWindowRefresh");
}
