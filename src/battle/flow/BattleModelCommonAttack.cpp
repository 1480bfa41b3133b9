// The troop hits: every cleared board cell sends a troop up its column. All outcomes of a batch
// (hit tests, damage, counter damage, power) are decided when the batch arrives, in a fixed order
// the server replays; the flights and numbers only play them afterwards.
#include <algorithm>
#include <cmath>

#include "battle/board/MatchItem.h"
#include "battle/board/SysModel.h"
#include "battle/flow/BattleConstants.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleMap.h"
#include "battle/flow/BattleModel.h"
#include "battle/flow/BattleRandomType.h"
#include "battle/flow/CallBackContext.h"
#include "battle/presentation/BattlePreLoadRes.h"
#include "battle/presentation/CommonAttackItem.h"
#include "battle/presentation/DamageUI.h"
#include "battle/presentation/IBattleUnit.h"
#include "battle/presentation/Match3Manager.h"
#include "battle/presentation/MatchEffectManager.h"
#include "battle/presentation/ScreenBattle.h"
#include "battle/rules/BattleMath.h"
#include "battle/rules/BattleUtils.h"
#include "battle/rules/TalentHooks.h"
#include "battle/units/BattleEnemy.h"
#include "battle/units/BattleHeroData.h"
#include "config/tables/ConfRelation.h"
#include "engine/EngineLog.h"
#include "engine/RectTransform.h"
#include "foundation/EventHelper.h"
#include "foundation/OrbexUtil.h"
#include "ui/GameButton.h"
#include "ui/LanguageManager.h"

namespace {

using Action = BattleModel::Action;

constexpr const char* kCounterIcon = "icon_buff_counterAtk";
constexpr const char* kWeakFont = "xueruo_fnt";
constexpr const char* kStrongFont = "zengqiang_fnt";
constexpr std::int32_t kNoTargetSound = 24;
// Gap between deciding a batch and launching its troops. Hits, hp and power are already settled
// when it starts, so changing it moves only the visuals.
constexpr float kTroopLaunchSeconds = 0.12f;

std::string Text(const char* key) { return LanguageManager::Instance().GetLanguageText(key); }

void Run(const Action& action) { EventHelper::Instance.Do(action); }

// The first hero of the colour supplies the card, fallen or not, because the list comes from
// getHerosByRelation, which does not look at life. The plain army icons serve only a colour
// without a hero.
std::string TroopSprite(std::int32_t colour, const std::vector<BattleHeroData*>& heroes) {
    if (!heroes.empty()) return heroes.front()->GetTroopCard();
    switch (colour) {
    case 2: return "icon_army_green";
    case 3: return "icon_army_blue";
    case 4: return "icon_army_purple";
    case 5: return "icon_army_gold";
    default: return "icon_army_red";
    }
}

// Both tests are needed: a unit can stand at 0 hp before it is marked dead, since hp drops when a
// batch is decided and the kill follows later.
bool Standing(const BattleHuman& h) { return !h.isDead() && h.getHp() != 0; }

// floor(min(d, hp) x percent / 100) in single precision, as counter damage is taken.
std::int32_t CounterDamage(std::int32_t d, std::int64_t hp, std::int32_t percent) {
    // Capping at the enemy's remaining hp keeps an oversized hit from returning more than it could
    // take. With d = 500, hp = 120 and percent = 30, the result is 120 x 30 / 100 = 36.
    const float base = static_cast<float>(std::min<std::int64_t>(d, hp));
    return BattleMath::Trunc(std::floor(base * static_cast<float>(percent) / 100.0f));
}

// The damage a hero takes back from the enemy it struck (counter and rebound), with its number.
void HurtBack(BattleHeroData& hero, BattleEnemy& t, std::int32_t amount, std::vector<Action>& queue) {
    std::int32_t real = 0;
    // The hero loses the hp now, while the batch is being decided, so later cells already see it
    // weakened or fallen. The queued action gets copies of the amounts and only shows them.
    hero.hurt(amount, real);
    BattleHeroData* h = &hero;
    BattleEnemy* target = &t;
    queue.push_back([h, target, real, amount] {
        if (IBattleUnit* ui = target->GetUI())
            ui->showHurtText(Text(BattleConstants::BATTLE_TEXT_COUNTERATK), DamageUI::missSkin, false);
        if (IBattleUnit* ui = h->GetUI()) ui->showDamageUI(real, amount, nullptr, kCounterIcon, false);
    });
}

}  // namespace

// Three-way order by row, then by column: row 1 column 5 comes before row 2 column 0. The result
// is the order in which cells strike, so it also fixes which cell meets which remaining hp.
std::int32_t BattleModel::SortFun(const MatchFightData& a, const MatchFightData& b) {
    if (a.gridY != b.gridY) return a.gridY < b.gridY ? -1 : 1;
    if (a.gridX != b.gridX) return a.gridX < b.gridX ? -1 : 1;
    return 0;
}

// Keeps the smallest row seen per column; rows 4, 2 and 5 of column 3 leave 3 -> 2. Repeated calls
// with the same cell change nothing, which matters because the sort may compare a cell many times.
void BattleModel::initPos(const MatchFightData& cell) {
    const auto it = arrDic.find(cell.gridX);
    if (it == arrDic.end()) {
        arrDic.emplace(cell.gridX, cell.gridY);
    } else if (cell.gridY < it->second) {
        it->second = cell.gridY;
    }
}

void BattleModel::commonActtack(const std::vector<MatchFightData>& checkSaveArr, bool isEnd, std::int32_t comboNum,
                                const MoveTeamDic& moveDic, const MoveTeamDic& removePreDic) {
    // Records the first combo that arrives with no enemy left alive. The value 0 stands for "not
    // recorded yet", so later combos do not overwrite it.
    if (IsRoundOver() && deadComboNum == 0) deadComboNum = comboNum;
    curComboNum = comboNum;
    twList.clear();
    // A zero endPoint is taken as not computed yet, so the stage is normally read once. Without a
    // stage the point becomes (0, 1.2) and dispearY 2.2, the height at which troops without a
    // target end their run.
    if (endPoint.x == 0.0f && endPoint.y == 0.0f) {
        const engine::Vector3 stage = enemyStage ? enemyStage->position() : engine::Vector3{};
        endPoint = engine::Vector2{stage.x, stage.y + 1.2f};
        dispearY = endPoint.y + 1.0f;
    }
    for (const EnemyPtr& e : enemies)
        if (e && e->getHp() > 0) e->ClearTalent70State();

    // A batch's join lives until the next batch finds it done (or the battle ends), since its hit
    // views keep counting it down after the callback that finished it.
    std::erase_if(commonAttackJoins, [](const auto& join) { return join->waitAmount <= 0; });
    auto context = std::make_shared<CommonAttackContext>();
    isCommonAttakEnd = false;
    // Counts the batches still open; afterCommonAttack takes one off when a batch's join is
    // finished.
    commonAttackCallBackAmount += 1;
    // Must be emptied before the sort below refills it, or a row of an earlier batch could pass
    // for the lowest one of this batch.
    arrDic.clear();

    // The rules sort with a comparison that notes each compared cell's column first, so the lowest
    // cleared row of every column is known before the first troop flies (one cell compares nothing).
    std::vector<MatchFightData> cells = checkSaveArr;
    std::sort(cells.begin(), cells.end(), [this](const MatchFightData& a, const MatchFightData& b) {
        initPos(a);
        initPos(b);
        return SortFun(a, b) < 0;
    });

    // Every target list is taken before the first hit: a later cell still strikes an enemy an
    // earlier cell of the batch has brought to 0.
    std::vector<std::vector<BattleEnemy*>> targets;
    targets.reserve(cells.size());
    // Without an enemy map the lists stay empty and the cells are handled as flights without a
    // target.
    for (const MatchFightData& cell : cells)
        targets.push_back(enemyMap ? enemyMap->getAliveEnemys(cell.gridX) : std::vector<BattleEnemy*>{});
    // This list keeps the join alive after the method returns. The flight actions hold only a raw
    // pointer and a weak one, so dropping the join from the list is what makes late landings do
    // nothing.
    commonAttackJoins.push_back(context);
    for (std::size_t i = 0; i < cells.size(); ++i) gridMoveHandle(cells[i], targets[i], removePreDic, context);

    const bool chainEnd = isEnd || BattleManager::Instance().isBattleEndQuickly();
    // The landings run later, from the timer, so the end callback is in place before they count
    // anything down. The arguments arrive in afterCommonAttack as model, enemies, closing flag and
    // round number; the round number is the one valid now.
    context->Init([this](const std::vector<std::any>& args) { afterCommonAttack(args); }, std::any(this), enemies,
                  chainEnd, endRoundNum);
    IsComboEnd = chainEnd;
    BattleManager::Instance().CheckHunmanKill();
    if (cells.empty()) {
        // Nothing will count this join down: it ends now, or a closing batch would stall the turn.
        context->addAmount(1);
        context->doCallBack();
        return;
    }
    BattleModel* self = this;
    OrbexUtil::SetTimeOut(kTroopLaunchSeconds, [self] {
        // The model may be gone when the timer fires, so the pointer is only compared with the
        // current battle before anything is called through it.
        if (BattleManager::Instance().battleInfo.get() == self) self->runTw();
    });
}

// Settles one cell: the outcomes are computed here at once, and a launch action is put into twList
// for runTw. Calls must follow the sorted cell order, because each changes the hp and power the
// next one reads.
void BattleModel::gridMoveHandle(const MatchFightData& cell, const std::vector<BattleEnemy*>& targets,
                                 const MoveTeamDic& removePreDic, const std::shared_ptr<CommonAttackContext>& join) {
    CommonAttackContext* context = join.get();
    const std::int32_t colour = cell.type;
    const std::vector<BattleHeroData*> heroes = getHerosByRelation(colour);
    CommonAttackItem* troop = BattlePreLoadRes::Instance().getFreeAttackItem(TroopSprite(colour, heroes));
    if (engine::SceneObject* sprite = troop->view(); sprite && battleScene && battleScene->commonAttItemGroup)
        sprite->SetParent(&battleScene->commonAttItemGroup->gameObject(), false);
    // The run is measured in the scene's world units, so it starts where the cell's view stands.
    const engine::Vector3 start = Match3Manager::CellWorldPosition(cell.gridX, cell.gridY);
    troop->Show(Point3{start.x, start.y, 0.0f});
    if (MatchItem* boardCell = SysModel::Instance().getItem(cell.gridX, cell.gridY)) {
        // The sound id moves from the board cell to the troop, and the cell's copy is zeroed so
        // that the same sound is not picked up again.
        troop->SpecialSoundId = boardCell->SpecilSoundId;
        boardCell->SpecilSoundId = 0;
    }
    troop->StopTween();

    // Height of the trail: the distance from this cell up to the top row recorded for its column,
    // so maxY = 7 and gridY = 4 give 3. A column without a record keeps 1.
    std::int32_t height = 1;
    for (const auto& [column, team] : removePreDic)
        if (column == cell.gridX) height = team.maxY - cell.gridY;

    const bool hasTarget = !targets.empty();
    float endY = dispearY;
    std::vector<Action> hits;
    Action power;
    if (hasTarget) {
        endY = targets.front()->getAttackY();
        // The join expects one count per target, so three targets add 3. The branches of
        // gridAttackTarget must each hand the context on exactly once: a missing count would leave
        // the batch open, an extra one would end it early.
        context->addAmount(static_cast<std::int32_t>(targets.size()));
        troop->Pause();
        troop->ShowAnim();
        for (BattleEnemy* t : targets)
            hits.push_back(gridAttackTarget(*t, cell, static_cast<std::int32_t>(targets.size()), heroes, removePreDic,
                                            endY, troop, context));
        if (Action p = generatePowerPoint(colour, troop, false)) hits.push_back(std::move(p));
    } else {
        // With nothing to strike, the flight itself owes the single count, paid on landing.
        context->addAmount(1);
        power = generatePowerPoint(colour, troop, true);
        troop->Pause();
        troop->ShowAnim();
    }

    // A troop lands when its run ends, which may be after its battle (and with it the join, its
    // enemies and its model) is gone: such a landing only hands the troop back.
    std::weak_ptr<CommonAttackContext> alive = join;
    BattleModel* self = this;
    const std::int32_t column = cell.gridX, row = cell.gridY;
    // The outcomes are captured by value, since the launch and the landing both run after this
    // method has returned.
    twList.push_back([self, troop, column, row, colour, height, endY, hasTarget, hits, power, context, alive] {
        const auto it = self->arrDic.find(column);
        // Only the troop from the lowest cleared row of its column shows the trail. Erasing the
        // entry keeps it to one trail per column, and a one-cell batch, whose column was not noted
        // by the sort, shows none.
        if (it != self->arrDic.end() && it->second == row) {
            self->arrDic.erase(it);
            MatchEffectManager::Current().showNewTuowei(*troop, colour, height, endY);
        }
        troop->PlayMove(
            [troop, hasTarget, hits, power, context, alive] {
                // Giving the troop back comes before the check below, so it returns to the pool
                // even when the battle has ended. The hit actions work on positions copied
                // earlier, not on the troop.
                BattlePreLoadRes::Instance().unSpawnAttackItem(troop);
                if (alive.expired()) return;
                if (hasTarget) {
                    for (const Action& hit : hits) Run(hit);
                } else {
                    context->doCallBack();
                    Run(power);
                }
            },
            endY, hasTarget);
    });
}

// Applies one cell's strike to one enemy and returns its playback. The steps build on each other:
// pierce mask, hit roll, damage, counter, rebound, sharing, hp loss, then the enemy's power. Each
// may change d for the next, so moving one changes the numbers.
BattleModel::Action BattleModel::gridAttackTarget(BattleEnemy& t, const MatchFightData& cell, std::int32_t targetNum,
                                                  const std::vector<BattleHeroData*>& heroes,
                                                  const MoveTeamDic& removePreDic, float endY, CommonAttackItem* troop,
                                                  CommonAttackContext* context) {
    const std::int32_t colour = cell.type;
    const std::int32_t column = cell.gridX;
    std::vector<Action> queue;
    BattleEnemy* target = &t;

    // Pierce of the heroes: the last one that triggers gives the mask.
    std::int32_t mask = 0;
    for (BattleHeroData* h : heroes) {
        if (!Standing(*h)) continue;
        std::int32_t groupType = -1;
        if (Action a = TalentHooks::Run(TalentHooks::Impact76, -1, false, target, nullptr, nullptr, 1, h, groupType)) {
            mask = groupType;
            queue.push_back(std::move(a));
        }
    }
    const bool protect = BattleUtils::IsElementProtectBuff(t, colour, mask);
    // A value of -1 means no counter; 0 or more is the percentage of the damage thrown back at the
    // heroes.
    const std::int32_t counter = BattleUtils::GetElementCounterNum(t, colour, mask);
    // Kept as a function so that AddHitWeakPoint is reached only once a strike is known to land. A
    // miss does not touch the weak point, nor does a protected or countering enemy.
    const auto weakFactor = [&] { return counter == -1 && !protect ? t.AddHitWeakPoint(column) : 1; };

    std::int32_t weak = 1;
    // A colour without any hero skips the hit roll, counter, rebound and sharing, and deals the
    // fixed minimum. Here weak does not raise the damage; it only decides whether the enemy gains
    // power further down.
    if (heroes.empty()) {
        weak = weakFactor();
        std::int32_t real = 0;
        t.commonHurt(BattleConstants::DEFAULT_MIN_DAMAGE, real);
        queue.push_back(t.commonHurtMovie(real, BattleConstants::DEFAULT_MIN_DAMAGE, context,
                                          Text(BattleConstants::NO_HERO_HURT_TEXT), kWeakFont));
    } else {
        std::vector<BattleHeroData*> living;
        // The hit value is summed over living heroes alone, and their number goes into the roll
        // with it.
        std::int32_t totalHit = 0;
        for (BattleHeroData* h : heroes)
            if (!h->isDead() && h->getHp() >= 1) {
                living.push_back(h);
                totalHit = BattleMath::Add32(totalHit, BattleUtils::getHit(*h));
            }
        const std::int32_t amount = static_cast<std::int32_t>(living.size());
        const BattleUtils::Param rollParams[] = {colour, column, cell.gridY, t.Sn(), t.GetPosition(), totalHit, amount};
        // When all heroes of the colour have fallen, the strike lands without a roll, as the first
        // condition skips the call to isHit.
        const bool hit = amount < 1 || BattleUtils::isHit(totalHit, amount, BattleRandomType::IS_HIT_GRID, rollParams);
        if (!hit) {
            // A miss leaves the hp alone but still owes the join its count. As weak stays 1, a
            // living enemy gains power from it below.
            queue.push_back([target, context] {
                if (IBattleUnit* ui = target->GetUI())
                    ui->showHurtText(Text(BattleConstants::NOT_HIT_TEXT), DamageUI::missSkin, true);
                context->doCallBack();
            });
        } else {
            weak = weakFactor();
            const float rebound = BattleUtils::getReboundHurt(t, mask);
            const auto relation = ConfRelation::Get(colour);
            // Relations start at 1 and the table at 0, so relation 3 reads entry 2; the clamp maps
            // relation 0 to the first entry. A missing entry leaves the factor at 0, which becomes
            // a neutral 1 below.
            const std::size_t side = static_cast<std::size_t>(std::max(0, t.getRelation() - 1));
            float fact = 0.0f;
            if (relation && side < relation->relationData.size()) {
                fact = relation->relationData[side];
            } else {
                engine::EngineLog::Warning("ConfRelation " + std::to_string(colour) + " has no factor against colour " +
                                           std::to_string(t.getRelation()));
            }
            std::int32_t atk = 0;
            std::int32_t bonus = 0;
            for (BattleHeroData* h : heroes) {
                // Attack is summed over all heroes of the colour, while the hit total above took
                // only the living.
                atk = BattleMath::Add32(atk, BattleUtils::getAtk(*h, false));
                std::int32_t groupType = -1;
                if (Action a = TalentHooks::Run(TalentHooks::Impact78, -1, false, target, nullptr, nullptr, 1, h,
                                                groupType)) {
                    queue.push_back(std::move(a));
                    // Bonuses do not add up: the last hero whose talent triggers sets the
                    // percentage.
                    bonus = groupType;
                }
            }
            const std::int32_t def = BattleUtils::getDef(t, false, mask);
            isCrit = BattleUtils::IsCrit(heroes, BattleRandomType::IS_HIT_GRID, rollParams);
            const std::int32_t elementDef = BattleUtils::GetElementDef(t, colour, mask);
            // The table holds an offset from 1: 0.5 gives 1.5, or 2.5 with a critical hit, and
            // -0.5 gives 0.5. The text chosen below compares this sum with 1.
            fact = fact + 1.0f + (isCrit ? 1.0f : 0.0f);
            const float pvp = BattleManager::Instance().GetPvpExtraDamage();

            const BattleUtils::Param hurtParams[] = {colour, column, cell.gridY, t.Sn(), t.GetPosition(), 0, 0, atk, def};
            std::int32_t d = BattleMath::Mul32(
                BattleUtils::countCommonHurt(*heroes.front(), atk, def, fact, static_cast<std::int32_t>(heroes.size()),
                                             elementDef, curComboNum, pvp, BattleRandomType::GRID_ATTACK, hurtParams),
                weak);
            const std::int32_t extra = BattleUtils::GetNormalAttackDamage(*heroes.front(), d);
            d = BattleMath::Add32(d, extra);
            // Multiplying before dividing keeps the precision: d = 33 with a bonus of 10 gives
            // 3630 / 100 = 36, the fraction being dropped.
            if (bonus >= 1) d = BattleMath::Mul32(d, bonus + 100) / 100;
            // Zeroing here, before counter and rebound, makes both of them work from 0 on a
            // protected enemy.
            if (protect) d = 0;

            if (counter >= 0) {
                // Taken from d before it is cleared. Each standing hero receives the full amount,
                // not a part of it, while the enemy itself loses nothing.
                const std::int32_t c = CounterDamage(d, t.getHp(), counter);
                for (BattleHeroData* h : heroes)
                    if (Standing(*h)) HurtBack(*h, t, c, queue);
                d = 0;
            }
            if (rebound > 0.0f) {
                BattleUtils::IsHaveBuff_ReflectGetMana(t);
                if (amount >= 1) {
                    const float base = static_cast<float>(std::min<std::int64_t>(d, t.getHp()));
                    // Unlike the counter, the rebound is split among the living heroes: a factor
                    // of 0.5 on 200 damage with four heroes gives floor(100 / 4) = 25 each. After
                    // a counter d is 0, so this comes to 0 as well.
                    const std::int32_t r =
                        BattleMath::Trunc(std::floor(rebound * base / static_cast<float>(amount)));
                    for (BattleHeroData* h : living) HurtBack(*h, t, r, queue);
                }
            }
            if (BattleUtils::hasShareBuff(t, mask)) {
                std::vector<BattleEnemy*> wave;
                for (const EnemyPtr& e : enemies)
                    if (e) wave.push_back(e.get());
                const std::vector<BattleEnemy*> sharers = BattleUtils::getHumanHaveShareBuff(wave, mask);
                if (!sharers.empty()) {
                    // The damage is divided evenly and rounded down: 100 among three sharers is 33
                    // each. From here on d is the target's own part too.
                    d = BattleMath::Trunc(std::floor(static_cast<float>(d) / static_cast<float>(sharers.size())));
                    for (BattleEnemy* s : sharers) {
                        // The struck enemy is left out because its part is taken further down,
                        // together with its hurt view and the join's count.
                        if (s == target) continue;
                        std::int32_t real = 0;
                        s->hurt(d, real);
                        const std::int32_t shown = d;
                        // These extra numbers do not get the context, since the join counts
                        // targets of the cell, not sharers.
                        queue.push_back([s, real, shown] {
                            if (IBattleUnit* ui = s->GetUI()) ui->showDamageUI(real, shown, nullptr, "", false);
                        });
                    }
                }
            }

            // Damage may have been protected, countered or shared down to 0, for example 2 among
            // three sharers. No hp is lost then, but each of the three branches still passes the
            // context on for its count.
            if (d < 1) {
                if (counter >= 0) {
                    queue.push_back(t.commonHurtMovie(0, d, context, Text(BattleConstants::BATTLE_TEXT_COUNTERATK),
                                                      DamageUI::missSkin));
                } else if (protect) {
                    queue.push_back(t.commonHurtMovie(0, 0, context, Text(BattleConstants::DODGE_HURT_PRITECT),
                                                      DamageUI::missSkin));
                } else {
                    queue.push_back([context] { context->doCallBack(); });
                }
            } else {
                std::int32_t real = 0;
                t.commonHurt(d, real);
                // Only one text is shown, the first that applies: weak point, damage buff,
                // critical or strong, weak, plain. A critical hit on a weak point therefore uses
                // the weak-point view.
                if (weak == 2) {
                    queue.push_back(t.commonHurtMoviePos(real, d, context, t.GetBossWeakPos(),
                                                         Text(BattleConstants::BATTLE_TEXT_CRITICAL),
                                                         DamageUI::strickSkin));
                } else if (extra >= 1) {
                    queue.push_back(t.commonHurtMovie(real, d, context, Text(BattleConstants::BATTLE_TEXT_DAMGE_BUFF),
                                                      DamageUI::damgeBuff));
                } else if (fact > 1.0f) {
                    queue.push_back(isCrit ? t.commonHurtMovie(real, d, context,
                                                               Text(BattleConstants::BATTLE_TEXT_CRITICAL),
                                                               DamageUI::strickSkin)
                                           : t.commonHurtMovie(real, d, context,
                                                               Text(BattleConstants::STRONG_HURT_TEXT), kStrongFont));
                } else if (fact < 1.0f) {
                    queue.push_back(
                        t.commonHurtMovie(real, d, context, Text(BattleConstants::WEAK_HURT_TEXT), kWeakFont));
                } else {
                    queue.push_back(t.commonHurtMovie(real, d, context, "", ""));
                }
                for (BattleHeroData* h : heroes) {
                    const std::int32_t v =
                        BattleUtils::GetGridHitAttackReceive(*h, t, fact, elementDef, curComboNum, pvp, mask);
                    if (v <= 0) continue;
                    std::int32_t realAdd = 0;
                    // Healing is applied now and doubled along with a weak-point hit; the queued
                    // action only plays it with the amount really gained.
                    Action heal = h->recover(BattleMath::Mul32(v, weak), realAdd);
                    queue.push_back([h, heal, realAdd] {
                        Run(heal);
                        if (IBattleUnit* ui = h->GetUI()) {
                            ui->ShowWhiteColor(100);
                            ui->skillRecover(realAdd, 30, nullptr, "", 0);
                        }
                    });
                }
                // Uses the list taken before counter and rebound, so a hero felled by this very
                // strike is still recorded as having attacked.
                for (BattleHeroData* h : living) {
                    if (Action a = TalentHooks::Run(TalentHooks::Impact70, counter, protect, target, nullptr, nullptr,
                                                    0, h))
                        queue.push_back(std::move(a));
                    h->AddAttackList(target);
                }
            }
        }
    }

    // A weak-point hit gives the enemy no power.
    if (weak == 1 && t.getHp() >= 1)
        t.AddPowerNoCheckBuff(BattleUtils::getAddPower(t, static_cast<float>(BattleConstants::DEFAULT_POWER_ADD_VALUE)));
    // The power was already added above; addPowerMovie(0) after each queued step is playback.
    return [target, queue] {
        for (const Action& a : queue) {
            Run(a);
            target->addPowerMovie(0);
        }
    };
}

// Charges the heroes at once and returns the flight of the power points. The result is empty when
// no living hero of the colour has room for power, which the caller tests before queuing it.
BattleModel::Action BattleModel::generatePowerPoint(std::int32_t colour, CommonAttackItem* troop, bool noTarget) {
    const std::vector<BattleHeroData*> heroes = getAddPointHero(colour);
    if (heroes.empty()) return nullptr;
    // A cell that finds no enemy is worth twice the power.
    const float base = static_cast<float>(noTarget ? 2 * BattleConstants::ADD_POWER_VALUE : BattleConstants::ADD_POWER_VALUE);
    for (BattleHeroData* h : heroes) h->AddPowerNoCheckBuff(BattleUtils::getAddPower(*h, base));
    // Copied now because the troop goes back to the pool before this action is run.
    const Point3 from = troop ? troop->position : Point3{};
    return [heroes, base, from, colour, noTarget] {
        const Point3 to{from.x, from.y - 1.0f, from.z};
        for (BattleHeroData* h : heroes)
            MatchEffectManager::Current().showPowerPoint(
                from, to, colour, [h, base] { h->addPowerMovie(BattleUtils::getAddPower(*h, base)); }, *h);
        if (noTarget) GameButton::SoundManagerPlaySound(kNoTargetSound);
    };
}

void BattleModel::runTw() {
    // Iterates over a copy, so a launch that leads to a change of twList cannot invalidate the
    // loop.
    const std::vector<Action> launches = twList;
    for (const Action& launch : launches) Run(launch);
}

// Runs when the join of a batch is finished. It sorts out who died, and for the closing batch it
// also passes the turn on, to the heroes' minions or straight to the enemy round.
void BattleModel::afterCommonAttack(const ArgList& args) {
    commonAttackCallBackAmount = std::max(0, commonAttackCallBackAmount - 1);
    const auto list = std::any_cast<std::vector<EnemyPtr>>(args.at(1));
    const bool isEnd = std::any_cast<bool>(args.at(2));
    const std::int32_t num = std::any_cast<std::int32_t>(args.at(3));
    // Only raised here and reset by commonActtack, so a batch that finishes after the closing one
    // also takes the closing path below.
    if (isEnd) isCommonAttakEnd = true;

    std::vector<EnemyPtr> dying;
    std::size_t fallen = 0;
    for (const EnemyPtr& e : list) {
        if (!e) continue;
        // The hasPlayedDead flag keeps an enemy from being killed twice when several batches
        // finish after its hp reached 0.
        if (!e->hasPlayedDead && !e->isDead() && e->getHp() < 1) dying.push_back(e);
        if (e->getHp() >= 1) {
            e->WeakPointAction();
            if (isCommonAttakEnd) e->WeakPointAttackEnd();
            e->PlayGhost();
        }
        if (e->isDead() || e->getHp() < 1) ++fallen;
    }
    const auto killDying = [&dying] {
        for (const EnemyPtr& e : dying) {
            e->hasPlayedDead = true;
            e->kill(nullptr);
        }
    };
    if (!isCommonAttakEnd) {
        killDying();
        return;
    }
    // Lets the turn be passed on once per round: the first closing batch with number 4 raises
    // endRoundNum to 5, and another one still carrying 4 stops here.
    if (num != endRoundNum) return;
    // If this batch finished off the last enemies, the minion attack is skipped. With three
    // enemies, one dead earlier and two at 0 now, fallen is 3 and the turn moves on directly.
    if (!dying.empty() && fallen == list.size()) {
        BattleManager::Instance().humanRoundEnd(num);
        BattleManager::Instance().enemyRound({std::any(), std::any(num)});
        killDying();
    } else {
        HeroMinionAttack();
        killDying();
    }
    endRoundNum += 1;
}
