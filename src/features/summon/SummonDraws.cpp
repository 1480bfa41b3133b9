/*
 * Turns a button press on a pool into a draw request. Gem presses go through ConfirmGems, which
 * checks the balance, shows a confirmation and calls Send once the player agrees; a short balance
 * leads from GemIsEnu's notice to the gem shop instead. Send leaves the payment kind in
 * SummonModel, where the handling of the reply reads it for data collection.
 */
#include "features/summon/SummonDraws.h"

#include <any>
#include <string>
#include <vector>

#include "config/rules/RuleMath.h"
#include "features/summon/SummonModel.h"
#include "features/summon/SummonViews.h"
#include "net/Net.h"
#include "protocol/schema/summon.pb.h"
#include "shell/SDKManager.h"
#include "state/PlayerModel.h"
#include "ui/ShopWindowParam.h"
#include "ui/UITwoManager.h"
#include "ui/Window_TokTwiceNotarizeScript.h"
#include "ui/Window_TwiceNotarizeScript.h"

namespace SummonDraws {

namespace {
constexpr int kShop = 2301, kNotice = 1114, kGemConfirm = 1118;
}  // namespace

void Send(const ConfSummonGroups& pool, SummonPoolPanel::Press press) {
    const auto draw = SummonPoolPanel::DrawFor(press);
    SummonModel::Instance().SummonType = draw.SummonType;
    msg::CSSummonHero request;
    request.set_summonsn(pool.sn);
    request.set_summonway(draw.summonWay);
    Functions::Net::Send(request, true);
    const std::string event = SummonPoolPanel::AnalyticsEvent(pool.sn);
    // AnalyticsEvent returns an empty name for pools without an event, and those send nothing
    // here.
    if (!event.empty())
        SDKManager::ZorvikVukoEventSend(event, std::vector<std::string>{"summonType", std::to_string(draw.SummonType), "isTen",
                                                                        draw.isTen ? "True" : "False"});
}

void ConfirmGems(const ConfSummonGroups& pool, SummonPoolPanel::Press press, int reopenWindow) {
    // Presses other than TenGems and ThirtyGems are charged the single-draw price.
    const std::int32_t cost = press == SummonPoolPanel::Press::TenGems      ? AmountOrNone(pool.diamond10Cost)
                             : press == SummonPoolPanel::Press::ThirtyGems ? AmountOrNone(pool.diamond30Cost)
                                                                           : AmountOrNone(pool.diamondCost);
    if (!GemIsEnu(cost, reopenWindow)) return;
    SummonModel::Instance().SummonType = 1;
    Window_TwiceTokenConfirmScript::Param confirm;
    // The closure runs after this call has returned, so it keeps the sn and looks the row up again
    // instead of holding the `pool` reference.
    confirm.Action_Confirm = [sn = pool.sn, press] {
        if (const auto& row = ConfSummonGroups::Get(sn)) Send(*row, press);
    };
    confirm.NeedGemNum = cost;
    UITwoManager::ShowWindow(kGemConfirm, std::any(std::move(confirm)));
}

bool GemIsEnu(std::int64_t cost, int reopenWindow) {
    // An exact match is enough: 300 gems cover a cost of 300.
    if (PlayerModel::Instance().Gem >= cost) return true;
    Window_TwiceNotarizeScript::Param notice;
    notice.TitleID = summon_view::Lang("UI_Window_TwiceNotarize_12");
    notice.InfoID = summon_view::Lang("UI_Window_TwiceNotarize_13");
    notice.OK = [reopenWindow] { GoToGemShop(reopenWindow); };
    notice.OKID = "insufficient_gems_panel_btn_001";
    notice.OpenType = OpenTwiceNotarizeType::OneOK;
    UITwoManager::ShowWindow(kNotice, std::any(std::move(notice)));
    return false;
}

void GoToGemShop(int reopenWindow) {
    Window_ShopScriptParam shop;
    shop.OpenShopType = OpenShopType::Gems;
    // Closing the shop brings back the window hidden below, so the player can press the draw
    // again.
    shop.CloseCallBack = [reopenWindow] { UITwoManager::ShowWindow(reopenWindow, std::any(), nullptr, -1, AlignType::None); };
    UITwoManager::ShowWindow(kShop, std::any(std::move(shop)), nullptr, -1, AlignType::None);
    UITwoManager::HideWindow(reopenWindow);
}

}  // namespace SummonDraws
