/*
 * Two reward windows live here. The first lists what a chapter's box or a task's box holds: the
 * drop id is turned into rows, each row into a cell cloned from a template of its kind, and the
 * cell count picks the grid. Its get button sends the claim for a chapter's box and closes the
 * window. The second shows a drop already received: opening reads the record, starts the panel's
 * reveal as a coroutine, and a tap on the covering button cuts that short. Its close and ok
 * buttons and the back action also run the follow-up action the record carried.
 */
#include "features/worldmap/campaign/Window_ChapterBoxScript.h"

#include <any>

#include "assets/media/SoundManager.h"
#include "config/tables/ConfBoxTask.h"
#include "config/tables/ConfDrops.h"
#include "config/tables/ConfGameResource.h"
#include "config/tables/ConfHero.h"
#include "config/tables/ConfRelation.h"
#include "config/tables/ConfItem.h"
#include "config/tables/ConfTroops.h"
#include "engine/Format.h"
#include "engine/Graphic.h"
#include "engine/LayoutGroup.h"
#include "engine/RectTransform.h"
#include "features/viewparts/ViewElements.h"
#include "features/viewparts/BoxRewardScript.h"
#include "features/viewparts/RewardView.h"
#include "features/worldmap/campaign/WorldMapModel.h"
#include "net/Net.h"
#include "protocol/schema/battle.pb.h"
#include "state/WindowParams.h"
#include "ui/NotificationManager.h"
#include "ui/ScaleBackEffect.h"
#include "ui/TipManager.h"
#include "ui/UITwoManager.h"

// --- 1303 ---

std::vector<Window_ChapterBoxScript::Row> Window_ChapterBoxScript::RowsOf(int dropId) {
    std::vector<Row> rows;
    const auto& drop = ConfDrops::Get(dropId);
    if (!drop) return rows;
    // The first number is the id later looked up in ConfGameResource, the second the amount from
    // the drop. An amount below 1 gives no row, so a drop with 50 food and no gems starts with the
    // row for id 2.
    const std::pair<int, int> tokens[] = {{1, drop->gemMax}, {2, drop->foodMax}, {3, drop->ironMax}, {4, drop->farmerMax}, {101, drop->exp}};
    for (const auto& [token, amount] : tokens)
        if (amount >= 1) rows.push_back({Row::Token, token, amount});
    for (int hero : drop->sureHero) rows.push_back({Row::Hero, hero, 1});
    // Items and their counts are parallel lists matched by index. An item past the end of the
    // counts still gets its row, with count 0: three items and two counts show the third as x0.
    for (std::size_t i = 0; i < drop->sureItem.size(); ++i)
        rows.push_back({Row::Material, drop->sureItem[i], i < drop->itemNum.size() ? drop->itemNum[i] : 0});
    for (int troop : drop->sureTroop) rows.push_back({Row::Troop, troop, 1});
    return rows;
}

Window_ChapterBoxScript::Grid Window_ChapterBoxScript::GridFor(std::size_t rows) {
    // Up to 8 cells fill rows of four, so 8 make two full rows. From 9 on the grid keeps two rows
    // and grows sideways in narrower cells: 9 cells need five columns.
    if (rows <= 8) return {true, 4, 155, 220};
    return {false, 2, 129, 220};
}

void Window_ChapterBoxScript::OnInit() {
    Effect = std::make_shared<ScaleBackEffect>();
    OnClick(Bind<GameButton>("Rect_Top/GameButton_Close"), [] { UITwoManager::HideWindow(Id); });
    OnClick(Bind<GameButton>("GameButton_Ok"), [] { UITwoManager::HideWindow(Id); });
    OnClick(Bind<GameButton>("GameButton_Get"), [this] { OnClickButtonGet(); });
}

void Window_ChapterBoxScript::OnOpen() {
    DialogWindow::OnOpen();
    ReadParam(param_);
    // With neither a chapter nor a box task there is no drop to list, so the window closes before
    // any content is built.
    if (!param_.chapterInfo && !param_.confBoxTask) return UITwoManager::HideWindow(Id);
    RefreshAllContent();
}

void Window_ChapterBoxScript::RefreshAllContent() {
    SetShown(Bind<GameButton>("GameButton_Get"), param_.canGet);
    SetShown(Bind<GameButton>("GameButton_Ok"), !param_.canGet);
    // Cells of the previous fill go at once, not at the end of the frame, so the layout never
    // holds old and new cells together.
    for (engine::SceneObject* row : made_) engine::Object::DestroyImmediate(row);
    made_.clear();
    int dropId = 0;
    // A chapter takes precedence when both sources are set.
    if (param_.chapterInfo) dropId = param_.chapterInfo->ConfChapterList().chapterBoxDropID;
    else if (param_.confBoxTask) dropId = param_.confBoxTask->RewardDropId();
    hero_view::SetIcon(Bind("Rect_Box/Image_Icon"), IconType::WorldMap, param_.boxIcom);
    rows_ = RowsOf(dropId);
    engine::SceneObject* content = Bind("Rect_Rewards/Content");
    // Indexed by the row's kind, so the order here must follow the values of Token, Hero, Material
    // and Troop.
    static constexpr const char* kTemplates[] = {"TokenItem", "HeroItem", "MatetialItem", "TroopItem"};
    for (const Row& row : rows_) {
        engine::SceneObject* source = Bind(std::string("Rect_Rewards/") + kTemplates[row.kind]);
        if (!source || !content) break;
        engine::SceneObject* cell = engine::SceneObject::Instantiate(*source, content);
        made_.push_back(cell);
        std::string icon;
        // These defaults matter: a material keeps the Item icon set, and a token keeps 0 stars,
        // which hides all five star images.
        IconType set = IconType::Item;
        int stars = 0;
        bool known = true;
        switch (row.kind) {
            case Row::Token:
                if (const auto& r = ConfGameResource::Get(row.id)) icon = r->resIcon, set = IconType::Token; else known = false;
                break;
            case Row::Hero:
                if (const auto& r = ConfHero::Get(row.id)) icon = r->icon, set = IconType::YXIcon, stars = r->star; else known = false;
                break;
            case Row::Material:
                if (const auto& r = ConfItem::Get(row.id)) icon = r->icon, stars = r->star; else known = false;
                break;
            case Row::Troop:
                if (const auto& r = ConfTroops::Get(row.id)) icon = r->card, set = IconType::TroopsIcon, stars = r->star; else known = false;
                break;
        }
        // A row whose id has no config record keeps its cell hidden and unfilled. The cell is
        // already in made_, so the next refresh still destroys it.
        cell->SetActive(known);
        if (!known) continue;
        // The row is captured by value, so the handler does not depend on rows_, which each
        // refresh replaces.
        OnClick(hero_view::Find<GameButton>(cell, "GameButton_Bg"), [cell, row] { OnRowClick(cell, row); });
        hero_view::SetIcon(hero_view::Find(cell, row.kind == Row::Hero ? "Image_Head" : "Image_Icon"), set, icon);
        // The hero's record was found in the switch above, or the cell would have been skipped, so
        // it is read here without a check.
        if (row.kind == Row::Hero)
            if (const auto& relation = ConfRelation::Get(ConfHero::Get(row.id)->relation))
                hero_view::SetIcon(hero_view::Find(cell, "Image_Relation"), IconType::HeroFrame, relation->cardFrameImage);
        hero_view::SetText(hero_view::Find<engine::Text>(cell, "Text_Num"), engine::Format("x{0}", row.count));
        // With 3 stars, images 1 to 3 are shown and 4 and 5 hidden.
        for (int s = 1; s <= 5; ++s) hero_view::Show(hero_view::Find(cell, engine::Format("Image_Star{0}", s)), s <= stars);
    }
    const Grid grid = GridFor(made_.size());
    if (auto* layout = content ? content->GetComponent<engine::GridLayoutGroup>() : nullptr) {
        layout->constraint = grid.fixedColumns ? engine::GridLayoutGroup::Constraint::FixedColumnCount
                                               : engine::GridLayoutGroup::Constraint::FixedRowCount;
        layout->constraintCount = grid.count;
        layout->cellSize = {grid.width, grid.height};
    }
}

void Window_ChapterBoxScript::OnRowClick(const engine::SceneObject* cell, const Row& row) {
    constexpr int kTroopInfoFromBattleResult = 3;
    // Token and item tips are placed relative to the tapped cell, the first above it and the
    // second below. Heroes and troops open their info views, which take no position.
    const engine::Vector3 p = cell ? cell->transform().position() : engine::Vector3{};
    switch (row.kind) {
        case Row::Token: return reward_view::ShowResourceTip(row.id, {p.x + 0.2f, p.y + 0.9f});
        case Row::Hero: return reward_view::ShowHeroInfo(row.id, 1, 1, OpenHeroInfoType::FromBattleResult);
        case Row::Material:
            return TipManager::Instance().ShowItemTip(ConfItem::Get(row.id), {p.x, p.y - 0.4f}, 0, false, PageTipType::Common);
        case Row::Troop: return reward_view::ShowTroopInfo(row.id, 1, kTroopInfoFromBattleResult);
    }
}

void Window_ChapterBoxScript::OnClickButtonGet() {
    // Only a chapter's box is claimed from here; without a chapter nothing is sent and the window
    // stays open.
    if (!param_.chapterInfo) return;
    msg::CSObtainChapterBoxReward request;
    request.set_chapterid(param_.chapterInfo->Id);
    Functions::Net::Send(request, true);
    UITwoManager::HideWindow(Id);
}

// --- 1304 ---

const char* Window_ChapterBoxGetRewardScript::TitleKey(int fromType) {
    // Sources without a case of their own, such as 3, share the general title.
    switch (fromType) {
        case 0: return "raid_get_reward_title_001";
        case 5: return "titan_hunt_panel_btn_001";
        case 8: return "dailytask_topbox_desc2";
        default: return "get_reward_panel_title_001";
    }
}

void Window_ChapterBoxGetRewardScript::OnInit() {
    Effect = std::make_shared<ScaleBackEffect>();
    OnClick(Bind<GameButton>("Rect_Top/GameButton_Close"), [this] { leave(); });
    OnClick(Bind<GameButton>("GameButton_Ok"), [this] { leave(); });
    OnClick(Bind<GameButton>("GameButton_EffectBg"), [this] { OnClickButtonEffectBg(); });
}

void Window_ChapterBoxGetRewardScript::OnOpen() {
    DialogWindow::OnOpen();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(2003);
    // The panel is created on the first open and reused afterwards.
    if (!panel_) panel_ = BoxRewardScript::Create(Bind("Rect_Rewards"), Bind("GameButton_EffectBg"));
    // The layers below (a maze cell, the run's end, a hero's or a battle's drop) open this window
    // with their own record: it reads the same.
    const std::optional<Param> record = WindowParams::DropRecordOf(Data());
    if (!record) return UITwoManager::HideWindow(Id);
    // Cleared first, so a record without a drop cannot show the one from an earlier opening; the
    // check below then closes the window.
    drop_.reset();
    if (record->DDropInfo) drop_ = *record->DDropInfo;
    action_ = record->action;
    SetText(Bind<engine::Text>("Rect_Top/Text_Title"), Text(TitleKey(record->FromType)));
    // Shown again on every open, because the tap that skips the reveal hides it.
    SetShown(Bind<GameButton>("GameButton_EffectBg"), true);
    if (!panel_ || !drop_) return UITwoManager::HideWindow(Id);
    // The handle is kept so that a tap can stop this reveal.
    reveal_ = panel_->StartCoroutine(panel_->RefreshAllContent(*drop_));
    if (auto* ok = Bind<GameButton>("GameButton_Ok")) ok->SetMusicIndex(1);
    NotificationManager::Instance().Notify("ApplicationCMD_maze_can_jump");
}

void Window_ChapterBoxGetRewardScript::OnClickButtonEffectBg() {
    SetShown(Bind<GameButton>("GameButton_EffectBg"), false);
    // The running reveal is stopped before the panel handles the tap, so the two do not fill the
    // panel side by side.
    if (panel_) panel_->StopCoroutine(reveal_);
    if (panel_ && drop_) panel_->OnClickButtonEffectBg(*drop_);
}

void Window_ChapterBoxGetRewardScript::leave() {
    // The window is hidden before the action runs; on back the order is reversed, with the action
    // ahead of the base handling.
    UITwoManager::HideWindow(Id);
    if (action_) DialogWindow::Run(action_);
}

void Window_ChapterBoxGetRewardScript::OnBack() {
    if (action_) DialogWindow::Run(action_);
    DialogWindow::OnBack();
}
