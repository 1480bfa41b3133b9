#include <algorithm>

#include "config/rules/RuleMiss.h"
#include "config/tables/ConfDrops.h"
#include "config/tables/ConfEquipDrop.h"
#include "config/tables/ConfHero.h"
#include "config/tables/ConfItem.h"
#include "config/tables/ConfItemDrop.h"
#include "engine/EngineRandom.h"
#include "foundation/TimeHelper.h"

namespace {

using Bonus = ConfDrops::Bonus;

void AddAmount(std::vector<Bonus>& out, std::int32_t resource, std::int32_t amount) {
    if (amount > 0) out.push_back({ConfDrops::BonusResource, resource, amount});
}

void AddAmounts(std::vector<Bonus>& out, const ConfDrops& row) {
    AddAmount(out, ConfDrops::ResGems, row.gemMax);
    AddAmount(out, ConfDrops::ResFood, row.foodMax);
    AddAmount(out, ConfDrops::ResIron, row.ironMax);
    AddAmount(out, ConfDrops::ResFarmers, row.farmerMax);
    AddAmount(out, ConfDrops::ResExp, row.exp);
}

// A count list shorter than its id list is a data error: the entry without a count shows 0
// (logged), as the item drop rows do, rather than read past the list.
void AddPaired(std::vector<Bonus>& out, std::int32_t type, const std::vector<std::int32_t>& ids,
               const std::vector<std::int32_t>& counts, std::int32_t dropSn, const char* what) {
    for (std::size_t i = 0; i < ids.size(); ++i) {
        out.push_back({type, ids[i],
                       RuleMiss::At(counts, static_cast<std::int64_t>(i), 0,
                                    "ConfDrops." + std::string(what) + " " + std::to_string(dropSn))});
    }
}

void AddAvatars(std::vector<Bonus>& out, const std::vector<std::int32_t>& avatars) {
    for (std::int32_t avatar : avatars) out.push_back({ConfDrops::BonusAvatar, avatar, 1});
}

std::vector<std::int32_t> ItemCandidates(std::int32_t itemDropSn) {
    if (const auto& row = ConfItemDrop::Get(itemDropSn)) return row->itemID;
    return {};
}

}  // namespace

ConfDrops::DropInfo ConfDrops::ToDropInfo(bool withTroops) const {
    DropInfo info;
    const auto set = [](std::optional<std::int32_t>& field, std::int32_t value) {
        if (value > 0) field = value;
    };
    set(info.diamond, gemMax);
    set(info.exp, exp);
    set(info.food, foodMax);
    set(info.iron, ironMax);
    set(info.farmer, farmerMax);
    AddPaired(info.bonus, BonusItem, sureItem, itemNum, sn, "itemNum");
    AddPaired(info.bonus, BonusHero, sureHero, sureHeroNum, sn, "sureHeroNum");
    if (withTroops) AddPaired(info.bonus, BonusTroop, sureTroop, sureTroopNum, sn, "sureTroopNum");
    return info;
}

std::vector<ConfDrops::Bonus> ConfDrops::FixedEntries() const {
    // An amount below 0 is none, as 0 is: no entry shows it.
    std::vector<Bonus> out;
    AddAmounts(out, *this);
    AddPaired(out, BonusItem, sureItem, itemNum, sn, "itemNum");
    AddPaired(out, BonusHero, sureHero, sureHeroNum, sn, "sureHeroNum");
    AddPaired(out, BonusTroop, sureTroop, sureTroopNum, sn, "sureTroopNum");
    return out;
}

std::vector<ConfDrops::Bonus> ConfDrops::ChapterBoxEntries() const {
    std::vector<Bonus> out;
    AddAmounts(out, *this);
    AddPaired(out, BonusHero, sureHero, sureHeroNum, sn, "sureHeroNum");
    AddPaired(out, BonusItem, sureItem, itemNum, sn, "itemNum");
    AddPaired(out, BonusTroop, sureTroop, sureTroopNum, sn, "sureTroopNum");
    return out;
}

std::vector<ConfDrops::Bonus> ConfDrops::RaidBoxEntries() const {
    std::vector<Bonus> out = ChapterBoxEntries();
    AddPaired(out, BonusItem, otherItemId, otherItemNum, sn, "otherItemNum");
    return out;
}

std::vector<ConfDrops::Bonus> ConfDrops::InviteEntries() const {
    std::vector<Bonus> out = RaidBoxEntries();
    AddAvatars(out, avatarDrop);
    return out;
}

std::vector<ConfDrops::Bonus> ConfDrops::MonthRaceEntries() const {
    std::vector<Bonus> out;
    AddPaired(out, BonusHero, sureHero, sureHeroNum, sn, "sureHeroNum");
    AddPaired(out, BonusTroop, sureTroop, sureTroopNum, sn, "sureTroopNum");
    AddAvatars(out, avatarDrop);
    AddAmounts(out, *this);
    AddPaired(out, BonusItem, sureItem, itemNum, sn, "itemNum");
    return out;
}

std::vector<ConfDrops::Bonus> ConfDrops::WheelEntries() const {
    std::vector<Bonus> out;
    AddAmount(out, ResGems, gemMin);
    AddAmount(out, ResFood, foodMin);
    AddAmount(out, ResIron, ironMin);
    AddPaired(out, BonusItem, sureItem, itemNum, sn, "itemNum");
    AddPaired(out, BonusHero, sureHero, sureHeroNum, sn, "sureHeroNum");
    return out;
}

std::vector<ConfDrops::Bonus> ConfDrops::AllianceShareEntries(bool moreAward) const {
    std::vector<Bonus> out;
    // The list shows the iron column as gems; the window shows gemMax as a figure of its own.
    if (moreAward) AddAmount(out, ResGems, ironMax);
    AddPaired(out, BonusItem, sureItem, itemNum, sn, "itemNum");
    AddPaired(out, BonusHero, sureHero, sureHeroNum, sn, "sureHeroNum");
    AddPaired(out, BonusTroop, sureTroop, sureTroopNum, sn, "sureTroopNum");
    return out;
}

std::optional<std::int32_t> ConfDrops::DayHero() const {
    if (sureHero.empty() || !ConfHero::Get(sureHero.front())) return std::nullopt;
    return sureHero.front();
}

// Every part of the drop is named, as the bag receives them all: a day of items and gems that
// named its items alone read as less than the claim gave.
std::string ConfDrops::SevenDaysRewardText(bool heroShown) const {
    const auto text = [](const std::string& key) { return TimeHelper::GetLanguageText(key, {}); };
    std::string out;
    for (std::size_t i = 0; i < sureItem.size(); ++i) {
        const auto& item = ConfItem::Get(sureItem[i]);
        const std::int32_t count = RuleMiss::At(itemNum, static_cast<std::int64_t>(i), 0, "ConfDrops.itemNum", sn);
        out += (item ? text(item->name) : std::string()) + "*" + std::to_string(count);
        // The first items share a line; joined with nothing between, "Crest*1Mage" read as one word.
        if (i + 1 < sureItem.size()) out += i >= 2 ? "\n" : ", ";
    }
    const auto line = [&out, &text](const char* key, std::int64_t count) {
        if (!out.empty()) out += "\n";
        out += text(key) + "*" + std::to_string(count);
    };
    const std::pair<const char*, std::int32_t> amounts[] = {
        {"ui_tips_title_Gems", gemMin}, {"ui_tips_title_Food", foodMin}, {"ui_tips_title_Iron", ironMin}};
    for (const auto& [key, amount] : amounts)
        if (amount >= 1) line(key, amount);
    if (!avatarDrop.empty()) line("game_client_newplayergift7_desc1", static_cast<std::int64_t>(avatarDrop.size()));
    if (heroShown) line("game_client_logingift7_epic_desc", 1);
    return out;
}

std::vector<ConfDrops::Bonus> ConfDrops::RandomItemEntries() const {
    std::vector<Bonus> out;
    if (item5DropID <= 0) return out;
    if (const auto& items = ConfItemDrop::Get(item5DropID)) {
        for (const auto& item : items->ShownItems()) out.push_back({BonusItem, item.itemID, item.count});
    }
    return out;
}

ConfDrops::LootPreview ConfDrops::DrawLootPreview(std::int32_t showNum, const LootDraw& given) const {
    const LootDraw draw = given ? given : LootDraw([](int bound) { return engine::EngineRandom::Range(0, bound); });
    // A bad draw from an injected source must not index outside the list.
    const auto pick = [&](std::size_t size) {
        const int n = static_cast<int>(size);
        return static_cast<std::size_t>(std::clamp(draw(n), 0, n - 1));
    };
    std::vector<std::int32_t> pool = ItemCandidates(item1DropID);
    const std::vector<std::int32_t> more = ItemCandidates(item2DropID);
    pool.insert(pool.end(), more.begin(), more.end());

    // Each pick leaves the pool, so no candidate position shows twice.
    LootPreview preview;
    const std::size_t wanted = static_cast<std::size_t>(std::max(showNum, 0));
    while (preview.items.size() < wanted && !pool.empty()) {
        const std::size_t at = pick(pool.size());
        preview.items.push_back(pool[at]);
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
    }
    if (equipDropID == 0 || draw(10) <= 4) return preview;
    const auto& equips = ConfEquipDrop::Get(equipDropID);
    if (!equips || equips->EquipID.empty()) return preview;
    // With no item picked there is no last cell to replace: the equipment is the only cell.
    if (!preview.items.empty()) preview.items.pop_back();
    preview.equip = equips->EquipID[pick(equips->EquipID.size())];
    return preview;
}
