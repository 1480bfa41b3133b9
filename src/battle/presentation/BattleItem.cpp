/*
 * Runs one battle item slot, from showing its icon and count to starting the choice of a target
 * when it is tapped. Bind connects the slot's nodes and routes taps to OnClick, while setItem and
 * setEmpty change what the slot holds. A tap that passes the checks works out from the item's
 * skill whom it can aim at, has those targets marked and announces the choice through dataResult.
 * The tap leaves the amount alone; reduceAmount lowers it separately.
 */
#include "battle/presentation/BattleItem.h"

#include <string>

#include "assets/managers/AssetItemManager.h"
#include "battle/board/SysModel.h"
#include "battle/flow/BattleHooks.h"
#include "battle/presentation/Match3Manager.h"
#include "battle/presentation/PresentationHooks.h"
#include "config/rules/ImpactType.h"
#include "config/tables/ConfImpact.h"
#include "config/tables/ConfItem.h"
#include "config/tables/ConfSkill.h"
#include "engine/Graphic.h"
#include "engine/SceneObject.h"
#include "foundation/GameObjectUtil.h"
#include "engine/Transform.h"
#include "ui/DialogServices.h"
#include "ui/JumpManager.h"
#include "ui/NotificationManager.h"
#include "ui/UIEventListener.h"

// Enemy targets win: a skill with any targetEnemy entry never has its friend impacts examined.
BattleItem::Aim BattleItem::AimOf(std::int32_t itemSn) {
    const auto item = ConfItem::Get(itemSn);
    const auto skill = item ? ConfSkill::Get(item->skill) : nullptr;
    if (skill && !skill->targetEnemy.empty()) {
        Aim aim;
        aim.enemies = true;
        return aim;
    }
    return FriendAimOf(itemSn);
}

// Folds all friend impacts into one aim. onlyDead adds to the rest, but useItemType keeps the last
// match: RECOVER followed by POWER ends as 2. A missing item or skill gives the default aim.
BattleItem::Aim BattleItem::FriendAimOf(std::int32_t itemSn) {
    Aim aim;
    const auto item = ConfItem::Get(itemSn);
    const auto skill = item ? ConfSkill::Get(item->skill) : nullptr;
    if (!skill) return aim;
    for (const std::int32_t id : skill->impactFriend) {
        const auto impact = ConfImpact::Get(id);
        if (!impact) continue;
        switch (impact->type) {
        case ImpactType::REVIVE: aim.onlyDead = true; break;
        case ImpactType::RECOVER:
        case ImpactType::LAST_RECOVER: aim.useItemType = 1; break;
        case ImpactType::POWER:
        case ImpactType::LAST_POWER: aim.useItemType = 2; break;
        case ImpactType::CLEAR_DEBUFF: aim.useItemType = 0; break;
        default: break;
        }
    }
    return aim;
}

void BattleItem::Bind(engine::SceneObject& slotView) {
    view_ = &slotView;
    itemIcon = Framework::Util::GameObjectUtil::FindChildComponent<engine::Image>(&slotView, "itemIcon");
    itemAmountLabel = Framework::Util::GameObjectUtil::FindChildComponent<engine::Text>(&slotView, "itemAmountLabel");
    // The click area carries the name the target overlay hands its taps to.
    engine::Transform* bg = slotView.transform().FindDescendant("BattleItemClick");
    if (!bg) bg = slotView.transform().FindDescendant("Bg");
    Bg = bg ? &bg->gameObject() : nullptr;
    // Keeps the picture from catching taps meant for the click area.
    if (itemIcon) itemIcon->raycastTarget = false;
    // The handler captures this, so the item must outlive the click area's listener.
    if (Bg) UIEventListener::Get(*Bg)->onClick = [this](engine::SceneObject*) { OnClick(); };
    // Lifted out of the slot so that a neighbouring slot's picture never covers them.
    if (engine::Transform* parent = slotView.transform().parent()) {
        // The label goes last, so it draws above the click area. Once lifted, neither follows the
        // slot view's active state, which is why showParts switches the label itself.
        for (engine::SceneObject* lifted : {Bg, itemAmountLabel ? &itemAmountLabel->gameObject() : nullptr}) {
            if (!lifted) continue;
            lifted->transform().SetParent(parent);
            lifted->transform().SetAsLastSibling();
        }
    }
    showParts(sn != 0);
    refreshAmount();
}

void BattleItem::showParts(bool shown) {
    if (itemIcon) itemIcon->gameObject().SetActive(shown);
    if (itemAmountLabel) itemAmountLabel->gameObject().SetActive(shown);
}

void BattleItem::setEmpty() {
    showParts(false);
    sn = 0;
    amount = 0;
}

void BattleItem::setItem(std::int32_t itemSn, std::int32_t itemAmount, std::int32_t slotPosition) {
    if (itemSn == kGuideItemSn) DialogServices::GuideManagerAdd(kGuideStep, Bg ? Bg : view_);
    position = slotPosition;
    showParts(true);
    sn = itemSn;
    const auto row = ConfItem::Get(itemSn);
    // Without a table row the given amount is kept as it is.
    amount = row ? row->CarryCount(itemAmount) : itemAmount;
    if (itemIcon && row)
        itemIcon->set_sprite(AssetItemManager_IconObjectDictionary::Instance().GetIconSprite(IconType::Item, row->icon));
    refreshAmount();
}

void BattleItem::reduceAmount() {
    if (amount > 0) --amount;
    refreshAmount();
}

void BattleItem::refreshAmount() {
    if (itemAmountLabel) itemAmountLabel->set_text(std::to_string(amount));
}

// An all-zero point means not yet taken. The first non-zero position is then kept, even if the
// slot moves later.
Point3 BattleItem::takePoint() {
    if (view_ && point.x == 0.0f && point.y == 0.0f && point.z == 0.0f) {
        const engine::Vector3 at = view_->transform().position();
        point = {at.x, at.y, at.z};
    }
    return point;
}

bool BattleItem::OnClick() {
    if (!canUse() || Match3Manager::isAutoBattle || Match3Manager::isLocked || SysModel::Instance().isMoving) return false;
    PresentationHooks::ClearTap();
    // The chosen item is registered before any target is marked.
    PresentationHooks::SetItemChoose(this);
    const Aim aim = AimOf(sn);
    const bool marked =
        aim.enemies ? PresentationHooks::ItemChooseEnemy() : PresentationHooks::ItemChooseHero(aim.onlyDead, aim.useItemType);
    // Sent even when nothing was marked; listeners get that result in the third field.
    dataResult = {std::string(aim.enemies ? "enemy" : "friend"), sn, marked, this};
    NotificationManager::Instance().NotifyList("ApplicationCMD_SHOW_BATTLE_STAGE_VISIBLE", dataResult);
    // Only a friend-aimed item moves a running guide on here.
    if (!aim.enemies && BattleHooks::GuideId() > 0) JumpManager::Models().GuideManagerNext();
    return marked;
}
