/*
 * Makes, fills and recycles the rows of the bag's list. A caller takes a row with a Get function,
 * fills it with InitUI and returns it with the matching Recycle function; spare rows wait in one
 * static list per row class. An item row is wired to its buttons and to PlayerModel's token
 * changes from created to destroyed, so its use button follows the player's energy meanwhile. A
 * troop row is wired once. Clicks read the data of the latest InitUI, so refilling a row needs no
 * new wiring.
 */
#include "features/teams/BagRows.h"

#include <algorithm>
#include <cctype>
#include <any>
#include <cmath>
#include <numbers>

#include "config/tables/ConfItem.h"
#include "config/tables/ConfRelation.h"
#include "config/tables/ConfTroops.h"
#include "engine/EngineLog.h"
#include "engine/Time.h"
#include "features/viewparts/ViewElements.h"
#include "features/home/scene/HomeBuilding.h"
#include "features/hud/HudSources.h"
#include "features/teams/TeamRows.h"
#include "features/teams/TroopRules.h"
#include "features/teams/Window_TroopInfoScript.h"
#include "foundation/OrbexUtil.h"
#include "state/ItemData.h"
#include "state/PlayerModel.h"
#include "state/StateHooks.h"
#include "state/TroopData.h"
#include "ui/GameButton.h"
#include "ui/ItemTipsScript.h"
#include "ui/LanguageManager.h"
#include "ui/ResourcePath.h"
#include "ui/TipManager.h"
#include "ui/UGUIHelper.h"
#include "ui/UITwoManager.h"
#include "ui/ViewTemplateLoader.h"
#include "ui/Window_FunctionOpenTip.h"

namespace {
constexpr int kUseDialog = 1113;

// A spare row of the pool (one destroyed meanwhile is passed over), else a new one.
template <class Row>
Row* FromPool(std::vector<engine::WeakRef<Row>>& pool, engine::SceneObject* parent) {
    // The row returned last is reused first. Dead references are popped as they are met, so the
    // pool shrinks past them and the loop ends at the first living row or at an empty pool.
    while (!pool.empty()) {
        Row* row = pool.back().get();
        pool.pop_back();
        if (!row) continue;
        hero_view::Adopt(*row, parent);
        row->gameObject().SetActive(true);
        return row;
    }
    return team_rows::MakeRow<Row>(parent, Row::TemplateName);
}

template <class Row>
void ToPool(std::vector<engine::WeakRef<Row>>& pool, Row* row) {
    // The pool does not look for duplicates: a row must be given back once per taking, or two
    // later callers would get the same object.
    if (!row) return;
    row->gameObject().SetActive(false);
    row->transform().SetParent(nullptr, false);
    // The pool keeps a weak reference and so does not own the row; a row destroyed while waiting
    // leaves an entry that FromPool drops.
    pool.emplace_back(row);
}
}  // namespace

// ---- item row ----

std::vector<engine::WeakRef<ItemForBagScript>>& ItemForBagScript::pool() {
    static std::vector<engine::WeakRef<ItemForBagScript>> rows;
    return rows;
}

float ItemForBagScript::BlendAt(float t) {
    const float pi = std::numbers::pi_v<float>;
    // The sine runs from -1 to 1, so the exponential runs from 0.368 (1/e) to 2.718; taking 1/e
    // away puts the floor at exactly 1. The factor is 0.4 * 0.5 = 0.2. At t = 1/3 the sine is 1
    // and the result 1 + 2.350 * 0.2 = 1.47; at t = 1 the sine is -1 and the result is 1.
    return 1.0f + (std::exp(std::sin(flickerSpeed * pi * t)) - 0.36787945f) * 0.4f * blentRate;
}

ItemForBagScript* ItemForBagScript::GetItemForBag(engine::SceneObject* parent) {
    ItemForBagScript* row = FromPool(pool(), parent);
    // New and reused rows alike are wired here: destroyed took the listeners off a reused one.
    if (row) row->created();
    return row;
}

void ItemForBagScript::RecycleItemForBag(ItemForBagScript* row) {
    if (!row) return;
    ToPool(pool(), row);
    row->destroyed();
}

// The row's children may be gone already: only what lives outside the row is let go.
ItemForBagScript::~ItemForBagScript() { PlayerModel::Instance().OnTokenChange.Remove(onToken_); }

void ItemForBagScript::created() {
    // The flag keeps a second call from adding the listeners twice, which would run each click
    // twice.
    if (bound_) return;
    bound_ = true;
    if (auto* card = hero_view::Find<GameButton>(&gameObject(), "GameButton_Bg")) {
        card->onEnableClick().AddListener([this] { onHandleClick(); });
        card->IsPlayAnim = false;
    }
    if (auto* use = hero_view::Find<GameButton>(&gameObject(), "GameButton_Use"))
        use->onEnableClick().AddListener([this] { onHandleUseClick(); });
    PlayerModel::Instance().OnTokenChange.Add(onToken_);
}

// Undoes created and clears the flag, so that the next taking wires the row again. A row that is
// not wired is left as it is.
void ItemForBagScript::destroyed() {
    if (!bound_) return;
    bound_ = false;
    if (auto* card = hero_view::Find<GameButton>(&gameObject(), "GameButton_Bg")) card->onEnableClick().RemoveAllListeners();
    if (auto* use = hero_view::Find<GameButton>(&gameObject(), "GameButton_Use")) use->onEnableClick().RemoveAllListeners();
    PlayerModel::Instance().OnTokenChange.Remove(onToken_);
}

bool ItemForBagScript::usable() const {
    if (!itemData_ || !itemData_->ConfItem) return false;
    return itemData_->ConfItem->ShowsUseButton();
}

void ItemForBagScript::InitUI(const std::shared_ptr<ItemData>& item) {
    engine::SceneObject* root = &gameObject();
    // Badges, use button and description are hidden before anything is decided, so an item without
    // a table row returns below with none of them left from the row's previous item.
    hero_view::Show(hero_view::Find(root, "Rect_New"), false);
    hero_view::Show(hero_view::Find(root, "Rect_NewCount"), false);
    itemData_ = item;
    ID = item ? item->ID : 0;
    hero_view::Show(hero_view::Find(root, "GameButton_Use"), false);
    hero_view::Show(hero_view::Find(root, "Text_Info"), false);
    if (!item || !item->ConfItem) return;
    // A new item shows only the new mark, even if NewAmount is set too. Otherwise the gain is
    // shown, capped at 99: a gain of 250 reads +99.
    if (item->IsNew) {
        hero_view::Show(hero_view::Find(root, "Rect_New"), true);
    } else if (item->NewAmount > 0) {
        hero_view::Show(hero_view::Find(root, "Rect_NewCount"), true);
        hero_view::SetText(hero_view::Find<engine::Text>(root, "Rect_NewCount/Text_Count"),
                           "+" + std::to_string(std::min(item->NewAmount, 99)));
    }
    const ConfItem& conf = *item->ConfItem;
    hero_view::SetText(hero_view::Find<engine::Text>(root, "Text_Name"), team_rows::UpperText(std::string(conf.name)));
    hero_view::SetIcon(hero_view::Find(root, "GameButton_Bg/Image_ItemIcon"), IconType::Item, std::string(conf.icon));
    hero_view::SetText(hero_view::Find<engine::Text>(root, "Text_Nums"), std::to_string(item->Num));
    hero_view::SetText(hero_view::Find<engine::Text>(root, "Text_Info"), team_rows::Text(std::string(conf.tips)));
    hero_view::ShowFirst(hero_view::Find(root, "Rect_Stars"), conf.star);
    // A row shows either the use button or the description. The check reads itemData_, and
    // refreshButtonState also reads ID, so both had to be set above.
    if (usable()) refreshButtonState();
    else hero_view::Show(hero_view::Find(root, "Text_Info"), true);
    // A row filled again while it flickers keeps its one flicker: a second would move the lesson on
    // twice. A row destroyed meanwhile still lets the lesson go on after its two seconds.
    if (ID == kGuideItem && HudSources::GuideId() == kGuideStep && !isFlicker_) {
        engine::EngineLog::Log("//要闪两下子");
        SetFlicker();
        // The timer holds the row weakly. A row that went back to the pool but still lives has its
        // flicker cancelled there as well.
        OrbexUtil::SetTimeOut(2.0f, [self = engine::WeakRef<ItemForBagScript>(this)] {
            if (self) self->CancelFlicker();
            StateHooks::GuideNext();
        });
    }
}

// Runs from InitUI and on each token change while the row is wired; items without a use button
// leave at once.
void ItemForBagScript::refreshButtonState() {
    if (!usable()) return;
    auto* use = hero_view::Find<GameButton>(&gameObject(), "GameButton_Use");
    hero_view::Show(use, true);
    if (!use) return;
    const PlayerModel& p = PlayerModel::Instance();
    // Each energy item can be used only below its own maximum: at 30 of 30 the button is disabled,
    // at 29 it is enabled. Other ids leave the button's enabled state untouched.
    switch (ID) {
        case 4001: use->SetButtonEnable(p.PveEnergy < p.Max_PveEnergy); break;
        case 4002: use->SetButtonEnable(p.RaidEnergy < p.Max_RaidEnergy); break;
        case 4003: use->SetButtonEnable(p.BossEnergy < p.Max_BossEnergy); break;
        default: break;
    }
}

void ItemForBagScript::SetFlicker() {
    // Set before the icon is looked for, so even a row without one counts as flickering and InitUI
    // starts no second timer.
    isFlicker_ = true;
    auto* icon = hero_view::Find<engine::Image>(&gameObject(), "GameButton_Bg/Image_ItemIcon");
    if (!icon) return;
    icon->set_material(HomeBuilding::Highlight().FlickerMat());
    currentBlendRate_ = 1.0f;
    icon->material()->SetFloat("_BlendRate", 1.0f);
}

void ItemForBagScript::CancelFlicker() {
    isFlicker_ = false;
    if (auto* icon = hero_view::Find<engine::Image>(&gameObject(), "GameButton_Bg/Image_ItemIcon")) icon->set_material(nullptr);
}

void ItemForBagScript::Update() {
    if (!isFlicker_) return;
    auto* icon = hero_view::Find<engine::Image>(&gameObject(), "GameButton_Bg/Image_ItemIcon");
    // The blend comes from the game time and not from the flicker's start, so rows flickering
    // together are in step.
    currentBlendRate_ = BlendAt(engine::Time::time());
    // The blend is written only while the icon carries a material of its own, as SetFlicker gave
    // it.
    if (icon && icon->hasCustomMaterial()) icon->material()->SetFloat("_BlendRate", currentBlendRate_);
}

void ItemForBagScript::onHandleClick() {
    if (!itemData_) return;
    const engine::Vector3 p = transform().position();
    TipManager::Instance().ShowItemTip(itemData_->ConfItem, {p.x, p.y}, 0, false, PageTipType::Inventory);
}

void ItemForBagScript::onHandleUseClick() {
    if (!itemData_ || !itemData_->ConfItem) return;
    Window_AddVitScript::Param use;
    use.itemId = itemData_->ConfItem->sn;
    // std::any keeps the exact type, so whatever reads this parameter must cast to
    // Window_AddVitScript::Param.
    UITwoManager::ShowWindow(kUseDialog, std::any(use));
}

// ---- troop row ----

std::vector<engine::WeakRef<TroopsItemForBagScript>>& TroopsItemForBagScript::pool() {
    static std::vector<engine::WeakRef<TroopsItemForBagScript>> rows;
    return rows;
}

TroopsItemForBagScript* TroopsItemForBagScript::GetTroopsItemForBag(engine::SceneObject* parent) {
    TroopsItemForBagScript* row = FromPool(pool(), parent);
    if (!row) return nullptr;
    row->bind();
    if (auto* card = hero_view::Find<GameButton>(&row->gameObject(), "GameButton_Bg")) card->IsPlayAnim = false;
    return row;
}

// Only pools the row: the click listener stays on, and bound_ stays true so that bind does not add
// another at the next taking.
void TroopsItemForBagScript::RecycleTroopsItemForBag(TroopsItemForBagScript* row) { ToPool(pool(), row); }

void TroopsItemForBagScript::bind() {
    if (bound_) return;
    bound_ = true;
    if (auto* card = hero_view::Find<GameButton>(&gameObject(), "GameButton_Bg"))
        card->onEnableClick().AddListener([this] { onHandleClick(); });
}

void TroopsItemForBagScript::InitUI(const std::shared_ptr<TroopData>& troop) {
    engine::SceneObject* root = &gameObject();
    ID = troop ? troop->ID : 0;
    hero_view::Show(hero_view::Find(root, "Rect_New"), troop && troop->IsNew);
    // Stored before the early return: with a null troop the row forgets its old one, and a click
    // then does nothing.
    troopData_ = troop;
    if (!troop || !troop->ConfTroops) return;
    const ConfTroops& conf = *troop->ConfTroops;
    engine::SceneObject* picture = hero_view::Find(root, "GameButton_Bg/Image_TroopsIcon");
    hero_view::SetIcon(picture, IconType::TroopsIcon, std::string(conf.card));
    if (picture) picture->transform().SetLocalScale({conf.cardScale, conf.cardScale, conf.cardScale});
    hero_view::SetText(hero_view::Find<engine::Text>(root, "Text_Name"), team_rows::UpperText(std::string(conf.name)));
    if (const auto relation = ConfRelation::Get(conf.relation))
        hero_view::SetIcon(hero_view::Find(root, "Image_Professional"), IconType::HeroTypeIcon, std::string(relation->heroCardRelation));
    hero_view::SetText(hero_view::Find<engine::Text>(root, "Text_Level"),
                       LanguageManager::Instance().GetLanguageText("UI_Window_EditTeamScript_15", troop->Level));
    hero_view::ShowFirst(hero_view::Find(root, "Rect_Stars"), conf.star);
    setProperty();
}

void TroopsItemForBagScript::setProperty() {
    engine::SceneObject* root = &gameObject();
    // All six boxes are hidden first because a troop may show fewer stats than the row's previous
    // one. Each stat then opens the box of its own column: column 3 fills Rect_Buff3 and
    // Text_Buff3.
    for (int n = 1; n <= 6; ++n) hero_view::Show(hero_view::Find(root, "Rect_Buff" + std::to_string(n)), false);
    // troopData_ is dereferenced unchecked; InitUI calls this only after its null check.
    for (const troop_rules::Stat& stat : troop_rules::ShownStats(*troopData_)) {
        engine::SceneObject* buff = hero_view::Find(root, "Rect_Buff" + std::to_string(stat.column));
        hero_view::Show(buff, true);
        troop_rules::NameStat(buff, stat.column);
        hero_view::SetText(hero_view::Find<engine::Text>(buff, "Text_Buff" + std::to_string(stat.column)),
                           LanguageManager::Instance().GetLanguageText("UI_Window_EditTeamScript_16", stat.value));
    }
}

void TroopsItemForBagScript::onHandleClick() {
    if (!troopData_) return;
    UITwoManager::ShowWindow(Window_TroopInfoScript::Id,
                             std::any(Window_TroopInfoScript::ParamOf(troopData_, OpenTroopInfoType::FromBag)));
}
