/*
 * Fills the shop window's rows and cells: gift bags, the avatar offer, the VIP offer, gem packages
 * and goods bought with gems. A row finds its parts by name at each use, keeps the record it was
 * last filled with, and its button handlers read that record when pressed. The gift bag and VIP
 * rows bind their buttons once behind a flag, and from then on refresh their time text from Update
 * on every tenth frame. Figures and effects arrive later through placeLoaded, which holds their
 * target weakly. Purchases end in a window opened by number, or, for gem packages, in a recharge
 * order.
 */
#include "features/viewparts/ShopRows.h"

#include <algorithm>
#include <any>
#include <cctype>
#include <charconv>

#include "assets/loading/ResourcesManager.h"
#include "assets/managers/AssetItemManager.h"
#include "config/tables/ConfHeadPhoto.h"
#include "config/rules/RuleMath.h"
#include "config/tables/ConfHeroBag.h"
#include "config/tables/ConfItem.h"
#include "engine/Animation.h"
#include "engine/ChildLookups.h"
#include "engine/EngineLog.h"
#include "engine/Format.h"
#include "engine/Graphic.h"
#include "engine/Time.h"
#include "engine/ViewTemplate.h"
#include "features/viewparts/ViewElements.h"
#include "features/viewparts/AwardItemScript1.h"
#include "features/viewparts/RewardView.h"
#include "features/shop/ShopGiftModel.h"
#include "features/shop/ShopModel.h"
#include "features/shop/ShopNetManager.h"
#include "features/FeatureText.h"
#include "features/shop/ShopWindowParams.h"
#include "shell/DataCollectionManager.h"
#include "state/PlayerInfoModel.h"
#include "state/PlayerModel.h"
#include "foundation/TimeHelper.h"
#include "ui/DialogServices.h"
#include "ui/GameButton.h"
#include "ui/LanguageManager.h"
#include "ui/NotificationManager.h"
#include "ui/ShaderManager.h"
#include "ui/UITwoManager.h"

namespace {

// Window numbers for UITwoManager::ShowWindow. Where a parameter goes along, it travels in a
// std::any, which gives back only the exact type put in, so the struct belongs to the number and
// the two change together.
constexpr int kGiftBagWindow = 2307, kAvatarShop = 2311, kBuyBattleItem = 2302, kBuyResItem = 2303;
// Used in three ways: as the key of the recharge table, as the key of the store item, and against
// the player's VipSn to choose the VIP figure.
constexpr int kVipPackage = 201;

// A missing part, or a part without a Graphic, is passed over, so a template may lack any part
// that is tinted.
void Tint(engine::SceneObject* o, const std::string& html) {
    if (auto* g = o ? o->GetComponent<engine::Graphic>() : nullptr) g->set_color(hero_view::Html(html));
}

engine::Text* TextOf(engine::SceneObject& row, std::string_view name) {
    engine::SceneObject* o = shop_view::Part(row, name);
    return o ? o->GetComponent<engine::Text>() : nullptr;
}

GameButton* ButtonOf(engine::SceneObject& row, std::string_view name) {
    engine::SceneObject* o = shop_view::Part(row, name);
    return o ? o->GetComponent<GameButton>() : nullptr;
}

// Adds a listener and removes none. A caller that runs more than once must guard the call, or one
// press runs the handler several times.
void Bind(engine::SceneObject& row, std::string_view name, std::function<void()> handler) {
    if (GameButton* b = ButtonOf(row, name)) b->onEnableClick().AddListener(engine::UIEvent<>::Handler(std::move(handler)));
}

// Clears the button's whole listener list, including any listener added by other code.
void Release(engine::SceneObject& row, std::string_view name) {
    if (GameButton* b = ButtonOf(row, name)) b->onEnableClick().RemoveAllListeners();
}

}  // namespace

// ---- shared pieces

namespace shop_view {

engine::SceneObject* Part(engine::SceneObject& row, std::string_view name) { return reward_view::Named(row, name); }

void SetTextOf(engine::SceneObject& row, std::string_view name, const std::string& text) {
    engine::SceneObject* o = Part(row, name);
    hero_view::SetText(o ? o->GetComponent<engine::Text>() : nullptr, text);
}

void ShowRow(engine::SceneObject& row, bool shown) {
    engine::Transform* view = nullptr;
    {
        // The inner braces end this object's life right after the lookup, so it covers this single
        // Find and nothing later in the method.
        const engine::ChildLookups::Optional rowsMayLackIt;
        view = row.transform().Find("View");
    }
    if (!view) return row.SetActive(shown);
    view->gameObject().SetActive(shown);
    // The row's own frame goes with what it holds: a hidden row shows no empty cell.
    if (auto* frame = row.GetComponent<engine::Image>()) frame->SetEnabled(shown);
}

namespace {

// Empties the holder (unless told to add), then puts the asset of that name under it once the manager has loaded it. A
// holder gone by then, or an asset that is no template, places nothing.
void placeLoaded(AssetItemManagerBase& manager, engine::SceneObject* holder, const std::string& name, engine::Vector3 scale,
                 engine::Vector3 position, std::function<void(engine::SceneObject&)> placed, bool replace = true) {
    if (!holder) return;
    // Children go from the last to the first: DestroyImmediate shortens the list at once, so
    // counting upwards would skip the child that moves into the freed place.
    if (replace)
        for (int i = holder->transform().childCount() - 1; i >= 0; --i)
            engine::Object::DestroyImmediate(&holder->transform().GetChild(i)->gameObject());
    // Before the archives are open (a test's scene) nothing can load, and no name is no asset: the
    // holder stays empty.
    if (name.empty() || !ResourcesManager::instance().IsInit()) return;
    // The load may finish after the holder is destroyed. The callback therefore holds it weakly
    // and asks again on arrival; a raw pointer could dangle by then.
    engine::WeakRef<engine::SceneObject> target(holder);
    manager.LoadOneAssetItemAsync(
        name,
        AssetItemCallback([target, scale, position, placed = std::move(placed)](const LoadAssetItemPtr& item) {
            engine::SceneObject* parent = target.get();
            const auto tmpl = item && item->Obj ? item->Obj->As<engine::ViewTemplate>() : nullptr;
            if (!parent || !tmpl) return;
            engine::SceneObject* copy = tmpl->Instantiate(parent);
            if (!copy) return;
            // Set after the copy is parented, so both values are local to the holder and override
            // what the template carried.
            copy->transform().SetLocalScale(scale);
            copy->transform().SetLocalPosition(position);
            // Runs last, on a copy that is already in place; LoadFigure uses it to reach the
            // skeleton, which does not exist until now.
            if (placed) placed(*copy);
        }),
        AssetLoadedEvents::none);
}

}  // namespace

void LoadFigure(engine::SceneObject* holder, const std::string& name, float scale, engine::Vector3 position, bool frozen,
                const std::string& loopAnimation) {
    // One number for all three axes: 0.4 becomes {0.4, 0.4, 0.4}.
    LoadFigure(holder, name, engine::Vector3{scale, scale, scale}, position, frozen, loopAnimation);
}

void LoadFigure(engine::SceneObject* holder, const std::string& name, engine::Vector3 scale, engine::Vector3 position,
                bool frozen, const std::string& loopAnimation) {
    placeLoaded(AssetItemManager_Spine::Instance(), holder, name, scale, position, [frozen, loopAnimation](engine::SceneObject& figure) {
        if (auto* skeleton = figure.GetComponentInChildren<engine::SkeletalAnimation>(true)) {
            // Freezing stops the skeleton's clock but does not prevent an animation from being
            // set, so the two options are independent of each other.
            if (frozen) skeleton->timeScale = 0.0f;
            if (!loopAnimation.empty()) skeleton->SetAnimation(0, loopAnimation, true);
        }
    });
}

void LoadEffect(engine::SceneObject* holder, const std::string& name, bool replace) {
    // An effect needs no work after placing, hence the null step. Without replace, the holder's
    // present children stay and the effect is added behind them in child order.
    placeLoaded(AssetItemManager_UITeXiao::Instance(), holder, name, {1, 1, 1}, {0, 0, 0}, nullptr, replace);
}

void DrawBag(const BagView& view, const ::ConfGiftBag& bag, const DiamondGiftBagInfo& info) {
    hero_view::SetText(view.name, feature_text::Lang(bag.name));
    // Icon type 1 is a flat picture and every other value is a figure. The two holders are
    // switched in opposite ways, so a reused view never shows both.
    const bool picture = bag.iconType == 1;
    if (picture)
        if (auto* image = view.icon ? view.icon->GetComponent<engine::Image>() : nullptr) image->set_sprite(info.IconSprite());
    hero_view::Show(view.icon, picture);
    hero_view::Show(view.model, !picture);
    // Loaded only when it will be seen. The figure is lowered by 630 units inside its holder and
    // frozen, so it stands as a still image.
    if (!picture) LoadFigure(view.model, bag.ModelAsset(), 1.0f, {0, -630, 0}, true);
    // Star objects count from 0 and the bag's levels from 1: the object at index 0 asks
    // StarShown(1).
    for (std::size_t i = 0; i < view.stars.size(); ++i) hero_view::Show(view.stars[i], bag.StarShown(static_cast<std::int32_t>(i) + 1));
}

std::vector<engine::SceneObject*> Children(engine::SceneObject* group) {
    std::vector<engine::SceneObject*> out;
    // A missing group gives an empty list, and DrawBag then has no stars to switch.
    if (group)
        for (int i = 0; i < group->transform().childCount(); ++i) out.push_back(&group->transform().GetChild(i)->gameObject());
    return out;
}

std::string KeyWith(std::string_view key, const std::string& argument) {
    return LanguageManager::Instance().GetLanguageText(key, std::vector<std::string>{argument});
}

}  // namespace shop_view

// ---- gift bag row

ShopGiftItemScript::AwardLayout ShopGiftItemScript::AwardLayoutFor(int awards) {
    // The more awards, the smaller the cells: 4 awards use the five-cell container at 0.7, 7 use
    // the eight-cell one at 0.5. From 9 upwards the eight-cell container is kept and only the
    // scale drops, to 0.45. The tests run in rising order, so each one relies on those above it
    // having failed.
    if (awards <= 3) return {"Rect_AwardThreeContent", 0.8f};
    if (awards <= 5) return {"Rect_FiveContent", 0.7f};
    if (awards == 6) return {"Rect_SixContent", 0.55f};
    if (awards <= 8) return {"Rect_EightContent", 0.5f};
    return {"Rect_EightContent", 0.45f};
}

// SetData calls this on every reuse of the row, and Bind only adds, so the flag keeps one listener
// per button. The handlers capture the row and not the bag, which is why a new bag needs no new
// binding.
void ShopGiftItemScript::bindOnce() {
    if (bound_) return;
    bound_ = true;
    engine::SceneObject& row = gameObject();
    Bind(row, "GameButton_ItemIcon", [this] { OnItemIconClick(); });
    Bind(row, "GameButton_Help", [this] { openBag("OnHelpClick"); });
    Bind(row, "GameButton_Award", [this] { openBag("OnAwardClick"); });
    Bind(row, "GameButton_Buy", [this] {
        const bool soldOut = m_DiamondGiftBagInfo && m_DiamondGiftBagInfo->IsSoldOut();
        openBag(engine::Format("OnBuyClick：{0}", soldOut ? "True" : "False").c_str());
    });
}

void ShopGiftItemScript::OnDestroy() {
    if (!bound_) return;
    // The same four names as in bindOnce; a button added there has to be added here too, or its
    // handler outlives the row.
    for (const char* name : {"GameButton_ItemIcon", "GameButton_Help", "GameButton_Award", "GameButton_Buy"})
        Release(gameObject(), name);
}

// The row is hidden before anything is checked, so a null bag or one without its two config
// records leaves it hidden. Only a complete bag shows it again and reaches fill, which reads all
// three pointers unchecked.
void ShopGiftItemScript::SetData(std::shared_ptr<DiamondGiftBagInfo> info, std::function<void()> endCallback) {
    bindOnce();
    shop_view::ShowRow(gameObject(), false);
    m_DiamondGiftBagInfo = std::move(info);
    m_EndCallback = std::move(endCallback);
    // Cleared for each new bag, so that this bag can report its own end even if the one before it
    // already did.
    m_IsEnd = false;
    if (!m_DiamondGiftBagInfo) return;
    m_ConfGiftBag = m_DiamondGiftBagInfo->ConfGiftBag();
    m_ConfGiftDrop = m_DiamondGiftBagInfo->ConfGiftDrop();
    if (!m_ConfGiftBag || !m_ConfGiftDrop) {
        engine::EngineLog::Log("SetData : " + std::to_string(m_DiamondGiftBagInfo->Id));
        return;
    }
    // The row does not ask its list to refresh: the list is filling it, and refreshes itself.
    shop_view::ShowRow(gameObject(), true);
    fill();
}

void ShopGiftItemScript::fill() {
    engine::SceneObject& row = gameObject();
    const ::ConfGiftBag& bag = *m_ConfGiftBag;
    Tint(shop_view::Part(row, "Image_Bottom"), bag.baseColor);
    Tint(shop_view::Part(row, "Image_TitleBg"), bag.baseColor);
    Tint(shop_view::Part(row, "Image_Title"), bag.titleColor);
    if (engine::SceneObject* frame = shop_view::Part(row, "Image_Frame")) {
        engine::SpritePtr sprite = DialogServices::GetIconSprite(IconType::Shop, bag.frame);
        // The frame picture is looked up among the shop icons first, and among the summon icons
        // only when that finds nothing.
        if (!sprite) sprite = DialogServices::GetIconSprite(IconType::Summon, bag.frame);
        if (auto* image = frame->GetComponent<engine::Image>(); image && sprite) image->set_sprite(sprite);
    }
    Tint(shop_view::Part(row, "Image_ItemEffect1"), bag.specialColor1);
    Tint(shop_view::Part(row, "Image_ItemEffect2"), bag.specialColor2);
    // The view is filled by position: name, icon, model, stars. Icon and model have the same type,
    // so swapping them would still compile.
    shop_view::DrawBag({TextOf(row, "Text_Title"), shop_view::Part(row, "Image_ItemIcon"), shop_view::Part(row, "Rect_ItemModel"),
                        shop_view::Children(shop_view::Part(row, "Rect_Stars"))},
                       bag, *m_DiamondGiftBagInfo);
    // For a bag whose time is already up this calls the end callback at once, from inside SetData
    // and before the awards, stock and price below are set.
    setEndTime();
    const bool firstTitle = m_ConfGiftDrop->ShowsFirstTitle(), secondTitle = m_ConfGiftDrop->ShowsSecondTitle();
    hero_view::Show(shop_view::Part(row, "Rect_AwardTitle1"), firstTitle);
    hero_view::Show(shop_view::Part(row, "Rect_AwardTitle2"), secondTitle);
    if (firstTitle) hero_view::SetText(TextOf(row, "Text_AwardTitle1"), feature_text::Lang(bag.outDescribe));
    // Both titles come from the same text key; the second also takes outDescribeValue as its
    // argument.
    if (secondTitle) hero_view::SetText(TextOf(row, "Text_AwardTitle2"), shop_view::KeyWith(bag.outDescribe, bag.outDescribeValue));
    setAwards();
    const int left = bag.Stock(m_DiamondGiftBagInfo->BuyNum);
    hero_view::SetText(TextOf(row, "Text_BuyNum"), shop_view::KeyWith("sell_panel_in_stock_txt_001", std::to_string(left)));
    hero_view::SetText(TextOf(row, "Text_Gems"), std::to_string(AmountOrNone(bag.number)));
    setSoldOut();
}

void ShopGiftItemScript::setAwards() {
    engine::SceneObject& row = gameObject();
    const ::ConfGiftDrop& drop = *m_ConfGiftDrop;
    const int n = static_cast<int>(drop.dropID.size());
    // All containers are hidden first because a reused row may have used another one: after a bag
    // of 8 awards, a bag of 3 must not leave the eight-cell container on screen.
    hero_view::Show(shop_view::Part(row, "Rect_AwardItem"), false);
    for (const char* name : {"Rect_AwardThreeContent", "Rect_FiveContent", "Rect_SixContent", "Rect_EightContent"})
        hero_view::Show(shop_view::Part(row, name), false);
    const AwardLayout layout = AwardLayoutFor(n);
    engine::SceneObject* container = shop_view::Part(row, layout.container);
    if (!container) return;
    // The cells of the last fill are destroyed and built anew, so the container holds exactly the
    // entries of this bag.
    for (int i = container->transform().childCount() - 1; i >= 0; --i)
        engine::Object::DestroyImmediate(&container->transform().GetChild(i)->gameObject());
    for (const ::ConfGiftDrop::Entry& entry : drop.Entries()) {
        AwardItemScript1* cell = AwardItemScript1::Create(container);
        // If a cell cannot be made the loop ends, and the container is still shown with the cells
        // made so far.
        if (!cell) break;
        cell->SetData(entry.type, entry.id, entry.number, entry.weight, layout.scale, 1);
    }
    container->SetActive(true);
}

void ShopGiftItemScript::setEndTime() {
    // Update tests only the config records, and those stay set when SetData is given a null bag.
    // This check is what stops the count-down then.
    if (!m_DiamondGiftBagInfo) return;
    engine::SceneObject& row = gameObject();
    // The difference is signed and 64 bits wide, so a passed end time gives a negative number;
    // zero already counts as ended.
    const std::int64_t remaining =
        static_cast<std::int64_t>(m_DiamondGiftBagInfo->EndTime) - PlayerInfoModel::Instance().CurrentTimestamp64();
    hero_view::Show(shop_view::Part(row, "Rect_Time"), remaining > 0);
    if (remaining > 0) hero_view::SetText(TextOf(row, "Text_Time"), TimeHelper::ToTimeText4(remaining));
    else if (!m_IsEnd) {
        // Set before the callback runs, so a callback that leads back into this method does not
        // fire again. Without the flag the callback would run on every tenth frame after the end.
        m_IsEnd = true;
        if (m_EndCallback) m_EndCallback();
    }
}

void ShopGiftItemScript::setSoldOut() {
    engine::SceneObject& row = gameObject();
    const bool soldOut = m_DiamondGiftBagInfo->IsSoldOut();
    // Each part is set in both directions, so a row that showed a sold-out bag gets its buttons
    // and colours back with the next one. The icon and award buttons stay visible; openBag ignores
    // their presses once the bag is sold out.
    for (const char* name : {"Rect_ItemEffect", "Rect_BuyNum", "GameButton_Help", "GameButton_Buy"})
        hero_view::Show(shop_view::Part(row, name), !soldOut);
    hero_view::Show(shop_view::Part(row, "Text_SoldOut"), soldOut);
    for (const char* name : {"Image_Bottom", "Image_Frame", "Image_Title", "Rect_Item", "Rect_AwardTitle1", "Image_Award"})
        if (engine::SceneObject* part = shop_view::Part(row, name))
            Framework::Manager::ShaderManager::SetEffect(&part->transform(), soldOut ? Framework::Manager::ShaderType::ImageGray
                                                                                    : Framework::Manager::ShaderType::None);
}

void ShopGiftItemScript::Update() {
    // The frame count is shared, so all rows refresh on the same frames. The record checks skip
    // rows that have not been filled yet.
    if (engine::Time::frameCount() % 10 == 0 && m_ConfGiftBag && m_ConfGiftDrop) setEndTime();
}

void ShopGiftItemScript::OnItemIconClick() { openBag("OnItemIconClick"); }

void ShopGiftItemScript::openBag(const char* logLine) {
    // Logged before the checks, so a press on a sold-out bag leaves a line too although no window
    // opens.
    engine::EngineLog::Log(logLine);
    if (!m_DiamondGiftBagInfo || m_DiamondGiftBagInfo->IsSoldOut()) return;
    UITwoManager::ShowWindow(kGiftBagWindow, std::any(shop_param::BuyGiftBag{m_DiamondGiftBagInfo}));
}

// ---- avatar entry row

void ShopHeadItemScript::SetData(const msg::DAvatarGiftInfo* info) {
    engine::SceneObject& row = gameObject();
    if (!bound_) {
        bound_ = true;
        Bind(row, "GameButton_Get", [] { UITwoManager::ShowWindow(kAvatarShop); });
    }
    if (!info) return shop_view::ShowRow(row, false);
    // Kept by value, so the row does not depend on how long the caller's message lives.
    m_DAvatarGiftInfo = *info;
    if (const auto& photo = ConfHeadPhoto::Get(info->goodssn())) {
        // The photo's type decides where its image is looked up: type 2 among the hero photos,
        // type 1 among the head backgrounds.
        if (photo->type == 2) DialogServices::SetIcon(shop_view::Part(row, "Image_HeadIcon"), IconType::HeroPhoto, photo->image);
        if (photo->type == 1) DialogServices::SetIcon(shop_view::Part(row, "Image_HeadIcon"), IconType::HeadBgIcon, photo->image);
    }
    shop_view::ShowRow(row, true);
}

// ---- VIP row

void ShopVipItemScript::SetData(OpenShopType type, std::function<void()> onGetClick) {
    engine::SceneObject& row = gameObject();
    if (!bound_) {
        bound_ = true;
        // Both buttons run whatever callback was passed last: the handler reads the member when
        // pressed, so assigning it below replaces the action without binding again.
        Bind(row, "GameButton_Get", [this] { if (m_OnGetClick) m_OnGetClick(); });
        Bind(row, "GameButton_More", [this] { if (m_OnGetClick) m_OnGetClick(); });
        // Registered once, under the flag. The notification lets the row switch between offer and
        // remaining time when the VIP state changes, without a new SetData.
        NotificationManager::Instance().Add("ApplicationCMD_VIPUPDATE", MsgCallback(this, &ShopVipItemScript::onVipUpdate));
    }
    for (const char* name : {"GameButton_Get", "GameButton_More"})
        if (GameButton* b = ButtonOf(row, name)) b->SetButtonEnable(type != OpenShopType::Gems1);
    m_OnGetClick = std::move(onGetClick);
    m_ConfRechargePackage = ConfRechargePackage::Get(kVipPackage);
    m_ShopGemsItem = ShopModel::Instance().GetShopGemsItem(kVipPackage);
    UpdateView();
    shop_view::ShowRow(row, true);
}

void ShopVipItemScript::onVipUpdate(const std::any&) { UpdateView(); }

void ShopVipItemScript::OnDestroy() {
    // Removal names the same message, object and method as the registration. An unbound row never
    // registered and has nothing to remove.
    if (bound_) NotificationManager::Instance().Remove("ApplicationCMD_VIPUPDATE", MsgCallback(this, &ShopVipItemScript::onVipUpdate));
}

// Runs from SetData and from the VIP notification. Every part is set for both states, so the row
// can change either way; GameButton_Get and GameButton_More are never shown together.
void ShopVipItemScript::UpdateView() {
    engine::SceneObject& row = gameObject();
    const bool vip = PlayerModel::Instance().IsVip();
    hero_view::Show(shop_view::Part(row, "GameButton_Get"), !vip);
    hero_view::Show(shop_view::Part(row, "GameButton_More"), vip);
    hero_view::Show(shop_view::Part(row, "Rect_BuyContent"), !vip);
    hero_view::Show(shop_view::Part(row, "Rect_VipTime"), vip);
    hero_view::Show(shop_view::Part(row, "Text_Price"), !vip);
    if (vip) {
        engine::SceneObject* holder = shop_view::Part(row, "Rect_VipModel");
        // The offset of -188 is put on the holder, and the figure itself sits at the holder's
        // origin.
        if (holder) holder->transform().SetLocalPosition({0, -188, 0});
        const char* figure = PlayerModel::Instance().VipSn == kVipPackage ? "vip_chongwu_zhuti_long_1" : "vip_chongwu_zhuti_long_2";
        shop_view::LoadFigure(holder, figure, 0.4f, {0, 0, 0}, false, "animation");
    } else {
        std::string price;
        // The store item's own price text wins. Without an item the configured price is used with
        // a dollar sign, so "4.99" reads "$4.99"; with neither, the text is empty.
        if (m_ShopGemsItem) price = m_ShopGemsItem->uiPrice;
        else if (m_ConfRechargePackage) price = "$" + std::string(m_ConfRechargePackage->showPrice);
        hero_view::SetText(TextOf(row, "Text_Price"), price);
    }
    // Writes the time at once rather than leaving it to the next tenth frame in Update.
    setTime();
}

void ShopVipItemScript::setTime() {
    // The time is meaningful only for a VIP player. The test is made here because Update calls
    // this whatever the player's state.
    if (!PlayerModel::Instance().IsVip()) return;
    hero_view::SetText(TextOf(gameObject(), "Text_VipTime"), TimeHelper::ToTimeText9(ShopModel::GetVipRemainTime()));
}

void ShopVipItemScript::Update() {
    if (engine::Time::frameCount() % 10 == 0 && bound_) setTime();
}

// ---- gem packages

void ShopGemsItemScript::SetData(std::shared_ptr<ShopGemsItem> item) {
    // Stored before the null check, so a cell given no package also refuses to pay: OnPay tests
    // the same pointer.
    shopGemsItem = std::move(item);
    if (!shopGemsItem) return;
    engine::SceneObject& cell = gameObject();
    const ShopGemsItem& p = *shopGemsItem;
    hero_view::SetText(TextOf(cell, "name"), ShopModel::GoodsName(p));
    hero_view::SetText(TextOf(cell, "price"), p.uiPrice);
    const bool label = !p.labelDesc.empty();
    hero_view::Show(shop_view::Part(cell, "titleImg"), label);
    hero_view::Show(shop_view::Part(cell, "title"), label);
    if (label) {
        hero_view::SetText(TextOf(cell, "title"), feature_text::Lang(p.labelDesc));
        DialogServices::SetIcon(shop_view::Part(cell, "titleImg"), IconType::Shop, p.labelColor);
    }
    // One listener, whatever the cell showed before.
    if (GameButton* pay = ButtonOf(cell, "payBtn")) {
        pay->onEnableClick().RemoveAllListeners();
        pay->onEnableClick().AddListener(engine::UIEvent<>::Handler([this] { OnPay(); }));
    }
    DialogServices::SetIcon(shop_view::Part(cell, "icon"), IconType::Shop, p.rechargeImage);
    // A badge needs a discount of at least 1. A value of 20 is passed as the argument "20" of the
    // badge's text.
    hero_view::Show(shop_view::Part(cell, "discountImg"), p.discount >= 1);
    if (p.discount >= 1)
        hero_view::SetText(TextOf(cell, "discountText"), shop_view::KeyWith("shop_recharge_gems_more_001", std::to_string(p.discount)));
}

void ShopGemsItemScript::OnPay() {
    if (!shopGemsItem) return;
    // The order is requested by the package's sn, while the data collection below is given its
    // productId; the two are not interchangeable.
    ShopNetManager::Instance().RequestRechargeOrder(shopGemsItem->sn);
    DataCollectionManager::Instance().EnterPayDataCollection(50101, shopGemsItem->productId, "");
}

void ShopGemsRowScript::Init() {}

ShopGemsItemScript* ShopGemsRowScript::Cell(int index) const {
    // The index counts from 0 and the names from 1: Cell(0) is "Item1". The script is added on the
    // first request and found again later, so repeated calls return the same one; a row without
    // that child gives null.
    engine::SceneObject* cell = shop_view::Part(gameObject(), "Item" + std::to_string(index + 1));
    if (!cell) return nullptr;
    if (auto* script = cell->GetComponent<ShopGemsItemScript>()) return script;
    return cell->AddComponent<ShopGemsItemScript>();
}

// ---- goods

void GeneralShopItemScript::Register() { reward_view::RegisterComponent<GeneralShopItemScript>("GeneralShopItemScript"); }

GeneralShopItemScript* GeneralShopItemScript::GetGeneralShopItem(engine::SceneObject* parent) {
    return reward_view::Create<GeneralShopItemScript>(TemplatePath, parent);
}

void GeneralShopItemScript::Awake() {
    engine::SceneObject& cell = gameObject();
    // Bound here and not in InitUI, which runs again for every good the cell shows and would add
    // another listener each time.
    Bind(cell, "GameButton_Buy", [this] { OnBuy(); });
    Bind(cell, "GameButton_Info", [this] { OnBuy(); });
    DialogServices::SetIcon(shop_view::Part(cell, "Image_Tok"), IconType::Token, "icon_resource_gem");
}

void GeneralShopItemScript::OnDestroy() {
    Release(gameObject(), "GameButton_Buy");
    Release(gameObject(), "GameButton_Info");
}

void GeneralShopItemScript::InitUI(std::shared_ptr<const ConfShop> good, std::function<void()> goGem) {
    confShop = std::move(good);
    shopac = std::move(goGem);
    if (!confShop) return;
    // A reused cell shows nothing of the good before it.
    now = add = 0;
    needGem = 0;
    hero_view::Show(shop_view::Part(gameObject(), "Rect_Stop"), false);
    hero_view::Show(shop_view::Part(gameObject(), "Image_Add"), false);
    // A good without a shop name is shown through the item its value refers to, at its configured
    // price. It returns before fillGood, so none of the rules by type apply to it.
    if (confShop->shopName.empty()) {
        const auto& item = ConfItem::Get(confShop->value);
        hero_view::SetText(TextOf(gameObject(), "Text_Name"), item ? feature_text::Upper(feature_text::Lang(item->name)) : std::string());
        if (item) DialogServices::SetIcon(shop_view::Part(gameObject(), "Image_Icon"), IconType::Item, item->icon);
        hero_view::SetText(TextOf(gameObject(), "Text_Buy"), std::to_string(AmountOrNone(confShop->price)));
        needGem = AmountOrNone(confShop->price);
        return;
    }
    fillGood();
}

void GeneralShopItemScript::fillGood() {
    engine::SceneObject& cell = gameObject();
    const ConfShop& good = *confShop;
    hero_view::SetText(TextOf(cell, "Text_Name"), feature_text::Upper(feature_text::Lang(good.shopName)));
    title = std::string(good.shopName);
    info = feature_text::Lang(good.shopDesc);
    // Types 3 and 4 take item icons, 1 and 2 token icons, the rest shop icons. Type and name are
    // kept because OnBuy passes them on to the buy window.
    iconType = good.typeId == 3 || good.typeId == 4 ? IconType::Item : good.typeId == 1 || good.typeId == 2 ? IconType::Token : IconType::Shop;
    iconName = std::string(good.shopImage);
    DialogServices::SetIcon(shop_view::Part(cell, "Image_Icon"), iconType, iconName);
    if (engine::SceneObject* sign = shop_view::Part(cell, "Image_Add")) {
        sign->SetActive(good.signType == 1);
        // Despite its name, signImage is a number here: the badge's scale on all three axes.
        sign->transform().SetLocalScale({good.signImage, good.signImage, good.signImage});
    }
    const PlayerModel& p = PlayerModel::Instance();
    std::int64_t price = AmountOrNone(good.price);
    bool full = false;
    // Food and mineral are priced by what is bought and not by the table price: FillAmount gives
    // the quantity and the gem table its cost. The amounts before and after go to now and add:
    // holding 300 and buying 500 gives 300 and 800. A good of value 100 fills up, so its result is
    // the cap itself.
    const auto half = [&](std::int64_t amount, std::int64_t cap, const std::vector<DiamondPair>& table) {
        const std::int64_t h = good.FillAmount(amount, cap);
        price = PlayerModel::GetLackTokForGem(h, table);
        now = amount;
        add = good.value == 100 ? cap : amount + h;
        full = amount >= cap;
    };
    switch (good.typeId) {
        case 1: half(p.Food, p.Max_Food(), p.TableFood); break;
        case 2: half(p.Mineral, p.Max_Mineral(), p.TableIron); break;
        // Both energies keep the configured price; a purchase is presented as going from the
        // present amount to the maximum.
        case 3: now = p.PveEnergy, add = p.Max_PveEnergy, full = p.PveEnergy >= p.Max_PveEnergy; break;
        case 4: now = p.RaidEnergy, add = p.Max_RaidEnergy, full = p.RaidEnergy >= p.Max_RaidEnergy; break;
        case 5: {
            // The price follows the number of expansions already bought, and is 0 when there is no
            // next one.
            price = ConfHeroBag::NextExpansionCost(p.BuyHeroBagAmount).value_or(0);
            now = p.MaxHeroBagNum;
            // One expansion adds 5 places, so 100 becomes 105. Widened first, so the sum is made
            // in 64 bits.
            add = std::int64_t{p.MaxHeroBagNum} + 5;
            full = ConfHeroBag::ExpansionExhausted(p.BuyHeroBagAmount);
            break;
        }
        default: break;
    }
    hero_view::Show(shop_view::Part(cell, "Rect_Stop"), full);
    // Goods of type 6 have no price rule of their own: their configured price stands, rather than
    // whatever a reused cell showed before.
    hero_view::SetText(TextOf(cell, "Text_Buy"), std::to_string(price));
    // Held in an int32 by the buy windows: clamped, not cut, for a price far off the tables.
    needGem = Clamp32(price);
}

void GeneralShopItemScript::OnBuy() {
    if (!confShop) return;
    const ConfShop& good = *confShop;
    // Type 8 has a buy window of its own, whose parameter is built from the config record alone
    // and carries no amounts before and after.
    if (good.typeId == 8) {
        DataCollectionManager::Instance().EnterPayDataCollection(50301, std::to_string(good.sn), "");
        UITwoManager::ShowWindow(kBuyBattleItem, std::any(shop_param::BuyBattleItem{good.sn, good.value, AmountOrNone(good.price), shopac}));
        return;
    }
    DataCollectionManager::Instance().EnterPayDataCollection(50201, std::to_string(good.sn), "");
    // Icon, texts, amounts and price are those stored by the last fill; they are not worked out
    // again at the press.
    UITwoManager::ShowWindow(kBuyResItem, std::any(shop_param::BuyResItem{iconType, iconName, title, info, now, add, good.sn,
                                                                          needGem, shopac}));
}
