/*
 * Holds what the server last said about summoning and answers the windows, the HUD and the pop-up
 * queue from it. InitSummonInfo filters and sorts a copy of the pool list, points the free pool's
 * record into it, builds the previews and then notifies; the other replies open their windows from
 * here. Records handed out by PoolAt are shared with the list, so a change through one shows in
 * the other. OnUpdate runs the free pool's clock, and a draw's reply sets it anew.
 */
#include "features/summon/SummonModel.h"

#include <algorithm>
#include <any>
#include <limits>
#include <string>

#include "config/tables/ConfDropGroups.h"
#include "config/tables/ConfDropTroopGroups.h"
#include "config/tables/ConfHero.h"
#include "config/tables/ConfTroops.h"
#include "engine/EngineLog.h"
#include "engine/Format.h"
#include "engine/Time.h"
#include "features/hud/HudSources.h"
#include "features/summon/SummonParams.h"
#include "foundation/MathUtil.h"
#include "foundation/RunTimer.h"
#include "shell/DataCollectionManager.h"
#include "state/ItemData.h"
#include "state/PlayerModel.h"
#include "ui/JumpManager.h"
#include "ui/NotificationManager.h"
#include "ui/RefusalTip.h"
#include "ui/ShellParams.h"
#include "ui/UITwoManager.h"

namespace {

constexpr int kResultShow = 2103, kChestReward = 2105;
constexpr int kFromStageLevel = 1;

std::int64_t TokensHeld(std::int32_t itemSn) { return SummonModel::HeldItem(itemSn).value_or(0); }

std::int32_t EntryOr0(const std::vector<std::int32_t>* list, std::int64_t index) {
    if (!list) return 0;
    return ConfSummonGroups::EntryAt(*list, index).value_or(0);
}

// Gives null for an unknown key, where operator[] would insert an empty list. The pointer leads
// into the map and holds until that entry is removed.
template <class Map>
const std::vector<std::int32_t>* Find(const Map& map, std::int32_t key) {
    const auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

}  // namespace

// No value covers three cases: the bag is not loaded, lacks the key, or gives no item. Callers can
// thus tell a missing item from a count of 0.
std::optional<std::int64_t> SummonModel::HeldItem(std::int32_t itemSn) {
    ItemModel& bag = ItemModel::Instance();
    if (!bag.IsInit() || !bag.IsBaoHanKey(itemSn)) return std::nullopt;
    const auto item = bag.KeyChaData(itemSn);
    if (!item) return std::nullopt;
    return item->Num;
}

SummonModel& SummonModel::Instance() {
    static SummonModel model;
    return model;
}

// A negative result puts `a` first: priorities 5 and 3 give -1. A missing row counts as priority
// 0.
int SummonModel::SortArr(const msg::DSummonInfo& a, const msg::DSummonInfo& b) {
    const auto& ra = ConfSummonGroups::Get(a.summonsn());
    const auto& rb = ConfSummonGroups::Get(b.summonsn());
    const int pa = ra ? ra->priority : 0, pb = rb ? rb->priority : 0;
    if (pa > pb) return -1;
    return pa < pb ? 1 : 0;
}

void SummonModel::InitSummonInfo(const msg::SCSummonInfo& dataInfo) {
    auto info = std::make_shared<msg::SCSummonInfo>(dataInfo);
    // A pool the tables lack has no price, kind or preview: it is left out of the list.
    auto& summons = *info->mutable_summons();
    // Runs from the end, because a deletion shifts the later entries down; going forward would
    // step over the entry after each deleted one.
    for (int i = summons.size() - 1; i >= 0; --i) {
        if (ConfSummonGroups::Get(summons[i].summonsn())) continue;
        engine::EngineLog::Warning("SCSummonInfo: summon pool " + std::to_string(summons[i].summonsn()) +
                                      " has no ConfSummonGroups row; left out");
        summons.DeleteSubrange(i, 1);
    }
    // The pointer iterators move pointers instead of whole messages, and the stable sort keeps the
    // server's order among equal priorities.
    std::stable_sort(summons.pointer_begin(), summons.pointer_end(),
                     [](const msg::DSummonInfo* a, const msg::DSummonInfo* b) { return SortArr(*a, *b) < 0; });
    // Must come before the loop, since PoolAt reads SummonInfo. The pools left all have a row, so
    // the loop can use Get's result unchecked.
    SummonInfo = info;
    for (int i = 0; i < summons.size(); ++i) {
        if (ConfSummonGroups::Get(summons[i].summonsn())->priority == ConfSummonGroups::kFreePriority)
            FreeDSummonInfo = PoolAt(i);
    }
    // The drop lists come from the tables, so later pool lists reuse them. They must exist before
    // buildPreviews, which reads the hero lists.
    if (ResultDropHeroDic.empty()) {
        buildGroupLists();
        if (!subscribed_) {
            if (auto* timer = RunTimer::Instance()) timer->OnUpdate.Add({this, &SummonModel::OnUpdate});
            subscribed_ = true;
        }
    }
    buildPreviews();
    NotificationManager::Instance().Notify("ApplicationCMD_UPDATE_SUMMON_DATA");
}

void SummonModel::buildGroupLists() {
    ResultDropHeroDic = ConfDropGroups::BuildHeroLists();
    ResultDropTroopDic = ConfDropTroopGroups::BuildTroopLists();
}

void SummonModel::buildPreviews() {
    static const std::vector<std::int32_t> none;
    for (const auto& pool : SummonInfo->summons()) {
        if (SummonResultDropTroopDic.count(pool.summonsn())) continue;
        const auto& row = ConfSummonGroups::Get(pool.summonsn());
        const auto* heroes = Find(ResultDropHeroDic, row->groupId);
        if (auto preview = row->DisplayList(heroes ? *heroes : none))
            SummonResultDropTroopDic[pool.summonsn()] = std::move(*preview);
    }
}

bool SummonModel::HasCard(const msg::DBonus& result) {
    return result.type() == 0 ? ConfHero::Get(result.amounttype()) != nullptr : ConfTroops::Get(result.amounttype()) != nullptr;
}

void SummonModel::InitSCSummonHero(const msg::SCSummonHero& dataInfo) {
    // Done before the card check, so that the clock follows the server even when the draw can't be
    // shown.
    if (FreeDSummonInfo) FreeDSummonInfo->set_nextfreesummontime(dataInfo.freesummontime());
    // A draw with no card to show would open a blank show with no way out.
    if (std::none_of(dataInfo.result().begin(), dataInfo.result().end(), HasCard)) {
        // none_of is also true for an empty list, so a reply without results ends here as well.
        RefusalTip::Unusable("SCSummonHero", engine::Format("{0} results, none in the tables", dataInfo.result_size()));
        return;
    }
    SummonResultList.assign(dataInfo.result().begin(), dataInfo.result().end());
    param::Window_SummonShow show;
    show.OpenSummonShowType = param::Window_SummonShow::OpenSummonShowType::FromSummon;
    show.confSummonGroups = CurSummonGroups;
    UITwoManager::ShowWindow(kResultShow, std::any(std::move(show)), nullptr, -1, AlignType::None);
    if (HudSources::IsGuide()) JumpManager::Models().GuideManagerNext();
    // SummonType is the payment kind that SummonDraws::Send recorded with the request. Without a
    // current pool nothing is reported.
    if (CurSummonGroups) {
        DataCollectionManager::Instance().SummonDataCollection(CurCollectData, CurSummonGroups->sn, CurSummonGroups->groupId,
                                                               CurSummonGroups->troopGroupId, SummonType, IsGuid,
                                                               dataInfo.specweight() ? 1 : 0);
    }
}

void SummonModel::InitSCSummonOpenSignBox(const msg::SCSummonOpenSignBox& dataInfo) {
    param::Window_ChapterBoxGetRewardScript reward;
    reward.FromType = kFromStageLevel;
    reward.DDropInfo = std::make_shared<msg::DDropInfo>(dataInfo.dropinfo());
    UITwoManager::ShowWindow(kChestReward, std::any(std::move(reward)), nullptr, -1, AlignType::None);
}

void SummonModel::RefreshSummonBox(std::int32_t summonSn) {
    if (!SummonInfo) return;
    const auto& row = ConfSummonGroups::Get(summonSn);
    if (!row) return;
    // Only the opened pool's chest is spent: another pool of the same chest size keeps its draws.
    for (auto& pool : *SummonInfo->mutable_summons())
        if (pool.summonsn() == summonSn) pool.set_signboxtimes(pool.signboxtimes() - row->getGiftNum);
}

// `groupId` is matched against pool sns, the keys of SummonResultDropTroopDic; GetGroupTroopIndex
// below does take a drop group.
std::int32_t SummonModel::GetGroupHeroIndex(std::int64_t index, std::int32_t groupId) const {
    return EntryOr0(Find(SummonResultDropTroopDic, groupId), index);
}

std::int32_t SummonModel::GetGroupTroopIndex(std::int64_t index, std::int32_t groupId) const {
    return EntryOr0(Find(ResultDropTroopDic, groupId), index);
}

// The mix is shuffled once and then kept, so that an index gives the same sn on later calls. The
// groups passed matter only while the list is empty.
std::int32_t SummonModel::GetGroupHeroAndTroopIndex(std::int64_t index, std::int32_t groupIdHero, std::int32_t groupTroop) {
    if (HeroAndTroop.empty()) {
        if (const auto* heroes = Find(SummonResultDropTroopDic, groupIdHero)) HeroAndTroop = *heroes;
        if (const auto* troops = Find(ResultDropTroopDic, groupTroop))
            HeroAndTroop.insert(HeroAndTroop.end(), troops->begin(), troops->end());
        Framework::Util::MathUtil::randomize(HeroAndTroop, false);
    }
    return EntryOr0(&HeroAndTroop, index);
}

bool SummonModel::IsHaveFreeSummon() const {
    if (!SummonInfo) return false;
    for (const auto& pool : SummonInfo->summons()) {
        const auto& row = ConfSummonGroups::Get(pool.summonsn());
        if (row && row->CanDrawWithTokens(TokensHeld(row->tokenSn))) return true;
    }
    return false;
}

std::int32_t SummonModel::GetFreeSummonNum() const {
    if (!SummonInfo) return 0;
    std::vector<ConfSummonGroups::RowPtr> pools;
    for (const auto& pool : SummonInfo->summons()) {
        if (const auto& row = ConfSummonGroups::Get(pool.summonsn())) pools.push_back(row);
    }
    const bool due = FreeDSummonInfo && FreeDSummonInfo->nextfreesummontime() <= 0;
    return ConfSummonGroups::SummonBadge(pools, TokensHeld, due ? ConfSummonGroups::FreeDraws(PlayerModel::Instance().IsVip()) : 0);
}

std::shared_ptr<msg::DSummonInfo> SummonModel::PoolAt(int index) const {
    if (!SummonInfo || index < 0 || index >= SummonInfo->summons_size()) return nullptr;
    // The aliasing constructor: the pointer leads to one record but owns a share of the whole
    // list, so the record stays valid after a newer list replaces SummonInfo.
    return std::shared_ptr<msg::DSummonInfo>(SummonInfo, SummonInfo->mutable_summons(index));
}

std::vector<int> SummonModel::PoolSns() const {
    std::vector<int> sns;
    if (SummonInfo)
        for (const auto& pool : SummonInfo->summons()) sns.push_back(pool.summonsn());
    return sns;
}

void SummonModel::OnUpdate() {
    const float now = engine::Time::unscaledTime();
    if (now - oldTime < 1.0f) return;
    oldTime = now;
    // Takes 1000 ms per step and stops below 1: 1500 goes to 500, then to -500, and stays there,
    // which GetFreeSummonNum reads as due.
    if (FreeDSummonInfo && FreeDSummonInfo->nextfreesummontime() >= 1)
        FreeDSummonInfo->set_nextfreesummontime(FreeDSummonInfo->nextfreesummontime() - 1000);
}

void SummonModel::Reset() {
    // Unsubscribing must come first: the assignment also clears `subscribed_`, and the next pool
    // list would then add the clock a second time.
    if (subscribed_)
        if (auto* timer = RunTimer::Instance()) timer->OnUpdate.Remove({this, &SummonModel::OnUpdate});
    *this = SummonModel{};
}
