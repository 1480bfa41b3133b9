#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "config/tables/ConfSummonGroups.h"
#include "protocol/schema/summon.pb.h"

// The summoning state: the server's pools in display order, the free pool and its clock, the
// preview sequences the pool windows scroll, the last draw's result and the draw context the
// pool list sets. Every outcome comes from the server; the model only keeps and shows it.
class SummonModel {
public:
    static SummonModel& Instance();

    // The last pool list, its pools sorted by priority (higher first); pools the tables lack are
    // dropped from it. Null until the first list.
    std::shared_ptr<msg::SCSummonInfo> SummonInfo;
    // Hero drop group → its heroes in table order; troop drop group → its troops, shuffled.
    std::unordered_map<std::int32_t, std::vector<std::int32_t>> ResultDropHeroDic;
    std::unordered_map<std::int32_t, std::vector<std::int32_t>> ResultDropTroopDic;
    // The free pool's mixed hero-and-troop preview, built at its first lookup.
    std::vector<std::int32_t> HeroAndTroop;
    // The free pool's record (shared with the list it came from).
    std::shared_ptr<msg::DSummonInfo> FreeDSummonInfo;
    std::vector<msg::DBonus> SummonResultList;
    bool IsAtlan = false;
    // Pool sn → its hero preview (heroes only, whatever the name says).
    std::unordered_map<std::int32_t, std::vector<std::int32_t>> SummonResultDropTroopDic;
    std::int32_t CurCollectData = 0;
    ConfSummonGroups::RowPtr CurSummonGroups;
    std::int32_t IsGuid = 0;
    // 0 free, 1 gems, 2 tokens.
    std::int32_t SummonType = 0;
    float oldTime = 0.0f;

    void InitSummonInfo(const msg::SCSummonInfo& dataInfo);
    void InitSCSummonHero(const msg::SCSummonHero& dataInfo);
    // Whether the tables have the row a show card of this result needs.
    static bool HasCard(const msg::DBonus& result);
    void InitSCSummonOpenSignBox(const msg::SCSummonOpenSignBox& dataInfo);
    // Right after a chest request: the opened pool `summonSn` loses one chest's draws.
    void RefreshSummonBox(std::int32_t summonSn);

    // The sn at a preview position; 0 when the pool has no preview or its preview is empty.
    std::int32_t GetGroupHeroIndex(std::int64_t index, std::int32_t groupId) const;
    std::int32_t GetGroupTroopIndex(std::int64_t index, std::int32_t groupId) const;
    std::int32_t GetGroupHeroAndTroopIndex(std::int64_t index, std::int32_t groupIdHero, std::int32_t groupTroop);

    bool IsHaveFreeSummon() const;
    // Draws the player can make without gems: every pool's token draws, and the free pool's
    // draws of today once its clock has run out.
    std::int32_t GetFreeSummonNum() const;
    static int SortArr(const msg::DSummonInfo& a, const msg::DSummonInfo& b);

    // The pool record at a position of the sorted list (shared with the list), or null.
    std::shared_ptr<msg::DSummonInfo> PoolAt(int index) const;
    std::vector<int> PoolSns() const;
    // The open hero of the month's row, or null.
    std::int32_t MonthHeroSn() const { return SummonInfo ? SummonInfo->monthherosn() : 0; }

    // The count of an item the player holds; none when the bag lacks it (or is not loaded yet).
    static std::optional<std::int64_t> HeldItem(std::int32_t itemSn);

    // The once-a-second step of the free pool's clock.
    void OnUpdate();

    // Forgets everything (a new run in tests).
    void Reset();

private:
    void buildGroupLists();
    void buildPreviews();
    bool subscribed_ = false;
};
