#pragma once
// One diamond gift bag in full (2307): name, picture or figure, stars, time left, price, contents
// and the reward slots with their chances; buying spends gems through the gift bag model. The bag's
// end closes the window once per opening. The main screen's GiftBagButton advertises the bag the
// model pushed and opens the shop on its featured tab.
#include <memory>
#include <string>

#include "config/tables/ConfGiftBag.h"
#include "config/tables/ConfGiftDrop.h"
#include "engine/Component.h"
#include "engine/Delegate.h"
#include "features/shop/ShopWindowParams.h"
#include "ui/DialogWindow.h"
#include "ui/NotificationManager.h"

class DiamondGiftBagInfo;

class Window_BuyGiftBagScript : public DialogWindow {
public:
    static constexpr int Id = 2307;
    using Param = shop_param::BuyGiftBag;
    // The reward grid's columns and spacing for that many slots: four columns, or more in two rows.
    struct Grid {
        int columns;
        float spacingX, spacingY;
    };
    static Grid GridFor(int slots);

    const std::string& DropTipText() const { return m_DropTipText1; }
    void OnBuyClick();
    void OnHelpClick();

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void UpdateView();
    void SetEndTime();
    void SetAwardItems();
    void onFrame();

    std::shared_ptr<DiamondGiftBagInfo> m_DiamondGiftBagInfo;
    std::shared_ptr<const ::ConfGiftBag> m_ConfGiftBag;
    std::shared_ptr<const ::ConfGiftDrop> m_ConfGiftDrop;
    std::string m_DropTipText1;
    bool m_IsEnd = false;
    engine::Delegate<void()> frame_{this, &Window_BuyGiftBagScript::onFrame};
};

// The main screen's gift bag button: the bag the gift bag model pushed, with its time left.
class GiftBagButton : public engine::Copyable<GiftBagButton> {
public:
    static void Register();
    void Init() { SetData(); }
    void SetData();
    void UpdateView();
    void SetEndTime();
    void Show();
    void Hide();
    void OnItemClick();
    bool Shown() const;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void listen(bool on);
    void onShow(const std::any&);
    void onHide();
    void onLanguage();

    std::shared_ptr<DiamondGiftBagInfo> m_DiamondGiftBagInfo;
    bool m_Started = false;
};
