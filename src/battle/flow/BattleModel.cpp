/*
 * Sets up a battle and builds its waves. init or initPvp stores the scene and the level, initHero
 * and initItem fill the player's side, nextWave raises the wave number, and refreshEnemy spawns
 * the wave of that number. A spawn clears the old wave's views, places each new enemy on the grid
 * and then swaps the enemy lists. One join counts the entries still playing and calls
 * enemyRefreshFinish after the last, which gives the turn to the player. Pvp and alliance battles
 * go through the same steps with opponents built from hero data. A refused spawn returns false and
 * leaves the reaction to the caller.
 */
#include "battle/flow/BattleModel.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "battle/flow/BattleHooks.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleMap.h"
#include "battle/flow/BattleServerModel.h"
#include "battle/flow/BattleTeamModel.h"
#include "battle/flow/BattleType.h"
#include "battle/flow/CallBackContext.h"
#include "battle/presentation/BattleHero.h"
#include "battle/presentation/BattleItem.h"
#include "battle/presentation/EnemyItem.h"
#include "battle/presentation/ScreenBattle.h"
#include "battle/presentation/ViewParts.h"
#include "battle/rules/BattleUtils.h"
#include "battle/units/BattleEnemy.h"
#include "battle/units/BattleHeroData.h"
#include "config/rules/LevelAnalytics.h"
#include "config/tables/ConfActiveInfo.h"
#include "config/tables/ConfArray.h"
#include "config/tables/ConfHero.h"
#include "config/tables/ConfLevelData.h"
#include "config/tables/ConfLevelInfo.h"
#include "config/tables/ConfMonster.h"
#include "config/tables/ConfSkill.h"
#include "engine/EngineLog.h"
#include "engine/EngineRandom.h"
#include "engine/Format.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "foundation/OrbexUtil.h"
#include "state/HeroData.h"
#include "ui/LanguageManager.h"
#include "ui/NotificationManager.h"

namespace {
// dy is added to the transform's height, while z replaces its depth. Without a transform the point
// is (0, dy, z), which keeps battles without a stage running.
Point3 worldOf(const engine::Transform* t, float dy, float z) {
    if (!t) return {0.0f, dy, z};
    const engine::Vector3 p = t->position();
    return {p.x, p.y + dy, z};
}

// An int-array column of a level's wave row by name ("enemyList1" ... "enemyListEnd").
const ConfList<int>* enemyListColumn(const ConfLevelData& row, const std::string& name) {
    // A name with no column gives null, and the wave then has no monsters. There is no column past
    // "enemyList4" except the end list.
    if (name == "enemyListEnd") return &row.enemyListEnd;
    if (name == "enemyList1") return &row.enemyList1;
    if (name == "enemyList2") return &row.enemyList2;
    if (name == "enemyList3") return &row.enemyList3;
    if (name == "enemyList4") return &row.enemyList4;
    return nullptr;
}

// The formation's columns of its i-th place (from 0); empty past the fifth.
std::vector<std::int32_t> formationColumns(const ConfArray& array, std::size_t i) {
    // PosList counts its places from 1, so place 0 of the wave reads the first list.
    const ConfList<std::int32_t>* columns = array.PosList(static_cast<int>(i) + 1);
    return columns ? std::vector<std::int32_t>(columns->begin(), columns->end()) : std::vector<std::int32_t>{};
}

int placeOf(std::size_t i) { return static_cast<int>(i) + 1; }

// The share of what is left that this wave hands out: what remains spread over the waves left.
std::int32_t waveShare(std::int32_t& remaining, std::int32_t waveAmountTotal, std::int32_t waveAmount) {
    // Rounding up puts the larger shares first and leaves nothing over. For 7 drops in 3 waves,
    // wave 1 takes ceil(7/3) = 3, wave 2 ceil(4/2) = 2 and wave 3 the last 2. Past the last wave
    // the divisor is 0 or less, and the share is 0.
    const double wavesLeft = static_cast<double>(waveAmountTotal - waveAmount + 1);
    if (remaining <= 0 || wavesLeft <= 0.0) return 0;
    const auto share = static_cast<std::int32_t>(std::ceil(static_cast<double>(remaining) / wavesLeft));
    remaining -= share;
    return share;
}

void refuse(const std::string& what) { engine::EngineLog::Error("BattleModel.refreshEnemy: " + what); }

// An enemy's view, drawn on the enemy stage when the battle has one; a battle without a stage
// (headless, the simulator's tests) keeps the view's state only.
std::unique_ptr<EnemyItem> newEnemyView(engine::RectTransform* stage) {
    auto view = std::make_unique<EnemyItem>();
    if (!stage) return view;
    view->Build(&stage->gameObject(), ViewParts::Template(EnemyItem::TemplatePath));
    if (engine::SceneObject* drawn = view->view()) drawn->transform().SetLocalScale(engine::Vector3::one());
    return view;
}

// The views of a wave gone leave the stage with it.
void dropEnemyViews(std::vector<std::unique_ptr<EnemyItem>>& views) {
    // A view without a drawn object has nothing to destroy, but it is dropped from the list all
    // the same.
    for (const auto& view : views)
        if (engine::SceneObject* drawn = view ? view->view() : nullptr) engine::Object::Destroy(drawn);
    views.clear();
}
}  // namespace

BattleModel::BattleModel() : heros(HeroSlots), dataResult{std::any(std::string("close"))} {}

BattleModel::~BattleModel() = default;

// --- set-up ------------------------------------------------------------------------------------

namespace {
// Shared by init and initPvp. Without a stage the grid has cells of size 0 but still all of them,
// so enemies can be placed and targeted in a battle that draws nothing.
void keepScene(BattleModel& m, engine::RectTransform* enemyStage, ScreenBattle* battleScene,
               engine::SceneObject* heroGroup) {
    m.heroGroup = heroGroup;
    m.enemyStage = enemyStage;
    m.battleScene = battleScene;
    const float w = enemyStage ? enemyStage->width() : 0.0f;
    const float h = enemyStage ? enemyStage->height() : 0.0f;
    m.enemyMap = std::make_unique<BattleMap>(enemyStage, w, h, 0.0f, 0.0f);
    m.enemyMap->init();
    m.enemySkillPoint = worldOf(enemyStage, 0.0f, 10.0f);
    m.heroSkillPoint = worldOf(heroGroup ? &heroGroup->transform() : nullptr, 0.0f, 0.0f);
}
}  // namespace

// Refuses a level without wave data before it changes any member, so a failed call leaves the
// model as it was.
bool BattleModel::init(std::int32_t levelId_, std::int32_t teamId_, engine::RectTransform* enemyStage_,
                       ScreenBattle* battleScene_, engine::SceneObject* heroGroup_,
                       std::shared_ptr<CommonLevelInfo> levelInfo) {
    if (!levelInfo || !levelInfo->LevelData) {
        engine::EngineLog::Error(engine::Format("BattleModel.init: level {0} has no wave data", levelId_));
        return false;
    }
    keepScene(*this, enemyStage_, battleScene_, heroGroup_);
    teamId = teamId_;
    levelId = levelId_;
    // After this move the parameter is empty, so the lines below read from the member.
    LevelInfo = std::move(levelInfo);
    levelData = LevelInfo->LevelData;
    SuperElement = LevelInfo->SuperElement;
    waveAmountTotal = levelData->battleNum;
    CurMoveTroopList.clear();
    ReviveNum = 0;
    IsComboEnd = true;
    pvpIncreaseDmg = 100;
    IsUseMatchItem = false;
    IsFirstMatchAfterUse = false;
    return true;
}

// An opponent team is one wave without a level, so levelId is 0 and no level record is taken.
void BattleModel::initPvp(std::int32_t teamId_, engine::RectTransform* enemyStage_, ScreenBattle* battleScene_,
                          engine::SceneObject* heroGroup_, std::int32_t allinceSkillId) {
    keepScene(*this, enemyStage_, battleScene_, heroGroup_);
    teamId = teamId_;
    levelId = 0;
    waveAmountTotal = 1;
    CurMoveTroopList.clear();
    IsComboEnd = true;
    SuperElement = 0;
    pvpIncreaseDmg = 100;
    AllianceSkillId = allinceSkillId;
    curAllianceSkillPower = 0;
}

// A tutorial battle takes the team its level lists, and any other battle the player's stored team.
// A tutorial level without a hero team falls back to the stored one. Slots that get no hero stay
// null, so an index into heros remains a place in the team.
void BattleModel::initHero() {
    for (auto& slot : heros) {
        if (slot) slot->clearPower();
        slot.reset();
    }
    heros.assign(HeroSlots, nullptr);
    bool tutorialTeam = false;
    if (BattleHooks::IsLocalGuideBattle()) {
        const auto& level = ConfLevelInfo::Get(levelId);
        if (level && !level->heroTeam.empty()) {
            tutorialTeam = true;
            for (std::size_t i = 0; i < level->heroTeam.size() && i < heros.size(); ++i) {
                const std::int32_t id = level->heroTeam[i];
                const auto& conf = ConfHero::Get(id);
                if (!conf) continue;
                // Tutorial heroes have no stored record, so one is made here with level, rank,
                // skill level and soldier level 1. The hero's id also serves as its sn.
                auto record = std::make_shared<msg::DBattleHero>();
                record->set_sn(id);
                record->set_id(id);
                record->set_level(1);
                record->set_rank(1);
                record->set_skilllevel(1);
                record->set_position(static_cast<std::int32_t>(i) + 1);
                record->set_soldiersn(conf->relation);
                record->set_soldierlevel(1);
                auto hero = std::make_shared<BattleSHero>();
                hero->Init(record);
                heros[i] = std::make_shared<BattleHeroData>(hero, *conf, static_cast<std::int32_t>(i) + 1);
            }
        }
    }
    if (!tutorialTeam) {
        const auto& list = BattleTeamModel::Instance().HeroList(teamId);
        for (std::size_t i = 0; i < list.size() && i < heros.size(); ++i) {
            const auto& entry = list[i];
            // An incomplete entry leaves its slot empty and does not shift the heroes after it.
            if (!entry || !entry->ConfHeroData || !entry->Dhero) continue;
            heros[i] = std::make_shared<BattleHeroData>(entry, *entry->ConfHeroData, entry->Dhero->position());
        }
    }
    // Neighbours are found by slot, so this list keeps the nulls. It is complete before the loop,
    // which lets a hero see those in later slots too.
    std::vector<BattleHeroData*> slots;
    for (const auto& h : heros) slots.push_back(h.get());
    for (std::size_t i = 0; i < heros.size(); ++i) {
        BattleHero* card = battleScene ? battleScene->heroList[i].get() : nullptr;
        if (heros[i]) {
            if (card) card->init(heros[i]->position, heros[i].get());
            heros[i]->initNear(static_cast<std::int32_t>(i), slots);
        } else if (card) {
            card->setEmpty();
        }
    }
    // A tutorial team takes neither the maze state nor the family update.
    if (tutorialTeam) return;
    if (battleType == BattleType::Maze) {
        // The maze reports a state for each slot, and a 1 means that the hero starts the battle
        // dead. This runs after the cards are set up, so the death has a card to show on.
        const std::vector<std::int32_t> status = BattleHooks::MazeHerosStatus();
        for (std::size_t i = 0; i < heros.size() && i < status.size(); ++i)
            if (heros[i] && status[i] == 1) {
                heros[i]->SetHpAndHpMax(0);
                heros[i]->KillQuickly();
            }
    }
    UpdateHeroFamily();
}

void BattleModel::initItem() {
    if (!battleScene) return;
    // All slots are emptied first; otherwise those past the end of the new item list would keep
    // items from before.
    for (auto& slot : battleScene->battleItemList) slot->setEmpty();
    const auto& items = BattleTeamModel::Instance().ItemList(teamId);
    for (std::size_t i = 0; i < items.size() && i < battleScene->battleItemList.size(); ++i) {
        BattleItem& slot = *battleScene->battleItemList[i];
        slot.setEmpty();
        if (items[i]) slot.setItem(items[i]->sn(), items[i]->count(), static_cast<std::int32_t>(i) + 1);
    }
}

void BattleModel::InitS2Skill(std::int32_t startSkillId, std::int32_t roundSkillId, std::int32_t manaMax,
                              std::int32_t manaCast) {
    _startSkillId = startSkillId;
    _roundSkillId = roundSkillId;
    _s2MaxPower = manaMax;
    _s2PowerCast = manaCast;
    // The power starts full, and it is set before the start skill is used.
    _s2CurPower = manaMax;
    UseS2StartSkill();
}

// A skill that names both friends and enemies lands in both lists. The friends' list is used
// shortly after this call, the enemies' list each time a maze wave has been spawned.
void BattleModel::InitMazeSkill(const std::vector<msg::DMazeSkill>& startSkillIds) {
    mazeFSkillIds.clear();
    mazeESkillIds.clear();
    for (const auto& skill : startSkillIds) {
        const auto& row = ConfSkill::Get(skill.skillid());
        if (!row) continue;
        if (!row->targetFriend.empty()) mazeFSkillIds.push_back(skill);
        if (!row->targetEnemy.empty()) mazeESkillIds.push_back(skill);
    }
    // The model is looked up when the delay ends instead of capturing this, which could be gone by
    // then.
    OrbexUtil::SetTimeOut(0.5f, [] {
        if (BattleModel* m = BattleManager::Instance().battleInfo.get()) m->UseMazeFStartSkill();
    });
}

// --- waves ----------------------------------------------------------------------------------

void BattleModel::nextWave() {
    // waveAmount still names the wave that has just ended, so the reports have to come before it
    // is raised. On the first call it is 0, and KillWaveCollection ignores that.
    KillWaveCollection(waveAmount);
    BattleServerModel& server = BattleServerModel::Instance();
    server.UpdateBattleWaveEnd(waveAmount);
    server.SetWaveStartTime();
    ++waveAmount;
    LanguageManager& language = LanguageManager::Instance();
    // Battles without level data show the boss text for each wave. With level data it takes the
    // last wave and a filled end list; wave 3 of 3 with an empty end list is announced by its
    // number.
    const bool boss = !levelData || (waveAmount == waveAmountTotal && !levelData->enemyListEnd.empty());
    const std::string text = boss ? language.GetLanguageText("battle_wave_boss_txt")
                                  : language.GetLanguageText("battle_wave_num_txt", waveAmount, waveAmountTotal);
    if (battleScene) {
        battleScene->UpdateRound(text, boss, [] {});
        battleScene->UpdateMonthRaceRound(waveAmount);
    }
}

void BattleModel::KillWaveCollection(std::int32_t wave) {
    if (wave < 1) return;
    // These two kinds keep their kill data in ConfActiveInfo. A missing row ends the report here
    // and does not fall through to the level table.
    if (battleType == BattleType::QUEST_ACTIVITY_LEVEL || battleType == BattleType::QUEST_MONTH_RACE) {
        const auto& row = ConfActiveInfo::Get(levelId);
        if (!row) return;
        if (battleType == BattleType::QUEST_ACTIVITY_LEVEL) {
            BattleHooks::FirstQuestFirstKillWave(row->firstKillWaveData, wave);
            BattleHooks::QuestKillWaveCollection(row->killWaveData, wave);
        } else {
            BattleHooks::EQuestFirstKillWaveCollection(row->firstKillWaveData, levelId, wave);
            BattleHooks::EQuestKillWaveCollection(row->killWaveData, levelId, wave);
        }
        return;
    }
    if (const auto& level = ConfLevelInfo::Get(levelId)) LevelAnalytics::KillWave(*level, wave);
}

// Keeps a cast alive while its join still waits for something. Finished pairs are not removed at
// once but when the next cast comes in. The join is stored by address, so it has to live as long
// as the cast kept with it.
void BattleModel::KeepCastUntilJoined(std::shared_ptr<const void> cast, const CallBackContext& join) {
    std::erase_if(castJoins, [](const auto& kept) { return kept.second->waitAmount <= 0; });
    if (cast) castJoins.emplace_back(std::move(cast), &join);
}

// --- spawns ---------------------------------------------------------------------------------

void BattleModel::clearEnemy() {
    enemies.clear();
    dropEnemyViews(enemyViews);
}

// Clears the grid and the old views and opens a new join for the entries. The old enemies
// themselves stay in the enemies list until standWave moves them.
std::shared_ptr<CallBackContext> BattleModel::beginSpawn(const ConfArray& array, std::int32_t waitAmount) {
    enemyMap->clearMap();
    dropEnemyViews(enemyViews);
    spawnContext_ = std::make_shared<CallBackContext>();
    spawnContext_->Init([this](const std::vector<std::any>& args) { enemyRefreshFinish(args); }, std::any());
    // This rebuilds the cells, so it has to come before the first standEnemy; enemies placed
    // earlier would vanish from the grid.
    enemyMap->UpdateMapHeight(array.totalHigh);
    // The full count is set before any view starts. Added one by one, an entry that finished early
    // could end the join while others are still to come.
    spawnContext_->addAmount(waitAmount);
    return spawnContext_;
}

void BattleModel::placeStage(const ConfArray& array) {
    if (enemyStage && battleScene) {
        const engine::Vector2 at = enemyStage->anchoredPosition();
        // With a board background at 100, a height of 500 and an adjustment of 20, the stage goes
        // to 100 + 200 + 20 = 320.
        const float y = battleScene->matchBgAnchoredY + battleScene->matchBgHeight / 2.5f + static_cast<float>(array.posAdjust);
        enemyStage->SetAnchoredPosition3D({at.x, y, 0.0f});
    }
    // Computed again because the stage has just moved; the point from keepScene belongs to the old
    // place.
    enemySkillPoint = worldOf(enemyStage, -0.3f, 10.0f);
}

// The enemy's own init has to come first, because addEnemy reads its columns and row. Sizes are
// percentages: 150 becomes a scale of 1.5.
void BattleModel::standEnemy(const EnemyPtr& enemy, std::unique_ptr<EnemyItem> view, std::size_t index,
                             const EnemyLook& look, const ConfArray& array, CallBackContext& context, bool isDead) {
    enemy->npcScale = static_cast<float>(look.size) / 100.0f;
    enemy->npcCircleScale = static_cast<float>(array.RingSize(placeOf(index))) / 100.0f;
    enemyMap->addEnemy(enemy.get());
    enemy->commonSkillId = look.atkSkill;
    enemy->skillId = look.specialSkill;
    enemy->position = static_cast<std::int32_t>(index) + 1;
    // The plain pointer is taken before the view moves into the list. Init comes last, when the
    // enemy is fully set, because it gets the join and starts the entry.
    EnemyItem* shown = view.get();
    enemyViews.push_back(std::move(view));
    shown->Init(&context, isDead);
}

// The old wave moves to fallenEnemies instead of being freed, so plain pointers to it, such as
// those in the attack lists, stay valid after the wave has changed.
void BattleModel::standWave(std::vector<EnemyPtr> list) {
    for (EnemyPtr& e : enemies) fallenEnemies.push_back(std::move(e));
    enemies = std::move(list);
}

// initNear works on the list before it is moved away; the sorting and the family update read the
// enemies member and so have to follow standWave.
void BattleModel::finishSpawn(std::vector<EnemyPtr> list, const ConfArray& array) {
    initNear(list, array);
    standWave(std::move(list));
    ReSortEnemyPos();
    UpdateEnemyFamily();
}

// Goes through the waves without spawning anything and names the first missing record, formation
// or monster. An empty text means that all rows were found. A tutorial battle is checked for its
// wave data alone.
std::string BattleModel::MissingSpawnRow() const {
    if (BattleHooks::IsLocalGuideBattle()) return levelData ? "" : "the tutorial battle's wave data";
    const BattleServerModel& server = BattleServerModel::Instance();
    for (std::int32_t wave = 1; wave <= waveAmountTotal; ++wave) {
        const msg::DBattleRoundInfo* round = server.GetBattleRoundInfo(wave);
        if (!round) return engine::Format("the round record of wave {0}", wave);
        if (!ConfArray::Get(round->arraysn())) return engine::Format("formation {0} of wave {1}", round->arraysn(), wave);
        for (const auto& m : round->monsters())
            if (!ConfMonster::Get(m.sn())) return engine::Format("monster {0} of wave {1}", m.sn(), wave);
    }
    return "";
}

std::string BattleModelPvp::MissingSpawnRow() const { return ConfArray::Get(201) ? "" : "formation 201"; }

std::string BattleModelAllian::MissingSpawnRow() const { return ConfArray::Get(201) ? "" : "formation 201"; }

// A tutorial battle reads its formations and monsters from the level, any other from the round
// records of the server. Both end in one list of monsters with their first countdowns, and from
// there on they share the spawn.
bool BattleModel::refreshEnemy() {
    std::int32_t boxes = waveShare(dropAmount, waveAmountTotal, waveAmount);
    std::int32_t materials = waveShare(dropMaterialAmount, waveAmountTotal, waveAmount);
    const bool tutorial = BattleHooks::IsLocalGuideBattle();

    std::vector<std::pair<std::int32_t, std::int32_t>> monsters;  // sn, first countdown
    std::shared_ptr<const ConfArray> array;
    if (tutorial) {
        if (!levelData) {
            refuse("the tutorial battle has no wave data");
            return false;
        }
        // Wave 2 of 4 reads "enemyList2". The last wave reads the end list if it is filled, and
        // its numbered list otherwise.
        const bool last = waveAmount == waveAmountTotal && !levelData->enemyListEnd.empty();
        const std::string name = last ? "enemyListEnd" : "enemyList" + std::to_string(waveAmount);
        std::vector<int> formations;
        // The end formation follows the regular ones: formations 11 and 12 with the end formation
        // 13 serve waves 1, 2 and 3. A leading 0 means that there are no regular ones, and the end
        // formation then serves wave 1.
        if (!levelData->monsterArray.empty() && levelData->monsterArray[0] != 0) formations = levelData->monsterArray;
        formations.push_back(levelData->endArray);
        const std::size_t f = static_cast<std::size_t>(waveAmount - 1);
        // A wave number past the list leaves the formation empty, and the check below refuses the
        // wave.
        if (f < formations.size()) array = ConfArray::Get(formations[f]);
        if (!array) {
            refuse(engine::Format("wave {0} has no formation row", waveAmount));
            return false;
        }
        if (const ConfList<int>* sns = enemyListColumn(*levelData, name))
            for (std::size_t i = 0; i < sns->size(); ++i)
                monsters.emplace_back((*sns)[i], array->FirstCountdown(placeOf(i)).value_or(0));
    } else {
        const msg::DBattleRoundInfo* round = BattleServerModel::Instance().GetBattleRoundInfo(waveAmount);
        if (!round) {
            refuse(engine::Format("the start reply has no wave {0}", waveAmount));
            return false;
        }
        array = ConfArray::Get(round->arraysn());
        if (!array) {
            refuse(engine::Format("wave {0} has no formation row {1}", waveAmount, round->arraysn()));
            return false;
        }
        for (const auto& m : round->monsters()) monsters.emplace_back(m.sn(), m.roundremain());
    }
    // Every row is looked up before anything changes, so a refused wave leaves the stage as it was.
    std::vector<std::shared_ptr<const ConfMonster>> rows;
    for (const auto& [sn, countdown] : monsters) {
        const auto& row = ConfMonster::Get(sn);
        if (!row) {
            refuse(engine::Format("wave {0} has no monster row {1}", waveAmount, sn));
            return false;
        }
        rows.push_back(row);
    }

    const auto context = beginSpawn(*array, static_cast<std::int32_t>(rows.size()));
    std::vector<EnemyPtr> list;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ConfMonster& cf = *rows[i];
        auto enemy = std::make_shared<BattleEnemy>(cf.model, cf.relation, cf.hp, cf.atk, cf.defence, cf.manaPool, -1);
        auto view = newEnemyView(enemyStage);
        // The view is lent to the enemy here and handed over to the model in standEnemy, so this
        // call has to come before the move.
        enemy->init(view.get(), formationColumns(*array, i), array->MapRow(placeOf(i)), monsters[i].second,
                    array->atkPool, cf);
        enemy->boss = cf.boss != 0;
        standEnemy(enemy, std::move(view), i, {cf.size, cf.atkSkill, cf.specialSkill}, *array, *context, false);
        list.push_back(enemy);
    }
    // A wave without enemies has nobody to carry its drops; they stay for the waves after it.
    if (list.empty()) {
        dropAmount += boxes;
        dropMaterialAmount += materials;
    } else {
        const auto anyEnemy = [&list] {
            // The upper bound is exclusive, so the draw stays inside the list. An enemy can be
            // drawn more than once and then carries several drops.
            return list[static_cast<std::size_t>(engine::EngineRandom::Range(0, static_cast<int>(list.size())))];
        };
        // In a tutorial the first enemy carries all the materials; elsewhere each one goes to a
        // randomly drawn enemy. Boxes are scattered in both cases.
        if (tutorial) list.front()->MaterialAmount += materials;
        for (std::int32_t b = 0; b < boxes; ++b) anyEnemy()->boxAmount += 1;
        if (!tutorial)
            for (std::int32_t m = 0; m < materials; ++m) anyEnemy()->MaterialAmount += 1;
    }
    placeStage(*array);
    if (tutorial) {
        initNear(list, *array);
        standWave(std::move(list));
        ReSortEnemyPos();
    } else {
        finishSpawn(std::move(list), *array);
        // Used after finishSpawn, when the new wave is already in the enemies list.
        if (battleType == BattleType::Maze) UseMazeEStartSkill();
    }
    // An empty wave has nothing whose entry would end the join.
    if (rows.empty()) context->doCallBack();
    return true;
}

// Builds up to five opponents from hero data on a fixed formation. keepHp decides whether they
// enter with the hit points of their record or with those of the hero set-up.
bool BattleModel::spawnOpponents(const std::vector<std::shared_ptr<const HeroData>>& team, bool keepHp) {
    const auto& array = ConfArray::Get(201);
    if (!array) {
        refuse("the opponents' formation row 201 is missing");
        return false;
    }
    std::int32_t present = 0;
    for (std::size_t g = 0; g < team.size() && g < 5; ++g)
        if (team[g] && team[g]->ConfHero) ++present;
    // The join waits for the heroes that actually stand, so that it ends exactly when their
    // entries have played.
    const auto context = beginSpawn(*array, present);
    placeStage(*array);
    std::vector<EnemyPtr> list;
    for (std::size_t g = 0; g < team.size() && g < 5; ++g) {
        // The same test as in the count above. If the two differed, the join would wait for an
        // entry that never comes, or end too early.
        if (!team[g] || !team[g]->ConfHero) continue;
        const HeroData& hero = *team[g];
        const ConfHero& cf = *hero.ConfHero;
        const std::int32_t rank = hero.Dhero.rank();
        const std::int32_t level = hero.HeroLevel;
        auto enemy = std::make_shared<BattleEnemy>(cf.model, cf.relation, BattleUtils::getBaseHp(cf, rank, level),
                                                   BattleUtils::getBaseAtk(cf, rank, level),
                                                   BattleUtils::getBaseDef(cf, rank, level), cf.manaPool,
                                                   keepHp ? hero.CurHp : -1);
        auto view = newEnemyView(enemyStage);
        auto record = std::make_shared<BattleSHero>();
        record->Init(hero);
        // The place in the team is kept across gaps: with heroes in places 1 and 3, the second one
        // still takes the third place of the formation.
        if (record->Dhero) record->Dhero->set_position(static_cast<std::int32_t>(g) + 1);
        enemy->init(view.get(), formationColumns(*array, g), array->MapRow(placeOf(g)),
                    array->FirstCountdown(placeOf(g)).value_or(0),
                    array->atkPool, cf, record);
        enemy->boss = false;
        // The hero set-up fills the hit points; a defender keeps what earlier fights left it.
        if (keepHp) enemy->hp = std::clamp<std::int64_t>(hero.CurHp, 0, enemy->getMaxHp());
        // With a maximum of 4000, a record of 5000 stands with 4000, while one of 0 enters dead. A
        // dead defender still gets a view and counts in the join.
        const bool standsDead = keepHp && hero.CurHp < 1;
        standEnemy(enemy, std::move(view), g, {cf.size, cf.atkSkill, cf.specialSkill}, *array, *context, standsDead);
        // Comes after standEnemy, so the defender already has its place and its view when it is
        // put down.
        if (standsDead) enemy->KillQuickly();
        list.push_back(enemy);
    }
    finishSpawn(std::move(list), *array);
    // With nobody to enter, the join would never finish, so it is ended by hand.
    if (present == 0) context->doCallBack();
    return true;
}

// Pvp opponents start fresh, while alliance defenders keep the hit points that earlier fights left
// them.
bool BattleModelPvp::refreshEnemy() { return spawnOpponents(BattleHooks::PvpTeamHeroData(), false); }

bool BattleModelAllian::refreshEnemy() { return spawnOpponents(BattleHooks::AllianceTeamHeroDatas(), true); }

void BattleModel::initNear(const std::vector<EnemyPtr>& list, const ConfArray& array) {
    // Each enemy gets the whole wave along with its own index, so it can find neighbours that come
    // later in the list.
    std::vector<BattleEnemy*> raw;
    for (const auto& e : list) raw.push_back(e.get());
    for (std::size_t i = 0; i < list.size(); ++i) list[i]->initNear(static_cast<std::int32_t>(i), raw, array);
}

void BattleModel::ReSortEnemyPos() {
    // Siblings are drawn in order, so the front row, number 3, goes last and covers the others,
    // and row 1 goes first. Row 2 ends up between them without being moved.
    for (const auto& e : enemies) {
        if (e->positionY == 3) e->SetAsLastSibling();
        else if (e->positionY == 1) e->SetAsFirstSibling();
    }
}

void BattleModel::enemyRefreshFinish(const ArgList&) {
    // Set before the notification goes out, so its listeners already find the model waiting for a
    // board result.
    waitingResult = true;
    NotificationManager::Instance().Notify("ApplicationCMD_NPC_REFRESH_FINISH", waveAmount);
    // The player's turn is announced two frames later, so the weak points below are up to date by
    // then.
    OrbexUtil::SetFrameOut(2, [] { NotificationManager::Instance().Notify("ApplicationCMD_PLAYER_OPERATE_TURN"); });
    UpdateEnemyWeakPoint();
}
