#pragma once
// The recharge-points event (1990): its period, time left, points balance and today's progress; the
// points store, the reward tiers of the event's kind and the rankings. Claims and buys are the
// model's; the window changes only on the model's two notifications.
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "features/shop/PointsStoreModel.h"
#include "protocol/schema/records.pb.h"
#include "ui/DialogWindow.h"
#include "ui/LoopListView.h"
#include "ui/NotificationManager.h"

class ScrollViewLoop;
class RewardItemScript;
namespace engine {
class Toggle;
}

// One good of the store: price, icon, a tip on the item and the exchange window on the button.
class PointsShopRewardItemScript : public engine::Copyable<PointsShopRewardItemScript> {
public:
    void SetData(const PointStoreInfo& good);
    ConfPointsStore::RowPtr confPointsItem;
    std::int32_t curNum = 0;

private:
    bool bound_ = false;
};

// One reward tier: title, progress text, reward cells, claim button and the claimed mark.
class RechargeItemScript : public engine::Component {
public:
    void SetData(std::shared_ptr<PointGiftInfo> tier);
    const std::shared_ptr<PointGiftInfo>& Tier() const { return pointGiftInfo; }

protected:
    virtual void showTexts(const PointGiftInfo& tier) = 0;
    virtual void showState(std::int32_t state) = 0;
    void setState(bool claimable, bool claimed);

    std::shared_ptr<PointGiftInfo> pointGiftInfo;
    std::vector<RewardItemScript*> rewardItemList;

private:
    bool bound_ = false;
};

class ContinueRechargeItemScript : public engine::Copyable<ContinueRechargeItemScript, RechargeItemScript> {
public:
    static constexpr const char* TemplatePath = "Window_PointsStore/ContinueRechargeItem";

protected:
    void showTexts(const PointGiftInfo& tier) override;
    void showState(std::int32_t state) override;
};

class AddupRechargeItemScript : public engine::Copyable<AddupRechargeItemScript, RechargeItemScript> {
public:
    static constexpr const char* TemplatePath = "Window_PointsStore/AddupRechargeItem";
    // What a tier still needs: of today's progress for a daily tier, of the balance for a total one.
    static std::int32_t StillNeeded(const PointGiftInfo& tier, std::int32_t todayCont, std::int32_t pointCount);

protected:
    void showTexts(const PointGiftInfo& tier) override;
    void showState(std::int32_t state) override;
};

// A ranking row: badge, place, score, head, name, level, alliance; a touch shows the player.
class PointsRankItemScript : public engine::Copyable<PointsRankItemScript> {
public:
    void SetData(const msg::DHumanRankingInfo& record);
    std::int64_t ID = 0;

private:
    bool bound_ = false;
};

class Window_PointsStoreScript : public DialogWindow {
public:
    static constexpr int Id = 1990;
    static constexpr int MaxTierRows = 7;
    enum class Tab { Store, Continue, Addup, Rank };
    enum class RankTab { Integral, Continue, Addup };

    void ChooseTab(Tab tab);
    void ChooseRank(RankTab tab);
    void ChooseDaily(bool daily);
    void UpdateUI();
    void UpdateGiftState();
    const std::vector<PointsShopRewardItemScript*>& StoreCells() const { return pointStoreRewardList; }

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void UpdateRechargeData();
    void UpdatePointsShopUI();
    void showTimeLeft();
    void onTab(Tab tab, bool on);
    void onDaily(bool daily, bool on);
    void onRank(RankTab tab, bool on);
    template <class Row>
    void layOutTiers(const char* path, const PointsStoreModel::Gifts& tiers);
    void ShowPlayerRankInfo(const std::optional<msg::DHumanRankingInfo>& own);
    engine::SceneObject* OnGetItemByIndex(LoopListView& view, int index);
    engine::Routine timeLeft();
    engine::Toggle* toggle(const std::string& path) const;

    PointsStoreModel::Gifts m_ContinueRechargeInfos, m_DailyRechargeInfos, m_AddupRechargeInfos;
    PointsStoreModel::Goods m_PointsShopInfos;
    std::vector<msg::DHumanRankingInfo> curRankList;
    std::vector<PointsShopRewardItemScript*> pointStoreRewardList;
    engine::WeakRef<engine::SceneObject> bigContent_;
    LoopListView rankList_;
    MsgCallbackForVoid onInfo_{this, &Window_PointsStoreScript::UpdateUI};
    MsgCallbackForVoid onGift_{this, &Window_PointsStoreScript::UpdateGiftState};
};
