/*
 * Fills the tip for one equipment piece, places it and answers its two buttons. OnOpen stores the
 * piece, the callback and the two ids, and the button handlers read them later, so they act on
 * whatever the last opening left there. One button runs the callback; the other sends a wear or
 * take-off request picked by the label's current text.
 */
#include "features/heroes/HeroEquipItemTips.h"

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "features/viewparts/ViewElements.h"
#include "features/heroes/Window_HeroInfoScript.h"
#include "foundation/EventHelper.h"
#include "net/Net.h"
#include "protocol/schema/equipment.pb.h"
#include "ui/GameButton.h"
#include "ui/LanguageManager.h"
#include "ui/TipManager.h"
#include "ui/TipPlacement.h"
#include "ui/UITwoManager.h"

void HeroEquipItemTips::OnOpen(const tip_args::HeroEquipItem& args) {
    // Listeners are added once per component; otherwise a tip opened for the third time would
    // answer one click three times.
    if (!bound_) {
        if (auto* up = TipPlacement::Named<GameButton>(*this, "GameButton_EquipHeroUp"))
            up->onEnableClick().AddListener([this] { EquipHeroUp(); });
        if (auto* down = TipPlacement::Named<GameButton>(*this, "GameButton_EquipHeroDown"))
            down->onEnableClick().AddListener([this] { EquipHeroDown(); });
        bound_ = true;
    }
    equipData = args.equipData;
    action = args.action;
    // Placed first, because HoldInside corrects the position the tip has by then.
    transform().SetPosition({args.pos.x, args.pos.y, 0});
    // A piece at the list's edge would hang its tip half off the screen, out of the player's reach.
    if (auto* rect = TipPlacement::RectOf(*this)) TipPlacement::HoldInside(*rect);
    heroid = args.hero;
    equipid = args.equip;
}

void HeroEquipItemTips::EquipHeroUp() {
    if (action) EventHelper::Instance.Do(action, equipData);
    // The piece's details open over the hero, whose slot stays picked for when the player is back.
    TipManager::Instance().HideHeroEquipItemTip(false);
}

void HeroEquipItemTips::EquipHeroDown() {
    engine::Transform& root = gameObject().transform();
    engine::Text* label = nullptr;
    // Child counts are tested before each GetChild, so a differently built tip ends up with no
    // label instead of a bad access.
    if (root.childCount() > 1 && root.GetChild(1)->childCount() > 0)
        label = root.GetChild(1)->GetChild(0)->gameObject().GetComponent<engine::Text>();
    buttonTextUnLoad = label ? label->text() : std::string();
    LanguageManager& lang = LanguageManager::Instance();
    // Ids still at 0 send nothing, but the tip is hidden all the same when the label matched.
    const bool ids = heroid > 0 && equipid > 0;
    if (buttonTextUnLoad == lang.GetLanguageText("equip_ui_title_06")) {
        if (ids) {
            msg::CSEquipHeroUp request;
            request.set_heroid(static_cast<std::int32_t>(heroid));
            request.set_targetid(static_cast<std::int32_t>(equipid));
            Functions::Net::Send(request, true);
        }
    } else if (buttonTextUnLoad == lang.GetLanguageText("equip_ui_title_07")) {
        if (ids) {
            msg::CSEquipHeroDown request;
            request.set_targetid(static_cast<std::int32_t>(equipid));
            Functions::Net::Send(request, true);
        }
    } else {
        // A label that matches neither text leaves the tip open.
        return;
    }
    TipManager::Instance().HideHeroEquipItemTip();
}

void HeroEquipItemTips::OnClose() {
    // The cast gives null for an absent window as well as for one of another type.
    if (auto* info = dynamic_cast<Window_HeroInfoScript*>(UITwoManager::GetWindow(HeroInfoId))) info->OnCloseEquipItemTip();
}
