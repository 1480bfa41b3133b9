#pragma once
// The rows and cells of the shop window's four lists. The lists make and reuse the row objects;
// every fill sets all that a row shows, so a reused row keeps nothing of the good it showed before.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "assets/managers/IconType.h"
#include "config/tables/ConfGiftBag.h"
#include "config/tables/ConfGiftDrop.h"
#include "config/tables/ConfRechargePackage.h"
#include "config/tables/ConfShop.h"
#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/SceneObject.h"
#include "protocol/schema/records.pb.h"
#include "ui/ShopWindowParam.h"

class DiamondGiftBagInfo;
struct ShopGemsItem;
class GameButton;

namespace shop_view {

// The first descendant of the row (the row included) of that name.
engine::SceneObject* Part(engine::SceneObject& row, std::string_view name);
// The text of the row's part of that name; a row without the part or its text is left alone.
void SetTextOf(engine::SceneObject& row, std::string_view name, const std::string& text);
// Shows or hides what a row shows: its "View" child, which a list view leaves alone when it shows
// the row, with the row's own frame, or the row itself without one.
void ShowRow(engine::SceneObject& row, bool shown);
// Replaces the holder's children with the skeletal figure of that name once it has loaded; a figure
// that does not load leaves the holder empty.
void LoadFigure(engine::SceneObject* holder, const std::string& name, float scale, engine::Vector3 position, bool frozen,
                const std::string& loopAnimation = {});
// The same with a scale of its own along each axis.
void LoadFigure(engine::SceneObject* holder, const std::string& name, engine::Vector3 scale, engine::Vector3 position,
                bool frozen, const std::string& loopAnimation = {});
// The same for a UI effect, placed at scale 1 on the holder's centre; with replace off it joins
// what the holder shows.
void LoadEffect(engine::SceneObject* holder, const std::string& name, bool replace = true);
// Where a view shows a gift bag's name, picture or figure, and stars.
struct BagView {
    engine::Text* name = nullptr;
    engine::SceneObject* icon = nullptr;
    engine::SceneObject* model = nullptr;
    std::vector<engine::SceneObject*> stars;
};
// The bag's name, its picture (icon type 1) or still figure, and a star per level, as the featured
// row, the HUD's button and the gift bag window show them.
void DrawBag(const BagView& view, const ::ConfGiftBag& bag, const DiamondGiftBagInfo& info);
// The children of a star group, in order.
std::vector<engine::SceneObject*> Children(engine::SceneObject* group);
// The text of a key with one argument, filled as plain text.
std::string KeyWith(std::string_view key, const std::string& argument);

}  // namespace shop_view

// One gem-priced gift bag of the featured list: title, picture, stars, awards, stock, count-down,
// price and sold-out state; a press opens the gift bag window unless the bag is sold out.
class ShopGiftItemScript : public engine::Copyable<ShopGiftItemScript> {
public:
    // The award container and the cell scale for a bag of that many awards.
    struct AwardLayout {
        const char* container;
        float scale;
    };
    static AwardLayout AwardLayoutFor(int awards);

    void SetData(std::shared_ptr<DiamondGiftBagInfo> info, std::function<void()> endCallback);
    const std::shared_ptr<DiamondGiftBagInfo>& Bag() const { return m_DiamondGiftBagInfo; }
    void OnItemIconClick();

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void bindOnce();
    void fill();
    void setAwards();
    void setEndTime();
    void setSoldOut();
    void openBag(const char* logLine);

    std::shared_ptr<DiamondGiftBagInfo> m_DiamondGiftBagInfo;
    std::shared_ptr<const ::ConfGiftBag> m_ConfGiftBag;
    std::shared_ptr<const ::ConfGiftDrop> m_ConfGiftDrop;
    std::function<void()> m_EndCallback;
    bool m_IsEnd = false;
    bool bound_ = false;
};

// The featured list's first row: the avatar shop's current offer; a press opens the avatar shop.
class ShopHeadItemScript : public engine::Copyable<ShopHeadItemScript> {
public:
    void SetData(const msg::DAvatarGiftInfo* info);

private:
    msg::DAvatarGiftInfo m_DAvatarGiftInfo;
    bool bound_ = false;
};

// The gem list's first row: the VIP offer's price, or the time left and the VIP figure.
class ShopVipItemScript : public engine::Copyable<ShopVipItemScript> {
public:
    void SetData(OpenShopType type, std::function<void()> onGetClick);
    void UpdateView();

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void setTime();
    void onVipUpdate(const std::any&);
    std::function<void()> m_OnGetClick;
    std::shared_ptr<const ConfRechargePackage> m_ConfRechargePackage;
    std::shared_ptr<ShopGemsItem> m_ShopGemsItem;
    bool bound_ = false;
};

// One real-money gem package: its name, store price, label and extra-gems badges; the pay button
// starts the package's purchase.
class ShopGemsItemScript : public engine::Copyable<ShopGemsItemScript> {
public:
    void SetData(std::shared_ptr<ShopGemsItem> item);
    void OnPay();
    const std::shared_ptr<ShopGemsItem>& Item() const { return shopGemsItem; }

private:
    std::shared_ptr<ShopGemsItem> shopGemsItem;
};

// A gem row: three package cells, "Item1" to "Item3", in order.
class ShopGemsRowScript : public engine::Copyable<ShopGemsRowScript> {
public:
    static constexpr int Cells = 3;
    void Init();
    ShopGemsItemScript* Cell(int index) const;
};

// One good of the resources and battle-items grids, bought with gems.
class GeneralShopItemScript : public engine::Copyable<GeneralShopItemScript> {
public:
    static constexpr const char* TemplatePath = "Window_Shop/GeneralShopItem";
    static void Register();
    static GeneralShopItemScript* GetGeneralShopItem(engine::SceneObject* parent);
    void InitUI(std::shared_ptr<const ConfShop> good, std::function<void()> goGem);
    void OnBuy();
    std::int32_t NeedGem() const { return needGem; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void fillGood();
    std::shared_ptr<const ConfShop> confShop;
    std::function<void()> shopac;
    IconType iconType{};
    std::string iconName, title, info;
    std::int64_t now = 0, add = 0;
    std::int32_t needGem = 0;
};
