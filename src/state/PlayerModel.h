#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/rules/DiamondPrice.h"
#include "engine/Event.h"

class ConfHuman;

// The logged-in player: account, resources, energies, level, bags, settings, VIP and profile
// statistics. Every login overwrites what the login record carries; the server owns every amount,
// so nothing here caps one, but a store or energy never reads below zero and a 32-bit one never
// wraps. Amounts the server sends as 64-bit stay 64-bit.
class PlayerModel {
public:
    using DiamondPair = ::DiamondPair;
    using Callback = engine::Event<void()>;

    static PlayerModel& Instance();

    // --- Account and login ---
    std::int64_t ID = 0;
    std::string Name;
    std::int32_t ImageId = 0;
    std::string Country;
    std::string SdkId;
    std::string Uid;
    std::string loginToken;
    std::string lobbyToken;
    std::string token;
    std::string extInfo, channelAction, channelId, appId, cpId, deviceId;
    std::string inviteCode;
    std::int64_t createTime = 0;
    std::int32_t globalRank = 0;
    bool IsNewUser = false;
    std::string LocaleLanguage;
    std::int64_t LastLoginDate = 0;
    std::int64_t LastLogoutDate = 0;
    std::string FBName, GoogleName, GameCenterName;
    std::int32_t serviceUnReadMsgCount = 0;

    // --- Resources ---
    std::int64_t Gem = 0;
    std::int64_t Food = 0;
    std::int64_t Mineral = 0;
    std::int64_t PeopleNum = 0;
    std::int32_t MedalNum = 0;
    std::int32_t MedalLevel = 0;

    // --- Energies (times in ms) ---
    std::int32_t PveEnergy = 0, Max_PveEnergy = 0;
    std::int32_t RaidEnergy = 0, Max_RaidEnergy = 0;
    std::int32_t BossEnergy = 0, Max_BossEnergy = 0;
    std::int64_t Last_PveEnergy_Time = 0, Last_RaidEnergy_Time = 0, Last_BossEnergy_Time = 0;

    // --- Level and experience ---
    std::int32_t Level = 0;
    // The level before the last change of Level: a level-up may jump several levels at once.
    std::int32_t LevelBefore = 0;
    std::shared_ptr<const ::ConfHuman> ConfHuman;
    std::int32_t Exp = 0;
    std::int32_t MaxExp = 0;
    bool IsLevelUp = false;

    // --- Bags ---
    std::int32_t MaxHeroBagNum = 0;
    std::int32_t BuyHeroBagAmount = 0;
    std::int32_t MaxEquipBagNum = 0;
    std::int32_t FreeCnTimes = 0;

    // --- Settings ---
    std::string LanguageSetting;
    bool MusicSetting = false, SoundSetting = false, PushSetting = false;

    // --- VIP (seconds) ---
    std::int64_t VipExpireTime = 0;
    std::int64_t LastVipRewardTime = 0;
    std::int32_t VipSn = 0;

    // --- Profile statistics ---
    std::int32_t NormalMissionId = 0, HardMissionId = 0;
    std::int32_t HighestTrophies = 0, MostPowerfulHero = 0, HighestCombo = 0, RaidWins = 0, TitansDefeated = 0,
                 StrongestTitansDefeated = 0, HighestTitanDamage = 0, FinishingTitanStrikes = 0,
                 LongestRaidWinStreak = 0;
    std::shared_ptr<std::vector<std::int32_t>> GuideRecords;

    // --- Adverts and rewards ---
    std::int64_t lastVideoAdverTime = 0;
    std::int32_t videoAdverBoxIndex = 0, videoAdverBoxDay = 0;
    bool facebookReward = false;

    // --- Price tables ---
    std::vector<DiamondPair> TableFood;
    std::vector<DiamondPair> TableIron;

    Callback OnTokenChange, OnLevelup, OnFoodChange, OnGoldChange, OnExpChange, OnDefendTeamIdChange;

    // Plain setters: each stores its value and does nothing else.
    void SetUserID(std::int64_t value) { ID = value; }
    void SetUserName(const std::string& value) { Name = value; }
    void SetGem(std::int64_t value) { Gem = value; }
    void SetFood(std::int64_t value) { Food = value; }
    void SetMineral(std::int64_t value) { Mineral = value; }
    void SetRecruitNum(std::int64_t value) { PeopleNum = value; }
    void SetPveEnergy(std::int32_t value) { PveEnergy = value; }
    void SetMaxPveEnergy(std::int32_t value) { Max_PveEnergy = value; }
    void SetRaidEnergy(std::int32_t value) { RaidEnergy = value; }
    void SetMaxRaidEnergy(std::int32_t value) { Max_RaidEnergy = value; }
    void SetBossEnergy(std::int32_t value) { BossEnergy = value; }
    void SetMaxBossEnergy(std::int32_t value) { Max_BossEnergy = value; }
    void SetExp(std::int32_t value) { Exp = value; }
    void SetMaxExp(std::int32_t value) { MaxExp = value; }
    void SetConfHuman(std::shared_ptr<const ::ConfHuman> value) { ConfHuman = value; }
    void SetIsNewUser(bool value) { IsNewUser = value; }
    void SetLocaleLanguage(const std::string& value) { LocaleLanguage = value; }
    void SetLastLoginDate(std::int64_t value) { LastLoginDate = value; }
    void SetLastLogoutDate(std::int64_t value) { LastLogoutDate = value; }
    void SetPushSetting(bool value) { PushSetting = value; }
    void SetFreeCnTimes(std::int32_t value) { FreeCnTimes = value; }
    void SetCreateTime(std::int64_t value) { createTime = value; }
    void SetGlobalRank(std::int32_t value) { globalRank = value; }
    void SetToken(const std::string& value) { token = value; }
    void SetLobbyToken(const std::string& value) { lobbyToken = value; }
    void SetLoginToken(const std::string& value) { loginToken = value; }
    void SetInviteCode(const std::string& value) { inviteCode = value; }
    void SetChannelAction(const std::string& value) { channelAction = value; }
    void SetChannelId(const std::string& value) { channelId = value; }
    void SetCpId(const std::string& value) { cpId = value; }
    void SetDeviceId(const std::string& value) { deviceId = value; }
    void SetAppId(const std::string& value) { appId = value; }
    void SetExtInfo(const std::string& value) { extInfo = value; }
    void SetSdkId(const std::string& value) { SdkId = value; }
    void SetUid(const std::string& value) { Uid = value; }
    void SetFBName(const std::string& value) { FBName = value; }
    void SetGoogleName(const std::string& value) { GoogleName = value; }
    void SetGameCenterName(const std::string& value) { GameCenterName = value; }
    void SetNormalMissionId(std::int32_t value) { NormalMissionId = value; }
    void SetHardMissionId(std::int32_t value) { HardMissionId = value; }
    void SetHighestTrophies(std::int32_t value) { HighestTrophies = value; }
    void SetMostPowerfulHero(std::int32_t value) { MostPowerfulHero = value; }
    void SetHighestCombo(std::int32_t value) { HighestCombo = value; }
    void SetRaidWins(std::int32_t value) { RaidWins = value; }
    void SetTitansDefeated(std::int32_t value) { TitansDefeated = value; }
    void SetStrongestTitansDefeated(std::int32_t value) { StrongestTitansDefeated = value; }
    void SetHighestTitanDamage(std::int32_t value) { HighestTitanDamage = value; }
    void SetFinishingTitanStrikes(std::int32_t value) { FinishingTitanStrikes = value; }
    void SetLongestRaidWinStreak(std::int32_t value) { LongestRaidWinStreak = value; }
    void SetGuideRecords(std::shared_ptr<std::vector<std::int32_t>> value) { GuideRecords = value; }
    void SetFbReward(bool value) { facebookReward = value; }
    void SetLastVideoAdTime(std::int64_t value) { lastVideoAdverTime = value; }
    void SetVideoAdverBoxIndex(std::int32_t value) { videoAdverBoxIndex = value; }
    void SetVideoAdverBoxDay(std::int32_t value) { videoAdverBoxDay = value; }
    void SetVipSn(std::int32_t value) { VipSn = value; }

    // Setters that do more than store.
    void SetUserImage(std::int32_t sn);
    void SetMedal(std::int32_t num);
    void SetMusicSetting(bool on);
    void SetSoundSetting(bool on);
    void SetLanguageSetting(const std::string& serverLanguageId);
    std::string PlayerShrotId() const;
    void SetPlayerShrotId(const std::string& value);
    std::string HeadName() const;

    // Resources by name ("Gem", "Food", "Mineral", "Recruit", "PveEnergy", "RaidEnergy",
    // "BossEnergy", "Exp"). The update takes the server's 64-bit amount whole.
    void UpDateTokNum(std::string_view type, std::int64_t num);
    std::int64_t GetTok(std::string_view name) const;
    std::int32_t GetTokForString(std::string_view name) const;  // low 32 bits
    std::int32_t GetTokForInt(std::int32_t sn) const;
    // The whole amount of the resource of a ConfGameResource row, for comparing with a cost.
    std::int64_t GetTokOfResource(std::int32_t sn) const;
    std::string GetTokText(std::string_view name) const;

    // Level and experience.
    void SetLevel(std::int32_t level);
    void LevelUp();
    void RefreshPveEnergyMax();
    std::int32_t NextMaxExp() const;
    std::int32_t GetTotalMaxExpByLv(std::int32_t) const { return 0; }

    // Energies.
    void SetLastPveEnergyTime(std::int64_t ms) { Last_PveEnergy_Time = ms < 0 ? 0 : ms; }
    void SetLastRaidEnergyTime(std::int64_t ms) { Last_RaidEnergy_Time = ms < 0 ? 0 : ms; }
    void SetLastBossEnergyTime(std::int64_t ms) { Last_BossEnergy_Time = ms < 0 ? 0 : ms; }
    void AddPveEnergy(std::int32_t num);
    void AddRaidEnergy(std::int32_t num);
    void AddBossEnergy(std::int32_t num);
    void AddRecoverPveEnergy(std::int32_t num) { AddPveEnergy(num); }
    void AddRecoverRaidEnergy(std::int32_t num) { AddRaidEnergy(num); }
    void AddRecoverBossEnergy(std::int32_t num) { AddBossEnergy(num); }

    // Storage caps, computed on every read.
    std::int64_t Max_Food() const;
    std::int64_t Max_Mineral() const;
    std::int64_t Max_PeopleNum() const;
    bool IsFoodMax() const { return Food >= Max_Food(); }
    bool IsMineralMax() const { return Mineral >= Max_Mineral(); }
    bool IsPeopleMax() const { return PeopleNum >= Max_PeopleNum(); }
    std::int32_t GetTokMax(std::string_view name) const;
    void AddTokMax(std::string_view, std::int32_t) { raise(OnTokenChange); }

    // Bags.
    void SetHeroBagAmount(std::int32_t count);
    void SetEquipBagAmount();

    // VIP.
    void SetVipExpireTime(std::int64_t ms);
    void SetLastVipRewardTime(std::int64_t ms) { LastVipRewardTime = ms / 1000; }
    bool IsVip() const;

    // Gem prices.
    void InitDiamondPairs();
    // Saturated to the 32-bit range: a huge amount must not wrap into a cheap price.
    static std::int32_t GetLackTokForGem(std::int64_t amount, const std::vector<DiamondPair>& table);
    // The gem exchange of what a function lacks (its type, then the function's own parameters),
    // which every feature that offers the shortfall for gems sends.
    static void CSExchangeFunc(std::int32_t funcType, const std::vector<std::int64_t>& params);

    // A new account logs in: forget what belonged to the previous one (statistics, rank, level,
    // the invite code, the unshown level rise, the VIP period). A reconnect or a re-login of the same account
    // keeps them.
    void SwitchAccount();

private:
    PlayerModel() = default;
    static void raise(Callback& event);
    std::shared_ptr<const ::ConfHuman> humanRow(std::int32_t level) const;
};
