/*
 * Builds and refills one slot row of a team. CreateItem makes the row and wires its empty-face
 * button; initUI then stores the slot's data and callbacks, picks the visible blocks from the
 * hero's presence and the requested type, and leaves their content to fillHero and fillTroop.
 * Those two keep one hero card and one troop cell for reuse and route their clicks back here
 * through lambdas. The click handlers read the callbacks and position stored by the latest initUI,
 * so a refill changes what a click does without new wiring.
 */
#include "features/teams/HeroAndSoldierItem_New.h"

#include <any>
#include <string>

#include "config/tables/ConfBuffUp.h"
#include "config/tables/ConfHero.h"
#include "config/tables/ConfTroops.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "features/viewparts/HeroItem_New.h"
#include "features/viewparts/ViewElements.h"
#include "features/missions/guide/GuideManager.h"
#include "features/teams/TeamRows.h"
#include "features/teams/TroopRules.h"
#include "features/teams/TroopsItem_New.h"
#include "state/EditTeamNewModel.h"
#include "state/HeroData.h"
#include "state/HeroWindowParams.h"
#include "state/TroopData.h"
#include "ui/DialogServices.h"
#include "ui/GameButton.h"
#include "ui/LanguageManager.h"
#include "ui/ResourcePath.h"
#include "ui/UGUIHelper.h"
#include "ui/UITwoManager.h"
#include "ui/ViewTemplateLoader.h"

namespace {
constexpr int kHeroInfo = 1204;
// Rect_Buff1 to Rect_Buff6 are hidden before each fill; a stat column above this number would stay
// visible from an earlier troop.
constexpr int kBuffRows = 6;
// The team lessons point at the slot of their hero and at the default troop's cell.
constexpr int kGuideChangeHero = 100002, kGuideChangeHero2 = 240004, kGuideSlotTroop = 90012, kGuideSlotTroopSn = 1;

std::string buffText(std::int32_t value) {
    return LanguageManager::Instance().GetLanguageText("UI_Window_EditTeamScript_16", value);
}
}  // namespace

// Returns null when the template gives no object; a new row has no hero, troop or callbacks until
// initUI runs.
HeroAndSoldierItem_New* HeroAndSoldierItem_New::CreateItem(engine::SceneObject* parent) {
    auto* row = team_rows::MakeRow<HeroAndSoldierItem_New>(parent, TemplateName);
    if (row) row->bind();
    return row;
}

engine::SceneObject* HeroAndSoldierItem_New::child(const char* path) const {
    return hero_view::Find(const_cast<engine::SceneObject*>(&gameObject()), path);
}

// CreateItem and initUI both call this, the latter for a row whose component was already in place.
// The flag keeps the listener single; a second one would run OnClickNoData twice for a click.
void HeroAndSoldierItem_New::bind() {
    if (bound_) return;
    bound_ = true;
    if (auto* empty = hero_view::Find<GameButton>(&gameObject(), "GameButton_NoData"))
        empty->onEnableClick().AddListener([this] { OnClickNoData(); });
}

void HeroAndSoldierItem_New::initUI(std::shared_ptr<HeroData> heroData, std::shared_ptr<TroopData> troopData,
                                    SlotAction onClickHero, SlotAction onClickTroop, ShowHeroAndSoldierType type,
                                    std::int32_t position, std::function<void()> updateTeam) {
    bind();
    heroData_ = std::move(heroData);
    troopData_ = std::move(troopData);
    position_ = position;
    onClickHero_ = std::move(onClickHero);
    onClickTroop_ = std::move(onClickTroop);
    updateTeam_ = std::move(updateTeam);
    const bool has = heroData_ != nullptr;
    hero_view::Show(child("GameButton_NoData"), !has);
    // Both shows the hero and troop blocks together, but leaves out the cost, which needs
    // ShowHero, and the name and property blocks, which need ShowTroop.
    const bool showHero = type == ShowHeroAndSoldierType::ShowHero || type == ShowHeroAndSoldierType::Both;
    const bool showTroop = type == ShowHeroAndSoldierType::ShowTroop || type == ShowHeroAndSoldierType::Both;
    const bool troopOnly = type == ShowHeroAndSoldierType::ShowTroop;
    if (!has) {
        // Only an empty slot can be lit, and only when it is the one being edited: with
        // OperatePosition 3, the empty row at position 3 lights up for ShowTroop but not for Both.
        hero_view::Show(child("Rect_Light"),
                        type != ShowHeroAndSoldierType::Both && position_ == EditTeamNewModel::Instance().OperatePosition);
        // A slot without a hero hides every content block, even if a troop was passed in, and the
        // cached card and cell stay in place for the next fill.
        for (const char* path : {"Transform_Hero", "Rect_TeamCost", "Transform_Troops", "Image_TroopPropertyBg",
                                 "Rect_TroopProperty", "Text_Name"})
            hero_view::Show(child(path), false);
        return;
    }
    hero_view::Show(child("Rect_Light"), false);
    hero_view::SetText(hero_view::Find<engine::Text>(child("Rect_TeamCost"), "Text_TeamCost"), std::to_string(heroData_->TeamCost));
    hero_view::Show(child("Transform_Hero"), showHero);
    hero_view::Show(child("Rect_TeamCost"), type == ShowHeroAndSoldierType::ShowHero);
    hero_view::Show(child("Transform_Troops"), showTroop);
    hero_view::Show(child("Image_TroopPropertyBg"), troopOnly);
    hero_view::Show(child("Rect_TroopProperty"), troopOnly);
    hero_view::Show(child("Text_Name"), troopOnly);
    if (showTroop) fillTroop();
    if (showHero) fillHero();
}

void HeroAndSoldierItem_New::fillHero() {
    engine::SceneObject* holder = child("Transform_Hero");
    if (!holder) return;
    // A card already sitting as the holder's first child is adopted before a new one is made, and
    // the pointer is kept, so a refill does not stack a second card.
    if (!heroItem_) {
        if (holder->childCount() > 0) heroItem_ = holder->GetChild(0)->GetComponent<HeroItem_New>();
        if (!heroItem_) heroItem_ = HeroItem_New::GetHeroItem(holder);
    }
    if (!heroItem_) return;
    heroItem_->IniUI(heroData_, OpenHeroInfoType::FromEditTeam, false, 0,
                     [this](const std::shared_ptr<HeroData>& hero) { OperateHero(hero); },
                     [this](const std::shared_ptr<HeroData>& hero) { OperaterEquip(hero); });
    heroItem_->gameObject().SetActive(true);
    // A hero without a config row gives 0 here, and the tests below keep that 0 from matching a
    // guide id.
    const std::int32_t sn = heroData_ && heroData_->ConfHero ? heroData_->ConfHero->sn : 0;
    if (sn != 0 && sn == GuideId::Guide_Hero1) DialogServices::GuideManagerAdd(kGuideChangeHero, holder);
    else if (sn != 0 && sn == GuideId::Guide_Hero3) DialogServices::GuideManagerAdd(kGuideChangeHero2, holder);
}

void HeroAndSoldierItem_New::fillTroop() {
    engine::SceneObject* holder = child("Transform_Troops");
    if (!holder) return;
    if (!troopsItem_) {
        if (holder->childCount() > 0) troopsItem_ = holder->GetChild(0)->GetComponent<TroopsItem_New>();
        if (!troopsItem_) troopsItem_ = TroopsItem_New::GetTroopsItem(holder, TroopsItem_New::TemplateName);
    }
    // The cell is filled even when troopData_ is null; only the guide hook and the texts below
    // need a troop with its config row.
    if (troopsItem_)
        troopsItem_->InitUI(troopData_, OpenTroopItemType::FromEditTeam, false, TroopsItem_New::NoLimit, position_,
                            [this](const std::shared_ptr<TroopData>& troop) { onHandleClickTroop(troop); });
    if (troopData_ && troopData_->ConfTroops && troopData_->ConfTroops->sn == kGuideSlotTroopSn)
        DialogServices::GuideManagerAdd(kGuideSlotTroop, holder);
    engine::SceneObject* property = child("Rect_TroopProperty");
    // This has to come before the early return: a row refilled with no troop, or with one that has
    // fewer stats, would otherwise keep showing buffs of the last one.
    for (int n = 1; n <= kBuffRows; ++n) hero_view::Show(hero_view::Find(property, "Rect_Buff" + std::to_string(n)), false);
    if (!troopData_ || !troopData_->ConfTroops) return;
    const ConfTroops& conf = *troopData_->ConfTroops;
    hero_view::SetText(hero_view::Find<engine::Text>(&gameObject(), "Text_Name"),
                       LanguageManager::Instance().GetLanguageText(std::string(conf.name)));
    // Each stat brings its own column, so the visible rows need not be adjacent: a stat with
    // column 3 and value 120 shows Rect_Buff3 and puts 120, through the language text, into
    // Text_Buff3.
    for (const troop_rules::Stat& stat : troop_rules::ShownStats(*troopData_)) {
        engine::SceneObject* buff = hero_view::Find(property, "Rect_Buff" + std::to_string(stat.column));
        hero_view::Show(buff, true);
        troop_rules::NameStat(buff, stat.column);
        hero_view::SetText(hero_view::Find<engine::Text>(buff, "Text_Buff" + std::to_string(stat.column)), buffText(stat.value));
    }
}

// With a hero, the click goes to the owner by position. With null, the owner's callback is passed
// over and the slot is written straight into the edit model, with 0 and NoLimit as its values.
void HeroAndSoldierItem_New::OperateHero(const std::shared_ptr<HeroData>& hero) {
    if (hero) {
        if (onClickHero_) onClickHero_(position_);
        return;
    }
    EditTeamNewModel& model = EditTeamNewModel::Instance();
    model.SetTeamHeroInfo(model.OperateTeamId, position_, 0, TroopsItem_New::NoLimit);
}

void HeroAndSoldierItem_New::OperaterEquip(const std::shared_ptr<HeroData>& hero) {
    WindowParams::HeroInfo info;
    info.closeAction = updateTeam_;
    info.HeroData = hero;
    info.OpenHeroInfoType = OpenHeroInfoType::FromEditTeam;
    // The record travels inside std::any, so the receiver must read it back as exactly
    // WindowParams::HeroInfo; a cast to another type fails.
    UITwoManager::ShowWindow(kHeroInfo, std::any(std::move(info)));
}

// The troop argument is ignored; the owner is told only which slot was clicked.
void HeroAndSoldierItem_New::onHandleClickTroop(const std::shared_ptr<TroopData>&) {
    if (onClickTroop_) onClickTroop_(position_);
}

// An empty slot uses the same callback as a filled hero card, so the owner cannot tell the two
// apart from the call itself.
void HeroAndSoldierItem_New::OnClickNoData() {
    if (onClickHero_) onClickHero_(position_);
}
