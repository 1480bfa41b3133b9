/*
 * Builds the list of box rewards, one row for each trophy rank, and scrolls it to the player's own
 * rank. Opening the window clears the old rows, reads the ranks from the config and clones the row
 * prefab once per rank; SetItemData then fills the row and turns the rank's drop row into reward
 * cells. The cells are cloned from templates inside the row itself and carry their own tap
 * handlers. List index and rank run in opposite directions, rank = count - index, and the
 * highlight, the box image and the scroll offset rest on that relation.
 */
#include "features/raids/Window_RaidsBoxReward.h"

#include <any>

#include "config/tables/ConfDrops.h"
#include "config/tables/ConfGameResource.h"
#include "config/tables/ConfHero.h"
#include "config/tables/ConfItem.h"
#include "config/tables/ConfRelation.h"
#include "config/tables/ConfTroops.h"
#include "config/tables/ConfUiHelp.h"
#include "engine/Graphic.h"
#include "engine/LayoutGroup.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "features/teams/EditTeamModes.h"
#include "features/viewparts/RewardView.h"
#include "features/viewparts/ViewElements.h"
#include "features/FeatureText.h"
#include "foundation/NumHelper.h"
#include "foundation/OrbexUtil.h"
#include "state/HeroData.h"
#include "state/HeroWindowParams.h"
#include "state/PlayerModel.h"
#include "state/TroopData.h"
#include "ui/GameButton.h"
#include "ui/LanguageManager.h"
#include "ui/ResourcePath.h"
#include "ui/ScaleBackEffect.h"
#include "ui/ShellConstants.h"
#include "ui/TipManager.h"
#include "ui/UGUIHelper.h"
#include "ui/UITwoManager.h"
#include "ui/ViewTemplateLoader.h"

namespace {
// Resource ids as AddToken looks them up in ConfGameResource. Experience goes through the same
// table as the currencies, so it needs a row there to be seen.
constexpr std::int32_t kGems = 1, kFood = 2, kIron = 3, kFarmers = 4, kExp = 101;
// The float divisor matters: 228 / 255 in integers would be 0, while 228 / 255.0f gives about
// 0.89.
const engine::Color kGold{255 / 255.0f, 228 / 255.0f, 81 / 255.0f, 1};
const char* kRewardList = "content/ScrollView/Content";

// A cell without the background button gets no handler and no error; it is simply not tappable.
void OnCellClick(engine::SceneObject* cell, std::function<void()> click) {
    if (auto* button = hero_view::Find<GameButton>(cell, "GameButton_Bg")) button->onEnableClick().AddListener(std::move(click));
}

// Reads the cell's position when called. The handlers call it at tap time, so a tip lands beside
// the cell even after the list has been scrolled.
engine::Vector2 At(engine::SceneObject* cell, float dx, float dy) {
    const auto p = cell->transform().position();
    return {p.x + dx, p.y + dy};
}
}  // namespace

// Clones a template that lives inside this row into the row's own grid. The clone is activated
// explicitly, so the template itself can stay inactive in the prefab. Returns null when the
// template or the grid is missing, which the Add methods pass on.
engine::SceneObject* RaidBoxRewardItem::cell(const char* templateName) {
    engine::SceneObject* prefab = hero_view::Find(&gameObject(), templateName);
    engine::SceneObject* grid = hero_view::Find(&gameObject(), "itemScrollView/Content");
    if (!prefab || !grid) return nullptr;
    engine::SceneObject* made = UGUIHelper::AddChild(grid, prefab, true);
    made->transform().SetLocalScale({1, 1, 1});
    made->SetActive(true);
    return made;
}

engine::SceneObject* RaidBoxRewardItem::AddToken(std::int32_t resourceSn, std::int32_t amount) {
    engine::SceneObject* made = cell("TokenItem");
    const auto& row = ConfGameResource::Get(resourceSn);
    if (!made) return nullptr;
    hero_view::Show(made, static_cast<bool>(row));
    // The hidden cell is still returned, so null from an Add method means a missing template or
    // grid and not an unknown id.
    if (!row) return made;
    hero_view::SetIcon(hero_view::Find(made, "Image_Icon"), IconType::Token, row->resIcon);
    hero_view::SetText(hero_view::Find<engine::Text>(made, "Text_Num"),
                       LanguageManager::Instance().GetLanguageText("raids_rank_panel_desc_007", NumHelper::ToBoxNumberString(amount)));
    // The config handle is captured by value, as the local reference is gone by the time of the
    // tap.
    OnCellClick(made, [made, row] {
        const auto& help = ConfUiHelp::Get(row->tipsId);
        if (help) TipManager::Instance().ShowCommonTip(feature_text::Lang(help->title), feature_text::Lang(help->content), At(made, 0.2f, 0.9f), 0.5f);
    });
    return made;
}

engine::SceneObject* RaidBoxRewardItem::AddHero(std::int32_t heroSn) {
    engine::SceneObject* made = cell("HeroItem");
    const auto& row = ConfHero::Get(heroSn);
    if (!made) return nullptr;
    hero_view::Show(made, static_cast<bool>(row));
    if (!row) return made;
    hero_view::SetIcon(hero_view::Find(made, "head/Image_Head"), IconType::YXIcon, row->icon);
    if (const auto& element = ConfRelation::Get(row->relation))
        hero_view::SetIcon(hero_view::Find(made, "Image_Relation"), IconType::HeroFrame, element->cardFrameImage);
    // Sets all five stars both ways, so the template's own state does not matter: star 3 shows 1
    // to 3 and hides 4 and 5.
    for (int s = 1; s <= 5; ++s) hero_view::Show(hero_view::Find(made, "Image_Star" + std::to_string(s)), s <= row->star);
    OnCellClick(made, [heroSn] {
        // The reward is just a config id, so a temporary hero is built from it at tap time for the
        // info window. If the id cannot be initialised, the tap opens nothing.
        auto hero = std::make_shared<HeroData>();
        if (!hero->InitDataBySn(heroSn, 1, 1)) return;
        WindowParams::HeroInfo param;
        param.HeroData = hero;
        param.OpenHeroInfoType = OpenHeroInfoType::FromBattleResult;
        UITwoManager::ShowWindow(WindowType::WINDOW_HEROINFO, std::any(param));
    });
    return made;
}

engine::SceneObject* RaidBoxRewardItem::AddMaterial(std::int32_t itemSn, std::int32_t count) {
    engine::SceneObject* made = cell("MatetialItem");
    const auto& row = ConfItem::Get(itemSn);
    if (!made) return nullptr;
    hero_view::Show(made, static_cast<bool>(row));
    if (!row) return made;
    hero_view::SetIcon(hero_view::Find(made, "Image_Icon"), IconType::Item, row->icon);
    for (int s = 1; s <= 5; ++s) hero_view::Show(hero_view::Find(made, "Image_Star" + std::to_string(s)), s <= row->star);
    hero_view::SetText(hero_view::Find<engine::Text>(made, "Text_Num"),
                       LanguageManager::Instance().GetLanguageText("raids_rank_panel_desc_007", NumHelper::ToBoxNumberString(count)));
    OnCellClick(made, [made, row, itemSn] {
        TipManager::Instance().ShowItemTip(row, At(made, 0.0f, -0.4f), itemSn, false, PageTipType::Common);
    });
    return made;
}

engine::SceneObject* RaidBoxRewardItem::AddTroop(std::int32_t troopSn) {
    engine::SceneObject* made = cell("TroopItem");
    const auto& row = ConfTroops::Get(troopSn);
    if (!made) return nullptr;
    hero_view::Show(made, static_cast<bool>(row));
    if (!row) return made;
    hero_view::SetIcon(hero_view::Find(made, "Image_Icon"), IconType::TroopsIcon, row->card);
    for (int s = 1; s <= 5; ++s) hero_view::Show(hero_view::Find(made, "Image_Star" + std::to_string(s)), s <= row->star);
    // A reward troop, not one of the bag's: the card offers no Lock/Unlock.
    OnCellClick(made, [troopSn] {
        reward_view::ShowTroopInfo(troopSn, 1, static_cast<int>(OpenTroopInfoType::FromBattleResult));
    });
    return made;
}

// Fills the row from top to bottom: effect, box, highlight, level text, then the reward cells. The
// grid is emptied first, so filling the same row again does not pile up cells.
void RaidBoxRewardItem::SetItemData(const ConfRaidRank& rank, int index, int count) {
    engine::SceneObject* self = &gameObject();
    hero_view::Show(hero_view::Find(self, "particleObj"), rank.boxEffect == 1);
    engine::SceneObject* grid = hero_view::Find(self, "itemScrollView/Content");
    OrbexUtil::DestoryAllChild(grid ? &grid->transform() : nullptr);
    // The box image is fetched by id count - index, while the other fields come from rank. The two
    // agree as long as the rank ids run from 1 to count and the list holds them in descending
    // order.
    if (const auto& boxRow = ConfRaidRank::Get(count - index))
        hero_view::SetIcon(hero_view::Find(self, "box"), IconType::MainUI, boxRow->boxImage);
    // With 10 ranks and medal level 7, the row at index 3 is the player's own. A level of 0 gives
    // index 10, which no row has, so nothing is highlighted.
    const bool own = index == count - PlayerModel::Instance().MedalLevel;
    hero_view::Show(hero_view::Find(self, "goldBg"), own);
    hero_view::Show(hero_view::Find(self, "animObj"), own);
    if (auto* tip = hero_view::Find<engine::Text>(self, "tipText")) tip->set_color(own ? kGold : engine::Color{1, 1, 1, 1});
    hero_view::SetText(hero_view::Find<engine::Text>(self, "levelText"), feature_text::Lang(rank.nameColor));
    const auto& drop = ConfDrops::Get(rank.rewardId);
    // Without a drop row the box and the level text are already drawn, and the grid just stays
    // empty.
    if (!drop) return;
    // Amounts of zero or less get no cell. The order of the pairs is the order of the cells in the
    // grid, with heroes, items and troops after them.
    for (const auto& [sn, amount] : {std::pair{kGems, drop->gemMax}, {kFood, drop->foodMax}, {kIron, drop->ironMax},
                                     {kFarmers, drop->farmerMax}, {kExp, drop->exp}})
        if (amount > 0) AddToken(sn, amount);
    for (std::int32_t hero : drop->sureHero) AddHero(hero);
    // Ids and amounts are parallel lists, so the shorter one sets the limit: three ids with two
    // amounts give two cells.
    for (std::size_t i = 0; i < drop->sureItem.size() && i < drop->itemNum.size(); ++i) AddMaterial(drop->sureItem[i], drop->itemNum[i]);
    for (std::int32_t troop : drop->sureTroop) AddTroop(troop);
    for (std::size_t i = 0; i < drop->otherItemId.size() && i < drop->otherItemNum.size(); ++i)
        AddMaterial(drop->otherItemId[i], drop->otherItemNum[i]);
}

void Window_RaidsBoxReward::OnInit() {
    Effect = std::make_shared<ScaleBackEffect>();
    OnClick(Bind<GameButton>("content/Rect_Top/gameButton_Close"), [] { UITwoManager::HideWindow(Id); });
    OnClick(Bind<GameButton>("content/gameButton_ok"), [] { UITwoManager::HideWindow(Id); });
}

void Window_RaidsBoxReward::OnOpen() {
    DialogWindow::OnOpen();
    engine::SceneObject* list = Bind(kRewardList);
    OrbexUtil::DestoryAllChild(list ? &list->transform() : nullptr);
    // The old rows were just destroyed with the list's children, so these pointers must go too
    // before new ones are added.
    rows_.clear();
    const auto ranks = ConfRaidRank::BoxRewardList();
    const int n = static_cast<int>(ranks.size());
    ViewTemplateLoader::Template view = ViewTemplateLoader::Load(ResourcePath::GetUIPrefabPath(RaidBoxRewardItem::TemplateName));
    // A missing prefab or list ends the loop at once and leaves rows_ empty, which the scrolling
    // below copes with.
    for (int i = 0; i < n && view && list; ++i) {
        engine::SceneObject* made = UGUIHelper::AddChild(list, view.get(), true);
        // Uses the row component the prefab brings along, or adds one if it has none.
        auto* row = made->GetComponent<RaidBoxRewardItem>();
        if (!row) row = made->AddComponent<RaidBoxRewardItem>();
        row->SetItemData(*ranks[static_cast<std::size_t>(i)], i, n);
        rows_.push_back(row);
    }
    startIndex_ = n - PlayerModel::Instance().MedalLevel;
    // The list scrolled so that the player's rank stands at its start: each row before it takes its
    // height and the list's gap, or the row above would show a strip of itself.
    auto* content = list ? list->GetComponent<engine::RectTransform>() : nullptr;
    auto* first = rows_.empty() ? nullptr : rows_.front()->gameObject().GetComponent<engine::RectTransform>();
    const auto* layout = list ? list->GetComponent<engine::VerticalLayoutGroup>() : nullptr;
    const float gap = layout ? layout->spacing : 0.0f;
    // With rows 200 high, a gap of 10 and index 3, the content moves by 3 * 210 = 630. Index 0
    // needs no scrolling, and a medal level above the number of ranks gives a negative index,
    // which is skipped as well.
    if (content && first && startIndex_ > 0)
        content->SetAnchoredPosition(
            {content->anchoredPosition().x, static_cast<float>(startIndex_) * (first->sizeDelta().y + gap)});
}
