/*
 * Draws one row per day from the activity model's records and turns a tap on a row into a claim.
 * Opening runs SetGiftInfo, which picks a template for each day, makes the rows that do not exist
 * yet and passes each record to SetData. SetData stores the record in the row, and PayEvent later
 * claims from that stored copy, so what is claimed is what was drawn. ClaimDay checks the stores
 * before it starts the calendar's purchase steps, and closing the window lets the message queue go
 * on.
 */
#include "features/gifts/Window_SevenDaysGift.h"

#include <google/protobuf/util/message_differencer.h>

#include "assets/media/PoolInstantiater.h"
#include "config/tables/ConfDrops.h"
#include "config/tables/ConfHero.h"
#include "config/tables/ConfSell.h"
#include "engine/ChildLookups.h"
#include "features/gifts/ActivityModel.h"
#include "features/gifts/Window_CalendarGift.h"
#include "features/viewparts/HeroDisplayHandle.h"
#include "features/viewparts/ViewElements.h"
#include "features/viewparts/AwardItemScript1.h"
#include "features/shop/ShopModel.h"
#include "state/PlayerModel.h"
#include "ui/LanguageManager.h"
#include "ui/MessageQueueManager.h"
#include "ui/ShaderManager.h"
#include "ui/TipManager.h"
#include "ui/UGUIHelper.h"
#include "ui/UITwoManager.h"

namespace {

// Today's glow: the big rows' and the others'.
constexpr const char* kBigRowEffect = "tx_rilikuang_da";
constexpr const char* kRowEffect = "tx_rilikuang_zhong";
using Framework::Manager::ShaderManager;
using Framework::Manager::ShaderType;

engine::SceneObject* RowPart(const Window_SevenDaysGift::Row& row, std::string_view path) { return hero_view::Find(row.root, path); }

// The hero art and its stars are the big template's alone: a normal row lacks them.
engine::SceneObject* BigRowPart(const Window_SevenDaysGift::Row& row, std::string_view path) {
    // The guard has to be a named local: it then lives until the return expression has done its
    // lookup, whereas a temporary would be gone before it.
    const engine::ChildLookups::Optional normalRowsLackIt;
    return RowPart(row, path);
}

}  // namespace

std::optional<std::string> Window_SevenDaysGift::StoreRefusal(const msg::DDropInfo& drop) {
    // The store and its cap whole: through their low 32 bits a store past 2^31 reads as room to spare.
    const PlayerModel& player = PlayerModel::Instance();
    // The reward is taken off the cap and the result compared with the store. With a cap of 1000
    // and a reward of 200, a store of 800 passes and 801 is refused. A reward without food skips
    // the test, so a full food store does not block it. Food comes first, so its tip wins when
    // both stores are full.
    if (drop.food() > 0 && player.GetTok("Food") > player.Max_Food() - drop.food()) return "collect_food_full_tips";
    if (drop.iron() > 0 && player.GetTok("Mineral") > player.Max_Mineral() - drop.iron()) return "collect_iron_full_tips";
    return std::nullopt;
}

void Window_SevenDaysGift::OnInit() {
    // Both are templates and stay hidden themselves; SetData switches on the rows copied from
    // them.
    for (const char* row : {"GiftItemPanel/NormalItem", "GiftItemPanel/BigItem"}) hero_view::Show(Bind(row), false);
    OnClick(Bind<GameButton>("CloseBtn"), [] {
        // The message is removed before the window hides, so that the queue check in OnClose does
        // not find it still waiting.
        MessageQueueManager::Instance().RemoveMessage(MessageQueueType::SevenDaysGift);
        UITwoManager::HideWindow(Id);
    });
}

void Window_SevenDaysGift::OnOpen() {
    DialogWindow::OnOpen();
    SetGiftInfo();
}

void Window_SevenDaysGift::SetGiftInfo() {
    const auto* grids = ActivityModel::Instance().GetCalendarGiftWithType(ActivityType::SevenDaysGift);
    if (!grids) return;
    // The path is declared outside the loop and carries over: a day without a sell row or drop
    // uses the template of the day before it. A day with a drop starts from NormalItem again and
    // moves to BigItem when its hero's exp is not 1.
    const char* templatePath = "GiftItemPanel/NormalItem";
    for (std::size_t i = 0; i < grids->size(); ++i) {
        const msg::DDailyGrid& cell = (*grids)[i];
        ConfHero::RowPtr hero;
        const auto& sell = ConfSell::Get(cell.sn());
        if (sell && sell->dropId >= 1) {
            templatePath = "GiftItemPanel/NormalItem";
            if (const auto& drop = ConfDrops::Get(sell->dropId))
                if (const auto day = drop->DayHero()) hero = ConfHero::Get(*day);
            if (hero && hero->exp != 1) templatePath = "GiftItemPanel/BigItem";
        }
        // Rows are made once and reused at later openings, and a reused row keeps the template it
        // was made from. As i grows by one, the new row lands exactly at index i.
        if (i >= mGiftItem.size()) {
            engine::SceneObject* made = UGUIHelper::AddChild(Bind("GiftItemPanel"), Bind(templatePath));
            mGiftItem.push_back({made, std::nullopt, static_cast<std::int32_t>(i), nullptr});
        }
        SetData(mGiftItem[i], cell, hero);
    }
    // The window's title is the name on the last day's sell row; the check for empty guards
    // back().
    if (!grids->empty())
        if (const auto& last = ConfSell::Get(grids->back().sn())) SetText(Bind<engine::Text>("Bg/GiftTiltle"), Text(last->name));
}

void Window_SevenDaysGift::SetData(Row& row, const msg::DDailyGrid& cell, const std::shared_ptr<const ConfHero>& hero) {
    if (!row.root) return;
    // An unchanged record ends the drawing here, which also leaves the row's glow and hero running
    // as they are.
    if (row.shown && google::protobuf::util::MessageDifferencer::Equals(*row.shown, cell)) return;
    row.shown = cell;
    row.root->SetActive(true);
    const auto& sell = ConfSell::Get(cell.sn());
    const ConfDrops::RowPtr drop = sell ? ConfDrops::Get(sell->dropId) : nullptr;
    const std::int32_t s = cell.status();
    const bool taken = s == 3 || s == 5;
    // Status 3 or 5 shows IsRewardBtn and hides the claim button. Status 4 shares their title but
    // keeps the claim button, greyed. Status 1 has the other title and a greyed button, and status
    // 2 has a live one.
    const bool titled = taken || s == 4;
    if (sell) {
        // The index counts from 0 and the text receives it from 1, so the first row passes 1.
        const std::string title = LanguageManager::Instance().GetLanguageText(std::string(sell->desc), row.index + 1);
        SetText(hero_view::Find<engine::Text>(row.root, "IsGetTiltle"), title);
        SetText(hero_view::Find<engine::Text>(row.root, "NotGetTiltle"), title);
    }
    hero_view::Show(RowPart(row, "IsRewardBtn"), taken);
    hero_view::Show(RowPart(row, "IsGetTiltle"), titled);
    hero_view::Show(RowPart(row, "NotGetTiltle"), !titled);
    auto* claim = hero_view::Find<GameButton>(row.root, "NotRewardBtn");
    hero_view::Show(claim, s == 1 || s == 2 || s == 4);
    if (claim) {
        claim->SetButtonEnable(s != 1 && !titled);
        ShaderManager::SetEffect(&claim->transform(), s == 1 || titled ? ShaderType::ImageGray : ShaderType::None);
        // Old listeners go first because a row can be drawn again; otherwise one tap would run
        // PayEvent several times. The handler captures the index and not the row, since the vector
        // may move its rows as it grows.
        claim->onEnableClick().RemoveAllListeners();
        const std::size_t at = static_cast<std::size_t>(row.index);
        claim->onEnableClick().AddListener(engine::UIEvent<>::Handler([this, at] { PayEvent(at); }));
    }
    if (sell) {
        // Status 1 and 2 prefer the sell row's own bgImage and fall back to their own frame; other
        // statuses use SellFrame_2 even when bgImage is set.
        std::string bg = "SellFrame_2";
        if (s == 1) bg = sell->bgImage.empty() ? "SellFrame_4" : std::string(sell->bgImage);
        if (s == 2) bg = sell->bgImage.empty() ? "SellFrame_3" : std::string(sell->bgImage);
        hero_view::SetIcon(RowPart(row, "ItemBg"), IconType::Gift, bg);
    }
    // The cell has room for one reward, and the first match wins: bonus, diamond, food, iron. A
    // drop with 10 diamonds and 500 food shows the diamonds.
    if (auto* cellView = hero_view::Find<AwardItemScript1>(row.root, "AwardItem")) {
        const msg::DDropInfo& d = cell.dropinfo();
        if (!d.bonus().empty()) cellView->SetItemData(d.bonus(0).type(), d.bonus(0).amounttype(), d.bonus(0).amount(), 1.0f, 1, false);
        else if (d.diamond() >= 1) cellView->SetItemData(1, 1, d.diamond(), 1.0f, 1, true);
        else if (d.food() > 0) cellView->SetItemData(1, 2, d.food(), 1.0f, 1, false);
        else if (d.iron() > 0) cellView->SetItemData(1, 3, d.iron(), 1.0f, 1, false);
    }
    if (drop) SetText(hero_view::Find<engine::Text>(row.root, "RewardInfo"), drop->SevenDaysRewardText(hero != nullptr));
    engine::SceneObject* body = BigRowPart(row, "HeroBody");
    if (body && hero) {
        // The handle is reused when the row is redrawn, so a second display is not added to the
        // same node.
        auto* display = body->GetComponent<HeroDisplayHandle>();
        if (!display) display = body->AddComponent<HeroDisplayHandle>();
        display->SetData(hero, nullptr);
        display->SetSkeletonFreeze(s == 2 || s == 3);
    }
    if (engine::SceneObject* stars = BigRowPart(row, "StarImg")) hero_view::ShowFirst(stars, hero ? hero->star : 0);
    // The old glow goes back to the pool before a new one is fetched. Clearing the reference keeps
    // a later drawing from returning the same object twice.
    if (engine::SceneObject* held = row.meffect.get()) PoolInstantiater::UnSpawn(true, held);
    row.meffect = nullptr;
    if (s == 2) {
        // The size follows the template the row was made from, as only a big row has a HeroBody,
        // and not whether this day has a hero.
        engine::SceneObject* glow = PoolInstantiater::GetPoolObject(body ? kBigRowEffect : kRowEffect, {0, 0, 0}, true, true, 1, false, -1);
        engine::SceneObject* parent = RowPart(row, "EffectParent");
        if (glow && parent) {
            glow->transform().SetParent(&parent->transform(), false);
            // A pooled glow may still carry the scale of its last use, so it is reset after the
            // move to the new parent.
            glow->transform().SetLocalScale({1, 1, 1});
            glow->SetActive(true);
            if (glow->transform().childCount() > 0) glow->transform().GetChild(0)->gameObject().SetActive(true);
        }
        // Kept even when it could not be attached, so that the next drawing still gives it back.
        row.meffect = glow;
    }
}

void Window_SevenDaysGift::PayEvent(std::size_t index) {
    // An index past the rows, or a row not drawn yet, has no record to claim.
    if (index >= mGiftItem.size() || !mGiftItem[index].shown) return;
    ClaimDay(*mGiftItem[index].shown);
}

void Window_SevenDaysGift::ClaimDay(const msg::DDailyGrid& cell) {
    const auto item = ShopModel::Instance().GetShopGemsItem(cell.sn());
    if (!item) return;
    // The refusal comes before BuyDay, so a full store shows its tip and no purchase begins.
    if (const auto tip = StoreRefusal(cell.dropinfo())) return TipManager::Instance().ShowErrorTip(*tip, 0, true, 1.0f);
    Window_CalendarGift::BuyDay(*item, cell.sn(), [] { Window_CalendarGift::GemNotEnoughTip(); });
}

void Window_SevenDaysGift::OnClose() {
    DialogWindow::OnClose();
    MessageQueueManager::Instance().CheckMessageQueue(Id);
}
