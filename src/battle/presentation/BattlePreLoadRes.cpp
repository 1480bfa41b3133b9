/*
 * Collects the assets a battle needs, loads them, builds effect and model pools over several
 * frames, and pools the battle's troop, minion, damage number and drop box views. begin starts a
 * fresh set of requests, the Read methods collect names from the team and its enemies, and
 * startLoad turns those into further requests; once the load finishes, loadRes warms the pools and
 * reports success to the finish callback. Collections and callbacks are static or singleton state,
 * so two preloads can't run side by side. ClearResAll releases the pools and then empties the
 * collections.
 */
#include "battle/presentation/BattlePreLoadRes.h"

#include <algorithm>

#include "assets/managers/AssetResGuanli.h"
#include "assets/managers/IconType.h"
#include "assets/media/PoolInstantiater.h"
#include "battle/flow/BattleConstants.h"
#include "battle/flow/BattleHooks.h"
#include "battle/flow/BattleServerModel.h"
#include "battle/flow/BattleTeamModel.h"
#include "battle/presentation/CommonAttackItem.h"
#include "battle/presentation/DamageUI.h"
#include "battle/presentation/MinionObj.h"
#include "battle/simulator/ServerFormation.h"
#include "config/tables/ConfActiveInfo.h"
#include "config/tables/ConfAudio.h"
#include "config/tables/ConfBattleMap.h"
#include "config/tables/ConfBattlePreLoadResTable.h"
#include "config/tables/ConfBullet.h"
#include "config/tables/ConfConstants.h"
#include "config/tables/ConfEffect.h"
#include "config/tables/ConfHero.h"
#include "config/tables/ConfImpact.h"
#include "config/tables/ConfItem.h"
#include "config/tables/ConfLevelData.h"
#include "config/tables/ConfLevelInfo.h"
#include "config/tables/ConfMonster.h"
#include "config/tables/ConfRaidRank.h"
#include "config/tables/ConfSkill.h"
#include "config/tables/ConfTroops.h"
#include "engine/EngineLog.h"
#include "engine/Format.h"
#include "engine/Routine.h"
#include "engine/ViewTemplate.h"
#include "foundation/EventHelper.h"
#include "foundation/GlobalConstants.h"
#include "foundation/PoolManager.h"
#include "foundation/RunTimer.h"
#include "protocol/schema/records.pb.h"
#include "state/PlayerModel.h"
#include "state/TalentModel.h"
#include "ui/ResourcePath.h"

BattlePreLoadRes::BattlePreLoadRes() = default;
BattlePreLoadRes::~BattlePreLoadRes() = default;

namespace {
// A later assignment of a name replaces its count; the first insertion fixes its place.
void setCount(BattlePreLoadRes::NameCounts& dic, const std::string& name, int count) {
    for (auto& [key, value] : dic)
        if (key == name) {
            value = count;
            return;
        }
    dic.emplace_back(name, count);
}

std::vector<std::string> keysOf(const BattlePreLoadRes::NameCounts& dic) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : dic) keys.push_back(key);
    return keys;
}

NeedLoadAssetsItem request(AssetType type, std::vector<std::string> names) { return {type, std::move(names)}; }
}  // namespace

const std::vector<std::string>& BattlePreLoadRes::OtherResourceList() { return ConfBattlePreLoadResTable::Preload().otherResourceList; }
const std::vector<std::string>& BattlePreLoadRes::ResNameArrPartical() {
    return ConfBattlePreLoadResTable::Preload().resNameArrPartical;
}
const std::vector<std::string>& BattlePreLoadRes::ResNameArrSpine() { return ConfBattlePreLoadResTable::Preload().resNameArrSpine; }
const std::vector<std::string>& BattlePreLoadRes::ResNameAudio() { return ConfBattlePreLoadResTable::Preload().resNameAudio; }

// ---------------------------------------------------------------------------------------------
// Collecting

void BattlePreLoadRes::begin(int teamId, ProgressCallback onProgress, DownloadCallback download, FinishCallback onFinish) {
    // Kept beyond the preload: preLoadAttackItem reads the troop cards of this team's heroes
    // through it, so begin must have run before those views are built.
    CurBattleTeamId = teamId;
    onFinished = std::move(onFinish);
    onProgressChange = std::move(onProgress);
    onDownloadProgress = std::move(download);
    SkillSpineDic.clear();
    SkillParticalDic.clear();
    // The skill sounds stay until a battle's end: a stopped preload's sounds load with the next.
    BattlePreLoadRes& self = Instance();
    self.Herotemps.clear();
    self.BattleMonsterList.clear();
    BattleScreenList.clear();
    // Assignment drops the previous battle's requests. The battle's own names can only be appended
    // in startLoad, since the Read methods have not run yet.
    requests = {request(AssetType::ZDTeXiao, ResNameArrPartical()), request(AssetType::Spine, ResNameArrSpine()),
                request(AssetType::Sound, ResNameAudio()),
                request(AssetType::IconObjectDictionary,
                        {IconTypeName(IconType::TroopsIcon), IconTypeName(IconType::Buff)})};
}

void BattlePreLoadRes::preLoadRes(int teamId, int levelId, ProgressCallback _onProgress, DownloadCallback downloadProgress,
                                  FinishCallback _onFinish) {
    begin(teamId, std::move(_onProgress), std::move(downloadProgress), std::move(_onFinish));
    Instance().ReadHeroRes(teamId, levelId);
    Instance().ReadMonsterRes(levelId);
    // Has to come after both reads: it copies the collected names into requests, so a skill added
    // later would not be loaded by this run.
    startLoad();
}

void BattlePreLoadRes::preLoadRes4Pvp(int teamId, const msg::DMatchInfo* matchInfo, ProgressCallback _onProgress,
                                      DownloadCallback downloadProgress, FinishCallback _onFinish, bool isAllianceWar) {
    begin(teamId, std::move(_onProgress), std::move(downloadProgress), std::move(_onFinish));
    Instance().ReadHeroRes(teamId, 0);
    Instance().ReadPvpEnemyRes(matchInfo, isAllianceWar);
    startLoad();
}

void BattlePreLoadRes::startLoad() {
    BattlePreLoadRes& self = Instance();
    for (const NeedLoadAssetsItem& item : self.Herotemps) requests.push_back(item);
    requests.push_back(request(AssetType::Spine, keysOf(SkillSpineDic)));
    requests.push_back(request(AssetType::IconObjectDictionary, BattleScreenList));
    requests.push_back(request(AssetType::GameUI, OtherResourceList()));
    requests.push_back(request(AssetType::ZDTeXiao, keysOf(SkillParticalDic)));
    requests.push_back(request(AssetType::Sound, keysOf(SkillAudioDic)));

    auto item = std::make_shared<ProgressItem_LoadAssetsAsync>(&requests, onDownloadProgress);
    // Set before Start, because the progress handler reads the failed file count through
    // loadAssetsAsync and would report 0 without it.
    loadAssetsAsync = item;
    item->OnStatusChange = [](ProgressItemBase& changed) {
        // Only Finished starts the warm-up. loadRes takes onFinished by value, so the callback
        // lives on in the running warm-up even if a new begin replaces the static one.
        if (changed.Status() == ProgressItemStatus::Finished) loadRes(onFinished);
    };
    item->OnProgressChange = [](ProgressItemBase& changed) {
        const int failed = loadAssetsAsync ? static_cast<int>(loadAssetsAsync->failedFileNames.size()) : 0;
        EventHelper::Instance.Do(onProgressChange, changed.Progress(), failed);
    };
    item->Start(true);
}

bool BattlePreLoadRes::isTutorial(int levelId) {
    // Either flag will do, but the level row must also name a heroTeam. Because of that check,
    // ReadHeroRes can dereference the row without testing it again.
    if (!BattleHooks::IsLocalGuideBattle() && !GlobalConstants::isBeforLoadGuideBattle) return false;
    const auto level = ConfLevelInfo::Get(levelId);
    return level && !level->heroTeam.empty();
}

void BattlePreLoadRes::ReadHeroRes(int teamId, int levelId) {
    if (isTutorial(levelId)) {
        for (const int heroId : ConfLevelInfo::Get(levelId)->heroTeam)
            if (const auto hero = ConfHero::Get(heroId)) addSkillEffect(hero->specialSkill);
        return;
    }
    for (const auto& hero : BattleTeamModel::Instance().HeroList(teamId)) {
        if (!hero || !hero->ConfHeroData) continue;
        addSkillEffect(hero->ConfHeroData->specialSkill);
        if (!hero->TalentsList.empty()) {
            // GetTalentAddition hands its result back through skillId, which starts at 0; if it
            // stays 0, addTalentSkill returns without adding anything.
            std::int32_t skillId = 0, skillLevel = 0;
            TalentModel::Instance().GetTalentAddition(hero->TalentsList, skillId, skillLevel);
            addTalentSkill(skillId);
        }
    }
    ReadItemEffRes(teamId);
}

void BattlePreLoadRes::addTalentSkill(int talentSkillId) {
    if (talentSkillId <= 0) return;
    addSkillEffect(talentSkillId);
    // Besides the effects in the skill's own row, a talent has a particle named by its number:
    // skill 1005 formats kTalentEffect with 5.
    setCount(SkillParticalDic, engine::Format(kTalentEffect, talentSkillId - 1000), 1);
}

void BattlePreLoadRes::ReadItemEffRes(int teamId) {
    for (const auto& item : BattleTeamModel::Instance().ItemList(teamId))
        if (item)
            if (const auto row = ConfItem::Get(item->sn())) addSkillEffect(row->skill);
}

void BattlePreLoadRes::addGround(int battlefield) {
    if (const auto map = ConfBattleMap::Get(battlefield)) BattleScreenList.push_back(map->groundMap);
}

void BattlePreLoadRes::ReadMonsterRes(int levelId) {
    // The titan battlefield is the fallback: a ConfLevelInfo row overrides it, and ConfActiveInfo
    // is asked only when there is no level row.
    int battlefield = BattleServerModel::Instance().TitanBattlefield();
    if (const auto level = ConfLevelInfo::Get(levelId)) battlefield = level->battlefield;
    else if (const auto active = ConfActiveInfo::Get(levelId)) battlefield = active->battlefield;
    addGround(battlefield);

    std::vector<int> monsters;
    if (const auto waves = ConfLevelData::Get(levelId)) {
        const bool tutorial = isTutorial(levelId);
        for (int n = 1; n <= waves->battleNum; ++n) {
            if (tutorial) {
                // With battleNum 3 and a filled enemyListEnd, waves 1 and 2 come from EnemyList
                // and wave 3 from enemyListEnd; if that list is empty, wave 3 is read from
                // EnemyList as well.
                const bool last = n == waves->battleNum && !waves->enemyListEnd.empty();
                const ConfList<std::int32_t>* list = last ? &waves->enemyListEnd : ServerFormation::EnemyList(*waves, n);
                if (list) monsters.insert(monsters.end(), list->begin(), list->end());
            } else if (const msg::DBattleRoundInfo* round = BattleServerModel::Instance().GetBattleRoundInfo(n)) {
                // Outside the tutorial the enemies come from the round infos in BattleServerModel,
                // so these must be there before the preload starts; a round without info adds
                // nothing.
                for (const auto& monster : round->monsters()) monsters.push_back(monster.sn());
            }
        }
    }
    for (const int id : monsters) {
        const auto monster = ConfMonster::Get(id);
        if (!monster) continue;
        if (monster->atkSkill > 0) addSkillEffect(monster->atkSkill);
        if (monster->specialSkill > 0) addSkillEffect(monster->specialSkill);
        BattleMonsterList.push_back(monster->model);
    }
    Herotemps.push_back(request(AssetType::Spine, BattleMonsterList));
}

void BattlePreLoadRes::ReadPvpEnemyRes(const msg::DMatchInfo* matchInfo, bool isAllianceWar) {
    if (isAllianceWar) {
        addGround(ConfConstants::GetInt("ALLIANCE_WAR_BATTLE_MAP", 0, ConfConstants::Need::Optional));
    } else {
        // MedalLevel counts from 1 and the array from 0, so level 1 reads entry 0. A level of 0 or
        // one beyond the table adds no ground picture.
        const int index = PlayerModel::Instance().MedalLevel - 1;
        if (index >= 0 && static_cast<std::size_t>(index) < ConfRaidRank::array.size())
            addGround(ConfRaidRank::array[static_cast<std::size_t>(index)]->battlefield);
    }
    if (matchInfo) {
        for (const msg::DMatchHero& opponent : matchInfo->heros()) {
            const auto hero = ConfHero::Get(opponent.hero().confid());
            if (!hero) continue;
            if (hero->atkSkill > 0) addSkillEffect(hero->atkSkill);
            if (hero->specialSkill > 0) addSkillEffect(hero->specialSkill);
            if (opponent.hero().talents_size() > 0) {
                const std::vector<std::int32_t> talents(opponent.hero().talents().begin(), opponent.hero().talents().end());
                std::int32_t skillId = 0, skillLevel = 0;
                TalentModel::Instance().GetTalentAddition(talents, skillId, skillLevel);
                addTalentSkill(skillId);
            }
            // Opposing heroes share this list with monsters, so their models are warmed as spine
            // pools of kMonsterModel copies too. Repeated models are harmless, since warm skips a
            // name that already has a pool.
            BattleMonsterList.push_back(hero->model);
        }
    }
    Herotemps.push_back(request(AssetType::Spine, BattleMonsterList));
}

void BattlePreLoadRes::addSkillEffect(int skillId) {
    const auto skill = ConfSkill::Get(skillId);
    if (!skill) return;
    AddEffect(skill->screenEffect, 1);
    AddEffect(skill->gatherEffect, 1);
    AddEffect(skill->gatherEffectCard, 1);
    for (const auto* impacts : {&skill->impactEnemy, &skill->impactFriend})
        for (const int impactId : *impacts) {
            const auto impact = ConfImpact::Get(impactId);
            if (!impact) continue;
            for (const int hit : impact->hitEffect) AddEffect(hit, 1);
            // Must come after the hit effects: an impact without bullets still has those to add,
            // and this skips only the bullet part.
            if (impact->bulletID.empty()) continue;
            const int copies = BulletCopies(impact->sn, impact->waveNum);
            for (const int bulletId : impact->bulletID)
                if (const auto bullet = ConfBullet::Get(bulletId)) AddEffect(bullet->effect, copies);
        }
}

int BattlePreLoadRes::BulletCopies(std::int32_t impactSn, std::int32_t waveNum) {
    // The count is the square of the waves: 3 waves give 9 copies of each bullet effect. With the
    // fallback below, the result lies between 0 and the square of kMostBulletWaves.
    if (waveNum >= 0 && waveNum <= kMostBulletWaves) return waveNum * waveNum;
    // A count no skill fires: its square would stall the start making copies, or pass the int.
    const std::int32_t waves = waveNum < 0 ? 0 : kMostBulletWaves;
    engine::EngineLog::Warning("impact " + std::to_string(impactSn) + " fires " + std::to_string(waveNum) +
                               " bullet waves; its bullets are preloaded for " + std::to_string(waves));
    return waves * waves;
}

void BattlePreLoadRes::AddEffect(int effectId, int count) {
    const auto effect = ConfEffect::Get(effectId);
    if (!effect) return;
    // The sound is collected apart from the picture, so an effect of neither type below still gets
    // its sound loaded. The count of 1 is a filler here: startLoad takes just the names, and
    // warmList does not read the sounds.
    if (effect->audioId > 0)
        if (const auto audio = ConfAudio::Get(effect->audioId)) setCount(SkillAudioDic, audio->fileName, 1);
    if (effect->effectType == BattleConstants::BattleEffectSpine) setCount(SkillSpineDic, effect->effectStart, count);
    else if (effect->effectType == BattleConstants::BattleEffectPar) setCount(SkillParticalDic, effect->effectStart, count);
}

// ---------------------------------------------------------------------------------------------
// Warm-up

namespace {
struct WarmPool {
    std::string name;
    int count;
    bool spine;
};

// The five collections in the order they are warmed.
std::vector<WarmPool> warmList() {
    // Order matters when a name occurs twice, since the pool made first stays: a particle in both
    // ResNameArrPartical and SkillParticalDic gets kTablePartical copies, not its skill count.
    // Names and counts are copied, so later changes to the dictionaries don't disturb a warm-up
    // spread over frames.
    std::vector<WarmPool> list;
    for (const auto& name : BattlePreLoadRes::ResNameArrPartical()) list.push_back({name, BattlePreLoadRes::kTablePartical, false});
    for (const auto& [name, count] : BattlePreLoadRes::SkillParticalDic) list.push_back({name, count, false});
    for (const auto& [name, count] : BattlePreLoadRes::SkillSpineDic) list.push_back({name, count, true});
    for (const auto& name : BattlePreLoadRes::Instance().BattleMonsterList)
        list.push_back({name, BattlePreLoadRes::kMonsterModel, true});
    for (const auto& name : BattlePreLoadRes::ResNameArrSpine()) list.push_back({name, BattlePreLoadRes::kTableSpine, true});
    return list;
}

// Creates the pool unless it exists; tells whether it did.
bool warm(const WarmPool& pool) {
    BattleFramework::PoolManager* pools = BattleFramework::PoolManager::SingleTon();
    // False means no pool was made, which lets warmUp go on without looking at the stopwatch. A
    // missing pool manager counts the same, so the list then runs through in one go and the finish
    // callback still fires.
    if (!pools || pools->IsHasPool(pool.name)) return false;
    if (pool.spine) PoolInstantiater::AddPoolSpineObj(pool.name, pool.count);
    else PoolInstantiater::AddPoolEff(pool.name, pool.count, false);
    return true;
}

bool loadSucceeded() {
    return !BattlePreLoadRes::loadAssetsAsync || BattlePreLoadRes::loadAssetsAsync->failedFileNames.empty();
}

// List and callback are taken by value, so they live in the coroutine's frame after loadRes has
// returned. The stopwatch is a reference and has to outlive the run, which the class's static one
// does.
engine::Routine warmUp(std::vector<WarmPool> list, StopwatchItem& stopwatch, BattlePreLoadRes::FinishCallback comFun) {
    stopwatch.ResetAndStart();
    for (const WarmPool& pool : list) {
        if (!warm(pool)) continue;
        // Time is checked after a pool is made, so the run gets at least one pool further before
        // it yields, however slow that pool was. A single pool is not split over frames.
        if (stopwatch.CheckTimeOver()) {
            co_await engine::NextFrame{};
            stopwatch.ResetAndStart();
        }
    }
    EventHelper::Instance.Do(comFun, loadSucceeded());
}
}  // namespace

void BattlePreLoadRes::loadRes(FinishCallback comFun) {
    RunTimer* host = RunTimer::Instance();
    if (!host || !host->gameObject().activeInHierarchy()) {
        // Without its host the warm-up would never end and the battle would never open.
        engine::EngineLog::Error("BattlePreLoadRes: no run timer to warm the pools over frames; warming them at once");
        for (const WarmPool& pool : warmList()) warm(pool);
        EventHelper::Instance.Do(comFun, loadSucceeded());
        return;
    }
    host->StartCoroutine(warmUp(warmList(), stopwatch, std::move(comFun)));
}

void BattlePreLoadRes::StopLoad() {
    if (loadAssetsAsync) loadAssetsAsync->Dispose();
}

// ---------------------------------------------------------------------------------------------
// Release

void BattlePreLoadRes::ClearResAll(bool unloadUnusedAssets) {
    Instance().releasePools();
    if (BattleFramework::PoolManager* pools = BattleFramework::PoolManager::SingleTon()) pools->ClearRes();
    ClearRes(unloadUnusedAssets);
}

void BattlePreLoadRes::ClearRes(bool) {
    BattlePreLoadRes& self = Instance();
    self.Herotemps.clear();
    self.BattleMonsterList.clear();
    SkillSpineDic.clear();
    SkillParticalDic.clear();
    SkillAudioDic.clear();
    // Reveals still queued would otherwise fire into the next battle.
    DamageUIManager::Instance().Clear();
}

// ---------------------------------------------------------------------------------------------
// View pools

namespace {
template <class T>
bool contains(const std::vector<T*>& list, const T* item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// Compares addresses without touching the item, so a caller can test a pointer before it dares to
// use the view behind it.
template <class T>
bool owns(const std::vector<std::unique_ptr<T>>& list, const T* item) {
    return std::any_of(list.begin(), list.end(), [item](const auto& owned) { return owned.get() == item; });
}

// Destroys the view if the list owns it.
template <class T>
bool destroyOwned(std::vector<std::unique_ptr<T>>& list, const T* item) {
    // Erasing the entry deletes the view, so the caller's pointer is dead once this returns true.
    const auto it = std::find_if(list.begin(), list.end(), [item](const auto& owned) { return owned.get() == item; });
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

// The first live object of the list, taken out of it; dead entries are dropped.
engine::SceneObject* takeLive(std::vector<engine::WeakRef<engine::SceneObject>>& list) {
    // The entry leaves the list before its object is returned, so one object is not handed out
    // twice. An empty list, or one of dead entries, ends in null, which tells the caller to build
    // a new view.
    while (!list.empty()) {
        engine::SceneObject* object = list.front().get();
        list.erase(list.begin());
        if (object) return object;
    }
    return nullptr;
}

void destroyAll(std::vector<engine::WeakRef<engine::SceneObject>>& list) {
    for (const auto& entry : list)
        if (engine::SceneObject* object = entry.get()) engine::Object::Destroy(object);
    list.clear();
}
}  // namespace

const std::vector<std::string>& BattlePreLoadRes::attackItem() {
    static const std::vector<std::string> pictures{"icon_army_red", "icon_army_green", "icon_army_blue", "icon_army_purple",
                                                   "icon_army_gold"};
    return pictures;
}

engine::SceneObject* BattlePreLoadRes::park(engine::SceneObject* object) {
    if (object)
        if (BattleFramework::PoolManager* pools = BattleFramework::PoolManager::SingleTon())
            object->SetParent(&pools->gameObject(), false);
    return object;
}

engine::SceneObject* BattlePreLoadRes::makeFromTemplate(std::shared_ptr<engine::ViewTemplate>& tmpl, const char* path) {
    // The caller's tmpl is the cache: it is loaded at the first request and reused for later
    // copies until releasePools resets it. After a failed load it stays null, so the next call
    // tries again.
    if (!tmpl) tmpl = Framework::Asset::AssetResGuanli::YiBuJiazaiPfb(ResourcePath::GetUIPrefabPath(path));
    if (tmpl) return tmpl->Instantiate(nullptr);
    // The battle goes on without the picture: an empty object stands in for the view.
    engine::EngineLog::Log(std::string("<color=red>Resource Not Find !!  </color>") + path);
    return engine::SceneObject::Create(path);
}

void BattlePreLoadRes::preLoadAttackItem() {
    BattlePreLoadRes& self = Instance();
    if (!self.attackItemDic.empty()) return;
    self.tempAttackItem = attackItem();
    for (const auto& hero : BattleTeamModel::Instance().HeroList(CurBattleTeamId)) {
        if (!hero || !hero->ConfTroopData) continue;
        const std::string& card = hero->ConfTroopData->card;
        // A picture enters once, or its pool would be filled twice: if two heroes share one card
        // outside the five base pictures, there are six pictures, each with kAttackItemsPerPicture
        // views.
        if (std::find(self.tempAttackItem.begin(), self.tempAttackItem.end(), card) == self.tempAttackItem.end())
            self.tempAttackItem.push_back(card);
    }
    for (const std::string& picture : self.tempAttackItem) {
        auto& list = self.attackItemDic[picture];
        for (int i = 0; i < kAttackItemsPerPicture; ++i) list.push_back(self.makeAttackItem(picture));
    }
}

// The new view is owned by troops_, while attackItemDic holds plain pointers to the free ones. It
// is not listed as free here: preLoadAttackItem does that itself, and getFreeAttackItem hands the
// view straight out.
CommonAttackItem* BattlePreLoadRes::makeAttackItem(const std::string& picture) {
    auto& troop = troops_.emplace_back(std::make_unique<CommonAttackItem>());
    troop->spriteName = picture;
    troop->Bind(park(makeFromTemplate(_oriAttackItem, CommonAttackItem::TemplatePath)));
    troop->Reset();
    return troop.get();
}

CommonAttackItem* BattlePreLoadRes::getFreeAttackItem(const std::string& spriteName) {
    auto& list = attackItemDic[spriteName];
    if (!list.empty()) {
        CommonAttackItem* troop = list.front();
        list.erase(list.begin());
        // A reused troop carries nothing of its last run.
        troop->Reset();
        return troop;
    }
    return makeAttackItem(spriteName);
}

void BattlePreLoadRes::unSpawnAttackItem(CommonAttackItem* view) {
    if (!view) return;
    // Ownership is tested before the view is touched, so a pointer of no pool is warned about and
    // not dereferenced. A view left over from a released battle is deleted through orphanTroops_
    // instead of being pooled.
    if (owns(troops_, view)) {
        view->Hide();
        auto& list = attackItemDic[view->spriteName];
        // A view handed back twice must be listed once, or two callers would be given the same
        // troop.
        if (!contains(list, view)) list.push_back(view);
        return;
    }
    if (destroyOwned(orphanTroops_, view)) return;
    engine::EngineLog::Warning("BattlePreLoadRes: a troop view of no pool was handed back");
}

MinionObj* BattlePreLoadRes::getFreeMinionItem() {
    for (auto& entry : minions_)
        if (entry.free) {
            // The view is overwritten in place with a fresh MinionObj, so its address stays the
            // same while nothing of its last use remains.
            entry.free = false;
            *entry.view = MinionObj{};
            return entry.view.get();
        }
    // Braced: clang 14 has no parenthesised aggregate initialisation for emplace_back.
    minions_.push_back({std::make_unique<MinionObj>(), false});
    return minions_.back().view.get();
}

void BattlePreLoadRes::unSpawnMinionItem(MinionObj* view) {
    if (!view) return;
    for (auto& entry : minions_)
        if (entry.view.get() == view) {
            // Only the flag changes; the old contents stay until getFreeMinionItem hands the view
            // out again. Handing it back twice is harmless for the same reason.
            entry.free = true;
            return;
        }
    if (destroyOwned(orphanMinions_, view)) return;
    engine::EngineLog::Warning("BattlePreLoadRes: a minion view of no pool was handed back");
}

void BattlePreLoadRes::PreLoadDamageUI() {
    // Once until the pools are released: a number asked for or handed back earlier leaves an
    // entry in the pool, which must not stand for the preload having run.
    if (damageUIsPreloaded_) return;
    damageUIsPreloaded_ = true;
    auto& list = DamageUIDic[DamageUI::commonSkin];
    for (int i = 0; i < kDamageUIs; ++i) {
        engine::SceneObject* number = park(makeFromTemplate(_oriDamageUI, DamageUITemplate));
        number->SetActive(false);
        list.emplace_back(number);
    }
}

engine::SceneObject* BattlePreLoadRes::getFreeDamageUIItem(const std::string& style) {
    // Indexing creates the style's entry even when nothing is pooled. That keeps DamageUIDic from
    // being empty, so unSpawnDamageUIItem later pools the number instead of destroying it.
    if (engine::SceneObject* pooled = takeLive(DamageUIDic[style])) return pooled;
    engine::SceneObject* number = makeFromTemplate(_oriDamageUI, DamageUITemplate);
    number->SetActive(true);
    return number;
}

void BattlePreLoadRes::unSpawnDamageUIItem(engine::SceneObject* number) {
    if (!number) return;
    number->SetActive(false);
    number->transform().SetPosition({20000.0f, 20000.0f, 0.0f});
    if (DamageUIDic.empty()) {
        // Given back after the battle's release: no pool is left to keep it.
        engine::Object::Destroy(number);
        return;
    }
    // Numbers return to the commonSkin list whatever style they were asked for, as they are all
    // built from one template. The check keeps a number handed back twice from being listed twice.
    auto& list = DamageUIDic[DamageUI::commonSkin];
    if (std::none_of(list.begin(), list.end(), [number](const auto& entry) { return entry.get() == number; }))
        list.emplace_back(number);
}

std::size_t BattlePreLoadRes::FreeDamageUIs() {
    std::size_t count = 0;
    for (const auto& [style, list] : DamageUIDic)
        for (const auto& entry : list) count += entry ? 1 : 0;
    return count;
}

std::size_t BattlePreLoadRes::FreeAttackItems(const std::string& picture) const {
    // Looks up without indexing: an entry created by a mere question would make preLoadAttackItem
    // take its pools for filled.
    const auto it = attackItemDic.find(picture);
    return it == attackItemDic.end() ? 0 : it->second.size();
}

void BattlePreLoadRes::PreLoadDropBox() {
    if (!DropItemList.empty()) return;
    for (int i = 0; i < kDropBoxes; ++i) DropItemList.emplace_back(park(makeFromTemplate(_oriDropItem, DropItemTemplate)));
}

engine::SceneObject* BattlePreLoadRes::GetFreeDropItem() {
    // A box taken here leaves DropItemList, and releasePools destroys only the boxes still in that
    // list.
    if (engine::SceneObject* pooled = takeLive(DropItemList)) return pooled;
    engine::SceneObject* box = makeFromTemplate(_oriDropItem, DropItemTemplate);
    box->SetActive(true);
    return box;
}

void BattlePreLoadRes::releasePools() {
    // Free views go now; views still out are kept until they come back, then destroyed.
    for (auto& troop : troops_) {
        // Whether a troop is free is read from the list under its spriteName, so that name must
        // not change while the view is pooled.
        const auto free = attackItemDic.find(troop->spriteName);
        const bool isFree = free != attackItemDic.end() && contains(free->second, troop.get());
        troop->Destroy();
        // A free troop is deleted by the clear below, so its tween is stopped first. One still out
        // moves to orphanTroops_, which keeps its user's pointer valid until unSpawnAttackItem
        // deletes the view.
        if (isFree) troop->StopTween();
        else orphanTroops_.push_back(std::move(troop));
    }
    troops_.clear();
    attackItemDic.clear();
    for (auto& entry : minions_)
        if (!entry.free) orphanMinions_.push_back(std::move(entry.view));
    minions_.clear();
    for (auto& [style, list] : DamageUIDic) destroyAll(list);
    // The empty dictionary is the sign by which unSpawnDamageUIItem knows to destroy a number that
    // comes back late.
    DamageUIDic.clear();
    damageUIsPreloaded_ = false;
    destroyAll(DropItemList);
    // The templates go last, after the pooled views made from them. The reset makes the next
    // makeFromTemplate load them again.
    for (auto* tmpl : {&_oriDamageUI, &_oriDropItem, &_oriAttackItem}) {
        if (*tmpl) Framework::Asset::AssetResGuanli::XieZaiAsset(*tmpl);
        tmpl->reset();
    }
}
