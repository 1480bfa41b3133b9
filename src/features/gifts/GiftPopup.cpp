/*
 * Ties a gift pop-up's subscriptions to the time it is on screen and supplies the buying,
 * follow-up window and title styling steps around it. Listen subscribes private forwarders that
 * call the virtual hooks, and StopListening takes the same set away, steered by the flags Listen
 * stored. Hiding and closing both go through StopListening, so whichever comes first does the work
 * and the other finds nothing left to drop. The remaining helpers are static and keep no state in
 * the pop-up.
 */
#include "features/gifts/GiftPopup.h"

#include "engine/Graphic.h"
#include "engine/Material.h"
#include "engine/TextGradient.h"
#include "ui/CommonUtil.h"
#include "config/tables/ConfSell.h"
#include "features/gifts/GiftModel.h"
#include "features/viewparts/AwardItemScript1.h"
#include "ui/ShopWindowParam.h"
#include "ui/UGUIHelper.h"
#include "ui/UITwoManager.h"
#include "ui/Window_TwiceNotarizeScript.h"
#include "features/shop/ShopModel.h"
#include "features/shop/ShopNetManager.h"
#include "foundation/RunTimer.h"
#include "shell/DataCollectionManager.h"
#include "state/PlayerInfoModel.h"
#include "ui/MessageQueueManager.h"
#include "ui/NotificationManager.h"
#include "ui/ShellConstants.h"

namespace {
constexpr const char* kCalendarRefresh = "ApplicationCMD_RefreshChristmasGift";
}  // namespace

void GiftPopup::Listen(bool giftUpdates, bool calendarRefresh) {
    // A repeated call returns before the flags are stored, so a change in what is listened to
    // needs StopListening first. Without the guard, each further call would add the callbacks
    // again.
    if (listening_) return;
    listening_ = true;
    giftUpdates_ = giftUpdates;
    calendarRefresh_ = calendarRefresh;
    if (calendarRefresh_)
        NotificationManager::Instance().Add(kCalendarRefresh, MsgCallbackForVoid(this, &GiftPopup::calendarRefresh));
    if (RunTimer* timer = RunTimer::Instance()) timer->OnUpdate.Add({this, &GiftPopup::tick});
    if (giftUpdates_) NotificationManager::Instance().Add(ApplicationCMD::MAIN_UI_GIFT_UPDATE, MsgCallbackForVoid(this, &GiftPopup::giftUpdate));
}

void GiftPopup::StopListening() {
    if (!listening_) return;
    listening_ = false;
    if (RunTimer* timer = RunTimer::Instance()) timer->OnUpdate.Remove({this, &GiftPopup::tick});
    // The callback is built afresh from the same object and method, with no handle kept from
    // Listen, so both places must name the same pair. The flags still hold what Listen was given,
    // which limits removal to what was added.
    if (giftUpdates_) NotificationManager::Instance().Remove(ApplicationCMD::MAIN_UI_GIFT_UPDATE, MsgCallbackForVoid(this, &GiftPopup::giftUpdate));
    if (calendarRefresh_)
        NotificationManager::Instance().Remove(kCalendarRefresh, MsgCallbackForVoid(this, &GiftPopup::calendarRefresh));
}

void GiftPopup::CreateAwardItem(engine::SceneObject* parent, engine::SceneObject* prefab, int type, int id, int num, float scale) {
    engine::SceneObject* copy = parent && prefab ? UGUIHelper::AddChild(parent, prefab) : nullptr;
    if (!copy) return;
    copy->SetActive(true);
    if (auto* cell = copy->GetComponentInChildren<AwardItemScript1>(true)) cell->SetItemData(type, id, num, scale, 1, false);
}

void GiftPopup::Hide(bool dispose) {
    StopListening();
    DialogWindow::Hide(dispose);
}

void GiftPopup::OnClose() {
    DialogWindow::OnClose();
    StopListening();
    // The queue is asked last, when the base close is done and the listeners are gone, so whatever
    // it starts does not find this pop-up still ticking.
    MessageQueueManager::Instance().CheckMessageQueue(id_);
}

void GiftPopup::ReportBuy(const ShopGemsItem& item, std::int32_t sellSn, bool payEntry) {
    auto& analytics = DataCollectionManager::Instance();
    if (payEntry) analytics.EnterPayDataCollection(50101, item.productId, "");
    analytics.SpecialSellBuyCollection(item.sn);
    // A sell row of 0 skips only the offer report; the buy above is still recorded. The fifth
    // argument marks the buy here, where ReportClose sets the fourth.
    if (sellSn != 0) analytics.SpecialSellShowCollection(sellSn, false, false, false, true, false);
}

void GiftPopup::ReportClose(std::int32_t sellSn) {
    DataCollectionManager::Instance().SpecialSellShowCollection(sellSn, false, false, true, false, false);
}

void GiftPopup::BuyWithMoney(const ConfSell& row, bool payEntry) {
    const auto item = ShopModel::Instance().GetShopGemsItem(row.sn);
    if (!item) return;
    // The report follows the request without waiting for its outcome, so it counts orders asked
    // for, not payments completed.
    ShopNetManager::Instance().RequestRechargeOrder(item->sn);
    ReportBuy(*item, row.sn, payEntry);
}

std::optional<std::int32_t> GiftPopup::SecondsLeft(std::int32_t sn, const GiftCountDown& rule, std::optional<msg::DGiftInfo>& held) {
    const msg::DGiftInfo* gift = GiftModel::Instance().GetGift(sn);
    // The pack is copied so that `held` does not depend on the model's storage. A missing pack
    // empties it, but when only the rule gives none it still holds the pack.
    held = gift ? std::optional<msg::DGiftInfo>(*gift) : std::nullopt;
    if (!held) return std::nullopt;
    return rule.Shown(held->dispeartime(), PlayerInfoModel::Instance().CurrentTimestamp64());
}

void GiftPopup::GemShopReopening(int windowId) {
    Window_ShopScriptParam shop;
    shop.OpenShopType = OpenShopType::Gems;
    shop.CloseCallBack = [windowId] { UITwoManager::ShowWindow(windowId); };
    UITwoManager::ShowWindow(2301, std::any(shop), nullptr, -1, AlignType::None);
}

void GiftPopup::GemsShortReopening(int windowId) {
    // The id is captured by value because the callback runs after this call has returned.
    auto dialog = Window_TwiceNotarizeScript::NotEnoughGems([windowId] { GemShopReopening(windowId); });
    UITwoManager::ShowWindow(1114, std::any(dialog), nullptr, -1, AlignType::None);
}

void GiftPopup::TitleGradient(engine::Text* label, std::string_view top, std::string_view bottom) {
    if (!label || top.empty()) return;
    const engine::Color upper = CommonUtil::GetColorFromHtml(top);
    engine::TextGradient::Vertical(label->gameObject(), upper, bottom.empty() ? upper : CommonUtil::GetColorFromHtml(bottom));
    label->set_color(engine::Color::white());
}

void GiftPopup::TitleOutline(engine::Text* label, std::string_view colour, float width) {
    if (!label || colour.empty()) return;
    engine::SceneObject& o = label->gameObject();
    // An outline already on the label is reused, so a refresh recolours it and does not stack a
    // second one.
    auto* outline = o.GetComponent<engine::Outline>();
    if (!outline) outline = o.AddComponent<engine::Outline>();
    outline->effectColor = CommonUtil::GetColorFromHtml(colour);
    outline->effectDistance = {width, -width};
}

void GiftPopup::TitleUnderlay(engine::Text* label, std::string_view colour) {
    if (!label || colour.empty()) return;
    // The label's own copy is marked by its name, so a refresh reuses it rather than copying again.
    static const std::string own = " (title)";
    engine::MaterialPtr material = label->hasCustomMaterial() ? label->material() : nullptr;
    // The length is tested first: for a name shorter than the suffix the subtraction would wrap
    // and compare would throw. "Font (title)" passes as the label's own, while "Font" leads to a
    // copy.
    const bool owned = material && material->name().size() >= own.size() &&
                       material->name().compare(material->name().size() - own.size(), own.size(), own) == 0;
    if (!owned) {
        material = std::make_shared<engine::Material>(*label->material());
        material->set_name(material->name() + own);
        label->set_material(material);
    }
    material->SetColor(UnderlayColor, CommonUtil::GetColorFromHtml(colour));
}
