/*
 * Drives two VIP pop-ups that share one base: the base wires the buttons, loads the figure and
 * lets the message queue move on at closing, while the derived windows add only text styling. The
 * confirm button leads to the shop's gem tab with the VIP purchase window opened after it.
 */
#include "features/shop/Window_VipNoticeScripts.h"

#include <any>

#include "engine/TextGradient.h"
#include "features/viewparts/ShopRows.h"
#include "features/shop/Window_BuyVipScript.h"
#include "features/shop/Window_ShopScript.h"
#include "ui/CommonUtil.h"
#include "ui/MessageQueueManager.h"
#include "ui/ScaleBackEffect.h"
#include "ui/ShopWindowParam.h"
#include "ui/UITwoManager.h"

namespace {

// A null top leaves the label's colours alone and sets only the outline. An existing outline is
// reused, so styling the same label on every opening doesn't pile up components.
void Style(engine::Text* label, const char* top, const char* bottom, const char* edge) {
    if (!label) return;
    engine::SceneObject& o = label->gameObject();
    if (top) engine::TextGradient::Vertical(o, CommonUtil::GetColorFromHtml(top), CommonUtil::GetColorFromHtml(bottom));
    auto* outline = o.GetComponent<engine::Outline>();
    if (!outline) outline = o.AddComponent<engine::Outline>();
    outline->effectColor = CommonUtil::GetColorFromHtml(edge);
}

}  // namespace

void VipNoticeWindow::OnInit() {
    Effect = std::make_shared<ScaleBackEffect>();
    OnClick(Bind<GameButton>("GameButton_Ok"), [this] { OnGo(); });
    // The id is copied so that the close handler doesn't need the window object.
    const int id = id_;
    OnClick(Bind<GameButton>("GameButton_Close"), [id] { UITwoManager::HideWindow(id); });
}

void VipNoticeWindow::StyleTitle() { Style(Bind<engine::Text>("Title"), "#ffecd1", "#f19c49", "#992691"); }

void VipNoticeWindow::OnOpen() {
    DialogWindow::OnOpen();
    shop_view::LoadFigure(Bind(modelPath_), "vip_chongwu_zhuti_long_2", 1.0f, {0, 0, 0}, false, "animation");
}

// Opening the shop closes this pop-up by the navigator's rule: its level is not below the shop's.
void VipNoticeWindow::OnGo() {
    // The shop goes first so that the purchase window opens after it. Both close actions are left
    // empty, so closing the shop runs nothing extra.
    UITwoManager::ShowWindow(Window_ShopScript::Id, std::any(Window_ShopScriptParam{OpenShopType::Gems, {}, {}}));
    UITwoManager::ShowWindow(Window_BuyVipScript::Id);
}

void VipNoticeWindow::OnClose() {
    DialogWindow::OnClose();
    // The next queued pop-up waits for this one to close, whichever way it closed.
    MessageQueueManager::Instance().CheckMessageQueue(0);
}

void Window_VipPast::OnOpen() {
    // Runs on each opening, whereas Window_VipRenew styles its title once in OnInit.
    StyleTitle();
    VipNoticeWindow::OnOpen();
}

void Window_VipRenew::OnInit() {
    VipNoticeWindow::OnInit();
    StyleTitle();
    // Entry i colours Item i + 1, so the second entry goes to Item2. The loop's bound must match
    // the number of entries.
    const char* edges[] = {"#4a70ff", "#f3890c", "#f4471f", "#4a70ff", "#4a70ff"};
    for (int i = 0; i < 5; ++i)
        Style(Bind<engine::Text>("LayoutItemList/Item" + std::to_string(i + 1) + "/Desc"), nullptr, nullptr, edges[i]);
}
