#pragma once
// The VIP purchase (2306): the player's VIP state and time left, one row per VIP package with its
// price, pet and reward lines, a help tip and the invite shortcut. A package goes the real-money
// road; the account update that brings the new expiry closes the window with the success dialog.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "config/tables/ConfRechargePackage.h"
#include "config/tables/ConfVIP.h"
#include "engine/Component.h"
#include "ui/DialogWindow.h"
#include "ui/LoopListView.h"
#include "ui/NotificationManager.h"

struct ShopGemsItem;

// One reward line of a package: its icon and text.
class ShopVipAwardItemScript : public engine::Copyable<ShopVipAwardItemScript> {
public:
    void SetData(const std::string& icon, const std::string& key);
};

// One VIP package: days, gems over the period, subtitle, price, pet and reward lines; buy checks the
// most days a player may hold first.
class ShopBuyVipItemScript : public engine::Copyable<ShopBuyVipItemScript> {
public:
    void SetData(std::shared_ptr<const ConfVIP> vip);
    void OnBuy();

private:
    engine::SceneObject* reward(LoopListView& view, int index);
    std::shared_ptr<const ConfVIP> m_ConfVIP;
    std::shared_ptr<const ConfRechargePackage> m_ConfRechargePackage;
    std::shared_ptr<ShopGemsItem> m_ShopGemsItem;
    LoopListView rewards_;
    bool bound_ = false;
};

class Window_BuyVipScript : public DialogWindow {
public:
    static constexpr int Id = 2306;
    LoopListView& List() { return list_; }
    // The invite group shows from level 10 unless the invite switch is "1" (closed).
    static bool InviteShown(std::int32_t level, const std::string& inviteClosed) { return level > 9 && inviteClosed != "1"; }

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
    void OnClose() override;

private:
    engine::SceneObject* row(LoopListView& view, int index);
    void showTime();
    void tick();
    void onVipUpdate(const std::any&) { showTime(); }
    void onVipSuccess(const std::any& wasVip);
    void onInvite();

    bool m_IsVip = false;
    bool listMade_ = false;
    std::vector<std::shared_ptr<const ConfVIP>> rows_;
    LoopListView list_;
};
