/*
 * Turns a hero record and its config rows into the level, stats, team cost and power that the game
 * shows. The InitData overloads bound the record, look up the rows and then run computeValues;
 * InitDataBySn has no server record and fills the values directly. RefreshHeroData later
 * recomputes stats and power from the stored record. Power joins hero, talent and equipment terms,
 * with each worn piece rated by its own rows.
 */
#include "state/HeroData.h"

#include <algorithm>
#include <limits>

#include "config/rules/RuleMath.h"
#include "config/tables/ConfClass.h"
#include "config/tables/ConfEquip.h"
#include "config/tables/ConfEquipAffix.h"
#include "config/tables/ConfHero.h"
#include "config/tables/ConfHeroUpLevel.h"
#include "config/tables/ConfTalent.h"
#include "config/tables/ConfTalentClassRelation.h"
#include "engine/EngineLog.h"
#include "net/NetServices.h"
#include "state/EditTeamNewModel.h"
#include "state/RecordBounds.h"
#include "state/StateHooks.h"
#include "state/TalentModel.h"
#include "state/TroopData.h"

namespace {
std::vector<int> Cells(const msg::DHero& hero) {
    return {hero.talents().begin(), hero.talents().end()};
}

// The skill level too stays within the row's cap (0, a skill not yet learned, included), and each
// piece the hero wears within its own row.
void BoundToRow(msg::DHero& hero, const ConfHero& row) {
    BoundRankAndLevel(hero, row);
    // A row with a cap below 1 sets no limit, which also keeps std::clamp from getting an upper
    // bound under its lower one. With a cap of 8, a level of 12 becomes 8 and -3 becomes 0.
    if (row.skillMaxLv >= 1) hero.set_skilllevel(std::clamp(hero.skilllevel(), 0, row.skillMaxLv));
    // A piece without a config row keeps its values, and equipPower leaves it out of the power.
    for (msg::DEquipInfo& piece : *hero.mutable_equips())
        if (auto equip = ConfEquip::Get(piece.configid())) BoundRankAndLevel(piece, *equip);
}

// An unknown hero is left unbounded here; setRows then finds no row either and makes the build
// fail.
void BoundToRow(msg::DHero& hero) {
    if (auto row = ConfHero::Get(hero.confid())) BoundToRow(hero, *row);
}
}  // namespace

std::shared_ptr<const ::ConfHero> HeroData::HeroRow(std::int32_t confId) {
    auto row = ::ConfHero::Get(confId);
    if (!row) engine::EngineLog::Error("ConfHero: no row " + std::to_string(confId) + ", hero skipped");
    return row;
}

bool HeroData::setRows(std::int32_t confId, std::int32_t rank, std::int32_t level) {
    // Assigned before the test, so a failed build leaves ConfHero null, the state RefreshHeroData
    // checks for.
    ConfHero = HeroRow(confId);
    if (!ConfHero) return false;
    Name = NetServices::GetLanguageText(ConfHero->name);
    // When no key exists for this star, rank and level, ConfHeroUpLevel keeps what it held before.
    if (auto key = ::ConfHeroUpLevel::Key(ConfHero->star, rank, level)) ConfHeroUpLevel = ::ConfHeroUpLevel::Get(*key);
    ConfClass = ::ConfClass::Get(ConfHero->heroClass);
    ConfTalentClassRelation = ::ConfTalentClassRelation::ForHero(ConfHero->heroClass, ConfHero->star);
    return true;
}

bool HeroData::InitData(msg::DHero dHero) {
    Dhero = std::move(dHero);
    // Has to precede setRows and computeValues, which take rank, level and skill from the record.
    BoundToRow(Dhero);
    ID = Dhero.id();
    if (!setRows(Dhero.confid(), Dhero.rank(), Dhero.level())) return false;
    IsNew = Dhero.isnew();
    IsLock = Dhero.locked();
    // Points at the pieces inside this object's own Dhero instead of copying them, so changes
    // there count at the next RefreshHeroData. It must be set before computeValues, which reads
    // the pieces for stats and power.
    dEquipInfos = &Dhero.equips();
    computeValues();
    isCkickType = CkickType::HeroDetails;
    return true;
}

bool HeroData::InitData(msg::DHero dHero, std::int32_t troopSn, std::int32_t troopLevel) {
    Dhero = std::move(dHero);
    BoundToRow(Dhero);
    ID = Dhero.id();
    if (!setRows(Dhero.confid(), Dhero.rank(), Dhero.level())) return false;
    carryTroop = std::make_shared<TroopData>();
    // Without a troop id the troop comes from the hero row's relation, so this has to follow
    // setRows.
    if (troopSn != 0) carryTroop->InitTroopDataBySnAndLevel(troopSn, troopLevel);
    else carryTroop->InitDataByListID(ConfHero->relation, 1);
    IsLock = Dhero.locked();
    computeValues();
    return true;
}

bool HeroData::InitAllianceWarData(msg::DHero dHero, std::int32_t troopSn, std::int32_t troopLevel, std::int32_t curHp) {
    const bool built = InitData(std::move(dHero), troopSn, troopLevel);
    // Set after the build and even when it failed, so the caller must go by the returned value.
    CurHp = curHp;
    return built;
}

bool HeroData::InitDataBySn(std::int32_t id, std::int32_t level, std::int32_t rank) {
    // A mail's or a reward's hero comes with the server's level and rank: held within the row as an
    // own hero's are, so that no stat or power of a shown hero goes negative or wraps.
    if (auto row = ::ConfHero::Get(id)) {
        msg::DHero bounded;
        bounded.set_rank(rank);
        bounded.set_level(level);
        BoundRankAndLevel(bounded, *row);
        rank = bounded.rank();
        level = bounded.level();
    }
    // Drops whatever the object held, talents and pieces in the record included. The level is not
    // written back to the record, so computeValues, whose SetLevel would read 0 from it, cannot be
    // used here.
    Dhero.Clear();
    Dhero.set_exp(0);
    Dhero.set_rank(rank);
    Dhero.set_skilllevel(1);
    Dhero.set_confid(id);
    if (!setRows(id, rank, level)) return false;
    HeroLevel = level;
    // Needed before the next line, because GetPower takes the hero's level from LastHeroLevel.
    LastHeroLevel = ConfHero->TotalLevel(rank, level);
    // A level 1 hero is rated with skill level 1, any other with the row's highest skill level;
    // the record itself holds 1 in both cases.
    FightNum = GetPower(rank, level == 1 ? 1 : ConfHero->skillMaxLv);
    // These are the row's base values, without the talent additions that setPropertyValue applies.
    Attack = ConfHero->getBaseAtk(rank, level);
    Defence = ConfHero->getBaseDef(rank, level);
    Hp = ConfHero->getBaseHp(rank, level);
    TeamCost = GetTeamCost(rank);
    return true;
}

// SetLevel comes first because the stats read HeroLevel and the power reads LastHeroLevel.
void HeroData::computeValues() {
    SetLevel();
    setPropertyValue();
    setEquipValue();
    setPassiveSkill();
    TeamCost = GetTeamCost(Dhero.rank());
    FightNum = GetPower(Dhero.rank(), Dhero.skilllevel());
}

// For changes that leave the hero's level alone, such as talents or pieces: level totals, passive
// skill and team cost are not recomputed.
void HeroData::RefreshHeroData() {
    if (!ConfHero) return;
    setPropertyValue();
    setEquipValue();
    FightNum = GetPower(Dhero.rank(), Dhero.skilllevel());
}

void HeroData::SetLevel() {
    HeroLevel = Dhero.level();
    LastHeroLevel = ConfHero->TotalLevel(Dhero.rank(), HeroLevel);
}

// Restarts from the row's base values each time. InitTalentPro changes the three stats in place,
// so running it again without this reset would apply the talents twice.
void HeroData::setPropertyValue() {
    Attack = ConfHero->getBaseAtk(Dhero.rank(), HeroLevel);
    Defence = ConfHero->getBaseDef(Dhero.rank(), HeroLevel);
    Hp = ConfHero->getBaseHp(Dhero.rank(), HeroLevel);
    InitTalentPro();
}

void HeroData::InitTalentPro() {
    // With the switch off the stats stay at the row's values, and GetPower drops its talent term
    // by the same test.
    if (!TalentModel::Instance().TalentSwitch()) return;
    const ConfTalent::TalentAddition addition = ConfTalent::GetTalentAddition(Cells(Dhero));
    Attack = static_cast<std::int32_t>(addition.ApplyAtk(Attack));
    Hp = static_cast<std::int32_t>(addition.ApplyHp(Hp));
    Defence = static_cast<std::int32_t>(addition.ApplyDef(Defence));
}

void HeroData::setEquipValue() {
    EquipProperty.emplace();
    EquipProperty->SetValue(dEquipInfos);
}

void HeroData::setPassiveSkill() {
    // Both follow the cells learned now: a reset that took the talent skill away gives the class's back.
    const ConfTalent::TalentAddition addition = ConfTalent::GetTalentAddition(Cells(Dhero));
    passiveSkillId = ::ConfClass::PassiveSkill(addition.passiveSkillId, ConfHero ? ConfHero->heroClass : 0);
    passiveSkillLevel = addition.passiveSkillLevel;
}

std::int32_t HeroData::GetTeamCost(std::int32_t rank) const {
    return ConfHero->TeamCost(rank);
}

// The same total that EquipData stores as LastEquipLevel, so both power formulas count levels
// alike.
std::int32_t HeroData::GetEquipLevel(const msg::DEquipInfo& equipInfo, const ::ConfEquip& confEquip) {
    return confEquip.TotalLevel(equipInfo.rank(), equipInfo.level());
}

float HeroData::geEquipBasePower(const ::ConfEquip& confEquip, float basePro) {
    return confEquip.RollBonus(basePro);
}

float HeroData::geEquipBaseAffixPower(const ::ConfEquip& confEquip, const ::ConfEquipAffix* confEquipAffix,
                                      float affixPro) {
    return confEquip.AffixRollBonus(confEquipAffix, affixPro);
}

// With powerUpLv 5 and LastHeroLevel 10 the level term is 49; power 100, one rank step of 20 and
// two skill steps of 4 bring it to 177. That sum is truncated before the equipment is added. As in
// EquipData, a different rank argument does not change the level term.
std::int32_t HeroData::GetPower(std::int32_t rank, std::int32_t skilllv) const {
    const ::ConfHero& hero = *ConfHero;
    // The level term is powerUpLv x level minus one point, unlike the (level - 1) of equipment.
    float term = hero.powerUpLv * static_cast<float>(LastHeroLevel) - 1.0f;
    term += static_cast<float>(hero.power);
    term += hero.powerUpgrade * StepsPastFirst(rank);
    term += hero.powerUpSkill * StepsPastFirst(skilllv);
    if (TalentModel::Instance().TalentSwitch())
        term += ConfTalent::GetTalentAddPower(Cells(Dhero), ConfTalentClassRelation.get());
    // The power is held in an int32: clamped, not wrapped, at the ends a record far off the tables reaches.
    return Clamp32(std::int64_t{TruncToInt(term)} + equipPower());
}

// Returns 64 bits so that the sum over the pieces cannot wrap before GetPower clamps it.
std::int64_t HeroData::equipPower() const {
    if (dEquipInfos == nullptr) return 0;
    std::int64_t sum = 0;
    for (const msg::DEquipInfo& piece : *dEquipInfos) {
        auto ce = ::ConfEquip::Get(piece.configid());
        if (!ce) {
            engine::EngineLog::Error("ConfEquip: no row " + std::to_string(piece.configid()) + " for hero power");
            // Skips the whole piece, affix included, and goes on with the others, so one unknown
            // piece does not cost the hero its remaining power.
            continue;
        }
        auto ca = ::ConfEquipAffix::Get(piece.affix());
        const float levels = StepsPastFirst(GetEquipLevel(piece, *ce));
        const float ranks = StepsPastFirst(piece.rank());
        // The same terms as EquipData::GetPower, so a change to one formula needs the same change
        // in the other, or a piece's own power and its share in the hero's will differ.
        float c = ce->powerUpLv * levels + static_cast<float>(ce->power) + geEquipBasePower(*ce, piece.basepro()) +
                  ce->powerUpTitle * ranks;
        if (ca)
            c += ca->powerUpLv * levels + static_cast<float>(ca->power) + ca->powerUpTitle * ranks +
                 geEquipBaseAffixPower(*ce, ca.get(), piece.affixpro());
        // Truncated piece by piece: two pieces of 10.6 add 20, not 21.
        sum += TruncToInt(c);
    }
    return sum;
}

// A hero in no normal team gets the largest int and so comes last in ascending order.
std::int32_t HeroData::TeamSort(const HeroData& heroData) {
    auto teams = EditTeamNewModel::Instance().GetHeroInTeamList(heroData.ID, true);
    return teams && !teams->empty() ? teams->front() : std::numeric_limits<std::int32_t>::max();
}
