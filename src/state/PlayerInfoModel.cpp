#include "state/PlayerInfoModel.h"

#include "config/rules/RuleMath.h"

#include "config/tables/ConfConstants.h"
#include "config/tables/ConfHuman.h"
#include "engine/EngineLog.h"
#include "engine/OutsideTime.h"
#include "foundation/EventHelper.h"
#include "foundation/NumHelper.h"
#include "foundation/TimeHelper.h"
#include "protocol/schema/records.pb.h"
#include "state/EditTeamNewModel.h"
#include "state/HeroAlbumModel.h"
#include "state/PlayerAvatarModel.h"
#include "state/PlayerModel.h"
#include "state/StateHooks.h"

float PlayerInfoModel::realtime() {
    // The outside world's time, not the frames': frames played for a stretch on a virtual clock
    // of their own (a battle run as fast as the machine goes) would carry the server's clock
    // minutes past the server's own until the next heartbeat set it back.
    return RealtimeClock ? RealtimeClock() : engine::OutsideTime::SinceStartup();
}

void PlayerInfoModel::LoadServerTime(std::int64_t timeLong) {
    const engine::DateTime server = TimeHelper::JavaLongTimeToDateTime(timeLong);
    serverTimeSpan = server - engine::DateTime::Now();
    // The stamp the date was taken at: a stamp near the int64 ends would carry the millisecond
    // clock past them as time goes on, and the seconds and the date would name different moments.
    recordServerTimestamp = TimeHelper::ShowableServerTime(timeLong);
    localTime = realtime();
    LoginTimestamp = CurrentTimestamp();
}

std::int64_t PlayerInfoModel::CurrentTimestamp64() const {
    const double seconds = static_cast<double>(recordServerTimestamp) * 0.001 + static_cast<double>(realtime()) -
                           static_cast<double>(localTime);
    return static_cast<std::int64_t>(seconds);
}

std::int64_t PlayerInfoModel::CurrentTimestampMiSecond() const {
    const float elapsed = realtime() - localTime;
    return static_cast<std::int64_t>(static_cast<double>(elapsed) * 1000.0 + static_cast<double>(recordServerTimestamp));
}

std::int64_t PlayerInfoModel::CurrentTimestamp24() const {
    const double v = static_cast<double>(PlayerModel::Instance().LastLogoutDate) * 0.001 -
                     static_cast<double>(CurrentTimestamp());
    const auto left = static_cast<std::int64_t>(v);
    // The reset comes back every day at the stamp's time: a stamp more than a day past still
    // counts down to the next one rather than below zero.
    return left < 0 ? (left % 86400 + 86400) % 86400 : left;
}

engine::DateTime PlayerInfoModel::ServerTime() const {
    return engine::DateTime::Now() + serverTimeSpan;
}

void PlayerInfoModel::Logout() {
    EventHelper::Instance.Do(OnLogout);
}

void PlayerInfoModel::InitFromLoginData(const msg::DHuman& data) {
    PlayerModel& pd = PlayerModel::Instance();
    LoadServerTime(data.lastlogindate());
    LoginTimestamp = CurrentTimestamp();
    pd.ID = data.id();
    pd.SetPlayerShrotId(data.shrotid());
    pd.Name = data.name();
    pd.SetUserImage(data.imageid());
    pd.SetLevel(data.level());
    pd.Gem = NumHelper::Count(data.diamond());
    pd.Food = NumHelper::Count(data.food());
    pd.Mineral = NumHelper::Count(data.iron());
    pd.PeopleNum = NumHelper::Count(data.recruit());
    pd.SetMedal(data.medal());
    pd.PveEnergy = NumHelper::Count32(data.pveenergy());
    pd.Max_PveEnergy = pd.ConfHuman ? pd.ConfHuman->pveEnergy : 0;
    pd.RaidEnergy = NumHelper::Count32(data.raidenergy());
    pd.Max_RaidEnergy = ConfConstants::GetIntOr0("INIT_TOKEN_PVP_PRE");
    pd.BossEnergy = NumHelper::Count32(data.bossenergy());
    pd.Max_BossEnergy = ConfConstants::GetIntOr0("INIT_TOKEN_ALLIANCE_BOSS_PRE");
    pd.Exp = NumHelper::Count32(data.exp());
    pd.IsNewUser = data.isnewuser();
    pd.LocaleLanguage = data.locale();
    pd.LastLoginDate = data.lastlogindate();
    pd.LastLogoutDate = data.lastlogoutdate();
    if (!data.has_settings())
        engine::EngineLog::Error("login record without settings: language, music, sound and push keep their defaults");
    const msg::DSettingInfo& settings = data.settings();
    pd.SetLanguageSetting(settings.has_lang() ? settings.lang() : std::string("en"));
    pd.SetMusicSetting(data.has_settings() ? settings.music() : true);
    pd.SetSoundSetting(data.has_settings() ? settings.sound() : true);
    pd.PushSetting = data.has_settings() ? settings.push() : true;
    pd.ConfHuman = ConfHuman::Get(data.level());
    pd.SetLastPveEnergyTime(data.addpveenergytime());
    pd.SetLastRaidEnergyTime(data.addraidenergytime());
    pd.SetLastBossEnergyTime(data.addbossenergytime());
    pd.MaxExp = pd.ConfHuman ? pd.ConfHuman->exp : 0;
    pd.InitDiamondPairs();
    pd.SetHeroBagAmount(data.buyherobagamount());
    pd.FreeCnTimes = NumHelper::Count32(data.freecntimes());
    pd.createTime = data.timecreate();
    pd.SetVipExpireTime(data.vipexpiretime());
    pd.SetLastVipRewardTime(data.lastviprewardtime());
    pd.VipSn = data.vipsn();
    PlayerAvatarModel::Instance().SetAvatarInfo(data.avatarinfo());
    EditTeamNewModel::Instance().SetDefendTeamId(data.defendteamid());
    StateHooks::HandleClientSet(data.clientset());
    HeroAlbumModel::Instance().InitData(settings.accessibility());
}
