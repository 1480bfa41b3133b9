/*
 * Keeps the battle state of one enemy and passes each change on to its view, if it has one; the
 * rules go on working without a view. The constructor sets the basic values, then one of the two
 * init overloads places the unit and adds either a monster row or an opponent's hero with
 * equipment, talents and troop bonuses. Neighbours are linked afterwards, from the finished list
 * of enemies. During the fight the state changes first and the "Movie" methods show it later, so
 * they read the current hp and power. The weak point methods share one hit counter and have to run
 * in the order hit, action, attack end.
 */
#include "battle/units/BattleEnemy.h"

#include <algorithm>

#include "battle/flow/BattleConstants.h"
#include "battle/flow/BattleServerModel.h"
#include "battle/flow/BattleTeamModel.h"
#include "battle/flow/BattleType.h"
#include "battle/flow/CallBackContext.h"
#include "battle/flow/RandomBattle.h"
#include "battle/presentation/DamageUI.h"
#include "battle/presentation/EnemyItem.h"
#include "battle/rules/BattleUtils.h"
#include "battle/units/UnitHooks.h"
#include "config/tables/ConfArray.h"
#include "config/tables/ConfBuffUp.h"
#include "config/tables/ConfHero.h"
#include "config/tables/ConfImpact.h"
#include "config/tables/ConfMonster.h"
#include "config/tables/ConfSkill.h"
#include "engine/EngineLog.h"
#include "engine/RectTransform.h"
#include "foundation/EventHelper.h"
#include "foundation/Wrap32.h"
#include "state/TalentModel.h"
#include "ui/LanguageManager.h"

// A negative argument means "not given": hp becomes 800, atk 50, def 10, and maxPower keeps the
// base's value. curHp counts only when hp_ is given: 1000 with curHp 400 starts at 400 of 1000, a
// curHp of 0 starts at 0, and a negative one starts full.
BattleEnemy::BattleEnemy(std::string npcImage_, std::int32_t relation_, std::int32_t hp_, std::int32_t atk_,
                         std::int32_t def_, std::int32_t power_, std::int32_t curHp) {
    IsEnemy = true;
    IsMinion = false;
    if (hp_ < 0) {
        hp = maxHp = 800;
    } else {
        hp = maxHp = hp_;
        if (curHp >= 0) hp = curHp;
    }
    npcImage = std::move(npcImage_);
    atk = atk_ < 0 ? 50 : atk_;
    def = def_ < 0 ? 10 : def_;
    relation = relation_;
    if (power_ >= 0) maxPower = power_;
    // A titan keeps the damage of earlier fights.
    if (UnitHooks::CurBattleType() == BattleType::ALLIANCE_TITAN) hp = BattleServerModel::Instance().GetBossCurHp();
}

void BattleEnemy::Place(EnemyItem* item, std::vector<std::int32_t> positionX_, std::int32_t positionY_,
                        std::int32_t round_, std::int32_t recycleRound_) {
    enemyItem = item;
    // The link goes both ways, so the view can find its unit. A null item is allowed and leaves
    // the unit without a view.
    if (enemyItem) enemyItem->enemyData = this;
    positionX = std::move(positionX_);
    positionY = positionY_;
    round = OldRound = round_;
    recycleRound = recycleRound_;
}

void BattleEnemy::init(EnemyItem* item, std::vector<std::int32_t> positionX_, std::int32_t positionY_,
                       std::int32_t round_, std::int32_t recycleRound_, const ConfMonster& cf) {
    Place(item, std::move(positionX_), positionY_, round_, recycleRound_);
    confMonster = &cf;
    confSn = cf.sn;
    commonSkillId = cf.atkSkill;
    skillId = cf.specialSkill;
    // The row replaces maxHp alone. hp keeps what the constructor set, so damage carried in from
    // outside survives this call.
    maxHp = cf.hp;
    boss = cf.boss != 0;
    if (cf.defSkill > 0) {
        const auto& skill = ConfSkill::Get(cf.defSkill);
        // Only the first friend impact of the defence skill is used; any further ones in the list
        // are ignored. A missing skill and an empty list both end in the warning below.
        const auto& impact = skill && !skill->impactFriend.empty() ? ConfImpact::Get(skill->impactFriend[0]) : nullptr;
        if (impact) {
            // A hidden buff: it never passes through addBuff, never counts down and is not logged.
            buffsHide.push_back(std::make_shared<BattleBuff>(impact.get(), 1, nullptr, nullptr));
            if (enemyItem) {
                enemyItem->hpUI.SetElementCounterBuff(impact->buffIcon);
                enemyItem->hpBossUI.SetElementCounterBuff(impact->buffIcon);
            }
        } else {
            engine::EngineLog::Warning("monster " + std::to_string(cf.sn) + ": defence skill " +
                                       std::to_string(cf.defSkill) + " has no friend impact");
        }
    }
    // A CurWeakAmount of 0 makes the first UpdateWeakPoint choose a column at once instead of
    // waiting out a countdown.
    if (cf.weekPiont > 0) {
        _IsHaveWeakPoint = true;
        CurWeakAmount = 0;
        HitWeakPointAmount = 0;
    }
    TalentsSkillId = cf.talentSkill;
    TalentsSkillLv = cf.talentLv;
}

void BattleEnemy::init(EnemyItem* item, std::vector<std::int32_t> positionX_, std::int32_t positionY_,
                       std::int32_t round_, std::int32_t recycleRound_, const ConfHero& cf,
                       std::shared_ptr<BattleSHero> hd) {
    // Stored before the bonuses are added, because GetTroopBuffData answers null as long as there
    // is no hero data.
    heroData = std::move(hd);
    Place(item, std::move(positionX_), positionY_, round_, recycleRound_);
    confHero = &cf;
    confSn = cf.sn;
    commonSkillId = cf.atkSkill;
    skillId = cf.specialSkill;
    // The opponent's equipment is not copied in: AddEquip adds the empty record.
    AddEquip();
    if (heroData) {
        // The table is rebuilt from empty and has to be full before AddTalentsBonus below; entries
        // left from an earlier set-up would otherwise count twice.
        TalentsAddDictionary.clear();
        const auto table = TalentModel::Instance().GetTalentAddition(heroData->TalentsList, TalentsSkillId, TalentsSkillLv);
        for (const auto& [key, value] : table) TalentsAddDictionary.emplace_back(static_cast<std::int32_t>(key), value);
    }
    AddTalentsBonus();
    AddTroopBuff();
    // Comes last so that the full hp includes equipment, talents and troop bonuses. In an alliance
    // battle the hp given to the constructor stays, as the hero may enter already hurt.
    if (UnitHooks::CurBattleType() != BattleType::ALLIANCE_BATTLE) hp = BattleUtils::getMaxHp(*this);
}

// Looks up the neighbours of the unit's own position, which must be set by now; the position
// argument is not used. Board places with no enemy are skipped: for a list of 2 and 4 with only 4
// occupied, one neighbour is linked. Results are appended, so a second call would add them again.
void BattleEnemy::initNear(std::int32_t, const std::vector<BattleEnemy*>& es, const ConfArray& array) {
    const ConfList<std::int32_t>* list = array.NearList(position);
    if (list == nullptr || list->empty()) return;
    for (std::int32_t pos : *list) {
        auto it = std::find_if(es.begin(), es.end(), [pos](const BattleEnemy* e) { return e && e->position == pos; });
        if (it != es.end()) nearTargets.push_back(*it);
    }
}

// An opponent's hero has no monster row and answers 1 here, while its boss field stays false.
std::int32_t BattleEnemy::Boss() const { return confMonster ? confMonster->boss : 1; }
std::int32_t BattleEnemy::Sn() const { return confMonster ? confMonster->sn : (confHero ? confHero->sn : 0); }
std::int32_t BattleEnemy::HitPoint() const { return confMonster ? confMonster->hitPoint : 100; }

// Hero data takes precedence over the monster row; a unit with neither has level 0.
std::int32_t BattleEnemy::getSkillLevel() const {
    if (heroData && heroData->Dhero) return heroData->Dhero->skilllevel();
    return confMonster ? confMonster->skillLv : 0;
}

const ConfBuffUp* BattleEnemy::GetTroopBuffData() {
    if (!heroData) return nullptr;
    // Fetched on first use. troopBuffUp_ owns the row and confBuffUp merely points into it, so the
    // two must change together. A null result is not remembered and is asked for again next time.
    if (confBuffUp == nullptr) {
        troopBuffUp_ = heroData->GetTroopBuffUp();
        confBuffUp = troopBuffUp_.get();
    }
    return confBuffUp;
}

IBattleUnit* BattleEnemy::GetUI() { return enemyItem; }

float BattleEnemy::getAttackY() const {
    if (const engine::SceneObject* view = enemyItem ? enemyItem->view() : nullptr) return view->transform().position().y;
    return static_cast<float>(y);
}

engine::Vector2 BattleEnemy::getGlobalPoint() const {
    if (const engine::SceneObject* view = enemyItem ? enemyItem->view() : nullptr) {
        const engine::Vector3 at = view->transform().position();
        return {at.x, at.y};
    }
    return {};
}

// The model keeps the value even when there is no view to move; the view's y is left as it was.
void BattleEnemy::setX(std::int32_t value) {
    x = value;
    engine::RectTransform* rect = enemyItem ? enemyItem->rectTransform() : nullptr;
    if (rect) rect->SetAnchoredPosition({static_cast<float>(value), rect->anchoredPosition().y});
}

void BattleEnemy::setY(std::int32_t value) {
    y = value;
    engine::RectTransform* rect = enemyItem ? enemyItem->rectTransform() : nullptr;
    // For a foot at 200 and a view 120 high, the anchored y becomes 260.
    if (rect) rect->SetAnchoredPosition({rect->anchoredPosition().x, static_cast<float>(value) + rect->rect().height / 2.0f});
}

Point3 BattleEnemy::bodyPoint(bool group) const {
    const engine::Transform* body = enemyItem ? enemyItem->BodyImage() : nullptr;
    // Without a body, or when the group is wanted and the body has no parent, the result is the
    // default point, not one at z 10.
    const engine::Transform* at = body && group ? body->parent() : body;
    if (!at) return {};
    const engine::Vector3 p = at->position();
    return {p.x, p.y, 10.0f};
}

Point3 BattleEnemy::getSkillStartPoint() {
    return CachedPoint(skillStartPoint, [this] { return bodyPoint(true); });
}

Point3 BattleEnemy::getSkillEndPoint() {
    return CachedPoint(skillEndPoint, [this] { return bodyPoint(true); });
}

Point3 BattleEnemy::getSkillBottomPoint() {
    return CachedPoint(skillBottomPoint, [this] { return bodyPoint(false); });
}

engine::Transform* BattleEnemy::GetTransform() {
    engine::SceneObject* view = enemyItem ? enemyItem->view() : nullptr;
    return view ? &view->transform() : nullptr;
}

std::vector<BattleHuman*> BattleEnemy::getNearTarget(bool onlyDead) {
    std::vector<BattleHuman*> out;
    for (BattleEnemy* e : nearTargets) {
        // A neighbour whose hp has run out counts as gone even before kill() has set dead, so it
        // is not picked as a living target while its death is still to be played.
        const bool gone = e->isDead() || e->hp <= 0;
        if (gone == onlyDead) out.push_back(e);
    }
    return out;
}

// ---------------------------------------------------------------- countdown

void BattleEnemy::reduceRound() {
    // skillRound makes the countdown skip one call and is used up by doing so.
    if (skillRound) {
        skillRound = false;
        return;
    }
    // In 32-bit wraps, as the server counts: a countdown the start reply gives at the lowest int
    // still counts down.
    round = Wrap32::Sub(round, 1);
    // The countdown restarts in the same call that ends it, so 0 is not left standing when
    // recycleRound is set. With recycleRound 3, a round of 1 becomes 3, then 2, then 1, where
    // isOnRound() is true again.
    if (round == 0) round = recycleRound;
}

void BattleEnemy::refreshRound() {
    if (enemyItem) enemyItem->refreshRound();
}

// ---------------------------------------------------------------- power

void BattleEnemy::addPower(std::int32_t amount) {
    BattleHuman::addPower(amount);
    // Tested after the base has added the amount, and on every call that ends at full power, also
    // when the bar was full before.
    if (power >= maxPower) UnitHooks::Impact44CheckAddPowerBuff(*this);
}

// Goes to the base's addPower directly, which avoids the check in the override above, and then
// runs the full-power effect whatever the new power is.
void BattleEnemy::AddPowerNoCheckBuff(std::int32_t amount) {
    BattleHuman::addPower(amount);
    UnitHooks::Impact44FullPowerEffect(*this);
}

void BattleEnemy::addPowerMovie(std::int32_t) {
    // A maxPower of 0 would make every power count as full, so such units show nothing.
    if (maxPower == 0 || !enemyItem) return;
    if (power < maxPower) {
        enemyItem->setPower(power);
    } else {
        enemyItem->fullPower();
        enemyItem->setPowerFullEffect();
    }
}

void BattleEnemy::reducePowerMovie() {
    if (!enemyItem) return;
    // A unit that is still full keeps its glow, unless its hp is 0: then the glow goes in any
    // case.
    if (power < maxPower || hp == 0) {
        enemyItem->clearPowerFullEffect();
        enemyItem->setPower(power);
    }
}

void BattleEnemy::clearPower() {
    power = 0;
    if (enemyItem) enemyItem->clearPower();
}

// ---------------------------------------------------------------- hits, death and revive

BattleHuman::Action BattleEnemy::commonHurtMovie(std::int32_t realDamage, std::int32_t damage,
                                                 CommonAttackContext* callback, const std::string& damageText,
                                                 const std::string& damageSkin) {
    // Nothing happens until the returned action is run. It holds copies of the texts but plain
    // pointers to this unit and the context, so both must still exist at that time.
    return [this, realDamage, damage, callback, damageText, damageSkin] {
        const std::string skin = damageSkin.empty() ? DamageUI::commonSkin : damageSkin;
        if (damage > 0) PlayDeadMinion();
        // Called before the view reacts, and also when there is no view or no damage, so the
        // attack's sequence does not depend on the display.
        if (callback) callback->doCallBack();
        if (enemyItem) enemyItem->commonHurt(realDamage, damage, nullptr, damageText, skin);
    };
}

BattleHuman::Action BattleEnemy::commonHurtMoviePos(std::int32_t realDamage, std::int32_t damage,
                                                    CommonAttackContext* callback, Point3 pos,
                                                    const std::string& damageText, const std::string& damageSkin) {
    // Works like commonHurtMovie, with a copy of pos handed to the view as well.
    return [this, realDamage, damage, callback, pos, damageText, damageSkin] {
        const std::string skin = damageSkin.empty() ? DamageUI::commonSkin : damageSkin;
        if (damage > 0) PlayDeadMinion();
        if (callback) callback->doCallBack();
        if (enemyItem) enemyItem->commonHurt(realDamage, damage, nullptr, damageText, skin, pos);
    };
}

void BattleEnemy::kill(CallBackContext* context) {
    engine::EngineLog::Log(Describe() + " killed");
    // Both flags are set before the icons and the death animation, so whatever these calls ask the
    // unit, it already answers as dead.
    hasPlayedDead = true;
    dead = true;
    refreshBuffUI();
    if (enemyItem) {
        // The view takes over the context along with the animation. Without a view it is completed
        // here at once, or the flow waiting for this death would stop.
        enemyItem->playDead(context);
    } else if (context) {
        context->doCallBack();
    }
}

// For deaths nobody waits for: there is no context to complete, and the buff icons are not
// refreshed.
void BattleEnemy::KillQuickly() {
    hasPlayedDead = true;
    dead = true;
    if (enemyItem) enemyItem->PlayDeadQuickly();
}

// Shows the hp the unit has now and ignores the argument, so hp must be restored before this runs.
// dead is not reset here either.
void BattleEnemy::reviveMovie(std::int32_t) {
    ShowSilenceUI(false);
    hasPlayedDead = false;
    if (enemyItem) enemyItem->revive(hp);
}

void BattleEnemy::refreshBuffUI() {
    if (!enemyItem) return;
    enemyItem->ShowBuffIcons(BuffIconNames());
    if (isFullPower()) {
        // Silence hides the glow of a full bar but takes no power away; the glow returns with the
        // first refresh after the silence ends. Below full power the glow is left alone.
        if (silence()) {
            enemyItem->clearPowerFullEffect();
        } else {
            enemyItem->setPowerFullEffect();
        }
    }
}

// ---------------------------------------------------------------- weak point

void BattleEnemy::UpdateWeakPoint() {
    if (!_IsHaveWeakPoint || hp <= 0) return;
    // The point stays for MaxWeakAmount calls. After a move the counter is 3, the next two calls
    // lower it to 2 and 1, and the third moves the point again.
    if (CurWeakAmount > 1) {
        --CurWeakAmount;
        return;
    }
    CurWeakAmount = MaxWeakAmount;
    // The draw is repeated until it differs from the present column, so the point moves every
    // time. The number of values taken from RandomBattle therefore varies.
    std::int32_t column = CurWeakPointX;
    while (column == CurWeakPointX) column = RandomBattle::GetRandomValue(1, 6);
    engine::EngineLog::Log(Describe() + " weak point to column " + std::to_string(column));
    CurWeakPointX = column;
    const float cellX = UnitHooks::BoardCellX(column, 0);
    if (enemyItem) {
        enemyItem->UpdateWeakPoint(cellX);
        WeakPos = enemyItem->GetWeakPointPos();
    } else {
        WeakPos = {cellX, 0.0f, 0.0f};
    }
    // WeakPos was newly set in both branches, so the offset does not add up from move to move.
    WeakPos.y += 0.8f;
}

// Returns 2 for a hit in the weak column and 1 in every other case, including units without a weak
// point or without hp. Only the 2 raises the counter.
std::int32_t BattleEnemy::AddHitWeakPoint(std::int32_t hitX) {
    if (!_IsHaveWeakPoint || hp <= 0) return 1;
    if (hitX != CurWeakPointX) return 1;
    ++HitWeakPointAmount;
    engine::EngineLog::Log(Describe() + " weak point hit " + std::to_string(HitWeakPointAmount));
    return 2;
}

void BattleEnemy::WeakPointAction() {
    if (!_IsHaveWeakPoint || hp <= 0) return;
    // Three hits are needed. A unit already stunned is left alone, so the text and animation do
    // not start again.
    if (HitWeakPointAmount < 3 || _IsWeaked) return;
    if (enemyItem) {
        enemyItem->SetBossCenterText(LanguageManager::Instance().GetLanguageText(BattleConstants::BATTLE_TEXT_STUNNED));
        enemyItem->WeakAnim(true);
    }
    _IsWeaked = true;
    engine::EngineLog::Log(Describe() + " stunned");
}

void BattleEnemy::WeakPointAttackEnd() {
    if (!_IsHaveWeakPoint || hp <= 0) return;
    // Must follow WeakPointAction, as it clears the hits that method reads. After an attack with 3
    // hits the new stun is kept and the counter returns to 0; the next attack ends the stun if it
    // lands 2 hits or fewer, and prolongs it with 3.
    if (HitWeakPointAmount <= 2) {
        if (enemyItem) {
            enemyItem->SetBossCenterText("");
            enemyItem->WeakAnim(false);
        }
        _IsWeaked = false;
        engine::EngineLog::Log(Describe() + " no longer stunned");
    }
    HitWeakPointAmount = 0;
}

// ---------------------------------------------------------------- view forwarding

void BattleEnemy::tick() {
    if (enemyItem) enemyItem->tick();
}
// The view is responsible for running callBack. Without a view it is dropped, so a caller must not
// rely on it there; the same holds for attackEndAction.
void BattleEnemy::attackAction(Action callBack) {
    if (enemyItem) enemyItem->attackAction(std::move(callBack));
}
void BattleEnemy::attackEndAction(Action callBack) {
    if (enemyItem) enemyItem->attackEndAction(std::move(callBack));
}
void BattleEnemy::select() {
    if (enemyItem) enemyItem->select();
}
void BattleEnemy::cancelSelect() {
    if (enemyItem) enemyItem->cancelSelect();
}
void BattleEnemy::itemChoose() {
    if (enemyItem) enemyItem->itemChoose();
}
void BattleEnemy::clearItemChoose() {
    if (enemyItem) enemyItem->clearItemChoose();
}
void BattleEnemy::ShowSkillName(const std::string& skillName) {
    if (enemyItem) enemyItem->ShowSkillName(skillName);
}
void BattleEnemy::ShowSilenceUI(bool isSilence) {
    if (enemyItem) enemyItem->ShowSilenceUI(isSilence);
}
void BattleEnemy::DodgeDamage() {
    if (enemyItem) enemyItem->DodgeDamage();
}
void BattleEnemy::SetMinionGroup(bool bb) {
    if (enemyItem) enemyItem->SetMinionGroup(bb);
}
void BattleEnemy::DeadGhost() {
    // The base's state changes before the view is told, here and in GhostToNormal.
    BattleHuman::DeadGhost();
    if (enemyItem) enemyItem->DeadGhost();
}
void BattleEnemy::GhostToNormal() {
    BattleHuman::GhostToNormal();
    if (enemyItem) enemyItem->GhostToNormal();
}
void BattleEnemy::SetAsLastSibling() {
    if (enemyItem) enemyItem->SetAsLastSibling();
}
void BattleEnemy::SetAsFirstSibling() {
    if (enemyItem) enemyItem->SetAsFirstSibling();
}
void BattleEnemy::showZhuangjiEffect() { UnitHooks::ShowZhuangjiEffect(*this); }
