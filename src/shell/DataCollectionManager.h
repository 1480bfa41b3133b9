#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "foundation/Hook.h"
#include "foundation/Singleton.h"
#include "shell/SDKManager.h"

// The body of an analytics event: a JSON object whose properties keep the order they are added
// in. It is only ever written by the JSON writer, so whatever a value holds (quotes, backslashes,
// braces) stays inside its string; non-ASCII characters leave as \uXXXX escapes.
class EventBody {
public:
    EventBody& Text(std::string_view name, std::string_view value);
    EventBody& Text(std::string_view name, std::int64_t value) { return Text(name, std::to_string(value)); }
    EventBody& Number(std::string_view name, std::int64_t value);
    bool Empty() const { return object_.empty(); }
    // The JSON text, or the empty text for a body without properties.
    std::string Dump() const;

private:
    nlohmann::ordered_json object_ = nlohmann::ordered_json::object();
};

// Turns moments of play into analytics events whose name and kind are rows of the event tables:
// each operation looks its row up (a number without a row reports nothing), builds its body and
// hands key, number, type and body to the platform bridge.
class DataCollectionManager : public Singleton<DataCollectionManager> {
public:
    // Routes the level events the table rules raise to this collector's campaign operations.
    static void InstallLevelAnalytics();
    // Routes the quest and month-race result events of the battle's result reaction here.
    static void InstallBattleAnalytics();

    // What the models above this layer tell the events. Each is installed by the subsystem that
    // owns the model; until then the events carry zeros and the first call logs the hook's name.
    struct PlayerFacts {
        std::int32_t Level = 0;
        std::int32_t PveEnergy = 0;
        std::int32_t RaidEnergy = 0;
        std::int64_t Gem = 0;
    };
    struct Hooks {
        Hook<PlayerFacts()> PlayerModel{"PlayerModel.Instance"};
        Hook<std::int64_t()> GetOnLineTime{"PlayerInfoModel.GetOnLineTime"};
        Hook<std::int32_t()> StrongholdLevel{"HomeModel.StrongholdLevel"};
        Hook<std::int32_t()> CurChapterId{"WorldMapModel.CurChapterId"};
        Hook<std::int32_t()> PassNomalLevelCount{"WorldMapModel.PassNomalLevelIds"};
        // The shop's gem item of an offer: its platform product id; nothing without the item.
        Hook<std::optional<std::string>(std::int32_t sn)> GetShopGemsItemProductId{"ShopModel.GetShopGemsItem"};
        // The localised text of a key; until the localisation is installed, the English text.
        Hook<std::string(std::string_view key)> GetLanguageText{"LanguageManager.GetLanguageText"};
    };
    Hooks hooks;

    static constexpr std::int32_t kSpecialSellShowSn = 200000;
    static constexpr std::int32_t kSpecialSellBuySn = 210000;
    static constexpr std::int32_t kGiftBagBuySn = 220000;
    static constexpr std::int32_t kAllianceDataSn = 90000;
    static constexpr std::int32_t kBuildingUpgradeSn = 20001;

    // Loading funnel and platform entries.
    void LoadDataCollection(std::int32_t sn, std::string_view res);
    void LoadSdkPayData(std::int32_t sn, std::string_view guid, std::string_view status);
    // The order reply's status text: "success" for 0, the localised shop errors for 1 to 5,
    // "failed" otherwise.
    std::string SdkPayStatus(std::int32_t ret);
    void LoadInviteCollection(std::int32_t sn, std::string_view inviteCode, std::string_view playerLevel,
                              std::string_view errorCode);
    void LoadFbAdCollection(std::int32_t sn, std::string_view res);
    void LoadOrbexAdCollection(std::int32_t sn, std::string_view res);
    void LoadMopubCollection(std::int32_t sn, std::string_view res, std::string_view error);
    void EnterPayDataCollection(std::int32_t sn, std::string_view id, std::string_view iapName);

    // Offers, bags and purchases.
    void SpecialSellShowCollection(std::int32_t sn, bool push, bool clickIcon, bool clickClose, bool clickBuy,
                                   bool sellComplete);
    void SpecialSellBuyCollection(std::int32_t sn);
    void GiftBagBuyCollection(std::int32_t sn);
    void RechargeCollection(std::int32_t sn, std::int64_t rechargeDiamond);
    void RechargeVipCollection(std::int32_t sn, std::int32_t vipSn);

    // Campaign levels.
    void EnterMissionCollection(std::int32_t sn);
    void AttackMissionCollection(std::int32_t sn);
    void FirstEnterBattleCollection(std::int32_t sn);
    void EnterBattleCollection(std::int32_t sn);
    void FirstKillWaveCollection(std::int32_t sn, std::int32_t wave);
    void KillWaveCollection(std::int32_t sn, std::int32_t wave);
    void WinMissionDataCollection(std::int32_t sn, std::int32_t revive);
    void VictoryMissionDataCollection(std::int32_t sn, std::int32_t revive);
    void FailedMissionDataCollection(std::int32_t sn, std::int32_t revive);

    // Activity quest levels.
    void EnterQuestCollection(std::int32_t sn);
    void AttackQuestCollection(std::int32_t sn);
    void QuestFirstEnterBattleCollection(std::int32_t sn);
    void QuestEnterBattleCollection(std::int32_t sn);
    void FirstQuestFirstKillWave(std::int32_t sn, std::int32_t wave);
    void QuestKillWaveCollection(std::int32_t sn, std::int32_t wave);
    void WinQuestDataCollection(std::int32_t sn, std::int32_t revive);
    void VictoryQuestDataCollection(std::int32_t sn, std::int32_t revive);
    void FailedQuestDataCollection(std::int32_t sn, std::int32_t revive);

    // Month race levels.
    void EnterEQuestDataCollection(std::int32_t sn, std::int32_t levelDataSn);
    void AttackEQuestDataCollection(std::int32_t sn, std::int32_t levelDataSn);
    void EQuestFirstEnterBattleCollection(std::int32_t sn, std::int32_t levelDataSn);
    void EQuestEnterBattleCollection(std::int32_t sn, std::int32_t levelDataSn);
    void EQuestFirstKillWaveCollection(std::int32_t sn, std::int32_t levelDataSn, std::int32_t wave);
    void EQuestKillWaveCollection(std::int32_t sn, std::int32_t levelDataSn, std::int32_t wave);
    void WinEQuestDataCollection(std::int32_t sn, std::int32_t levelDataSn, std::int32_t revive, std::int32_t score,
                                 std::int32_t highscore);
    void VictoryEQuestDataCollection(std::int32_t sn, std::int32_t levelDataSn, std::int32_t revive,
                                     std::int32_t score, std::int32_t highscore);
    void FailedEQuestDataCollection(std::int32_t sn, std::int32_t levelDataSn, std::int32_t revive,
                                    std::int32_t score, std::int32_t highscore);

    // Other features.
    void TaskDataCollection(std::int32_t sn, std::string_view taskId);
    // The summon event's row for the pool opened last: 80000 + 100 × priority + 1 for the
    // priorities 1 to 7; any other priority keeps the row chosen before.
    static std::int32_t SummonDataSn(std::int32_t priority, std::int32_t previous) {
        return priority >= 1 && priority <= 7 ? 80000 + 100 * priority + 1 : previous;
    }
    void SummonDataCollection(std::int32_t sn, std::int32_t summonSn, std::int32_t summonGroupId,
                              std::int32_t summonTroopGroupId, std::int32_t summonDiamondOrToken,
                              std::int32_t summonGuide, std::int32_t summonSpecialWeigh);
    struct RaidTrophies {
        std::int32_t attackPlayerPrimitiveTrophy = 0, attackPlayerChangedTrophy = 0;
        std::int32_t attackPlayerPrimitiveRank = 0, attackPlayerChangedRank = 0;
        std::int32_t attackedPlayerPrimitiveTrophy = 0, attackedPlayerChangedTrophy = 0;
        std::int32_t attackedPlayerPrimitiveRank = 0, attackedPlayerChangedRank = 0;
        std::int32_t battleResult = 0;
    };
    void RaidDataCollection(std::int32_t sn, const RaidTrophies& raid);
    void AllianceDataCollection();
    void BuildingUpgradeDataCollection(std::int32_t castlePrimitiveLevel, std::int32_t castleChangedLevel);

private:
    template <class Table, class Build>
    void Collect(std::int32_t sn, Build build);
    // A body that needs nothing of the row.
    template <class Table>
    void Send(std::int32_t sn, const EventBody& body);
    template <class Table>
    void CollectPlain(std::int32_t sn, std::string_view text);
    template <class Table>
    void CollectRevive(std::int32_t sn, std::int32_t revive);
    template <class Table>
    void CollectRaceResult(std::int32_t sn, std::int32_t levelDataSn, std::int32_t revive, std::int32_t score,
                           std::int32_t highscore);
    void AddPlayerState(EventBody& body);
};
