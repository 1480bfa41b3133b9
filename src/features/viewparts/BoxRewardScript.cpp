#include "features/viewparts/BoxRewardScript.h"

#include <algorithm>

#include "assets/media/SoundManager.h"
#include "config/tables/ConfConstants.h"
#include "config/tables/ConfEquip.h"
#include "config/tables/ConfHero.h"
#include "config/tables/ConfItem.h"
#include "config/tables/ConfTroops.h"
#include "engine/EngineLog.h"
#include "engine/LayoutRebuilder.h"
#include "engine/Tweens.h"
#include "engine/ViewTemplate.h"
#include "features/viewparts/RewardView.h"
#include "features/viewparts/UIItem.h"
#include "foundation/OrbexUtil.h"
#include "ui/CommonUtil.h"
#include "ui/DialogServices.h"

// Not file-local: the reveal routine's frame holds these, and the frame of a member routine may not
// hold a type of the anonymous namespace.
namespace box_reward {
// The resource amounts of a drop in the order the row shows them, with their resource ids.
struct ResourceAmount {
    int resource;
    int amount;
};
}  // namespace box_reward

namespace {

constexpr int kPlainSound = 2016;
constexpr float kEntryWait = 0.5f;

void playSound(int id) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(id);
}

using box_reward::ResourceAmount;
std::vector<ResourceAmount> resources(const msg::DDropInfo& drop) {
    std::vector<ResourceAmount> out;
    for (ResourceAmount r : {ResourceAmount{1, drop.diamond()}, ResourceAmount{2, drop.food()},
                             ResourceAmount{3, drop.iron()}, ResourceAmount{4, drop.farmer()},
                             ResourceAmount{101, drop.exp()}})
        if (r.amount > 0) out.push_back(r);
    return out;
}

float interval() { return ConfConstants::DropItemTimeNormal(0.5f); }

}  // namespace

void BoxRewardScript::Register() { reward_view::RegisterComponent<BoxRewardScript>("BoxRewardScript"); }

BoxRewardScript* BoxRewardScript::Create(engine::SceneObject* parent, engine::SceneObject* skipArea) {
    BoxRewardScript* panel = reward_view::Create<BoxRewardScript>(TemplatePath, parent);
    // The panel is drawn for the widest holder: in a narrower one its row would run past the
    // window's edges, so it takes the holder's width and its view clips the row there.
    const auto* holder = panel && parent ? parent->GetComponent<engine::RectTransform>() : nullptr;
    if (const float room = holder ? holder->rect().width : 0.0f; room > 0.0f)
        for (engine::SceneObject* part : {&panel->gameObject(), panel->Scroll_Rewards.get()})
            if (auto* rect = part ? part->GetComponent<engine::RectTransform>() : nullptr; rect && rect->sizeDelta().x > room)
                rect->SetSizeDelta({room, rect->sizeDelta().y});
    if (panel && skipArea) {
        // The window's own skip area stands over the whole window; the panel's, left up beside it,
        // would be a second skip nothing answers.
        if (engine::SceneObject* own = panel->GameButton_EffectBg.get()) own->SetActive(false);
        panel->GameButton_EffectBg = skipArea;
    }
    return panel;
}

void BoxRewardScript::Awake() {
    using reward_view::Named;
    engine::SceneObject& root = gameObject();
    Rect_RewardsContent = Named(root, "Rect_RewardsContent");
    Rect_RewardsContentRect = Named<engine::RectTransform>(root, "Rect_RewardsContent");
    ContentGrid = Named<engine::GridLayoutGroup>(root, "Rect_RewardsContent");
    Scroll_Rewards = Named(root, "Scroll_Rewards");
    TokenItem = Named(root, "TokenItem");
    MatetialItem = Named(root, "MatetialItem");
    HeroItem = Named(root, "HeroItem");
    TroopItem = Named(root, "TroopItem");
    EquipItem = Named(root, "EquipItem");
    AvatarItem = Named(root, "AvatarItem");
    GameButton_EffectBg = Named(root, "GameButton_EffectBg");
}

void BoxRewardScript::OnDisable() {
    if (DialogServices::GuideManagerRemove.IsInstalled()) DialogServices::GuideManagerRemove(GuideTarget);
}

int BoxRewardScript::EntryCount(const msg::DDropInfo& drop) {
    return static_cast<int>(resources(drop).size()) + drop.bonus_size();
}

engine::Routine BoxRewardScript::RefreshAllContent(msg::DDropInfo dropInfo) {
    clear(Rect_RewardsContent.get());
    co_await revealOne(dropInfo, false);
    hideSkipArea();
    engine::SceneObject* content = Rect_RewardsContent.get();
    if (content && content->transform().childCount() > 0 && DialogServices::GuideManagerAdd.IsInstalled())
        DialogServices::GuideManagerAdd(GuideTarget, &content->transform().GetChild(0)->gameObject());
}

engine::Routine BoxRewardScript::WheelDropInfoAllContent(std::vector<msg::DDropInfo> dDrops) {
    clear(Rect_RewardsContent.get());
    for (const msg::DDropInfo& drop : dDrops) co_await revealOne(drop, true);
    // A list without a shown entry still gives the skip area back.
    hideSkipArea();
}

engine::Routine BoxRewardScript::revealOne(const msg::DDropInfo& drop, bool wheel) {
    setCellSize(drop);
    int n = 0;
    const float t = interval();
    for (const box_reward::ResourceAmount& r : resources(drop)) {
        co_await engine::WaitForSeconds{t};
        addToken(r.resource, r.amount, true);
        playSound(kPlainSound);
        ++n;
    }
    slide(n);
    if (wheel) co_await engine::WaitForSeconds{kEntryWait};
    for (int i = 0; i < drop.bonus_size(); ++i) {
        // The lucky wheel's drops show their first entry only.
        if (wheel && i > 0) break;
        if (!wheel) co_await engine::WaitForSeconds{kEntryWait};
        const Placed placed = addBonus(drop.bonus(i), true);
        ++n;
        slide(n);
        if (placed.cell == Cell::None) {
            if (wheel) hideSkipArea();
            continue;
        }
        const float wait = placed.cell == Cell::Avatar || !placed.hasRow ? kEntryWait : CommonUtil::GetDropAniTime(placed.star);
        co_await engine::WaitForSeconds{wait};
        if (wheel) hideSkipArea();
    }
}

BoxRewardScript::Placed BoxRewardScript::addBonus(const msg::DBonus& bonus, bool reveal) {
    engine::SceneObject* content = Rect_RewardsContent.get();
    Placed placed;
    std::shared_ptr<UIItem> cell;
    switch (bonus.type()) {
        case 2: {
            if (!MatetialItem) break;
            auto item = MakeRewardCell<MatetialUIItem>(content, MatetialItem.get());
            item->FillData(bonus.amounttype(), bonus.amount(), reveal);
            const auto& row = ConfItem::Get(bonus.amounttype());
            placed = {Cell::Item, row ? row->star : 0, row != nullptr};
            if (reveal && row) playSound(CommonUtil::GetItemStarSound(row->star));
            cell = item;
            break;
        }
        case 3: {
            if (!HeroItem) break;
            auto hero = MakeRewardCell<HeroUIItem>(content, HeroItem.get());
            hero->FillData(bonus.amounttype(), reveal);
            const auto& row = ConfHero::Get(bonus.amounttype());
            placed = {Cell::Hero, row ? row->star : 0, row != nullptr};
            if (reveal) playSound(kPlainSound);
            cell = hero;
            break;
        }
        case 4: {
            if (!TroopItem) break;
            auto troop = MakeRewardCell<TroopUIItem>(content, TroopItem.get());
            troop->FillData(bonus.amounttype(), reveal);
            const auto& row = ConfTroops::Get(bonus.amounttype());
            placed = {Cell::Troop, row ? row->star : 0, row != nullptr};
            if (reveal) playSound(kPlainSound);
            cell = troop;
            break;
        }
        case 5: {
            if (!AvatarItem) break;
            auto avatar = MakeRewardCell<AvatarUIItem>(content, AvatarItem.get());
            avatar->FillData(bonus.amounttype(), bonus.amount(), reveal);
            placed = {Cell::Avatar, 0, true};
            if (reveal) playSound(kPlainSound);
            cell = avatar;
            break;
        }
        case 7: {
            if (!EquipItem) break;
            auto equip = MakeRewardCell<EquipUIItem>(content, EquipItem.get());
            equip->FillData(bonus.amounttype(), bonus.amount(), reveal);
            const auto& row = ConfEquip::Get(bonus.amounttype());
            placed = {Cell::Equip, row ? row->star : 0, row != nullptr};
            if (reveal && row) playSound(CommonUtil::GetEquipStarSound(row->star));
            cell = equip;
            break;
        }
        default:
            break;
    }
    if (!cell) return placed;
    relayout();
    // Revealed cells play; laid-out cells stand still, except an avatar's, which always moves.
    if (reveal || placed.cell == Cell::Avatar) cell->StartAnimation();
    else cell->StopAnimation();
    return placed;
}

void BoxRewardScript::addToken(int resource, int amount, bool reveal) {
    if (!TokenItem) return;
    auto token = MakeRewardCell<TokenUIItem>(Rect_RewardsContent.get(), TokenItem.get());
    token->FillData(resource, amount, reveal);
    relayout();
    if (reveal) token->StartAnimation();
    else token->StopAnimation();
}

void BoxRewardScript::OnClickButtonEffectBg(const msg::DDropInfo& dropInfo) {
    clear(Rect_RewardsContent.get());
    layOut(dropInfo);
}

void BoxRewardScript::OnClickButtonEffectBg(const std::vector<msg::DDropInfo>& dDrops) {
    clear(Rect_RewardsContent.get());
    for (const msg::DDropInfo& drop : dDrops) layOut(drop);
}

void BoxRewardScript::layOut(const msg::DDropInfo& drop) {
    setCellSize(drop);
    for (const box_reward::ResourceAmount& r : resources(drop)) addToken(r.resource, r.amount, false);
    for (const msg::DBonus& bonus : drop.bonus()) addBonus(bonus, false);
    if (!Rect_RewardsContentRect) return;
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*Rect_RewardsContentRect);
    setContentX(RowShift(Rect_RewardsContentRect->transform().childCount()));
}

float BoxRewardScript::viewWidth() const {
    const auto* view = Scroll_Rewards ? Scroll_Rewards->GetComponent<engine::RectTransform>() : nullptr;
    return view ? view->rect().width : 0.0f;
}

float BoxRewardScript::rowWidth(int cells) const {
    if (!ContentGrid || cells < 1) return 0.0f;
    return static_cast<float>(ContentGrid->padding.left) + static_cast<float>(cells) * ContentGrid->cellSize.x +
           static_cast<float>(cells - 1) * ContentGrid->spacing.x;
}

float BoxRewardScript::RowShift(int cells) const { return std::min(0.0f, viewWidth() - rowWidth(cells)); }

// A row that fits the view stands centred in it (the grid's lead padding); a longer one starts at
// the left edge and slides as it fills.
void BoxRewardScript::setCellSize(const msg::DDropInfo& drop) {
    if (!ContentGrid) return;
    const int entries = EntryCount(drop);
    ContentGrid->cellSize = {entries > 4 ? 160.0f : 180.0f, 278.0f};
    ContentGrid->padding.left = 0;  // the row is measured without the lead it is about to get
    ContentGrid->padding.left = static_cast<int>(std::max((viewWidth() - rowWidth(entries)) / 2.0f, 0.0f));
}

// The row slides only as far as keeps its newest cell in view, so no cell is cut at the left while
// the row still fits.
void BoxRewardScript::slide(int n) {
    if (!Rect_RewardsContentRect) return;
    const float goal = RowShift(n);
    if (goal < Rect_RewardsContentRect->anchoredPosition().x) engine::Tweens::AnchoredPositionX(*Rect_RewardsContentRect, goal, 0.5f);
}

void BoxRewardScript::clear(engine::SceneObject* content) {
    if (content) OrbexUtil::ClearChildrenImmediate(&content->transform());
    // A panel used again starts its row at the left, not where the last drop slid it.
    if (Rect_RewardsContentRect) engine::Tweens::Kill(Rect_RewardsContentRect.get());
    setContentX(0);
}

// A cell made in a running window is placed by the grid at once, not at some later layout pass.
void BoxRewardScript::relayout() {
    if (Rect_RewardsContentRect) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*Rect_RewardsContentRect);
}

void BoxRewardScript::hideSkipArea() {
    if (GameButton_EffectBg) GameButton_EffectBg->SetActive(false);
}

void BoxRewardScript::setContentX(float x) {
    if (!Rect_RewardsContentRect) return;
    const engine::Vector2 p = Rect_RewardsContentRect->anchoredPosition();
    Rect_RewardsContentRect->SetAnchoredPosition({x, p.y});
}
