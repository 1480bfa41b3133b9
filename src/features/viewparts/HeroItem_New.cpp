/*
 * Builds and reuses the card that shows one hero, or an empty slot, in the hero list, the team
 * editor, level-up, break-up and raids. IniUI draws the card, then the open type decides which
 * reasons may cover it, and takeTaps finally switches the buttons by the result. A tap goes
 * through OnClickHero, which by the same open type runs the owner's action or toggles the hero in
 * a pick list. The pick lists in HeroLevelUpPicks and HeroBreakUp are shared by the rows, and each
 * card reads its selection light from them. Recycled rows wait inactive under a holder object and
 * need IniUI again before use.
 */
#include "features/viewparts/HeroItem_New.h"

#include "features/heroes/HeroBreakUp.h"

#include <string>
#include <vector>

#include "config/tables/ConfClass.h"
#include "config/tables/ConfFamily.h"
#include "config/tables/ConfHero.h"
#include "config/tables/ConfRelation.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "features/viewparts/ViewElements.h"
#include "features/missions/guide/GuideManager.h"
#include "battle/flow/BattleHooks.h"
#include "ui/DialogServices.h"
#include "state/ApplicationModel.h"
#include "state/EditTeamNewModel.h"
#include "state/HeroData.h"
#include "state/TalentModel.h"
#include "ui/GameButton.h"
#include "ui/LanguageManager.h"
#include "ui/ResourcePath.h"
#include "ui/UGUIHelper.h"
#include "ui/ViewTemplateLoader.h"
#include "ui/TipManager.h"
#include "ui/UITwoManager.h"
#include "ui/Window_TwiceNotarizeScript.h"
#include "state/StateHooks.h"
#include "state/TeamData.h"

#include <algorithm>
#include <any>

namespace {

using hero_view::kConfirmDialog;
using hero_view::kHeroInfo;

// The entries are weak, so a parked row that gets destroyed leaves an empty entry instead of a
// dangling pointer; readers skip such entries.
std::vector<engine::WeakRef<HeroItem_New>>& pool() {
    static std::vector<engine::WeakRef<HeroItem_New>> rows;
    return rows;
}

engine::SceneObject* poolHolder() {
    static engine::WeakRef<engine::SceneObject> holder;
    if (!holder) {
        engine::SceneObject* o = engine::SceneObject::Create("heroItemPools");
        engine::SceneObject::DontDestroyOnLoad(o);
        holder = o;
    }
    return holder.get();
}

// The rank marks: dark marks for every rank the hero can reach, lit ones for the ranks it has. An
// experience card has no ranks and no strip.
void showRanks(engine::SceneObject* hero, bool ranked, int maxTitle, int rank) {
    hero_view::Show(hero_view::Find(hero, "Rect_Rank"), ranked);
    hero_view::ShowFirst(hero_view::Find(hero, "Rect_Rank/Dark"), ranked ? maxTitle : 0);
    hero_view::ShowFirst(hero_view::Find(hero, "Rect_Rank/Lit"), ranked ? rank : 0);
}

// The strip grows with the ranks the hero can reach, and the talent badge stands over the last
// slot, so that it never hides one: its foot is 10 units above that slot's centre.
void layRanks(engine::SceneObject* hero, int maxTitle) {
    engine::SceneObject* strip = hero_view::Find(hero, "Rect_Rank");
    auto* stripRect = strip ? strip->GetComponent<engine::RectTransform>() : nullptr;
    if (!stripRect) return;
    // With maxTitle 5 the strip is 5 * 15 + 10 = 85 units high. The resize comes before the slot's
    // position is read, so a slot that moves with the strip is read at its final place.
    stripRect->SetSizeDelta({stripRect->sizeDelta().x, static_cast<float>(maxTitle) * 15.0f + 10.0f});
    engine::SceneObject* slots = hero_view::Find(strip, "Dark");
    engine::SceneObject* badge = hero_view::Find(hero, "Image_TalentLevel");
    if (!slots || !badge || maxTitle < 1 || maxTitle > slots->childCount()) return;
    auto* badgeRect = badge->GetComponent<engine::RectTransform>();
    if (!badgeRect) return;
    // Badge and slot have different parents, so the slot's world position is copied first and the
    // lift of 10 is then added in the badge's own local space.
    badgeRect->SetPosition(slots->GetChild(maxTitle - 1)->transform().position());
    const engine::Vector3 at = badgeRect->localPosition();
    badgeRect->SetLocalPosition({at.x, at.y + 10.0f, at.z});
}

}  // namespace

HeroItem_New* HeroItem_New::GetHeroItem(engine::SceneObject* parent) {
    ViewTemplateLoader::Template view = ViewTemplateLoader::Load(ResourcePath::GetUIPrefabPath(TemplateName));
    engine::SceneObject* root = view ? UGUIHelper::AddChild(parent, view.get(), true) : nullptr;
    if (!root) return nullptr;
    auto* row = root->GetComponent<HeroItem_New>();
    if (!row) row = root->AddComponent<HeroItem_New>();
    if (auto* rect = root->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0, -18});
    return row;
}

HeroItem_New* HeroItem_New::GetHeroItemByPool(engine::SceneObject* parent) {
    auto& rows = pool();
    // Takes the row parked last and drops entries whose row is gone. Recycling clears the hero and
    // the actions but not the drawn face or the open type, so the caller must run IniUI on the row
    // it gets.
    while (!rows.empty()) {
        HeroItem_New* row = rows.back().get();
        rows.pop_back();
        if (!row) continue;
        hero_view::Adopt(*row, parent);
        return row;
    }
    return GetHeroItem(parent);
}

// Clearing the hero and the actions releases what they hold, so a parked row keeps no window's
// objects alive through them. Hand a row in once per use: a second entry in the pool would give
// the same row to two owners.
void HeroItem_New::RecycleHeroItem_New(HeroItem_New* row) {
    if (!row) return;
    row->gameObject().SetActive(false);
    row->transform().SetParent(&poolHolder()->transform(), false);
    row->hero_.reset();
    row->clickAction_ = nullptr;
    row->updateTeam_ = nullptr;
    row->clickNoDataAction_ = nullptr;
    pool().emplace_back(row);
}

std::size_t HeroItem_New::PooledCount() {
    std::size_t n = 0;
    for (const auto& r : pool()) n += r ? 1 : 0;
    return n;
}

std::int32_t HeroItem_New::ID() const { return hero_ ? hero_->ID : 0; }

void HeroItem_New::bindClick() {
    // IniUI runs at each reuse, but the listeners stay on the buttons. A second set would run a
    // pick twice for one tap, selecting the hero and dropping it again.
    if (clickBound_) return;
    if (auto* button = GetComponent<GameButton>()) {
        button->onEnableClick().AddListener([this] { OnClickHero(); });
        clickBound_ = true;
    }
    if (auto* question = hero_view::Find<GameButton>(&gameObject(), "GameButton_Question"))
        question->onEnableClick().AddListener([this] { ShowHeroInfo(); });
    if (auto* down = hero_view::Find<GameButton>(&gameObject(), "GameButton_Down"))
        down->onEnableClick().AddListener([this] { DownTeam(); });
    if (auto* empty = hero_view::Find<GameButton>(&gameObject(), "Image_NoData/Image_NoDataBtn"))
        empty->onEnableClick().AddListener([this] { ClickNoData(); });
}

void HeroItem_New::IniUI(std::shared_ptr<HeroData> hero, OpenHeroInfoType openType, bool showTeam, std::int32_t limitStar,
                         Action clickAction, Action updateTeam) {
    bindClick();
    hero_ = std::move(hero);
    openType_ = openType;
    clickAction_ = std::move(clickAction);
    updateTeam_ = std::move(updateTeam);
    engine::SceneObject* row = &gameObject();
    // A hero without its table row is treated as an empty slot, because the drawing below reads
    // ConfHero.
    const bool has = hero_ && hero_->ConfHero;
    hero_view::Show(hero_view::Find(row, "Image_NoData"), !has);
    hero_view::Show(hero_view::Find(row, "Rect_Hero"), has);
    // A reused row may still show these from its last hero. Image_NoTouch matters most: block()
    // does nothing while the cover is shown, so an old cover would keep its old reason.
    for (const char* part : {"Rect_Effect", "GameButton_Question", "GameButton_Down", "Image_NoTouch"})
        hero_view::Show(hero_view::Find(row, part), false);
    if (!has) {
        takeTaps();
        return;
    }
    const ConfHero& conf = *hero_->ConfHero;
    if (const auto& relation = ConfRelation::Get(conf.relation)) {
        hero_view::SetIcon(hero_view::Find(row, "Rect_Hero/Image_Bg"), IconType::HeroFrame, std::string(relation->cardFrameImage));
        hero_view::SetIcon(hero_view::Find(row, "Rect_Hero/Image_AvatarBg"), IconType::HeroFrame, std::string(relation->avatarBg));
        hero_view::SetIcon(hero_view::Find(row, "Rect_Hero/Rect_Bottom"), IconType::HeroFrame,
                           "icon_hero_frame_namebg" + std::to_string(relation->sn));
    }
    hero_view::SetIcon(hero_view::Find(row, "Rect_Hero/Image_HeroIcon"), IconType::YXIcon, std::string(conf.icon));
    hero_view::SetText(hero_view::Find<engine::Text>(row, "Rect_Hero/Text_HeroLevel"), "Lv." + std::to_string(hero_->HeroLevel));
    hero_view::SetText(hero_view::Find<engine::Text>(row, "Rect_Hero/Text_HeroName"), hero_->Name);
    hero_view::SetText(hero_view::Find<engine::Text>(row, "Rect_Hero/Text_PowerNums"), std::to_string(hero_->FightNum));
    hero_view::ShowFirst(hero_view::Find(row, "Rect_Hero/Rect_Stars"), conf.star);
    showRanks(hero_view::Find(row, "Rect_Hero"), conf.exp != 1, conf.maxTitle, hero_->Dhero.rank());
    layRanks(hero_view::Find(row, "Rect_Hero"), conf.maxTitle);
    // For example, a classed hero of rank 1 has no class badge in the hero list, one of rank 2
    // gets it while talents are on, and in the break-up list both have it even with talents off.
    const bool talentOn = TalentModel::Instance().TalentSwitch();
    // The break-up list is chosen by class, so there every classed hero wears its badge.
    hero_view::Show(hero_view::Find(row, "Rect_Hero/Image_Class"),
                    hero_->ConfClass && (openType_ == OpenHeroInfoType::FromHeroBreakUp || (hero_->Dhero.rank() > 1 && talentOn)));
    showBadges(conf);
    hero_view::Show(hero_view::Find(row, "Rect_Hero/Image_TalentLevel"), talentOn && hero_->Dhero.talents_size() > 0);
    hero_view::SetText(hero_view::Find<engine::Text>(row, "Rect_Hero/Image_TalentLevel/Text_TalentLevel"),
                       std::to_string(hero_->Dhero.talents_size()));
    hero_view::Show(hero_view::Find(row, "Rect_Hero/Rect_ExpCard"), conf.exp == 1);
    hero_view::Show(hero_view::Find(row, "Rect_Hero/Rect_New"), hero_->IsNew && openType_ == OpenHeroInfoType::FromHeroList);
    // Team ids are joined with spaces: 1 and 3 become "1 3", which is put into the language text.
    // An empty string, from no teams or from showTeam being off, hides the tag.
    std::string teams;
    if (showTeam)
        if (auto list = EditTeamNewModel::Instance().GetHeroInTeamList(hero_->ID, true))
            for (std::int32_t id : *list) teams += (teams.empty() ? "" : " ") + std::to_string(id);
    hero_view::Show(hero_view::Find(row, "Rect_Hero/Image_Team"), !teams.empty());
    if (!teams.empty())
        hero_view::SetText(hero_view::Find<engine::Text>(row, "Rect_Hero/Image_Team/Text_Team"),
                           LanguageManager::Instance().GetLanguageText("UI_Window_HeroListScript_02", teams));
    // In the level-up window only rows with showTeam on are checked for reasons and get the info
    // button and the pick light; other rows stay uncovered.
    if (openType_ == OpenHeroInfoType::FromEditTeam) editTeamReasons(showTeam, limitStar);
    else if (openType_ == OpenHeroInfoType::FromHeroLevelUp && showTeam) levelUpReasons();
    else if (openType_ == OpenHeroInfoType::FromHeroBreakUp) breakUpReasons();
    registerGuideTargets(conf.sn);
    // Must come after the reasons, since it reads the cover they may have put up.
    takeTaps();
}

// A card covered by its reason, or shown where a tap on it has nothing to do, takes no tap: the
// cover's text says why, and a shown-only card is no control.
void HeroItem_New::takeTaps() {
    bool answers = false;
    if (hero_ && hero_->ConfHero && !IsBlocked()) switch (openType_) {
            case OpenHeroInfoType::FromHeroList:
            case OpenHeroInfoType::FromEditTeam:
            case OpenHeroInfoType::FromHeroLevelUp: answers = clickAction_ != nullptr; break;
            // Break-up needs no action to answer a tap, because breakUpPick changes the shared
            // list itself.
            case OpenHeroInfoType::FromHeroBreakUp: answers = true; break;
            default: break;
        }
    if (auto* button = GetComponent<GameButton>()) button->SetEnabled(answers);
    // The empty face's button is a control only where an empty slot has something to open.
    if (auto* empty = hero_view::Find<GameButton>(&gameObject(), "Image_NoData/Image_NoDataBtn"))
        empty->SetEnabled(!(hero_ && hero_->ConfHero) && openType_ == OpenHeroInfoType::FromRaids && clickNoDataAction_);
}

// IniUI does not touch this action, so it may be set before or after; calling takeTaps again
// updates the empty slot's button when it comes after.
void HeroItem_New::SetClickNoDataAction(std::function<void()> action) {
    clickNoDataAction_ = std::move(action);
    takeTaps();
}

void HeroItem_New::ClickNoData() {
    if (openType_ == OpenHeroInfoType::FromRaids && clickNoDataAction_) clickNoDataAction_();
}

// The hero lessons point at the rows of their heroes, each only once its lesson has begun.
void HeroItem_New::registerGuideTargets(std::int32_t sn) {
    const std::int32_t step = BattleHooks::GuideId.IsInstalled() ? BattleHooks::GuideId() : 0;
    if (sn == GuideId::Guide_Hero2) {
        if (step >= kGuideChangeHero) DialogServices::GuideManagerAdd(kGuideLevelUpHero, &gameObject());
    } else if (sn == GuideId::Guide_Hero4 && step < kGuideHeroListEnd) {
        // The second team lesson picks the same hero from the team editor's list.
        if (step >= kGuideSecondLessonFirst && step <= kGuideSecondLessonLast) DialogServices::GuideManagerAdd(kGuideSecondLessonHero, &gameObject());
        else if (step >= kGuideHeroList) DialogServices::GuideManagerAdd(kGuideHeroListHero, &gameObject());
    } else if (openType_ == OpenHeroInfoType::FromHeroLevelUp) {
        const auto& materials = GuideId::Guide_HeroList;
        // At most three materials become targets; the list index gives the id, so index 2
        // registers as kGuideMaterialFirst + 2.
        for (std::size_t i = 0; i < materials.size() && i < 3; ++i)
            if (sn == materials[i]) DialogServices::GuideManagerAdd(kGuideMaterialFirst + static_cast<int>(i), &gameObject());
    }
}

// The cover itself is the record of being blocked; there is no separate flag, so hiding
// Image_NoTouch unblocks the card. activeSelf looks at the cover alone, so a hidden parent does
// not change the answer.
bool HeroItem_New::IsBlocked() const {
    engine::SceneObject* cover = hero_view::Find(const_cast<engine::SceneObject*>(&gameObject()), "Image_NoTouch");
    return cover && cover->activeSelf();
}

void HeroItem_New::ShowEffect(bool on) { hero_view::Show(hero_view::Find(&gameObject(), "Rect_Effect"), on); }

// The first reason that holds covers the card with its text.
void HeroItem_New::block(const char* key) {
    if (IsBlocked()) return;
    // Only the pointer is kept, for the tip in OnClickHero, so the key must stay valid as long as
    // the row may use it; a string literal does.
    blockedBy_ = key;
    engine::SceneObject* cover = hero_view::Find(&gameObject(), "Image_NoTouch");
    hero_view::SetText(hero_view::Find<engine::Text>(cover, "Text_NoTouch"), LanguageManager::Instance().GetLanguageText(key));
    hero_view::Show(cover, true);
}

void HeroItem_New::editTeamReasons(bool showTeam, std::int32_t limitStar) {
    EditTeamNewModel& model = EditTeamNewModel::Instance();
    const bool replaced = model.OperateDataId == hero_->ID;
    ShowEffect(replaced);
    engine::SceneObject* row = &gameObject();
    if (!showTeam) {
        // With showTeam off no reason is checked: an OperatePosition other than 0 offers the down
        // button, and 0 offers the info button.
        hero_view::Show(hero_view::Find(row, model.OperatePosition != 0 ? "GameButton_Down" : "GameButton_Question"), true);
        return;
    }
    hero_view::Show(hero_view::Find(row, "GameButton_Question"), true);
    // The hero being replaced may itself be in the team; leaving here keeps the last reason below
    // from covering it.
    if (replaced) return;
    // The order decides which text is seen when several reasons hold. The star limit is inclusive:
    // with a limit of 5, a hero of 5 stars passes and one of 6 is covered.
    const TeamData& team = model.GetShowTeamData(model.OperateTeamId);
    if (team.teamId == static_cast<std::int32_t>(TeamType::AllianceBattleAtkTeam) && model.IsAllianceWarAtkTeamUsed(hero_->ID))
        block("alliance_war_hero_already_use_txt");
    else if (hero_->ConfHero->star > limitStar)
        block("special_team_hero_allowed_txt");
    else if (team.heroDict.ContainsValue(hero_->ID))
        block("UI_Window_HeroLevelUp_10");
}

void HeroItem_New::levelUpReasons() {
    EditTeamNewModel& model = EditTeamNewModel::Instance();
    hero_view::Show(hero_view::Find(&gameObject(), "GameButton_Question"), true);
    if (model.GetHeroInTeamList(hero_->ID, true).value_or(std::vector<std::int32_t>{}).size() > 0)
        block("UI_Window_HeroLevelUp_10");
    else if (hero_->IsLock)
        block("UI_Window_HeroLevelUp_11");
    else if (model.IsInAllianceWarDefTeam(hero_->ID, true))
        block("alliance_war_hero_in_war_team_txt");
    const auto& picks = HeroLevelUpPicks::ReturnHeroDatas;
    // The picks are matched by shared pointer, so the light needs the same hero object that was
    // picked, not another one with the same ID.
    ShowEffect(std::find(picks.begin(), picks.end(), hero_) != picks.end());
}

// The class badge's frame by element and icon by class, and the family icon: by the hero's family,
// or for a raid's hero by what its record says, while the family system is on.
void HeroItem_New::showBadges(const ConfHero& conf) {
    engine::SceneObject* row = &gameObject();
    if (hero_->ConfClass) {
        if (const auto& relation = ConfRelation::Get(conf.relation))
            hero_view::SetIcon(hero_view::Find(row, "Rect_Hero/Image_Class/Image_TalentBg"), IconType::Talent,
                               relation->heroCardClassBgFrame);
        hero_view::SetIcon(hero_view::Find(row, "Rect_Hero/Image_Class/Image_TalentIcon"), IconType::Talent, hero_->ConfClass->icon);
    }
    // Outside raids a family of 0 means none and hides the icon. For a raid hero IsHaveFamily
    // decides whether it is shown, but the picture still comes from conf.family.
    const bool has = openType_ == OpenHeroInfoType::FromRaids ? hero_->IsHaveFamily : conf.family > 0;
    const bool shown = has && ApplicationModel::Instance().FamilySwitch();
    engine::SceneObject* family = hero_view::Find(row, "Rect_Hero/FamilyIcon");
    hero_view::Show(family, shown);
    if (!shown) return;
    if (const auto& record = ConfFamily::Get(conf.family)) hero_view::SetIcon(family, IconType::Talent, record->icon);
}

void HeroItem_New::breakUpReasons() {
    engine::SceneObject* row = &gameObject();
    hero_view::Show(hero_view::Find(row, "GameButton_Question"), true);
    // A null reason leaves the card open. The light below is set either way and compares by ID,
    // unlike the level-up picks.
    if (const char* reason = HeroBreakUp::BlockReason(*hero_)) block(reason);
    const auto& picks = HeroBreakUp::SelectHeroDatas;
    ShowEffect(std::find(picks.begin(), picks.end(), hero_->ID) != picks.end());
}

void HeroItem_New::breakUpPick() {
    auto& picks = HeroBreakUp::SelectHeroDatas;
    if (auto it = std::find(picks.begin(), picks.end(), hero_->ID); it != picks.end()) {
        picks.erase(it);
        ShowEffect(false);
    } else {
        picks.push_back(hero_->ID);
        ShowEffect(true);
    }
    // The list is changed before the action runs, so the owner sees the new selection on picking
    // and on dropping alike. No maximum is checked here.
    if (clickAction_) clickAction_(hero_);
}

void HeroItem_New::levelUpPick() {
    if (!clickAction_) return;
    auto& picks = HeroLevelUpPicks::ReturnHeroDatas;
    // Dropping a pick is handled before the limits, so a full list can still be reduced.
    if (auto it = std::find(picks.begin(), picks.end(), hero_); it != picks.end()) {
        ShowEffect(false);
        picks.erase(it);
        clickAction_(hero_);
        return;
    }
    if (HeroLevelUpPicks::IsMax) {
        TipManager::Instance().ShowErrorTip("UI_Window_HeroLevelUp_15", 0, true, 1);
        return;
    }
    if (picks.size() >= HeroLevelUpPicks::kMax) {
        TipManager::Instance().ShowErrorTip("select_hero_max_desc_001", 0, true, 1);
        return;
    }
    // A hero wearing equipment is not added; a dialog opens instead. The action below still runs,
    // so the owner must read the list rather than take the call as a new pick.
    if (!hero_->dEquipInfos || hero_->dEquipInfos->empty()) {
        picks.push_back(hero_);
        ShowEffect(true);
    } else {
        Window_TwiceNotarizeScript::Param dialog;
        dialog.InfoID = LanguageManager::Instance().GetLanguageText("equip_ui_desc_19");
        dialog.OKID = LanguageManager::Instance().GetLanguageText("UI_Window_HeroLevelUpResult_04");
        dialog.OpenType = OpenTwiceNotarizeType::OneOK;
        UITwoManager::ShowWindow(kConfirmDialog, std::any(std::move(dialog)));
    }
    clickAction_(hero_);
}

void HeroItem_New::ShowHeroInfo() {
    if (StateHooks::IsGuide() || !hero_) return;
    // An owner that passed updateTeam takes over the button, and the info window is not opened.
    if (updateTeam_) {
        updateTeam_(hero_);
        return;
    }
    WindowParams::HeroInfo info;
    info.HeroData = hero_;
    info.OpenHeroInfoType = openType_;
    UITwoManager::ShowWindow(kHeroInfo, std::any(std::move(info)));
}

void HeroItem_New::DownTeam() {
    // The same action gets the hero on a tap and null from this button, so the team editor's
    // action must handle null.
    if (openType_ == OpenHeroInfoType::FromEditTeam && clickAction_) clickAction_(nullptr);
}

void HeroItem_New::OnClickHero() {
    if (!hero_) return;
    if (IsBlocked()) {
        // The card cannot be picked: the tap says why, as the cover does.
        if (blockedBy_) TipManager::Instance().ShowErrorTip(blockedBy_, 0, true, 1);
        return;
    }
    switch (openType_) {
        case OpenHeroInfoType::FromHeroList:
        case OpenHeroInfoType::FromEditTeam:
            if (clickAction_) clickAction_(hero_);
            break;
        case OpenHeroInfoType::FromHeroLevelUp: levelUpPick(); break;
        case OpenHeroInfoType::FromHeroBreakUp: breakUpPick(); break;
        case OpenHeroInfoType::FromRaids:
            if (clickNoDataAction_) clickNoDataAction_();
            break;
        default: break;
    }
}
