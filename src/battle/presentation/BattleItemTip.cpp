/*
 * Fills the tip of the chosen battle item and spends that item when the tip is tapped. OnUpdate
 * stores the item number and slot and derives TargetType and IsFriendItem from the item's skill;
 * ClickUseText later reads these four to pick one target and passes it with the slot to
 * PresentationHooks. OnUpdate therefore has to run before a tap can use anything: until then
 * TargetType is kCannotUse and the slot pointer is null.
 */
#include "battle/presentation/BattleItemTip.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "assets/managers/AssetItemManager.h"
#include "battle/presentation/BattleItem.h"
#include "battle/presentation/PresentationHooks.h"
#include "config/rules/SkillTargetSelect.h"
#include "config/tables/ConfItem.h"
#include "config/tables/ConfSkill.h"
#include "engine/EngineRandom.h"
#include "engine/Graphic.h"
#include "engine/SceneObject.h"
#include "foundation/GameObjectUtil.h"
#include "engine/Transform.h"
#include "ui/LanguageManager.h"
#include "ui/UIEventListener.h"

namespace {

void show(engine::Text* label, std::string_view key) {
    if (label) label->set_text(LanguageManager::Instance().GetLanguageText(key));
}

bool lists(const std::vector<std::int32_t>& kinds, std::int32_t kind) {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}
}  // namespace

void BattleItemTip::Awake() {
    Icon_Image = Framework::Util::GameObjectUtil::FindChildComponent<engine::Image>(&gameObject(), "Icon_Image");
    NameTxt = Framework::Util::GameObjectUtil::FindChildComponent<engine::Text>(&gameObject(), "NameTxt");
    DescTxt = Framework::Util::GameObjectUtil::FindChildComponent<engine::Text>(&gameObject(), "DescTxt");
    UseTxt = Framework::Util::GameObjectUtil::FindChildComponent<engine::Text>(&gameObject(), "UseTxt");
    UIEventListener::Get(gameObject())->onClick = [this](engine::SceneObject*) { ClickUseText(); };
}

void BattleItemTip::OnUpdate(std::int32_t sn, bool isHavdSelect, BattleItem* battleItem) {
    ItemSn = sn;
    _battleItem = battleItem;
    const auto item = ConfItem::Get(sn);
    const auto skill = item ? ConfSkill::Get(item->skill) : nullptr;
    if (item) {
        if (Icon_Image)
            Icon_Image->set_sprite(AssetItemManager_IconObjectDictionary::Instance().GetIconSprite(IconType::Item, item->icon));
        show(NameTxt, item->name);
        show(DescTxt, item->tips);
    }
    // Reset before the early return, so a tip reused after a usable item doesn't keep the old
    // TargetType: ClickUseText refuses the negative value.
    TargetType = kCannotUse;
    IsFriendItem = false;
    if (!isHavdSelect) {
        show(UseTxt, "battle_tips_item_notUse");
        return;
    }
    TargetType = kSingle;
    // The friendly side is asked first: an item aiming at both counts as a friendly one here,
    // whatever side its slot's tap marked.
    if (skill && !skill->targetFriend.empty()) {
        // One whole-side entry is enough, whatever else the list holds; a list without it leaves
        // kSingle and so the autoUse text.
        if (lists(skill->targetFriend, SkillTargetSelect::SELECT_MINE_ALL)) TargetType = kWholeSide;
        IsFriendItem = true;
    } else if (skill && !skill->targetEnemy.empty()) {
        if (lists(skill->targetEnemy, SkillTargetSelect::SELECT_ENEMY_ALL)) TargetType = kWholeSide;
        IsFriendItem = false;
    }
    show(UseTxt, TargetType == kSingle ? "battle_tips_item_autoUse" : "battle_tips_item_use");
}

bool BattleItemTip::ClickUseText() {
    if (TargetType < 0 || !_battleItem) return false;
    const std::vector<BattleHuman*> candidates =
        IsFriendItem ? PresentationHooks::GetItemChooseHeros(ItemSn) : PresentationHooks::AliveEnemies();
    // The tap on the slot marked someone, but the side may have changed since.
    if (candidates.empty()) return false;
    // The index is valid only while Range leaves out its upper bound: three candidates must give
    // 0, 1 or 2. One target is picked even when TargetType is kWholeSide.
    BattleHuman* target =
        candidates[static_cast<std::size_t>(engine::EngineRandom::Range(0, static_cast<int>(candidates.size())))];
    if (!target) return false;
    PresentationHooks::ItemSkillAttackOn(*_battleItem, *target);
    return true;
}
