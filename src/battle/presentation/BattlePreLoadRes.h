#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "assets/media/ProgressItems.h"
#include "engine/Object.h"
#include "foundation/Singleton.h"
#include "foundation/StopwatchItem.h"

namespace engine {
class SceneObject;
class ViewTemplate;
}  // namespace engine
namespace msg {
class DMatchInfo;
}  // namespace msg

class CommonAttackItem;
class MinionObj;

// The battle's asset preload and its view pools.
//
// Before a battle screen opens, preLoadRes (or preLoadRes4Pvp) collects every asset the battle
// will show (skill effects and sounds, enemy models, the ground picture, the table's fixed list),
// loads them with progress, warms the named pools over frames within StopwatchItem's third of a
// frame and reports success. ClearResAll at the battle's end empties the view pools, the named
// pools and the collections.
//
// The troop and minion views taken from a pool stay owned by it, so none is freed while the
// battle may still hold it. A view given back after the release has no pool left to go to and is
// destroyed then.
class BattlePreLoadRes : public Singleton<BattlePreLoadRes> {
public:
    using ProgressCallback = std::function<void(float progress, int failCount)>;
    using DownloadCallback = std::function<void(int downloaded, int toDownload)>;
    using FinishCallback = std::function<void(bool success)>;

    static constexpr const char* kTalentEffect = "tx_ttianfudonghua{0}";
    static constexpr int kTablePartical = 2, kTableSpine = 3, kMonsterModel = 1;
    static constexpr int kAttackItemsPerPicture = 4, kDamageUIs = 8, kDropBoxes = 6;

    // --- preload ---
    static void preLoadRes(int teamId, int levelId, ProgressCallback _onProgress, DownloadCallback downloadProgress,
                           FinishCallback _onFinish);
    static void preLoadRes4Pvp(int teamId, const msg::DMatchInfo* matchInfo, ProgressCallback _onProgress,
                               DownloadCallback downloadProgress, FinishCallback _onFinish, bool isAllianceWar);
    // Stops the running load: its finish callback never comes.
    static void StopLoad();
    // The battle's end: every pool, template and collection of the battle goes.
    static void ClearResAll(bool unloadUnusedAssets);
    static void ClearRes(bool unloadUnusedAssets);

    static const std::vector<std::string>& OtherResourceList();
    static const std::vector<std::string>& ResNameArrPartical();
    static const std::vector<std::string>& ResNameArrSpine();
    static const std::vector<std::string>& ResNameAudio();
    // The copies of a bullet effect kept for an impact of `waveNum` waves: waves x waves. A count
    // below 0 or past kMostBulletWaves is no table's: it is bounded, with a warning.
    static constexpr std::int32_t kMostBulletWaves = 100;
    static int BulletCopies(std::int32_t impactSn, std::int32_t waveNum);

    // Collections of the current preload, names in order of first insertion.
    using NameCounts = std::vector<std::pair<std::string, int>>;
    inline static NameCounts SkillSpineDic, SkillParticalDic, SkillAudioDic;
    inline static std::vector<std::string> BattleScreenList;
    inline static std::shared_ptr<ProgressItem_LoadAssetsAsync> loadAssetsAsync;
    std::vector<NeedLoadAssetsItem> Herotemps;
    std::vector<std::string> BattleMonsterList;
    // The request list of the current preload, as the load item was made from it.
    inline static std::vector<NeedLoadAssetsItem> requests;

    // --- view pools ---
    inline static int CurBattleTeamId = 0;
    static constexpr const char* DamageUITemplate = "Battle/DamageUI";
    static constexpr const char* DropItemTemplate = "Battle/DropItem";
    static const std::vector<std::string>& attackItem();

    static void preLoadAttackItem();
    static void PreLoadDamageUI();
    static void PreLoadDropBox();
    // A free troop view of that picture, hidden (a new one when the picture's list is empty).
    CommonAttackItem* getFreeAttackItem(const std::string& spriteName);
    // Hides the troop and lists it under its picture; a view of no pool of this one is ignored.
    void unSpawnAttackItem(CommonAttackItem* view);
    MinionObj* getFreeMinionItem();
    void unSpawnMinionItem(MinionObj* view);
    // A damage number of the style: a pooled one hidden, a new one shown.
    static engine::SceneObject* getFreeDamageUIItem(const std::string& style);
    static void unSpawnDamageUIItem(engine::SceneObject* number);
    static engine::SceneObject* GetFreeDropItem();

    std::size_t AttackItemCount() const { return troops_.size(); }
    std::size_t MinionItemCount() const { return minions_.size(); }
    std::size_t FreeAttackItems(const std::string& picture) const;
    // Troop and minion views that were out at the last release and have not come back.
    std::size_t OrphanViews() const { return orphanTroops_.size() + orphanMinions_.size(); }
    static std::size_t FreeDamageUIs();
    static std::size_t FreeDropItems() { return DropItemList.size(); }

private:
    friend class Singleton<BattlePreLoadRes>;
    BattlePreLoadRes();
    ~BattlePreLoadRes();

    static void begin(int teamId, ProgressCallback onProgress, DownloadCallback download, FinishCallback onFinish);
    static void startLoad();
    void ReadHeroRes(int teamId, int levelId);
    void ReadMonsterRes(int levelId);
    void ReadPvpEnemyRes(const msg::DMatchInfo* matchInfo, bool isAllianceWar);
    void ReadItemEffRes(int teamId);
    static void addTalentSkill(int talentSkillId);
    static void addSkillEffect(int skillId);
    static void AddEffect(int effectId, int count);
    static void loadRes(FinishCallback comFun);
    // A scripted tutorial battle with its own heroes: the guide's local battle or the login's preload.
    static bool isTutorial(int levelId);
    void addGround(int battlefield);
    void releasePools();

    template <class View>
    struct Pooled {
        std::unique_ptr<View> view;
        bool free = false;
    };
    static engine::SceneObject* park(engine::SceneObject* object);
    CommonAttackItem* makeAttackItem(const std::string& picture);
    static engine::SceneObject* makeFromTemplate(std::shared_ptr<engine::ViewTemplate>& tmpl, const char* path);

    inline static FinishCallback onFinished;
    inline static ProgressCallback onProgressChange;
    inline static DownloadCallback onDownloadProgress;
    inline static StopwatchItem stopwatch{StopwatchUseType::OneThirdOfTheFrame, false};

    std::vector<std::unique_ptr<CommonAttackItem>> troops_;
    std::map<std::string, std::vector<CommonAttackItem*>> attackItemDic;
    std::vector<std::string> tempAttackItem;
    std::vector<Pooled<MinionObj>> minions_;
    // Views still out when the pools were released: destroyed when they come back.
    std::vector<std::unique_ptr<CommonAttackItem>> orphanTroops_;
    std::vector<std::unique_ptr<MinionObj>> orphanMinions_;
    inline static std::map<std::string, std::vector<engine::WeakRef<engine::SceneObject>>> DamageUIDic;
    inline static bool damageUIsPreloaded_ = false;
    inline static std::shared_ptr<engine::ViewTemplate> _oriDamageUI, _oriDropItem, _oriAttackItem;
    inline static std::vector<engine::WeakRef<engine::SceneObject>> DropItemList;
};
