/*
 * Sells VIP packages: OnData copies the ConfVIP table into rows_ and notes whether the player is
 * VIP, then the outer list asks row() for a ShopBuyVipItemScript per package, which runs an inner
 * list of ShopVipAwardItemScript cells. A buy press reaches OnBuy, which sends a recharge order or
 * shows the limit dialog. The outcome of the order is not awaited there; it arrives as a
 * notification that OnOpen subscribes to and OnClose drops. m_IsVip decides whether showTime
 * writes the remaining time at all.
 */
#include "features/shop/Window_BuyVipScript.h"

#include <algorithm>
#include <any>

#include "assets/media/SoundManager.h"
#include "config/tables/ConfConstants.h"
#include "engine/Time.h"
#include "features/viewparts/ViewElements.h"
#include "features/viewparts/RewardView.h"
#include "features/shop/ShopModel.h"
#include "features/shop/ShopNetManager.h"
#include "features/viewparts/ShopRows.h"
#include "features/FeatureText.h"
#include "features/social/mail/EmailWindowParams.h"
#include "foundation/RunTimer.h"
#include "foundation/SwitchConstants.h"
#include "foundation/TimeHelper.h"
#include "shell/DataCollectionManager.h"
#include "state/ApplicationModel.h"
#include "state/PlayerModel.h"
#include "ui/DialogServices.h"
#include "ui/GameButton.h"
#include "ui/LanguageManager.h"
#include "ui/ScaleBackEffect.h"
#include "ui/ShellConstants.h"
#include "ui/TipManager.h"
#include "ui/UITwoManager.h"
#include "ui/Window_TwiceNotarizeScript.h"

namespace {

constexpr int kMail = 1134;

// Puts the day limit into a language key, so the limit dialog and the help tip quote the same
// number that OnBuy checks against.
std::string WithMaxDays(std::string_view key) { return shop_view::KeyWith(key, std::to_string(ShopModel::VipMaxDays())); }

// Shared by the refusal in OnBuy and the success message in onVipSuccess. The param is moved into
// the std::any, so dialog must not be read after the ShowWindow call.
void OneOk(std::string title, std::string info) {
    Window_TwiceNotarizeScript::Param dialog;
    dialog.TitleID = std::move(title);
    dialog.InfoID = std::move(info);
    dialog.OKID = "UI_Window_HeroLevelUpResult_04";
    dialog.OpenType = OpenTwiceNotarizeType::OneOK;
    UITwoManager::ShowWindow(WindowType::Window_TwiceNotarize, std::any(std::move(dialog)));
}

}  // namespace

// ---- a reward line

void ShopVipAwardItemScript::SetData(const std::string& icon, const std::string& key) {
    engine::SceneObject& cell = gameObject();
    // The name says nothing of its set: the first set that holds it gives the picture.
    engine::SpritePtr sprite;
    for (IconType set : {IconType::Token, IconType::Shop, IconType::Item})
        if (!sprite) sprite = DialogServices::GetIconSprite(set, icon);
    // The sprite is set even when none of the three sets had the icon, so a reused cell does not
    // keep the picture of the reward it showed before.
    if (engine::SceneObject* image = shop_view::Part(cell, "Image_Icon"))
        if (auto* i = image->GetComponent<engine::Image>()) i->set_sprite(sprite);
    shop_view::SetTextOf(cell, "Text_Desc", feature_text::Lang(key));
}

// ---- a package row

void ShopBuyVipItemScript::SetData(std::shared_ptr<const ConfVIP> vip) {
    engine::SceneObject& row = gameObject();
    // Stored before anything else because reward() and OnBuy read m_ConfVIP, not a captured
    // package. With a null package both of them return early.
    m_ConfVIP = std::move(vip);
    if (!m_ConfVIP) return;
    // The outer list reuses row objects, so SetData can run many times on one script. The inner
    // list and the buy handler are set up on the first run only, and both reach the current
    // package through this.
    if (!bound_) {
        bound_ = true;
        rewards_.InitListView(shop_view::Part(row, "LoopListView"), [this](LoopListView& view, int index) { return reward(view, index); }, 0);
        if (engine::SceneObject* get = shop_view::Part(row, "GameButton_Get"))
            DialogWindow::OnClick(get->GetComponent<GameButton>(), [this] { OnBuy(); });
    }
    const ConfVIP& v = *m_ConfVIP;
    // Both lookups go by the package's sn. The price line below and OnBuy allow for either one
    // being null.
    m_ConfRechargePackage = ConfRechargePackage::Get(v.sn);
    m_ShopGemsItem = ShopModel::Instance().GetShopGemsItem(v.sn);
    // The refresh follows the count so that cells already on show are filled again, even when the
    // old and the new package have the same number of images.
    rewards_.SetListItemCount(static_cast<int>(v.image.size()), true);
    rewards_.RefreshAllShownItem();
    shop_view::SetTextOf(row, "Text_Title", std::to_string(v.days) + " " + feature_text::Lang("vip_shop_title_txt"));
    DialogServices::SetIcon(shop_view::Part(row, "Image_BuyIcon"), IconType::Shop, v.diamondIcon);
    shop_view::SetTextOf(row, "Text_BuyNum", shop_view::KeyWith(v.desc1, std::to_string(v.totalDiamond)));
    shop_view::SetTextOf(row, "Text_BuyTitle", feature_text::Lang(v.desc2));
    // The shop item's own price text wins. Without it the label is a dollar sign plus the
    // configured showPrice, so 4.99 reads $4.99, and with no recharge package either only the sign
    // is left.
    shop_view::SetTextOf(row, "Text_Price", m_ShopGemsItem ? m_ShopGemsItem->uiPrice
                                                           : "$" + (m_ConfRechargePackage ? std::string(m_ConfRechargePackage->showPrice) : std::string()));
    if (engine::SceneObject* model = shop_view::Part(row, "Rect_Model")) {
        if (auto* r = dynamic_cast<engine::RectTransform*>(&model->transform())) r->SetAnchoredPosition({8, -198});
        shop_view::LoadFigure(model, v.PetAsset(), 0.4f, {0, 0, 0}, false, "animation");
    }
    shop_view::SetTextOf(row, "Text_Model", feature_text::Lang(v.petName));
    shop_view::ShowRow(row, true);
}

// The list counts the images, but a cell beyond either list is not built.
engine::SceneObject* ShopBuyVipItemScript::reward(LoopListView& view, int index) {
    if (!m_ConfVIP || index < 0 || static_cast<std::size_t>(index) >= m_ConfVIP->RewardRows()) return nullptr;
    engine::SceneObject* cell = view.NewListViewItem("Item");
    if (!cell) return nullptr;
    // A recycled cell already carries its script; adding one on each call would stack components
    // on the same cell.
    auto* script = cell->GetComponent<ShopVipAwardItemScript>();
    if (!script) script = cell->AddComponent<ShopVipAwardItemScript>();
    script->SetData(m_ConfVIP->image[static_cast<std::size_t>(index)], m_ConfVIP->rewardDesc[static_cast<std::size_t>(index)]);
    return cell;
}

// Weighs the limit, the days left and the days of this package before ordering. Past the limit
// only the dialog appears, and without a shop item no order is sent. The row itself does not
// change here.
void ShopBuyVipItemScript::OnBuy() {
    if (!m_ConfVIP) return;
    if (ConfVIP::OverMaxDays(ShopModel::VipMaxDays(), ShopModel::GetVipRemainDay(), m_ConfVIP->days)) {
        OneOk(feature_text::Lang("vip_limit_reached_title_001"), WithMaxDays("vip_limit_reached_desc_001"));
    } else if (m_ShopGemsItem) {
        ShopNetManager::Instance().RequestRechargeOrder(m_ShopGemsItem->sn);
    }
    // This call is also reached without a shop item, so each use checks the pointer again and
    // passes empty strings in that case.
    DataCollectionManager::Instance().EnterPayDataCollection(50501, m_ShopGemsItem ? std::to_string(m_ShopGemsItem->sn) : std::string(),
                                                             m_ShopGemsItem ? m_ShopGemsItem->iapName : std::string());
}

// ---- the window

void Window_BuyVipScript::OnInit() {
    Effect = std::make_shared<ScaleBackEffect>();
    // Guards the list against a second InitListView should OnInit run again on the same window
    // object.
    if (!listMade_) {
        listMade_ = true;
        list_.InitListView(Bind("Content/Scroll View"), [this](LoopListView& view, int index) { return row(view, index); }, 0);
    }
    OnClick(Bind<GameButton>("Title/GameButton_Close"), [] { UITwoManager::HideWindow(Id); });
    OnClick(Bind<GameButton>("Image"), [] { UITwoManager::HideWindow(Id); });
    OnClick(Bind<GameButton>("Title/GameButton_Help"), [this] {
        engine::SceneObject* help = Bind("Title/GameButton_Help");
        // The tip opens 1.8 units below the help button, or below the origin if the button is not
        // found.
        const engine::Vector3 p = help ? help->transform().position() : engine::Vector3{};
        TipManager::Instance().ShowCommonTip(feature_text::Lang("vip_function_tips_title_001"), WithMaxDays("vip_function_tips_desc_001"),
                                             {p.x, p.y - 1.8f}, 0.5f);
    });
    OnClick(Bind<GameButton>("invite_rect/GameButton_Ok"), [this] { onInvite(); });
}

void Window_BuyVipScript::OnData() {
    // The flag holds until the next OnData: OnOpen and showTime go by it and do not ask the player
    // model again.
    m_IsVip = PlayerModel::Instance().IsVip();
    // Copies the shared pointers, so the packages stay alive and row() can index rows_ without
    // touching the table. The copy must come before the count, which makes the list call row().
    rows_.assign(ConfVIP::array.begin(), ConfVIP::array.end());
    list_.SetListItemCount(static_cast<int>(rows_.size()), true);
    list_.RefreshAllShownItem();
}

void Window_BuyVipScript::OnOpen() {
    DialogWindow::OnOpen();
    auto& bus = NotificationManager::Instance();
    // Each subscription here has its counterpart in OnClose, with the same object and method. One
    // left behind would keep calling a window that is closed.
    bus.Add("ApplicationCMD_VIPUPDATE", MsgCallback(this, &Window_BuyVipScript::onVipUpdate));
    bus.Add("ApplicationCMD_VIPSUCCESS", MsgCallback(this, &Window_BuyVipScript::onVipSuccess));
    if (RunTimer* timer = RunTimer::Instance()) timer->OnUpdate.Add({this, &Window_BuyVipScript::tick});
    // Written once, since showTime leaves this label alone for a player who is not VIP.
    if (!m_IsVip) SetText(Bind<engine::Text>("Title/State/Text"), feature_text::Lang("vip_shop_inactive_time_txt"));
    shop_view::LoadEffect(Bind("Title/Image/EffectParent"), "effect_vip_title_star_1");
    showTime();
    DataCollectionManager::Instance().EnterPayDataCollection(50500, "", "");
    const std::string inviteClosed = ApplicationModel::Instance().GetSwitch(std::string(SwitchConstants::INVITE_FUNCTION_CLOSE));
    hero_view::Show(Bind("invite_rect"), InviteShown(PlayerModel::Instance().Level, inviteClosed));
}

void Window_BuyVipScript::OnClose() {
    auto& bus = NotificationManager::Instance();
    bus.Remove("ApplicationCMD_VIPUPDATE", MsgCallback(this, &Window_BuyVipScript::onVipUpdate));
    bus.Remove("ApplicationCMD_VIPSUCCESS", MsgCallback(this, &Window_BuyVipScript::onVipSuccess));
    if (RunTimer* timer = RunTimer::Instance()) timer->OnUpdate.Remove({this, &Window_BuyVipScript::tick});
    DialogWindow::OnClose();
}

void Window_BuyVipScript::tick() {
    // Rewrites the label on every tenth frame only, about six times a second at 60 frames, which
    // is enough for a count-down in seconds and saves building the text each frame.
    if (engine::Time::frameCount() % 10 == 0) showTime();
}

void Window_BuyVipScript::showTime() {
    if (!m_IsVip) return;
    SetText(Bind<engine::Text>("Title/State/Text"), "<color=#ADFF31>" + feature_text::Lang("vip_shop_active_time_txt") + "</color>  <color=#F9951B>" +
                                                        TimeHelper::ToTimeText9(ShopModel::GetVipRemainTime()) + "</color>");
}

void Window_BuyVipScript::onVipSuccess(const std::any& wasVip) {
    // The type is tested first because any_cast to bool throws on any other content. A payload
    // that is not a bool therefore counts as a first purchase, not a renewal.
    const bool renewed = wasVip.type() == typeid(bool) && std::any_cast<bool>(wasVip);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(2004);
    UITwoManager::HideWindow(Id);
    OneOk(feature_text::Lang("vip_function_tips_title_001"), feature_text::Lang(renewed ? "buy_vip_success_desc_txt_2" : "buy_vip_success_desc_txt"));
}

void Window_BuyVipScript::onInvite() {
    // The switch is read again at the press, because OnOpen decided the visibility of the group
    // once and the value may have changed since.
    if (ApplicationModel::Instance().GetSwitch(std::string(SwitchConstants::INVITE_FUNCTION_CLOSE)) == "1") return;
    UITwoManager::ShowWindow(kMail, std::any(param::Window_EmailScript{3}));
    UITwoManager::HideWindow(Id);
}

engine::SceneObject* Window_BuyVipScript::row(LoopListView& view, int index) {
    // rows_ is the bound here, not the list's own count, so an index left over from a longer list
    // gives no row instead of reading past the end.
    if (index < 0 || index >= static_cast<int>(rows_.size())) return nullptr;
    engine::SceneObject* item = view.NewListViewItem("Item");
    if (!item) return nullptr;
    auto* script = item->GetComponent<ShopBuyVipItemScript>();
    if (!script) script = item->AddComponent<ShopBuyVipItemScript>();
    script->SetData(rows_[static_cast<std::size_t>(index)]);
    return item;
}
