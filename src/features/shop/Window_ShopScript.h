#pragma once
// The shop (2301): four tabs (featured gift bags led by the avatar shop's offer, the real-money gem
// packages led by the VIP offer, resources and battle items for gems) under a resource bar. Openers
// choose the first tab and may hand two actions to run when the player closes it.
#include <any>
#include <memory>
#include <vector>

#include "config/tables/ConfShop.h"
#include "engine/Delegate.h"
#include "ui/NotificationManager.h"
#include "engine/Vector3.h"
#include "ui/DialogWindow.h"
#include "ui/LoopListView.h"
#include "ui/ShopWindowParam.h"

class DiamondGiftBagInfo;
class HongDian;
class ScrollViewLoop;
namespace engine {
class Toggle;
}

class Window_ShopScript : public DialogWindow {
public:
    static constexpr int Id = 2301;
    using Param = Window_ShopScriptParam;
    enum Tab : int { Featured = 0, Gems = 1, Resources = 2, BattleItems = 3 };
    static constexpr int mItemCountPerRow = 3;
    static constexpr int MaxGoodsCells = 15;

    bool IsFullScreen() override { return true; }
    bool isScreenfFit() override { return true; }

    // What the gems-received window asks of the open shop while its gems fly.
    engine::Vector3 GetDiamondPos() const;
    void UpdateTokenText(int showCount, int totalNum);
    void refreshUI();

    // The gem list's rows: one for the VIP offer and one per three packages.
    static int GemRowCount(int packages);
    engine::Toggle* TabToggle(Tab tab) const;
    LoopListView& GemList() { return gemList_; }
    LoopListView& FeaturedList() { return featuredList_; }
    const std::vector<std::shared_ptr<const ConfShop>>& ResGoods() const { return confShopsRes; }
    const std::vector<std::shared_ptr<const ConfShop>>& BattleGoods() const { return confShopsBattleItem; }
    ScrollViewLoop* Grid(Tab tab) const;
    void onHandleClickClose();

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
    void OnLaterOpen() override;
    void OnClose() override;

private:
    void onTabChanged(Tab tab, bool on);
    void showTab(Tab tab, bool on);
    void selectTab(Tab tab);
    void listenTokens(bool on);
    void onRefreshToken();
    void onVipUpdate(const std::any&);
    void rebuildFeatured();
    void onBagsChanged(const std::any&);
    void layoutGems();
    void layoutGoods(Tab tab);
    void fillResourceBar();
    void goGem();
    engine::SceneObject* gemRow(LoopListView& view, int index);
    engine::SceneObject* featuredRow(LoopListView& view, int index);

    Param param;
    std::vector<std::shared_ptr<DiamondGiftBagInfo>> m_DiamondGiftBagInfos;
    std::vector<std::shared_ptr<const ConfShop>> confShopsRes, confShopsBattleItem;
    bool mGemsToggleIsOn = false;
    bool isScreenfFited = false;
    bool listeningTokens_ = false;
    LoopListView gemList_, featuredList_;
    HongDian* redDot_ = nullptr;
    MsgCallbackForVoid onToken_{this, &Window_ShopScript::onRefreshToken};
    MsgCallback onVip_{this, &Window_ShopScript::onVipUpdate};
    MsgCallbackForVoid onBags_{this, &Window_ShopScript::rebuildFeatured};
};
