#pragma once
#include <any>
#include <cstdint>
#include <map>
#include <set>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Hook.h"
#include "foundation/Singleton.h"

// The prompt kinds of the home screen; the value is the priority, lower first.
enum class MessageQueueType : int {
    ChristmasGift = 10,
    CalendarGift = 20,
    NewbieGift = 40,
    CarnivalGift = 45,
    NewYearsGift = 50,
    VipGift = 60,
    Diamond1Gift = 70,
    Diamond2Gift = 80,
    Diamond3Gift = 90,
    Diamond4Gift = 100,
    TalentGift = 110,
    ElementGift = 120,
    MonthlyGift = 121,
    MopItemGift = 130,
    HeroAscendedGift = 140,
    CollectionGift = 150,
    DuplexGift = 151,
    AllianceShareGift = 152,
    SpringFestivalGift = 160,
    HeroTrainGift = 170,
    HeroGift = 180,
    SevenDaysGift = 190,
    NewLoginGift = 200,
    FirstRechargeGift = 210,
    WheelSurf = 220,
    PointsStore = 230,
    AllianceTitanHuntResults = 250,
    AllianceWarResults = 260,
    BindAccount = 290,
    PVP = 300,
    AllianceJoin = 400,
    AllianceKickedOut = 500,
    VipPast = 600,
    VipRenew = 610,
    Summon = 700,
    Invite = 750,
    Invited = 760,
    MonthRace = 800,
    MonthRaceReward = 810,
    MonthRacePassReward = 820,
    Rate = 1000,
    GrowthFund = 1001,
};

const char* MessageQueueTypeName(MessageQueueType type);

// The prompts the game puts in front of the player on the home screen without interrupting them:
// one at a time, in priority order, only while the home screen shows with no window open and no
// tutorial step running. Each prompt window asks for the next one when it closes. Main thread.
class MessageQueueManager : public Singleton<MessageQueueManager> {
public:
    using Data = std::vector<std::any>;

    // Queues a kind once; a kind already queued is logged and keeps its place and first data.
    // With isCheck a showing attempt follows either way.
    void AddMessage(MessageQueueType type, bool isCheck, std::optional<Data> data = std::nullopt);
    // A showing attempt two frames from now; nothing while a tutorial step runs. The closed
    // window's id is not used.
    void CheckMessageQueue(int exitWindow);
    // Shows a kind at once, whatever the screen, but only when data was queued with it.
    void CheckMessageQueue(MessageQueueType type);
    void RemoveMessage(MessageQueueType type);
    bool IsContainKey(MessageQueueType type) const;
    void Clear();
    static int SortMessage(MessageQueueType t1, MessageQueueType t2);
    // The pop-up kind that opens this window with no data of its own to carry, if any: one swept
    // away unread may be queued again.
    static std::optional<MessageQueueType> KindOpening(int windowId);

    const std::vector<MessageQueueType>& MessageList() const { return messageList; }

    struct GiftPack {
        int sn = 0;
        int buyedAmount = 0;
    };
    struct MonthRaceQuest {
        int Id = 0;
        std::int64_t EndTime = 0;  // seconds, server time
        std::any questInfo;        // the QuestInfo the opening window takes
    };
    // Reads and actions of the layers above.
    struct Hooks {
        // The first held gift pack of a GiftType; none when the player holds none.
        Hook<std::optional<int>(int giftType)> GiftModelGetGift{"GiftModel.GetGift"};
        Hook<std::vector<GiftPack>(int giftType)> GiftModelGetGiftInfoList{"GiftModel.GetGiftInfoList"};
        Hook<void(int sn, bool push, bool clickIcon, bool clickClose, bool clickBuy, bool sellComplete)>
            SpecialSellShowCollection{"DataCollectionManager.SpecialSellShowCollection"};
        // Event 430007 with the player's own invite code and level.
        Hook<void(int sn)> LoadInviteCollection{"DataCollectionManager.LoadInviteCollection"};
        Hook<std::int64_t()> PlayerModelID{"PlayerModel.ID"};
        Hook<std::int64_t()> CurrentTimestamp{"PlayerInfoModel.CurrentTimestamp"};
        // The summon pools' sns in the order the summon model holds them.
        Hook<std::vector<int>()> SummonPools{"SummonModel.SummonInfo.summons"};
        Hook<std::optional<MonthRaceQuest>()> CurMonthRaceQuestInfo{"QuestMapModel.CurMonthRaceQuestInfo"};
        Hook<void(const std::any& notice)> ShowAllianceTwiceNotarize{"AllianceNotificationModel.ShowAllianceTwiceNotarize"};
    };
    static Hooks& Models();

    // Forgets the queue, for a new engine run (tests, tools).
    void ResetRun() { Clear(); }

private:
    friend class Singleton<MessageQueueManager>;
    MessageQueueManager() = default;
    void attempt();
    // Shows one kind; the caller consumes its entry whatever it showed.
    void MessageTip(MessageQueueType type);
    const Data* dataOf(MessageQueueType type) const;
    void giftCheck(int giftType, int windowId, bool withGiftId);
    void newbieGift();
    void vipNotice(MessageQueueType type, int windowId, const char* key);
    void summonFirst();
    void invite();
    void monthRace();
    void monthRacePassReward();

    std::vector<MessageQueueType> messageList;
    std::map<MessageQueueType, Data> messageDataDict;
    // The kinds whose duplicate was logged, for the run.
    std::set<MessageQueueType> duplicatesTold;
};
