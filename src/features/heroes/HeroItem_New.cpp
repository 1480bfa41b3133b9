/*
 * Supplies list rows that each show one hero, reusing old rows where it can. A row comes from
 * GetHeroItemByPool, which falls back to building one from the view template; IniUI then fills it,
 * and RecycleHeroItem_New takes it back. Parked rows sit inactive under one holder object, while a
 * static list of weak references remembers them. A click on the row's button reaches OnClickHero,
 * which passes the hero to the callback given to IniUI.
 */
#include "features/heroes/HeroItem_New.h"

#include <string>
#include <vector>

#include "config/tables/ConfHero.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "features/heroes/HeroViewParts.h"
#include "state/EditTeamNewModel.h"
#include "state/HeroData.h"
#include "state/TalentModel.h"
#include "ui/GameButton.h"
#include "ui/LanguageManager.h"
#include "ui/ResourcePath.h"
#include "ui/UGUIHelper.h"
#include "ui/ViewTemplateLoader.h"

namespace {

// Weak references let a parked row be destroyed elsewhere without leaving a dangling pointer here;
// readers must test each entry before use.
std::vector<engine::WeakRef<HeroItem_New>>& pool() {
    static std::vector<engine::WeakRef<HeroItem_New>> rows;
    return rows;
}

engine::SceneObject* poolHolder() {
    static engine::WeakRef<engine::SceneObject> holder;
    // The holder is made on first need and again if it was destroyed. DontDestroyOnLoad keeps it,
    // and the rows parked under it, across scene changes.
    if (!holder) {
        engine::SceneObject* o = engine::SceneObject::Create("heroItemPools");
        engine::SceneObject::DontDestroyOnLoad(o);
        holder = o;
    }
    return holder.get();
}

// The rank marks: dark marks for every rank the hero can reach, lit ones for the ranks it has.
void showRanks(engine::SceneObject* row, int maxTitle, int rank) {
    engine::SceneObject* dark = hero_view::Find(row, "Rect_Rank/Dark");
    engine::SceneObject* lit = hero_view::Find(row, "Rect_Rank/Lit");
    hero_view::ShowFirst(dark, maxTitle);
    hero_view::ShowFirst(lit, rank);
}

}  // namespace

HeroItem_New* HeroItem_New::GetHeroItem(engine::SceneObject* parent) {
    ViewTemplateLoader::Template view = ViewTemplateLoader::Load(ResourcePath::GetUIPrefabPath(TemplateName));
    engine::SceneObject* root = view ? UGUIHelper::AddChild(parent, view.get(), true) : nullptr;
    if (!root) return nullptr;
    auto* row = root->GetComponent<HeroItem_New>();
    // The template may lack the component, so it is added here and callers get a usable row
    // whenever the view itself could be built.
    if (!row) row = root->AddComponent<HeroItem_New>();
    if (auto* rect = root->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0, -18});
    return row;
}

HeroItem_New* HeroItem_New::GetHeroItemByPool(engine::SceneObject* parent) {
    auto& rows = pool();
    while (!rows.empty()) {
        HeroItem_New* row = rows.back().get();
        // The entry leaves the pool before it is tested, so dead ones are dropped on the way and a
        // live row cannot be handed out twice. With a live row A below a dead entry B, B is
        // discarded, A is returned and the pool ends empty.
        rows.pop_back();
        if (!row) continue;
        hero_view::Adopt(*row, parent);
        return row;
    }
    return GetHeroItem(parent);
}

// Hand a row back once per use: it is appended without checking whether the pool already holds it.
void HeroItem_New::RecycleHeroItem_New(HeroItem_New* row) {
    if (!row) return;
    row->gameObject().SetActive(false);
    row->transform().SetParent(&poolHolder()->transform(), false);
    // Dropping the hero and the callback keeps a parked row from holding on to the hero data or
    // whatever the callback captured. The click listener stays bound for the next use.
    row->hero_.reset();
    row->clickAction_ = nullptr;
    pool().emplace_back(row);
}

std::size_t HeroItem_New::PooledCount() {
    std::size_t n = 0;
    // Entries whose row has been destroyed stay in the list until a take pops them, so only live
    // ones are counted.
    for (const auto& r : pool()) n += r ? 1 : 0;
    return n;
}

std::int32_t HeroItem_New::ID() const { return hero_ ? hero_->ID : 0; }

void HeroItem_New::bindClick() {
    // IniUI runs on every reuse, and a second listener would make one click fire twice. The flag
    // is set only once a button was found, so a later call can still bind.
    if (clickBound_) return;
    if (auto* button = GetComponent<GameButton>()) {
        button->onEnableClick().AddListener([this] { OnClickHero(); });
        clickBound_ = true;
    }
}

void HeroItem_New::IniUI(std::shared_ptr<HeroData> hero, OpenHeroInfoType openType, bool showTeam, std::int32_t,
                         Action clickAction, Action) {
    bindClick();
    hero_ = std::move(hero);
    openType_ = openType;
    clickAction_ = std::move(clickAction);
    engine::SceneObject* row = &gameObject();
    // A hero without its config row counts as no data: the placeholder shows, and hiding Rect_Hero
    // also hides whatever the previous hero left in it. The hero is stored all the same, so ID and
    // clicks still work.
    const bool has = hero_ && hero_->ConfHero;
    hero_view::Show(hero_view::Find(row, "Image_NoData"), !has);
    hero_view::Show(hero_view::Find(row, "Rect_Hero"), has);
    if (!has) return;
    const ConfHero& conf = *hero_->ConfHero;
    if (auto* frame = hero_view::Find<engine::Image>(row, "Rect_Hero/Image_Frame")) frame->set_color(hero_view::ElementColour(conf.relation));
    hero_view::SetIcon(hero_view::Find(row, "Rect_Hero/Image_Avatar"), IconType::YXIcon, std::string(conf.icon));
    hero_view::SetText(hero_view::Find<engine::Text>(row, "Rect_Hero/Text_Level"), "Lv." + std::to_string(hero_->HeroLevel));
    hero_view::SetText(hero_view::Find<engine::Text>(row, "Rect_Hero/Text_Name"), hero_->Name);
    hero_view::SetText(hero_view::Find<engine::Text>(row, "Rect_Hero/Text_Power"), std::to_string(hero_->FightNum));
    hero_view::ShowFirst(hero_view::Find(row, "Rect_Hero/Rect_Stars"), conf.star);
    // Passing zeros hides both strips, which also clears marks left by the row's previous hero.
    if (conf.exp == 1) showRanks(hero_view::Find(row, "Rect_Hero"), 0, 0);
    else showRanks(hero_view::Find(row, "Rect_Hero"), conf.maxTitle, hero_->Dhero.rank());
    const bool talentOn = TalentModel::Instance().TalentSwitch();
    hero_view::Show(hero_view::Find(row, "Rect_Hero/Image_Class"), hero_->ConfClass && hero_->Dhero.rank() > 1 && talentOn);
    engine::SceneObject* talents = hero_view::Find(row, "Rect_Hero/Text_TalentNum");
    hero_view::Show(talents, talentOn && hero_->Dhero.talents_size() > 0);
    hero_view::SetText(talents ? talents->GetComponent<engine::Text>() : nullptr, std::to_string(hero_->Dhero.talents_size()));
    hero_view::Show(hero_view::Find(row, "Rect_Hero/Image_New"), hero_->IsNew && openType_ == OpenHeroInfoType::FromHeroList);
    // Team numbers are joined with commas, so teams 1 and 3 give "1,3". An empty result, from
    // showTeam being off or no team found, hides the label.
    std::string teams;
    if (showTeam)
        if (auto list = EditTeamNewModel::Instance().GetHeroInTeamList(hero_->ID, true))
            for (std::int32_t id : *list) teams += (teams.empty() ? "" : ",") + std::to_string(id);
    engine::SceneObject* team = hero_view::Find(row, "Rect_Hero/Text_Team");
    hero_view::Show(team, !teams.empty());
    if (!teams.empty())
        hero_view::SetText(team->GetComponent<engine::Text>(),
                           LanguageManager::Instance().GetLanguageText("UI_Window_HeroListScript_02", teams));
}

void HeroItem_New::OnClickHero() {
    if (!hero_) return;
    // Other open types ignore the click even when a callback was given.
    if (openType_ == OpenHeroInfoType::FromHeroList && clickAction_) clickAction_(hero_);
}
