/*
 * Draws a troop card and turns a tap on it into what its opener asked for. FillGrid supplies a
 * scrolling grid with a limited number of rows, and InitUI puts a troop on a row and stores the
 * type and action that onHandleClick reads at the tap. The cover image is part of the logic and
 * not just decoration: block shows it, and a tap is refused while it is active. Since a row can be
 * given another troop, InitUI first resets the highlight, info button, team label and cover.
 */
#include "features/teams/TroopsItem_New.h"

#include <algorithm>
#include <any>

#include "config/tables/ConfRelation.h"
#include "config/tables/ConfTroops.h"
#include "engine/EngineLog.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "features/viewparts/ViewElements.h"
#include "features/teams/TeamRows.h"
#include "features/teams/Window_TroopInfoScript.h"
#include "state/EditTeamNewModel.h"
#include "state/StateHooks.h"
#include "state/TroopData.h"
#include "ui/DialogServices.h"
#include "ui/GameButton.h"
#include "ui/LanguageManager.h"
#include "ui/ResourcePath.h"
#include "ui/ScrollViewLoop.h"
#include "ui/UGUIHelper.h"
#include "ui/UITwoManager.h"
#include "ui/ViewTemplateLoader.h"

namespace {
constexpr int kTroopInfo = Window_TroopInfoScript::Id;
// The troop lesson points at the row of the troop it gives.
constexpr int kGuideTroopRow = 90013, kGuideListTroopSn = 21101;

std::string text(const char* key) { return LanguageManager::Instance().GetLanguageText(key); }
}  // namespace

TroopsItem_New* TroopsItem_New::GetTroopsItem(engine::SceneObject* parent, const std::string& path) {
    auto* row = team_rows::MakeRow<TroopsItem_New>(parent, path);
    if (row) row->bind();
    return row;
}

// `count` is the number of entries and `cells` the most rows to build for them: 200 entries with
// 30 cells need 30 rows, 10 entries need 10.
void TroopsItem_New::FillGrid(ScrollViewLoop* grid, int count, int columns, int cells, float spacing,
                              std::function<void(int index, engine::SceneObject* row)> update, int startIndex,
                              bool startTop, float cellWidth) {
    if (!grid || !grid->content()) return;
    grid->LoopState = true;
    grid->GroupSize = columns;
    grid->MaxCount = count;
    grid->Spacing = spacing;
    grid->ChildSize = {cellWidth, 268};
    engine::SceneObject& content = grid->content()->gameObject();
    const int wanted = std::min(count, cells);
    // Starts at the rows already there, so a refill adds only what is missing: with 4 present and
    // 30 wanted, 26 are made. Surplus rows are not removed here.
    for (int i = content.childCount(); i < wanted; ++i)
        if (TroopsItem_New* row = GetTroopsItem(&content, TemplateName)) row->gameObject().SetActive(true);
    // The handler and the sizes above are set before InitScrollView, which starts the grid with
    // them.
    grid->OnUpdateItem = std::move(update);
    grid->FitLineToView();
    grid->InitScrollView(startIndex, true, startTop);
}

// Reaches only troops that currently have a row; one scrolled out of the grid may have none, and
// then visit is not called. The match uses the id stored by the row's last InitUI.
void TroopsItem_New::EachShowing(ScrollViewLoop* grid, std::int32_t troopId, const std::function<void(TroopsItem_New&)>& visit) {
    if (!grid || !grid->content()) return;
    engine::SceneObject& content = grid->content()->gameObject();
    for (int i = 0; i < content.childCount(); ++i)
        if (auto* item = content.GetChild(i)->GetComponent<TroopsItem_New>(); item && item->troopID() == troopId) visit(*item);
}

// The const_cast lets const methods such as IsBlocked look up children, as the object is handed on
// as non-const.
engine::SceneObject* TroopsItem_New::child(const char* path) const {
    return hero_view::Find(const_cast<engine::SceneObject*>(&gameObject()), path);
}

void TroopsItem_New::bind() {
    if (bound_) return;
    // Both GetTroopsItem and InitUI call bind. Without this flag each InitUI would add another
    // listener, and one tap would run the action several times.
    bound_ = true;
    if (auto* card = hero_view::Find<GameButton>(&gameObject(), "GameButton_Bg"))
        card->onEnableClick().AddListener([this] { onHandleClick(); });
    if (auto* info = hero_view::Find<GameButton>(&gameObject(), "GameButton_Info"))
        info->onEnableClick().AddListener([this] {
            // The troop is read at the tap and not when the listener is added, so a reused row
            // opens its current one. Nothing opens during a guide or on an empty card. The window
            // gets the bare troop pointer here, but the result of ParamOf from a tap on the card.
            if (StateHooks::IsGuide() || !troopData_) return;
            UITwoManager::ShowWindow(kTroopInfo, std::any(troopData_));
        });
}

void TroopsItem_New::SetItemBright(bool on) { hero_view::Show(child("Rect_Light"), on); }

void TroopsItem_New::SetChosen(bool chosen) {
    // The sense is reversed: a chosen card has its button disabled. InitUI sets the same flag on
    // level-up cards, so SetChosen has to follow InitUI there.
    if (auto* card = hero_view::Find<GameButton>(&gameObject(), "GameButton_Bg")) card->IsButtonEnable = !chosen;
}

bool TroopsItem_New::IsBlocked() const {
    engine::SceneObject* cover = child("Image_NoTouch");
    // A row without the cover child counts as not blocked. activeSelf looks at the cover's own
    // flag, so a hidden parent does not change the answer.
    return cover && cover->activeSelf();
}

void TroopsItem_New::block(const char* key) {
    hero_view::SetText(hero_view::Find<engine::Text>(child("Image_NoTouch"), "Text_NoTouch"), text(key));
    hero_view::Show(child("Image_NoTouch"), true);
}

void TroopsItem_New::InitUI(std::shared_ptr<TroopData> data, OpenTroopItemType type, bool isShowTeam,
                            std::int32_t limitStar, std::int32_t position, Action action) {
    bind();
    openTroopItemType_ = type;
    troopData_ = std::move(data);
    troopID_ = troopData_ ? troopData_->ID : 0;
    isShowTeam_ = isShowTeam;
    action_ = std::move(action);
    EditTeamNewModel& model = EditTeamNewModel::Instance();
    bool light = false;
    // With isShowTeam the card is matched by troop id, otherwise by slot. With OperatePosition 2,
    // the card at position 2 is lit whichever troop it holds, even none.
    if (type == OpenTroopItemType::FromEditTeam)
        light = isShowTeam ? model.OperateDataId == troopID_ : position == model.OperatePosition;
    SetItemBright(light);
    hero_view::Show(child("GameButton_Info"), isShowTeam);
    hero_view::Show(child("Image_Team"), false);
    hero_view::Show(child("Image_NoTouch"), false);
    // An empty slot still has its highlight set above; everything below needs the troop's config
    // row.
    if (!troopData_ || !troopData_->ConfTroops) return;
    const ConfTroops& conf = *troopData_->ConfTroops;
    engine::SceneObject* card = child("GameButton_Bg");
    hero_view::SetIcon(hero_view::Find(card, "Image_TroopsIcon"), IconType::TroopsIcon, std::string(conf.card));
    if (auto* frame = hero_view::Find<engine::Image>(card, "Image_Fram")) frame->set_color(hero_view::ElementColour(conf.relation));
    if (auto relation = ConfRelation::Get(conf.relation))
        hero_view::SetIcon(hero_view::Find(card, "Image_Fram"), IconType::TroopsIcon, std::string(relation->troopFrameImage));
    hero_view::SetIcon(hero_view::Find(card, "Image_Professional"), IconType::HeroTypeIcon, std::string(conf.typeIcon));
    hero_view::SetText(hero_view::Find<engine::Text>(card, "Text_Level"),
                       LanguageManager::Instance().GetLanguageText("UI_Window_EditTeamScript_15", troopData_->Level));
    hero_view::ShowFirst(hero_view::Find(card, "Rect_Stars"), conf.star);
    if (isShowTeam) {
        if (auto teams = model.GetTroopInTeamList(troopID_, true); teams && !teams->empty()) {
            std::string list;
            // Teams 1 and 3 become "1 3". From five teams on, the label's font drops from 26 to
            // 22.
            for (std::int32_t id : *teams) list += (list.empty() ? "" : " ") + std::to_string(id);
            if (auto* label = hero_view::Find<engine::Text>(child("Image_Team"), "Text_Team")) {
                label->set_fontSize(teams->size() >= 5 ? 22 : 26);
                label->set_text(LanguageManager::Instance().GetLanguageText("UI_Window_HeroListScript_02", list));
            }
            hero_view::Show(child("Image_Team"), true);
        }
    }
    // A star equal to the limit is allowed: with limit 4, a four-star troop stays open and a
    // five-star one is covered.
    if (conf.star > limitStar) block("special_team_troop_allowed_txt");
    if (type == OpenTroopItemType::FromTroopLevelUp) {
        // For level-up cards isShowTeam also decides whether the card's button is enabled at all.
        if (auto* button = hero_view::Find<GameButton>(&gameObject(), "GameButton_Bg")) button->IsButtonEnable = isShowTeam;
        // A cover from the star limit keeps its text. Otherwise the first reason that applies is
        // shown: a troop that is both in a team and locked gives the team text.
        if (isShowTeam && !IsBlocked()) {
            if (model.GetTroopInTeamList(troopID_, true).value_or(std::vector<std::int32_t>{}).size() > 0)
                block("UI_Window_HeroLevelUp_10");
            else if (troopData_->IsLock)
                block("barracks_level_up_panel_desc_003");
            else if (model.IsTroopInAllianceWarDefTeam(troopID_, true))
                block("alliance_war_troop_in_war_team_txt");
        }
    }
    // The test is on the config sn and not on the troop's own id, so any troop of that kind
    // registers its row.
    if (conf.sn == kGuideListTroopSn) DialogServices::GuideManagerAdd(kGuideTroopRow, &gameObject());
}

void TroopsItem_New::onHandleClick() {
    // A covered card never acts: a locked or out-of-limit troop is never picked or consumed.
    if (IsBlocked()) {
        engine::EngineLog::Log("TroopsItem_New: the card is covered, troop " + std::to_string(troopID_));
        return;
    }
    switch (openTroopItemType_) {
        case OpenTroopItemType::None:
            if (troopData_)
                UITwoManager::ShowWindow(kTroopInfo, std::any(Window_TroopInfoScript::ParamOf(troopData_, OpenTroopInfoType::None)));
            break;
        case OpenTroopItemType::FromEditTeam:
        case OpenTroopItemType::FromTroopsList:
        case OpenTroopItemType::FromTroopLevelUp:
            // An empty slot passes a null troop, so the action has to accept one.
            if (action_) action_(troopData_);
            break;
        case OpenTroopItemType::FromRaid: break;
    }
}
