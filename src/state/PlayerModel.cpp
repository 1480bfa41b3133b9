/*
 * Holds the logged-in player's state in one process-wide object and turns raw server values into
 * what the game reads: clamped amounts, limits looked up in config tables, and VIP times in
 * seconds instead of milliseconds. Message handlers write through these methods, and amounts are
 * stored before listeners are told, so a listener that reads back finds the new figure. Level is
 * the hub: bag sizes, the energy top and the experience goal derive from it and must be worked out
 * again after it changes. SwitchAccount puts Level back to 0, which makes the next SetLevel count
 * as a first load.
 */
#include "state/PlayerModel.h"

#include <limits>

#include "config/rules/eBuildingType.h"
#include "config/tables/ConfConstants.h"
#include "config/tables/ConfFoodPrice.h"
#include "config/tables/ConfGameLanguage.h"
#include "config/tables/ConfGameResource.h"
#include "config/tables/ConfHeadPhoto.h"
#include "config/tables/ConfHeroBag.h"
#include "config/tables/ConfHuman.h"
#include "config/tables/ConfIronPrice.h"
#include "config/tables/ConfRaidRank.h"
#include "engine/EngineLog.h"
#include "engine/Format.h"
#include "engine/SettingsStore.h"
#include "foundation/EventHelper.h"
#include "foundation/GlobalConstants.h"
#include "foundation/NumHelper.h"
#include "net/Net.h"
#include "protocol/schema/resource.pb.h"
#include "state/PlayerInfoModel.h"
#include "state/StateHooks.h"
#include "ui/NotificationManager.h"

namespace {
constexpr std::int32_t DefaultHeadPhoto = 201;
constexpr std::int32_t VipPast = 600;
constexpr std::int32_t VipRenew = 610;
// SCAccountHandler removes this message by the literal 750, so the two numbers must change
// together.
constexpr std::int32_t Invite = 750;

// Keeps the low 32 bits through unsigned casts, so 3,000,000,000 comes back as -1,294,967,296 and
// 2^32 + 5 as 5. Costs are better compared with the 64-bit getters.
std::int32_t Low32(std::int64_t value) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

// A cap is a configured base plus what the buildings of that type add, so it is asked for again on
// each read and not stored.
std::int64_t StorageCap(std::string_view constant, eBuildingType type) {
    return ConfConstants::GetInt64Or0(constant) + StateHooks::StorageOfBuildings(static_cast<std::int32_t>(type));
}
}  // namespace

PlayerModel& PlayerModel::Instance() {
    // Allocated once and never deleted, so code that runs during static destruction can still
    // reach it.
    static PlayerModel* instance = new PlayerModel();
    return *instance;
}

void PlayerModel::raise(Callback& event) {
    EventHelper::Instance.Do(event);
}

// Returns null for a level without a row, after logging it; the callers turn that into a limit of
// 0.
std::shared_ptr<const ::ConfHuman> PlayerModel::humanRow(std::int32_t level) const {
    auto row = ::ConfHuman::Get(level);
    if (!row) engine::EngineLog::Error("ConfHuman: no row for player level " + std::to_string(level));
    return row;
}

void PlayerModel::SetUserImage(std::int32_t sn) {
    ImageId = sn == 0 ? DefaultHeadPhoto : sn;
}

void PlayerModel::SetMedal(std::int32_t num) {
    // The level is computed from the clamped count, so a negative medal count gives the level of 0
    // medals.
    MedalNum = NumHelper::Count32(num);
    MedalLevel = ConfRaidRank::CalculateMedalLv(MedalNum);
}

void PlayerModel::SetMusicSetting(bool on) {
    MusicSetting = on;
    StateHooks::SetMusicMute(!on);
}

void PlayerModel::SetSoundSetting(bool on) {
    SoundSetting = on;
    StateHooks::SetSoundMute(!on);
}

void PlayerModel::SetLanguageSetting(const std::string& serverLanguageId) {
    StateHooks::SetSDKLanguage(serverLanguageId);
    LanguageSetting = ConfGameLanguage::serverLanguage(serverLanguageId);
    // What is saved is the id mapped back from the local language, while both hooks get the raw
    // server id. The character login later reports this saved value.
    engine::SettingsStore::SetString("CurLan", ConfGameLanguage::serverLanguageId(LanguageSetting));
    StateHooks::SetLanguageType(serverLanguageId);
    NotificationManager::Instance().Notify("ApplicationCMD_SETTING_LANGUAGE_CHANGE");
}

std::string PlayerModel::PlayerShrotId() const {
    return engine::SettingsStore::GetString("PlayerShrotId");
}

void PlayerModel::SetPlayerShrotId(const std::string& value) {
    engine::SettingsStore::SetString("PlayerShrotId", value);
}

std::string PlayerModel::HeadName() const {
    auto row = ConfHeadPhoto::Get(ImageId);
    if (!row) row = ConfHeadPhoto::Get(DefaultHeadPhoto);
    return row ? row->image : std::string();
}

void PlayerModel::UpDateTokNum(std::string_view type, std::int64_t num) {
    // No store holds less than nothing, and the energies and the experience are kept in 32 bits:
    // a value outside is held at the nearest end, so that no window shows a debt or a wrapped figure.
    if (type == "Gem") Gem = NumHelper::Count(num);
    else if (type == "Food") Food = NumHelper::Count(num);
    else if (type == "Mineral") Mineral = NumHelper::Count(num);
    else if (type == "Recruit") PeopleNum = NumHelper::Count(num);
    else if (type == "PveEnergy") PveEnergy = NumHelper::Count32(num);
    else if (type == "RaidEnergy") RaidEnergy = NumHelper::Count32(num);
    else if (type == "BossEnergy") BossEnergy = NumHelper::Count32(num);
    else if (type == "Exp") Exp = NumHelper::Count32(num);
    // Raised even when the type matched nothing, and once per call: an update with food and gems
    // refreshes listeners twice.
    raise(OnTokenChange);
    NotificationManager::Instance().Notify("ApplicationCMD_REFRESH_TOKEN");
}

std::int64_t PlayerModel::GetTok(std::string_view name) const {
    if (name == "Gem") return Gem;
    if (name == "Food") return Food;
    if (name == "Mineral") return Mineral;
    if (name == "Recruit") return PeopleNum;
    if (name == "PveEnergy") return PveEnergy;
    if (name == "RaidEnergy") return RaidEnergy;
    if (name == "BossEnergy") return BossEnergy;
    return 0;
}

std::int32_t PlayerModel::GetTokForString(std::string_view name) const {
    return Low32(GetTok(name));
}

std::int32_t PlayerModel::GetTokForInt(std::int32_t sn) const {
    return Low32(GetTokOfResource(sn));
}

std::int64_t PlayerModel::GetTokOfResource(std::int32_t sn) const {
    auto row = ConfGameResource::Get(sn);
    if (!row) {
        engine::EngineLog::Error("ConfGameResource: no row " + std::to_string(sn));
        return 0;
    }
    return GetTok(row->resType);
}

std::string PlayerModel::GetTokText(std::string_view name) const {
    // The amount whole: its low 32 bits would show a store past 2^31 as a debt.
    return NumHelper::ToNumberString(GetTok(name));
}

void PlayerModel::SetLevel(std::int32_t level) {
    // Level still holds the old value here, and 0 means nothing was loaded yet, so a first load
    // reports no milestone. Only a single step counts: 3 to 4 sends Lv4, 3 to 6 sends nothing. The
    // widening keeps Level + 1 from overflowing.
    if (Level >= 1) {
        const bool oneStep = std::int64_t{Level} + 1 == level;
        if (oneStep && (level == 2 || level == 3 || level == 4 || level == 6 || level == 10))
            StateHooks::ZorvikAllEventSend("Lv" + std::to_string(level));
        StateHooks::SetRoleInfo(GlobalConstants::ServerID, GlobalConstants::ServerName, std::to_string(ID), Name, level);
    }
    // A repeat of the same level keeps LevelBefore: after 4 to 7 and then 7 again it is still 4.
    if (level != Level) LevelBefore = Level;
    Level = level;
    NotificationManager::Instance().Notify("ApplicationCMD_CheckMainUIFunctionBtnOpen", MsgValues{});
    ConfHuman = humanRow(Level);
    MaxExp = ConfHuman ? ConfHuman->exp : 0;
    if (Level == 5) StateHooks::LoadInviteCollection(430006, "", "", "");
    else if (Level == 10) StateHooks::LoadInviteCollection(430008, "", "", "");
    // IsContainKey keeps the invite message from being added twice when the level is set again.
    if (Level >= 5 && StateHooks::InviteIntroducer() >= 1 && StateHooks::InviteIntroducerRewardIndex() == 0 &&
        !StateHooks::IsContainKey(Invite))
        StateHooks::AddMessage(Invite, {2}, false);
    SetEquipBagAmount();
}

void PlayerModel::LevelUp() {
    // The new energy top is in place before OnLevelup, so its listeners can read it; OnTokenChange
    // is therefore raised first.
    RefreshPveEnergyMax();
    raise(OnLevelup);
}

void PlayerModel::RefreshPveEnergyMax() {
    auto row = humanRow(Level);
    Max_PveEnergy = row ? row->pveEnergy : 0;
    raise(OnTokenChange);
}

std::int32_t PlayerModel::NextMaxExp() const {
    return ::ConfHuman::ExpGoal(Level);
}

void PlayerModel::AddPveEnergy(std::int32_t num) {
    // Widened before adding so that the test itself cannot overflow. With 5 energy and -8, num
    // becomes -5 and the store ends at 0.
    if (static_cast<std::int64_t>(PveEnergy) + num < 0) {
        EventHelper::DoException("PveEnergy值减成负了");
        num = -PveEnergy;
    }
    // Past the top the store is held there: a wrap would read as a debt.
    PveEnergy = NumHelper::Count32(std::int64_t{PveEnergy} + num);
    raise(OnTokenChange);
}

void PlayerModel::AddRaidEnergy(std::int32_t num) {
    RaidEnergy = NumHelper::Count32(std::int64_t{RaidEnergy} + num);
    raise(OnTokenChange);
}

void PlayerModel::AddBossEnergy(std::int32_t num) {
    BossEnergy = NumHelper::Count32(std::int64_t{BossEnergy} + num);
    raise(OnTokenChange);
}

std::int64_t PlayerModel::Max_Food() const {
    return StorageCap("INIT_FOOD_LIMIT", eBuildingType::FoodStorage);
}

std::int64_t PlayerModel::Max_Mineral() const {
    return StorageCap("INIT_IRON_LIMIT", eBuildingType::IronStorage);
}

std::int64_t PlayerModel::Max_PeopleNum() const {
    return StorageCap("INIT_PEOPLE_LIMIT", eBuildingType::House);
}

std::int32_t PlayerModel::GetTokMax(std::string_view name) const {
    if (name == "Mineral") return Low32(Max_Mineral());
    if (name == "Food") return Low32(Max_Food());
    if (name == "PveEnergy") return Max_PveEnergy;
    if (name == "RaidEnergy") return Max_RaidEnergy;
    if (name == "BossEnergy") return Max_BossEnergy;
    // Gem and Recruit land here as well, so 0 means that no cap is offered by name.
    return 0;
}

void PlayerModel::SetHeroBagAmount(std::int32_t count) {
    // The bought count is kept because the size also depends on Level: after a level change the
    // caller passes BuyHeroBagAmount in again.
    BuyHeroBagAmount = count;
    auto row = humanRow(Level);
    MaxHeroBagNum = ConfHeroBag::StorageSize(row ? row->Maxherocap : 0, count);
}

void PlayerModel::SetEquipBagAmount() {
    auto row = ::ConfHuman::Get(Level);
    MaxEquipBagNum = row ? row->Maxequipmentcap : 0;
}

void PlayerModel::SetVipExpireTime(std::int64_t ms) {
    // ID must be set first, since it is part of both tip keys. An expiry of 5,000,000 ms is stored
    // as 5000; at second 5000 IsVip is already false but past is 0, and the expired message can
    // appear from 5001. The renewal message waits until past exceeds the configured notice time,
    // and each is skipped once its key holds a nonzero value.
    VipExpireTime = ms / 1000;
    if (ms < 1000) return;
    const std::int64_t notice = ConfConstants::GetInt64Or0("VIP_PAY_NOTICE_TIME");
    const std::int64_t past = PlayerInfoModel::Instance().CurrentTimestamp64() - VipExpireTime;
    if (past >= 1 && engine::SettingsStore::GetInt(engine::Format("VipPastTip_{0}_{1}", ID, ms)) == 0)
        StateHooks::AddMessage(VipPast, {ms}, false);
    if (past > notice && engine::SettingsStore::GetInt(engine::Format("VipRenewTip_{0}_{1}", ID, ms)) == 0)
        StateHooks::AddMessage(VipRenew, {ms}, false);
}

bool PlayerModel::IsVip() const {
    return PlayerInfoModel::Instance().CurrentTimestamp64() < VipExpireTime;
}

void PlayerModel::InitDiamondPairs() {
    TableFood = DiamondPrice::InitDiamondPairs<ConfFoodPrice>();
    TableIron = DiamondPrice::InitDiamondPairs<ConfIronPrice>();
}

std::int32_t PlayerModel::GetLackTokForGem(std::int64_t amount, const std::vector<DiamondPair>& table) {
    // 0 also stands for a table that was not filled: InitDiamondPairs has to run before TableFood
    // or TableIron can give a price.
    if (table.empty()) return 0;
    const std::int64_t price = DiamondPrice::GetLackTokForGem(amount, table);
    constexpr std::int64_t top = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(price > top ? top : price);
}

void PlayerModel::SwitchAccount() {
    ID = 0;
    Name.clear();
    inviteCode.clear();
    globalRank = 0;
    // Back to 0 so that the next SetLevel sends no milestone and no role info for the step between
    // two accounts.
    Level = LevelBefore = 0;
    ConfHuman.reset();
    IsLevelUp = false;
    NormalMissionId = HardMissionId = 0;
    HighestTrophies = MostPowerfulHero = HighestCombo = RaidWins = TitansDefeated = StrongestTitansDefeated =
        HighestTitanDamage = FinishingTitanStrikes = LongestRaidWinStreak = 0;
    GuideRecords.reset();
    lastVideoAdverTime = 0;
    videoAdverBoxIndex = videoAdverBoxDay = 0;
    facebookReward = false;
    VipExpireTime = LastVipRewardTime = 0;
    VipSn = 0;
    loginToken.clear();
}

void PlayerModel::CSExchangeFunc(std::int32_t funcType, const std::vector<std::int64_t>& params) {
    msg::CSExchangeFunc request;
    request.set_functype(funcType);
    for (std::int64_t p : params) request.add_params(p);
    Functions::Net::Send(request, true);
}
