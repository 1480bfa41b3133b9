/*
 * Fills a rank-up window's cost boxes, decides whether its button is on, and opens the gem offer
 * for a resource that runs short. ShowGate clears the old boxes, has ShowCosts fill them again,
 * then judges items and level. A short resource never closes the gate; OfferShortfall covers it
 * with amounts its caller passes in.
 */
#include "features/heroes/RankUpCosts.h"

#include <any>

#include "engine/SceneObject.h"
#include "foundation/OrbexUtil.h"
#include "ui/DialogWindow.h"
#include "ui/GameButton.h"
#include "ui/ItemBoxScript.h"
#include "ui/ListArea.h"
#include "ui/UITwoManager.h"
#include "ui/Window_TwiceTokenConfirmForConstrustScript.h"

namespace rank_up {

namespace {
constexpr int kGemExchange = 1514;

void Box(engine::SceneObject* boxes, const QingQiuJiChuShuJu& entry, ItemBoxScript::ShowTextType shown) {
    if (ItemBoxScript* box = ItemBoxScript::GetItem(boxes ? &boxes->transform() : nullptr)) box->Init(entry, shown);
}

Costs ShowCosts(engine::SceneObject* boxes, std::int32_t resource, std::int32_t need, const std::vector<std::int32_t>& material,
                const std::vector<std::int32_t>& costNum) {
    Costs costs;
    costs.entries.emplace_back(resource, need, QingQiuJiChuShuJu::Token);
    Box(boxes, costs.entries.back(), ItemBoxScript::ShowTextType::ShowNeed);
    for (std::size_t i = 0; i < material.size(); ++i) {
        // An item with no matching count needs 0: materials {7, 8} with counts {5} ask for 5 of
        // the first and 0 of the second.
        costs.entries.emplace_back(material[i], i < costNum.size() ? costNum[i] : 0, QingQiuJiChuShuJu::Item);
        // The reference holds only until the next emplace_back, which may move the entries, so it
        // is used up within this pass.
        const QingQiuJiChuShuJu& item = costs.entries.back();
        Box(boxes, item, ItemBoxScript::ShowTextType::ShowHaveAndNeed);
        if (item.HaveNum < item.NeedNum) costs.itemsHeld = false;
    }
    return costs;
}

}  // namespace

Gate ShowGate(engine::SceneObject* boxes, engine::Text* hint, GameButton* button, bool hasRow, std::int32_t resource,
              std::int32_t need, const std::vector<std::int32_t>& material, const std::vector<std::int32_t>& costNum, int level,
              int upgradeLevel) {
    Gate gate;
    boxes = ListArea::Rows(boxes);
    if (boxes) OrbexUtil::ClearChildrenImmediate(&boxes->transform());
    if (hasRow) {
        gate.costs = ShowCosts(boxes, resource, need, material, costNum);
        gate.canRankUp = gate.costs.itemsHeld && level >= upgradeLevel;
    } else {
        // Costs starts with itemsHeld true, so a missing row has to clear it.
        gate.costs.itemsHeld = false;
    }
    DialogWindow::SetShown(hint, hasRow && level < upgradeLevel);
    if (button) button->SetButtonEnable(gate.canRankUp);
    return gate;
}

void OfferShortfall(std::int32_t resource, std::int64_t need, std::int64_t have, const std::vector<PlayerModel::DiamondPair>& prices,
                    std::function<void()> buy, std::function<void()> back) {
    Window_TwiceTokenConfirmForConstrustScript::Param offer;
    offer.ConfGameResourceSn = resource;
    // With 500 needed and 300 held, gems are priced for 200, while the dialog still gets 500 as
    // the amount.
    offer.NeedGemNum = PlayerModel::GetLackTokForGem(need - have, prices);
    offer.ac = std::move(buy);
    offer.NeedTokenNum = static_cast<std::int32_t>(need);
    offer.ac2 = std::move(back);
    UITwoManager::ShowWindow(kGemExchange, std::any(std::move(offer)));
}

}  // namespace rank_up
