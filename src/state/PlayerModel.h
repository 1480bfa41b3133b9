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
// so nothing here clamps a server value. Amounts the server sends as 64-bit stay 64-bit.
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

    // A new account logs in: forget what belonged to the previous one (statistics, rank, level,
    // the invite code, the unshown level rise, the VIP period). A reconnect or a re-login of the same account
    // keeps them.
    void SwitchAccount();

private:
    PlayerModel() = default;
    static void raise(Callback& event);
    std::shared_ptr<const ::ConfHuman> humanRow(std::int32_t level) const;
};
