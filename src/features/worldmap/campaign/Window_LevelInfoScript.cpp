/*
 * Shows one campaign level before battle and hands it on to the team editor. OnData finds the
 * level, its chapter and its normal and hard twins, and SetMenuState makes one twin the current
 * level; the drawing methods and Next read that shared pointer. OnOpen draws everything through
 * UpdateView, while a tab change redraws just the enemies and the loot. The battle-ground picture
 * comes later, through an asynchronous load that is matched by its set name. Enemy rows are made
 * anew at each fill, but loot cells are kept and used again.
 */
#include "features/worldmap/campaign/Window_LevelInfoScript.h"

#include <algorithm>
#include <any>

#include "battle/presentation/SkillSliders.h"
#include "battle/presentation/Window_BattleResultScript.h"
#include "config/rules/LevelLootPreview.h"
#include "assets/managers/AssetItemManager.h"
#include "assets/managers/IconType.h"
#include "assets/loading/ResourcesManager.h"
#include "config/tables/ConfBattleMap.h"
#include "config/tables/ConfEquip.h"
#include "config/tables/ConfItem.h"
#include "config/tables/ConfMonster.h"
#include "config/tables/ConfRelation.h"
#include "config/tables/ConfSkill.h"
#include "engine/EngineRandom.h"
#include "engine/Format.h"
#include "engine/SettingsStore.h"
#include "engine/Graphic.h"
#include "features/viewparts/ViewElements.h"
#include "features/worldmap/campaign/WorldMapModel.h"
#include "state/EditTeamNewModel.h"
#include "state/StateHooks.h"
#include "ui/DialogServices.h"
#include "ui/ScaleBackEffect.h"
#include "ui/TipManager.h"
#include "ui/WindowMemoryManager.h"

namespace {
constexpr const char* kTop = "topbg/Rect_Top/";

// One handler a window, so that a closing window cancels the very load it asked for.
AssetItemCallback groundCallback(Window_LevelInfoScript* self) {
    // Each call builds a new callback object, yet always from the same window and the same number
    // 1. Loading and cancelling must both go through this function, so that the cancel matches the
    // load.
    return AssetItemCallback(self, 1, [self](const LoadAssetItemPtr& item) { self->OnGroundLoaded(item); });
}
constexpr const char* kMenu = "topbg/centerbg/Rect_Middle/Rect_Menu/Content/";
constexpr const char* kContent = "topbg/centerbg/Rect_Middle/Rect_Content/";
// One list serves both OnOpen, which adds the steps, and OnClose, which removes them, so a step
// added here is also taken away.
constexpr int kGuideSteps[] = {90011, 100001, 130003, 200005, 240003};
// The bases end in a slash, so the rest must not start with one: P(kMenu, "Item1/Checkmark") gives
// "topbg/centerbg/Rect_Middle/Rect_Menu/Content/Item1/Checkmark".
std::string P(const char* base, const char* rest) { return std::string(base) + rest; }
// Where a tip opens: the world position of what was tapped, moved up by `dy`.
engine::Vector2 Beside(const engine::SceneObject* tapped, float dy) {
    const engine::Vector3 p = tapped ? tapped->transform().position() : engine::Vector3{};
    return {p.x, p.y + dy};
}
}  // namespace

// Returned by reference, so a caller can put another source in place of the random one. The object
// is a function-local static: all windows share it, and a replacement stays until it is set again.
Window_LevelInfoScript::Draw& Window_LevelInfoScript::LootDraw() {
    static Draw draw = [](int bound) { return engine::EngineRandom::Range(0, bound); };
    return draw;
}

void Window_LevelInfoScript::OnInit() {
    Effect = std::make_shared<ScaleBackEffect>();
    OnClick(Bind<GameButton>(P(kTop, "GameButton_Close")), [] { WindowMemoryManager::HideWindow(Id); });
    OnClick(Bind<GameButton>(P(kMenu, "Item1/Background")), [this] { OnNormalClick(); });
    OnClick(Bind<GameButton>(P(kMenu, "Item2/Background")), [this] { OnHardClick(); });
    // While the normal level is not passed, SetLevelState disables this button; a press then takes
    // this second route and explains the lock instead of changing the tab.
    if (auto* hard = Bind<GameButton>(P(kMenu, "Item2/Background"))) hard->onUnEnableClick().AddListener([this] { OnUnHardClick(); });
    OnClick(Bind<GameButton>(P(kTop, "GameButton_Question")), [] { OnQuestionClick(); });
    OnClick(Bind<GameButton>(P(kTop, "Rect_Skill/GameButton_Skill")), [this] { OnSkillClick(); });
    OnClick(Bind<GameButton>("downbg/GameButton_Next"), [this] { OnNextClick(); });
}

void Window_LevelInfoScript::OnData() {
    ReadParam(param_);
    const WorldMapModel& model = WorldMapModel::Instance();
    m_CurLevelInfo = model.GetLevelInfo(param_.LevelId);
    m_ChapterInfo = m_CurLevelInfo ? model.GetChapterInfo(m_CurLevelInfo->ChapterId) : nullptr;
    // Cleared before the early return below, so that a window given another level does not keep
    // the twins or the tab of the one before.
    m_NomalLevelInfo = m_HardLevelInfo = nullptr;
    hardTab_ = false;
    // With a level but no chapter the window still opens: m_CurLevelInfo stays set, and UpdateView
    // leaves out the chapter's texts and the tabs.
    if (!m_CurLevelInfo || !m_ChapterInfo) return;
    int nomal = 0, hard = 0;
    m_ChapterInfo->GetLavelInfos(m_CurLevelInfo->Index(), nomal, hard);
    m_NomalLevelInfo = model.GetLevelInfo(nomal);
    // With both twins known, the tab decides which level is shown, not the id that was asked for.
    // If the stored tab is 1 and the normal level is passed, the hard twin opens; if it is not
    // passed, the value becomes 0 and the normal one opens. Without a hard twin the level asked
    // for stays.
    m_HardLevelInfo = model.GetLevelInfo(hard);
    // The stored tab applies only once the normal level is passed; the hard one is closed before.
    if (m_NomalLevelInfo && m_HardLevelInfo)
        SetMenuState(m_NomalLevelInfo->LevelState() == LevelState::Pass ? engine::SettingsStore::GetInt(kMenuKey, 0) : 0);
}

// Changes the state and the check marks but draws no contents and stores nothing. Callers redraw
// the enemies and the loot afterwards, and must make sure that the chosen twin exists, since
// m_CurLevelInfo takes its pointer as it is.
void Window_LevelInfoScript::SetMenuState(int value) {
    hardTab_ = value != 0;
    m_CurLevelInfo = hardTab_ ? m_HardLevelInfo : m_NomalLevelInfo;
    hero_view::Show(Bind(P(kMenu, "Item1/Checkmark")), !hardTab_);
    hero_view::Show(Bind(P(kMenu, "Item2/Checkmark")), hardTab_);
}

void Window_LevelInfoScript::OnOpen() {
    DialogWindow::OnOpen();
    // UpdateView and the methods it calls use m_CurLevelInfo without a check, so an unknown level
    // must stop here.
    if (!m_CurLevelInfo) return;
    UpdateView();
    for (int step : kGuideSteps) DialogServices::GuideManagerAdd(step, Bind("downbg/GameButton_Next"));
}

void Window_LevelInfoScript::UpdateView() {
    const ConfChapterList* chapter = m_ChapterInfo ? &m_ChapterInfo->ConfChapterList() : nullptr;
    if (chapter) {
        if (const auto& coin = ConfItem::Get(chapter->itemCoin))
            for (const char* tab : {"Item1/Image_Coin/Icon", "Item2/Image_Coin/Icon"})
                hero_view::SetIcon(Bind(P(kMenu, tab)), IconType::Item, coin->icon);
        SetText(Bind<engine::Text>(P(kTop, "Text_ChapterNum")), Text(chapter->chapterNumber));
        SetText(Bind<engine::Text>(P(kTop, "Text_ChapterName")), Text(chapter->chapterName));
    }
    LoadGround();
    SetShown(Bind<engine::Text>(P(kTop, "Text_EpisodeTitle")), m_CurLevelInfo->MapId == 2);
    SetText(Bind<engine::Text>(P(kTop, "Rect_Title/Text")), Text(m_CurLevelInfo->ConfLevelInfo().name));
    const int skill = m_CurLevelInfo->ConfLevelInfo().battleSkill;
    hero_view::Show(Bind(P(kTop, "Rect_Skill")), skill >= 1);
    // A battleSkill below 1 means the level has no special skill, and its button is hidden. A
    // skill id that the table lacks still shows the text, but the icon is not set.
    if (skill >= 1) {
        if (const auto& row = ConfSkill::Get(skill))
            hero_view::SetIcon(Bind(P(kTop, "Rect_Skill/GameButton_Skill/Icon")), IconType::Buff, row->icon);
        SetText(Bind<engine::Text>(P(kTop, "Rect_Skill/GameButton_Skill/Text")), Text("season2_special_stage_txt"));
    }
    SetLevelState();
    SetEnemyItems();
    SetLoots();
}

Window_LevelInfoScript::~Window_LevelInfoScript() {
    // The callback holds a bare pointer to this window, so a load still under way must be
    // cancelled before the window is gone. An empty name means that nothing is awaited.
    if (!pendingGround_.empty()) AssetItemManager_IconObjectDictionary::Instance().CancelAsyncLoad(pendingGround_, groundCallback(this));
}

void Window_LevelInfoScript::LoadGround() {
    const auto& map = ConfBattleMap::Get(m_CurLevelInfo->ConfLevelInfo().battlefield);
    // Before the archives are open (a test's scene) no set can load.
    if (!map || std::string(map->groundMap).empty() || !ResourcesManager::instance().IsInit()) return;
    // An earlier load is cancelled under its own name, so this has to come before pendingGround_
    // is overwritten.
    if (!pendingGround_.empty()) AssetItemManager_IconObjectDictionary::Instance().CancelAsyncLoad(pendingGround_, groundCallback(this));
    // Both names are stored before the load starts, because OnGroundLoaded compares the first with
    // the arriving set and draws the second.
    pendingGround_ = map->groundMap;
    groundPicture_ = map->missionBg;
    AssetItemManager_IconObjectDictionary::Instance().LoadOneAssetItemAsync(pendingGround_, groundCallback(this), AssetLoadedEvents::none);
}

void Window_LevelInfoScript::OnGroundLoaded(const LoadAssetItemPtr& item) {
    // A set that failed to load, or one whose name is no longer the awaited one, is dropped. Once
    // the awaited set is in, the name is cleared, so a second arrival is dropped too and the
    // destructor has nothing to cancel.
    if (!item || !item->Obj || item->FileName != pendingGround_) return;
    const auto set = IconTypeParse(pendingGround_);
    pendingGround_.clear();
    if (!set) return;
    engine::SceneObject* picture = Bind(P(kTop, "Image_MapIconMask/Image_MapIcon"));
    hero_view::SetIcon(picture, *set, groundPicture_);
    // The flat tint stands in for the picture until it arrives; the picture shows in its own colours.
    if (auto* image = picture ? picture->GetComponent<engine::Image>() : nullptr) image->set_color(engine::Color::white());
}

// A level without a hard twin has no tabs and no difficulty help. With one, the hard tab opens for
// presses only when the normal level is passed.
void Window_LevelInfoScript::SetLevelState() {
    const bool twin = m_HardLevelInfo != nullptr;
    hero_view::Show(Bind(P(kTop, "GameButton_Question")), twin);
    hero_view::Show(Bind("topbg/centerbg/Rect_Middle/Rect_Menu"), twin);
    if (auto* content = Bind("topbg/centerbg/Rect_Middle/Rect_Content")) content->transform().SetLocalPosition({0, -135, 0});
    if (!twin || !m_NomalLevelInfo) return;
    const bool normalPassed = m_NomalLevelInfo->LevelState() == LevelState::Pass;
    if (auto* hard = Bind<GameButton>(P(kMenu, "Item2/Background"))) hard->SetButtonEnable(normalPassed);
    const auto coins = [](const LevelInfo& level) {
        const int n = level.Coin();
        // Coins are earned all together: a level worth 3 shows 3/3 once passed and 0/3 before.
        return level.LevelState() == LevelState::Pass ? engine::Format("{0}/{0}", n) : engine::Format("0/{0}", n);
    };
    SetText(Bind<engine::Text>(P(kMenu, "Item1/Image_Coin/Text_Coin")), coins(*m_NomalLevelInfo));
    SetText(Bind<engine::Text>(P(kMenu, "Item2/Image_Coin/Text_Coin")), coins(*m_HardLevelInfo));
}

void Window_LevelInfoScript::clearRows(const char* holder) {
    engine::SceneObject* content = Bind(P(kContent, holder));
    if (!content) return;
    // The rows are gathered first and destroyed afterwards, since destroying a child during the
    // walk would shift the indices of those behind it.
    std::vector<engine::SceneObject*> rows;
    for (int i = 0; i < content->transform().childCount(); ++i) rows.push_back(&content->transform().GetChild(i)->gameObject());
    for (engine::SceneObject* row : rows) engine::Object::DestroyImmediate(row);
}

// A monster the tables lack leaves no row: nothing could be shown or tipped for it.
void Window_LevelInfoScript::SetEnemyItems() {
    // The templates lie beside the Content holder and not in it, so clearing the holder leaves
    // them in place.
    clearRows("Rect_Enemys/Content");
    engine::SceneObject* content = Bind(P(kContent, "Rect_Enemys/Content"));
    const ConfLevelInfo& row = m_CurLevelInfo->ConfLevelInfo();
    // The rows stand side by side, centred, and close up when a level has more than the row holds
    // at their usual spacing.
    const auto known = [](const std::vector<int>& ids) {
        return static_cast<int>(std::count_if(ids.begin(), ids.end(), [](int id) { return ConfMonster::Get(id) != nullptr; }));
    };
    // Counts just the monsters that will get a row, by the same table check as in add below;
    // otherwise the centring would leave room for rows that never appear.
    const int count = known(row.enemyList) + known(row.bossList);
    const auto* holder = content ? content->GetComponent<engine::RectTransform>() : nullptr;
    constexpr float kUsualStep = 120.0f, kWidestRow = 130.0f, kNameGap = 8.0f;
    const float room = holder ? holder->width() - kWidestRow : 0.0f;
    // For a holder 730 wide the room is 600. Three rows keep the usual step of 120, as 600 / 2 =
    // 300 is more, and start at -120. Seven rows close up to 600 / 6 = 100 and start at -300. A
    // single row gets step 0 and stands in the middle, which also avoids dividing by zero.
    const float step = count > 1 ? std::min(kUsualStep, room / static_cast<float>(count - 1)) : 0.0f;
    const float first = -step * static_cast<float>(count - 1) / 2;
    // Runs on across both calls of add, so the bosses continue the row to the right of the
    // enemies.
    int placed = 0;
    const auto add = [&](const std::vector<int>& ids, const char* templateName) {
        engine::SceneObject* source = Bind(P(kContent, (std::string("Rect_Enemys/") + templateName).c_str()));
        for (int id : ids) {
            const auto& monster = ConfMonster::Get(id);
            if (!monster || !source || !content) continue;
            engine::SceneObject* enemy = engine::SceneObject::Instantiate(*source, content);
            enemy->SetActive(true);
            if (auto* rect = enemy->GetComponent<engine::RectTransform>())
                rect->SetAnchoredPosition({first + step * static_cast<float>(placed++), 0});
            hero_view::SetIcon(hero_view::Find(enemy, "Image_Head"), IconType::MonsterIcon, monster->icon);
            if (const auto& relation = ConfRelation::Get(monster->relation)) {
                hero_view::SetIcon(hero_view::Find(enemy, "Image_Relation"), IconType::HeroFrame, relation->cardFrameImage);
                hero_view::SetIcon(hero_view::Find(enemy, "Image_Element"), IconType::HeroTypeIcon, relation->cardIElement);
            }
            auto* name = hero_view::Find<engine::Text>(enemy, "Text_Name");
            // Closed up, a name keeps to its own step so that it does not run into the next one.
            if (auto* box = name ? name->gameObject().GetComponent<engine::RectTransform>() : nullptr;
                box && count > 1 && box->sizeDelta().x > step - kNameGap)
                box->SetSizeDelta({step - kNameGap, box->sizeDelta().y});
            hero_view::SetText(name, Text(monster->name));
            const bool boss = templateName == std::string("EnemyBossItem");
            // The handler keeps the id and looks the monster up again when pressed, so it holds no
            // pointer into the table.
            OnClick(hero_view::Find<GameButton>(enemy, "GameButton_Bg"),
                    [enemy, id, boss] { OnEnemyItem(enemy, ConfMonster::Get(id).get(), boss); });
        }
    };
    add(row.enemyList, "EnemyItem");
    add(row.bossList, "EnemyBossItem");
}

void Window_LevelInfoScript::SetLoots() {
    // Each call draws a new sample, so the ids and the equipment mark are stored together:
    // OnLootClick must answer for the sample on screen.
    const LevelLootPreview preview = LevelLootPreview::Build(m_CurLevelInfo->ConfLevelInfo(), LootDraw());
    lootIds_ = preview.ids;
    lootHasEquip_ = preview.equipment;
    engine::SceneObject* content = Bind(P(kContent, "Rect_Loot/Content"));
    engine::SceneObject* source = Bind(P(kContent, "Rect_Loot/LootItem"));
    for (std::size_t i = 0; i < lootIds_.size() && content && source; ++i) {
        // The index grows by one each time, so at most one cell is missing here. A new cell gets
        // its handler once; it keeps the index and not the id, so a cell used again answers for
        // whatever loot it then shows.
        if (i == lootRows_.size()) {
            engine::SceneObject* made = engine::SceneObject::Instantiate(*source, content);
            lootRows_.push_back(made);
            OnClick(hero_view::Find<GameButton>(made, "GameButton_Bg"), [this, i] { OnLootClick(i); });
        }
        // Cells stand 130 apart from -340: the first at -340, the second at -210, the third at
        // -80. A kept cell may have been hidden by a shorter sample, so it is made active again.
        engine::SceneObject* cell = lootRows_[i];
        cell->SetActive(true);
        if (auto* rect = cell->GetComponent<engine::RectTransform>())
            rect->SetAnchoredPosition({-340.0f + 130.0f * static_cast<float>(i), 0});
        // The equipment is the sample's last cell, whatever its id: an item of the same id stays an item.
        const bool equip = lootHasEquip_ && i + 1 == lootIds_.size();
        std::string icon;
        int stars = 0;
        if (equip) {
            if (const auto& e = ConfEquip::Get(lootIds_[i])) icon = e->icon, stars = e->star;
        } else if (const auto& item = ConfItem::Get(lootIds_[i])) {
            icon = item->icon, stars = item->star;
        }
        hero_view::SetIcon(hero_view::Find(cell, "Image_Icon"), equip ? IconType::Equip : IconType::Item, icon);
        // All five stars are set each time, because a kept cell still has those of its last item:
        // with stars = 3, stars 1 to 3 show and 4 and 5 are hidden.
        for (int s = 1; s <= 5; ++s) hero_view::Show(hero_view::Find(cell, engine::Format("Image_Star{0}", s)), s <= stars);
    }
    // After a sample of six and then one of four, cells 4 and 5 are left over; they are hidden,
    // not destroyed.
    for (std::size_t i = lootIds_.size(); i < lootRows_.size(); ++i) lootRows_[i]->SetActive(false);
}

void Window_LevelInfoScript::OnNormalClick() {
    // A press on the tab already shown does nothing, so it cannot draw a new loot sample.
    if (!hardTab_ || !m_NomalLevelInfo) return;
    engine::SettingsStore::SetInt(kMenuKey, 0);
    SetMenuState(0);
    SetEnemyItems();
    SetLoots();
}

void Window_LevelInfoScript::OnHardClick() {
    // The choice is stored under kMenuKey, and OnData reads it for the next level that opens with
    // its normal twin passed.
    if (hardTab_ || !m_HardLevelInfo) return;
    engine::SettingsStore::SetInt(kMenuKey, 1);
    SetMenuState(1);
    SetEnemyItems();
    SetLoots();
}

void Window_LevelInfoScript::OnLootClick(std::size_t row) {
    // Kept cells can outnumber the current ids, so the index is checked against both lists.
    if (row >= lootIds_.size() || row >= lootRows_.size()) return;
    const int id = lootIds_[row];
    const engine::Vector2 at = Beside(lootRows_[row], 0.0f);
    // Uses the same rule as SetLoots: only the last cell of a sample with equipment is looked up
    // as equipment.
    if (lootHasEquip_ && row + 1 == lootIds_.size())
        return TipManager::Instance().ShowEquipTip(nullptr, at, id, false, PageTipType::Common);
    TipManager::Instance().ShowItemTip(ConfItem::Get(id), at, 0, false, PageTipType::Common);
}

// A monster without a special skill shows its name; one whose skill the tables lack shows nothing.
void Window_LevelInfoScript::OnEnemyItem(const engine::SceneObject* row, const ConfMonster* monster, bool boss) {
    if (!monster) return;
    if (monster->specialSkill < 1)
        return TipManager::Instance().ShowCommonTip(Text(monster->name), "", Beside(row, boss ? 1.2f : 1.3f), 0.5f);
    const auto& skill = ConfSkill::Get(monster->specialSkill);
    if (!skill) return;
    // The tip takes one list, with the impacts on enemies first and those on friends after them.
    // The table's row is left unchanged, as the list is a copy.
    std::vector<int> impacts(skill->impactEnemy.begin(), skill->impactEnemy.end());
    impacts.insert(impacts.end(), skill->impactFriend.begin(), skill->impactFriend.end());
    TipManager::Instance().ShowMonsterBigSkillTip(Text(monster->name), Text(skill->name), std::move(impacts), monster->skillLv,
                                                  Beside(row, boss ? 1.2f : 1.0f), monster->atk);
}

void Window_LevelInfoScript::OnUnHardClick() {
    TipManager::Instance().ShowCommonTip(Text("hard_difficulty_unlock_title_001"), Text("hard_difficulty_unlock_desc_001"),
                                         Beside(Bind(P(kMenu, "Item2/Background")), -1.0f), 0.5f);
}

void Window_LevelInfoScript::OnQuestionClick() {
    TipManager::Instance().ShowBigCommonTip(Text("ui_tips_title_StageDifficulty"), Text("ui_tips_content_StageDifficulty"),
                                            {208, 250});
}

void Window_LevelInfoScript::OnSkillClick() {
    if (!m_CurLevelInfo) return;
    TipManager::Instance().ShowCommonTip(Text("season2_special_stage_txt") + "\n",
                                         S2SkillSlider::GetSkillTip(m_CurLevelInfo->ConfLevelInfo().battleSkill),
                                         Beside(Bind(P(kTop, "Rect_Skill/GameButton_Skill")), -0.8f), 0.5f);
}

void Window_LevelInfoScript::OnNextClick() {
    if (!m_CurLevelInfo) return;
    if (StateHooks::IsGuide()) StateHooks::GuideNext();
    WindowParams::EditTeam record;
    record.OpenEditTeamType = 0;  // before the battle
    // Takes the shown level's id, which can be the hard twin's and so differ from param_.LevelId.
    record.CombatLevelsID = m_CurLevelInfo->Id;
    record.teamId = EditTeamNewModel::Instance().LastPveAttackTeamId();
    record.isFillItem = true;
    WindowMemoryManager::ShowWindow(Id, std::any(param_), WorldMapServices::Window_EditTeam, std::any(record));
}

void Window_LevelInfoScript::OnClose() {
    DialogWindow::OnClose();
    // Only the enemy rows are destroyed, as SetEnemyItems makes them anew. The loot cells stay
    // with their handlers for the next opening.
    clearRows("Rect_Enemys/Content");
    for (int step : kGuideSteps) DialogServices::GuideManagerRemove(step);
}
