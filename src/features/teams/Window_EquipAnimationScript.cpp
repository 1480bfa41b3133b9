/*
 * Plays the short show between an upgrade reply and its result window. Opening data is read first,
 * which also stops the music; opening then dresses the stage for the mode, picks how many tokens
 * fly and what each one looks like, and starts the inherited sequence. The consumed lists travel
 * as std::any, so each reader casts to the type its mode expects and treats a mismatch as an empty
 * list. closeUI hands over the opener's callback and then hides the window, while OnClose runs no
 * callback of its own.
 */
#include "features/teams/Window_EquipAnimationScript.h"

#include <algorithm>
#include <any>

#include "assets/media/SoundManager.h"
#include "config/rules/DiaoLuoZhushou.h"
#include "config/tables/ConfEquip.h"
#include "config/tables/ConfTroops.h"
#include "engine/Animation.h"
#include "features/viewparts/ViewElements.h"
#include "foundation/OrbexUtil.h"
#include "foundation/UTweener.h"
#include "state/EquipData.h"
#include "state/StateHooks.h"
#include "state/TroopData.h"
#include "ui/NotificationManager.h"
#include "ui/UITwoManager.h"

namespace {
using TroopList = std::vector<std::shared_ptr<TroopData>>;
}  // namespace

void Window_EquipAnimationScript::OnInit() {
    DialogWindow::OnInit();
    bindShow("ItemTroop/mContentRootObj");
    ItemTroop = Bind("ItemTroop");
    for (int i = 0; i < 4; ++i) troopImages_[i] = Bind("ItemTroop/mContentRootObj/troopImage" + std::to_string(i + 1));
    Image_EquipIcon = Bind("ItemTroop/mContentRootObj/Image_EquipIcon");
}

void Window_EquipAnimationScript::OnData() {
    DialogWindow::OnData();
    listenClose();
    param_ = Param{};
    ReadParam(param_);
    if (auto* sound = SoundManager::Instance()) sound->StopMusic();
}

// The pointer form of any_cast gives null instead of throwing when the value is empty or holds
// another type, so another mode's data simply yields no troops.
TroopList Window_EquipAnimationScript::eats() const {
    if (const auto* list = std::any_cast<TroopList>(&param_.HeroLevelEats)) return *list;
    return {};
}

int Window_EquipAnimationScript::costEntries() const {
    if (const auto* list = std::any_cast<std::vector<QingQiuJiChuShuJu>>(&param_.ReqBaseDatas))
        return static_cast<int>(list->size());
    return 0;
}

void Window_EquipAnimationScript::OnOpen() {
    DialogWindow::OnOpen();
    clearBursts();
    const bool troop = mode() == OpenHeroAnimationType::HeroLevelUp;
    for (engine::SceneObject* image : troopImages_) hero_view::Show(image, troop);
    if (troop) {
        const std::string card = param_.HeroData && param_.HeroData->ConfTroops ? std::string(param_.HeroData->ConfTroops->card) : "";
        for (engine::SceneObject* image : troopImages_) hero_view::SetIcon(image, IconType::TroopsIcon, card);
        hero_view::Show(Image_EquipIcon, false);
    }
    if (mode() == OpenHeroAnimationType::EquipLevelUp) {
        const auto& equip = param_.TageEquipData;
        hero_view::SetIcon(Image_EquipIcon, IconType::Equip,
                           equip && equip->ConfEquipData ? std::string(equip->ConfEquipData->icon) : "");
        hero_view::Show(Image_EquipIcon, true);
    }
    rewindClips();
    using Tokens = UpgradeAnimationSequence::Tokens;
    Tokens tokens = Tokens::None;
    int count = 0;
    // Three eaten troops give a count of 3 per unit, and an ascension with two cost entries gives
    // 2 per cost entry. A mode outside the three keeps None and 0.
    if (troop) {
        tokens = Tokens::PerUnit;
        count = static_cast<int>(eats().size());
    } else if (mode() == OpenHeroAnimationType::HeroAscended) {
        tokens = Tokens::PerCostEntry;
        count = costEntries();
    } else if (mode() == OpenHeroAnimationType::EquipLevelUp) {
        // Nothing flies for a piece, but its show still plays to the end and hands over to the
        // result: a window that only waited for a tap showed the player an icon and no way on.
        tokens = Tokens::PerUnit;
    }
    sequence_.Begin(stage(nullptr, [this](int entry) { return tokenIcon(entry); }), count, tokens);
    showLight();
}

// The entry is checked only against the upper end, so callers must pass zero or more. With two
// cost entries, 0 and 1 read the list and 2 falls back to an item icon without a name.
std::pair<IconType, std::string> Window_EquipAnimationScript::tokenIcon(int entry) const {
    if (mode() == OpenHeroAnimationType::HeroAscended) {
        if (const auto* list = std::any_cast<std::vector<QingQiuJiChuShuJu>>(&param_.ReqBaseDatas);
            list && entry < static_cast<int>(list->size()))
            return {static_cast<IconType>((*list)[entry].IconType), (*list)[entry].IconName};
        return {IconType::Item, ""};
    }
    const TroopList list = eats();
    // The two branches differ in type, so the conditional makes a temporary shared_ptr, and the
    // const reference keeps it alive to the end of the function.
    const auto& troop = entry < static_cast<int>(list.size()) ? list[entry] : nullptr;
    return {IconType::TroopsIcon, troop && troop->ConfTroops ? std::string(troop->ConfTroops->card) : ""};
}

void Window_EquipAnimationScript::closeUI() {
    endShow(param_.CallBack);
    // Plain Id means 1843 inside this class, even for the troop window that inherits this method,
    // so the base's own Id is named to hide the window that is really open.
    UITwoManager::HideWindow(UIWindow::Id);
}

void Window_EquipAnimationScript::OnClose() {
    DialogWindow::OnClose();
    closeShow();
}
