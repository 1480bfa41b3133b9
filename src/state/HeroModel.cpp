/*
 * Keeps the player's heroes in one keyed store and answers lookups by instance id or by config sn.
 * It also pushes hero changes outwards: star counts can raise a one-time event, and a refresh
 * feeds the hero album. Display heroes share the store under their config sn as key, put in by
 * AddFakeData and taken out by RemoveFakeData.
 */
#include "state/HeroModel.h"

#include <algorithm>

#include "config/tables/ConfHero.h"
#include "state/HeroAlbumModel.h"
#include "state/PlayerModel.h"
#include "state/StateHooks.h"

HeroModel& HeroModel::Instance() {
    // Allocated once and never deleted, so the reference stays valid through static destruction at
    // exit.
    static HeroModel* instance = new HeroModel();
    return *instance;
}

std::shared_ptr<HeroData> HeroModel::Owned(std::int32_t id) {
    return Instance().IsInit() ? Instance().KeyChaData(id) : nullptr;
}

std::shared_ptr<HeroData> HeroModel::GetOneHero(std::int32_t id) const {
    // Matches the record's own ID field by a scan, where Owned looks up the map key.
    for (const auto& hero : GetSYValue())
        if (hero->ID == id) return hero;
    return nullptr;
}

std::shared_ptr<HeroData> HeroModel::GetGuideHero(std::int32_t sn) const {
    for (const auto& hero : GetSYValue())
        if (hero->ConfHero->sn == sn) return hero;
    return nullptr;
}

// The id is a config sn, not an instance id, since it goes straight to GetGuideHero.
bool HeroModel::IsHaveHero(std::int32_t id) const {
    return GetGuideHero(id) != nullptr;
}

bool HeroModel::HeroBagIsEnough() const {
    // True once the count reaches the limit: with a limit of 50, 49 heroes give false and 50 give
    // true.
    return static_cast<std::int32_t>(GetSYKey().size()) >= PlayerModel::Instance().MaxHeroBagNum;
}

void HeroModel::GetStarNum() {
    std::int32_t three = 0, five = 0;
    for (const auto& [id, hero] : *this) {
        if (hero->ConfHero->star == 3) ++three;
        if (hero->ConfHero->star == 5) ++five;
    }
    // An event fires only when a count crosses its threshold between two calls: star3 going from 2
    // to 3 sends it, 3 to 4 does not. The starting -1 means not counted yet, so heroes found by
    // the first call send nothing.
    if (star3 != -1 && three >= 3 && star3 <= 2) StateHooks::ZorvikAllEventSend("3-3star");
    if (five >= 1 && star5 == 0) StateHooks::ZorvikAllEventSend("1-5star");
    // Stored after the checks, which need the previous counts.
    star3 = three;
    star5 = five;
}

void HeroModel::RefreshHeroData() {
    HeroAlbumModel& album = HeroAlbumModel::Instance();
    // Starts from a copy of the album's list, so entries for heroes no longer owned stay in it;
    // owned config ids are appended only if absent.
    std::vector<std::int32_t> ids = album.AllHeroAlbumInfo ? album.AllHeroAlbumInfo->HeroAlbumList
                                                           : std::vector<std::int32_t>{};
    const auto heroes = IsInit() ? GetSYValue() : std::vector<std::shared_ptr<HeroData>>{};
    for (const auto& hero : heroes) {
        hero->RefreshHeroData();
        const std::int32_t confId = hero->Dhero.confid();
        if (std::find(ids.begin(), ids.end(), confId) == ids.end()) ids.push_back(confId);
    }
    album.UpDataAlbumInfo(ids);
}

void HeroModel::ClearNewState() {
    for (const auto& hero : GetSYValue())
        if (hero->IsNew) hero->ClearNewState();
}

void HeroModel::AddFakeData(const std::vector<std::int32_t>& sns) {
    for (std::int32_t sn : sns) {
        // An existing entry under this key is kept rather than replaced.
        if (IsBaoHanKey(sn)) continue;
        auto hero = std::make_shared<HeroData>();
        // A hero whose builder fails is not stored, so the loops that read ConfHero without a
        // check do not meet it.
        if (hero->InitDataBySn(sn, 1, 1)) Zengjia(sn, hero);
    }
}

void HeroModel::RemoveFakeData(const std::vector<std::int32_t>& sns) {
    if (!IsInit()) return;
    for (std::int32_t sn : sns)
        if (IsBaoHanKey(sn)) Shanchu(sn);
}

std::string HeroModel::GetEffectName(std::int32_t relation) {
    switch (relation) {
        case 1: return "hero_tx_bg_guang_hong_ka";
        case 2: return "hero_tx_bg_guang_lv_ka";
        case 3: return "hero_tx_bg_guang_lan_ka";
        case 4: return "hero_tx_bg_guang_zi_ka";
        default: return "hero_tx_bg_guang_jin_ka";
    }
}
