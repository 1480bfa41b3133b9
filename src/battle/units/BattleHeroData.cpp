/*
 * Builds a hero's battle values from its config row, rank, level, equipment, talents and troop,
 * then keeps its power, death and neighbours in step with the card that shows it. The constructor
 * runs the whole set-up, so a new object is ready apart from its card and its neighbours, which
 * are linked later. State changes and their display are separate calls: addPower and reducePower
 * change the number, and the matching "Movie" methods bring the card up to date. Without a card
 * the state still changes and the display is skipped.
 */
#include "battle/units/BattleHeroData.h"

#include <algorithm>

#include "battle/flow/BattleTeamModel.h"
#include "battle/presentation/BattleHero.h"
#include "battle/rules/BattleMath.h"
#include "battle/rules/BattleUtils.h"
#include "battle/units/UnitHooks.h"
#include "config/tables/ConfBuffUp.h"
#include "config/tables/ConfHero.h"
#include "config/tables/ConfTroops.h"
#include "engine/EngineLog.h"
#include "foundation/EventHelper.h"
#include "state/TalentModel.h"

BattleHeroData::BattleHeroData(std::shared_ptr<BattleSHero> heroData_, const ConfHero& confHero_,
                               std::int32_t position_)
    : heroData(std::move(heroData_)), confHero(&confHero_) {
    IsMinion = false;
    IsEnemy = false;
    position = position_;
    confSn = confHero->sn;
    init();
}

void BattleHeroData::init() {
    // The equipment has to be copied before AddEquip below. A hero without data fights at rank 1
    // and level 1 with whatever EquipProperty holds by default.
    if (heroData) EquipProperty = heroData->EquipProperty;
    const std::int32_t rank = heroData ? heroData->getRank() : 1;
    const std::int32_t level = heroData ? heroData->getLevel() : 1;
    hp = maxHp = BattleUtils::getBaseHp(*confHero, rank, level);
    atk = BattleUtils::getBaseAtk(*confHero, rank, level);
    def = BattleUtils::getBaseDef(*confHero, rank, level);
    AddEquip();
    // Cleared even without hero data, so a repeated init leaves no old talents for
    // AddTalentsBonus.
    TalentsAddDictionary.clear();
    if (heroData) {
        const auto table = TalentModel::Instance().GetTalentAddition(heroData->TalentsList, TalentsSkillId, TalentsSkillLv);
        for (const auto& [key, value] : table) TalentsAddDictionary.emplace_back(static_cast<std::int32_t>(key), value);
    }
    AddTalentsBonus();
    AddTroopBuff();
    power = 0;
    maxPower = confHero->manaPool;
    relation = confHero->relation;
    commonSkillId = confHero->atkSkill;
    skillId = confHero->specialSkill;
    // Set again at the end, because hp was first filled from the base value, before equipment,
    // talents and troop could change maxHp.
    hp = maxHp;
}

// Neighbours are the slots directly beside pos. In a row of five, slot 0 gets 1, slot 4 gets 3,
// and slot 2 gets 1 and 3. An empty slot gives no neighbour; the search does not go on to the one
// behind it. Calls append, so this should run once per hero.
void BattleHeroData::initNear(std::int32_t pos, const std::vector<BattleHeroData*>& hs) {
    const auto at = [&hs](std::int32_t i) -> BattleHeroData* {
        return i >= 0 && static_cast<std::size_t>(i) < hs.size() ? hs[static_cast<std::size_t>(i)] : nullptr;
    };
    const auto add = [this](BattleHeroData* h) {
        if (h) nearTargets.push_back(h);
    };
    const auto last = static_cast<std::int32_t>(hs.size()) - 1;
    if (pos == 0) {
        add(at(1));
    } else if (pos == last) {
        add(at(pos - 1));
    } else {
        add(at(pos - 1));
        add(at(pos + 1));
    }
}

std::vector<BattleHuman*> BattleHeroData::getNearTarget(bool onlyDead) {
    if (nearTargets.empty()) return nearTargets;
    std::vector<BattleHuman*> out;
    for (BattleHuman* h : nearTargets) {
        // Zero hp is enough to count as gone, even if kill() has not run yet.
        const bool gone = h->isDead() || h->hp <= 0;
        if (gone == onlyDead) out.push_back(h);
    }
    return out;
}

std::string BattleHeroData::GetTroopCard() const {
    return heroData && heroData->ConfTroopData ? heroData->ConfTroopData->card : std::string();
}

std::int32_t BattleHeroData::getRelation() const { return confHero->relation; }

std::int32_t BattleHeroData::getSkillLevel() const {
    const std::int32_t level = heroData && heroData->Dhero ? heroData->Dhero->skilllevel() : 0;
    // A hero's skill level is at least 1 when the data is missing or says 0, unlike an enemy's,
    // which may be 0.
    return level == 0 ? 1 : level;
}

const ConfBuffUp* BattleHeroData::GetTroopBuffData() {
    if (!heroData) return nullptr;
    // The raw pointer stays valid only while troopBuffUp_ holds the row.
    if (confBuffUp == nullptr) {
        troopBuffUp_ = heroData->GetTroopBuffUp();
        confBuffUp = troopBuffUp_.get();
    }
    return confBuffUp;
}

IBattleUnit* BattleHeroData::GetUI() { return battleHero; }

Point3 BattleHeroData::imagePoint(bool bottom) const {
    const engine::Transform* image = battleHero ? battleHero->HeroImage() : nullptr;
    if (!image) return {};
    const engine::Vector3 at = image->position();
    // The bottom point lies half a unit below the image and keeps the image's own depth; the other
    // points are put at z 10. An image at y 2 gives a bottom of 1.5.
    return bottom ? Point3{at.x, at.y - 0.5f, at.z} : Point3{at.x, at.y, 10.0f};
}

Point3 BattleHeroData::getSkillStartPoint() {
    return CachedPoint(skillStartPoint, [this] { return imagePoint(false); });
}

Point3 BattleHeroData::getSkillEndPoint() {
    return CachedPoint(skillEndPoint, [this] { return imagePoint(false); });
}

Point3 BattleHeroData::getSkillBottomPoint() {
    return CachedPoint(skillBottomPoint, [this] { return imagePoint(true); });
}

// Measured from the image on every call, so it follows a card that moves; without a card it
// becomes (0, 0).
engine::Vector2 BattleHeroData::getGlobalPoint() {
    const engine::Transform* image = battleHero ? battleHero->HeroImage() : nullptr;
    const engine::Vector3 at = image ? image->position() : engine::Vector3{};
    globalPoint = {at.x, at.y};
    return globalPoint;
}

engine::Transform* BattleHeroData::ParticalPos() const { return battleHero ? battleHero->ParticalPos() : nullptr; }

engine::Transform* BattleHeroData::GetTransform() {
    engine::SceneObject* card = battleHero ? battleHero->view() : nullptr;
    return card ? &card->transform() : nullptr;
}

// ---------------------------------------------------------------- power

void BattleHeroData::addPower(std::int32_t amount) {
    BattleHuman::addPower(amount);
    if (isFullPower()) UnitHooks::Impact44CheckAddPowerBuff(*this);
}

void BattleHeroData::reducePower(std::int32_t amount) {
    // A hero's loss is not in the battle log; an enemy's is.
    if (amount == 0 || power == 0) return;
    // Must come before the subtraction, after which isFullPower() may no longer be true and the
    // glow would stay. The bar itself waits for reducePowerMovie.
    if (isFullPower() && battleHero) battleHero->clearPowerFullEffect();
    // Power stops at 0: losing 50 from 30 leaves 0, not -20.
    power = std::max(0, BattleMath::Sub32(power, amount));
    engine::EngineLog::Log(Describe() + " reduce power " + std::to_string(amount) + " -> " + std::to_string(power));
}

void BattleHeroData::clearPower() {
    power = 0;
    if (battleHero) battleHero->clearPower();
}

void BattleHeroData::addPowerMovie(std::int32_t addPower) {
    if (battleHero) {
        // A full bar has its own display. Otherwise a non-zero gain is passed on as a difference,
        // and a gain of 0 simply sets the bar to the current power.
        if (power == maxPower) {
            battleHero->fullPower();
        } else if (addPower != 0) {
            battleHero->AddPower(addPower);
        } else {
            battleHero->setPower(power);
        }
    }
    // Runs without a card too, since the effect is not tied to the display.
    UnitHooks::Impact44FullPowerEffect(*this);
}

void BattleHeroData::reducePowerMovie() {
    if (!battleHero) return;
    battleHero->clearPowerFullEffect();
    battleHero->setPower(power);
}

void BattleHeroData::ResetPowerAnim() {
    if (battleHero) battleHero->hpUI.ResetPowerAnim();
}

bool BattleHeroData::IsUIFullPower() const { return battleHero && battleHero->hpUI.IsFullPower(); }

// Stores the follow-up that DoImpact_44_CallBack runs later; calling this again before then
// replaces it.
void BattleHeroData::DoImpact_44() { Impact_44_CallBack = UnitHooks::Impact44Execute(*this); }

void BattleHeroData::DoImpact_44_CallBack() {
    // Taken out and cleared before it runs, so the action may store a new follow-up without losing
    // it, and a second call cannot run the old one again.
    Action action = std::move(Impact_44_CallBack);
    Impact_44_CallBack = nullptr;
    EventHelper::Instance.Do(action);
}

// ---------------------------------------------------------------- death and revive

void BattleHeroData::kill(CallBackContext*) {
    engine::EngineLog::Log(Describe() + " killed");
    hasPlayedDead = true;
    dead = true;
    refreshBuffUI();
    if (battleHero) battleHero->setDead();
}

void BattleHeroData::KillQuickly() {
    engine::EngineLog::Log(Describe() + " enters dead");
    hasPlayedDead = true;
    dead = true;
    refreshBuffUI();
    if (battleHero) battleHero->setDead();
}

// hp must be restored first, because the card shows that value and not the argument.
void BattleHeroData::reviveMovie(std::int32_t) {
    ShowSilenceUI(false);
    hasPlayedDead = false;
    if (battleHero) battleHero->revive(hp);
}

void BattleHeroData::refreshBuffUI() {
    if (battleHero) battleHero->ShowBuffIcons(BuffIconNames());
}

// ---------------------------------------------------------------- view forwarding

void BattleHeroData::tick() {
    // A dead hero's card is no longer ticked, though an enemy's view still is.
    if (battleHero && !dead) battleHero->tick();
}
void BattleHeroData::ChangeLayer(bool isChange) {
    if (battleHero) battleHero->ChangeLayer(isChange);
}
void BattleHeroData::itemChoose() {
    if (battleHero) battleHero->itemChoose();
}
void BattleHeroData::clearItemChoose() {
    if (battleHero) battleHero->clearItemChoose();
}
void BattleHeroData::skillAttackMovie(Action callBack) {
    if (battleHero) {
        battleHero->skillAttackMovie(std::move(callBack));
    } else {
        // Without a card there is no animation to wait for, so the callback runs at once and the
        // skill can go on.
        EventHelper::Instance.Do(callBack);
    }
}
void BattleHeroData::ShowSilenceUI(bool isSilence) {
    if (battleHero) battleHero->ShowSilenceUI(isSilence);
}
void BattleHeroData::DodgeDamage() {
    if (battleHero) battleHero->DodgeDamage();
}
void BattleHeroData::SetMinionGroup(bool bb) {
    if (battleHero) battleHero->SetMinionGroup(bb);
}
void BattleHeroData::RefreshFamilyIcon() {
    if (battleHero) battleHero->RefreshFamilyIcon();
}
void BattleHeroData::DeadGhost() {
    // The base changes its state first, so the card already finds the hero as a ghost.
    BattleHuman::DeadGhost();
    if (battleHero) battleHero->DeadGhost();
}
void BattleHeroData::GhostToNormal() {
    BattleHuman::GhostToNormal();
    if (battleHero) battleHero->GhostToNormal();
}
