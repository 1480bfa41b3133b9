/*
 * Builds an equipment piece from a server record and its config rows, then derives its stats,
 * power and colour grade. InitData bounds the record first, and the later steps read that bounded
 * copy, so their order matters. The stat helpers are static and work from rows and numbers alone,
 * while GetPower needs the level total that SetLevel stores. EquipModel holds the pieces and turns
 * a rolled stat into a grade and that grade into a colour.
 */
#include "state/EquipData.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "config/rules/EquipType.h"
#include "config/rules/RuleMath.h"
#include "config/tables/ConfClass.h"
#include "config/tables/ConfEquip.h"
#include "config/tables/ConfEquipAffix.h"
#include "config/tables/ConfEquipUpLevel.h"
#include "config/tables/ConfQualityRatio.h"
#include "engine/EngineLog.h"
#include "net/NetServices.h"
#include "state/EditTeamNewModel.h"
#include "state/HeroModel.h"
#include "state/RecordBounds.h"
#include "state/StateHooks.h"

namespace {
// The position plus one is the stat kind, so this order must match the kind numbers and the
// pointer arrays in SetEquipAndAffixValue.
constexpr std::string_view GradeTexts[] = {"Atk", "Def", "Crit", "Hp", "Accur", "Mana"};

// Sum over the completed ranks of trunc(upLv x cap), each product truncated on its own.
float RankTerms(float upLv, const std::vector<int>& titleLv, std::int32_t rank) {
    // With upLv 1.5, titleLv {5, 7} and rank 3 the terms are trunc(7.5) = 7 and trunc(10.5) = 10,
    // so 17; truncating the whole sum would give 18.
    float s = 0.0f;
    // The rank being worked on is not complete, hence i + 1 < rank: rank 1 or less adds nothing.
    // The size test ends the sum early when the rank exceeds the table.
    for (std::int32_t i = 0; i + 1 < rank && static_cast<std::size_t>(i) < titleLv.size(); ++i)
        s += static_cast<float>(TruncToInt(upLv * static_cast<float>(titleLv[static_cast<std::size_t>(i)])));
    return s;
}

// Matches the exact spelling, so "Crit" gives 3; an unknown text gives 0, which
// SetEquipAttributeColor treats as a stat with no total.
std::int32_t KindOf(std::string_view strType) {
    for (std::int32_t i = 0; i < 6; ++i)
        if (GradeTexts[i] == strType) return i + 1;
    return 0;
}

// A base of zero or less means that the row lacks the stat. The value is then 0 whatever the roll,
// level or rank would add.
bool Present(std::int32_t kind, float value) {
    return kind >= 1 && kind <= 6 && value > 0.0f;
}

// "#RRGGBB" or "#RRGGBBAA"; white when the text is no such colour.
engine::Color ParseHtmlColor(const std::string& text) {
    unsigned r = 0, g = 0, b = 0, a = 255;
    const std::size_t digits = text.size() > 0 && text[0] == '#' ? text.size() - 1 : 0;
    // The length is tested as well as the scan, because sscanf ignores text left over after its
    // last field. Six digits leave alpha at 255, which is opaque.
    if ((digits == 6 && std::sscanf(text.c_str(), "#%2x%2x%2x", &r, &g, &b) == 3) ||
        (digits == 8 && std::sscanf(text.c_str(), "#%2x%2x%2x%2x", &r, &g, &b, &a) == 4))
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    engine::EngineLog::Error("quality colour is not an HTML colour: '" + text + "'");
    return engine::Color::white();
}
}  // namespace

// On false the record and ID have already been replaced and ConfEquipData is null, so the object
// must not be used.
bool EquipData::InitData(const msg::DEquipInfo& record) {
    Deuip = record;
    ID = record.id();
    ConfEquipData = ConfEquip::Get(record.configid());
    if (!ConfEquipData) {
        engine::EngineLog::Error("ConfEquip: no row " + std::to_string(record.configid()) + ", piece skipped");
        return false;
    }
    // Changes the stored record in place, before the up-level key, the level total, the stats and
    // the power are taken from it.
    BoundRankAndLevel(Deuip, *ConfEquipData);
    const msg::DEquipInfo& dEquip = Deuip;
    ConfAffix = ::ConfEquipAffix::Get(dEquip.affix());
    IsNew = dEquip.isnew();
    // The server's lock flag is what the lock button shows.
    IsLock = dEquip.islock();
    Name = NetServices::GetLanguageText(ConfEquipData->name);
    if (auto key = ::ConfEquipUpLevel::Key(ConfEquipData->star, dEquip.rank(), dEquip.level()))
        ConfEquipUpLevel = ::ConfEquipUpLevel::Get(*key);
    ConfClass = ::ConfClass::Get(ConfEquipData->classC);
    // Must come before GetPower, which counts levels from LastEquipLevel. SetEquipValue in turn
    // must precede the colour grade, which reads EquipProperty.
    SetLevel();
    Star = ConfEquipData->star;
    SetEquipValue();
    FightNum = GetPower(dEquip.rank());
    EquipAttributeColor =
        EquipModel::SetEquipAttributeColor(Deuip, EquipProperty, *ConfEquipData, ConfEquipData->classA);
    return true;
}

// Two levels are kept: Level is the record's own, and LastEquipLevel is the row's total for rank
// and level together, which power is based on.
void EquipData::SetLevel() {
    Level = Deuip.level();
    LastEquipLevel = ConfEquipData->TotalLevel(Deuip.rank(), Level);
}

void EquipData::SetEquipValue() {
    // Starting from a fresh property keeps values of an earlier call out of the totals.
    EquipProperty = HeroEquipProperty{};
    EquipProperty.Add(Deuip);
    SetEquipAndAffixValue(*ConfEquipData, ConfAffix.get());
}

// The row's base column only decides whether the stat exists; the amount added is the roll,
// basePro. With perLevel 1.5, perRank 10, titleLv {5, 7}, rank 3, level 4 and basePro 100 this is
// 17 + 4.5 + 100 + 20 = 141.5, returned as 141.
std::int32_t EquipData::GetConfEquipValue(std::int32_t kind, const ConfEquip* row, std::int32_t rank,
                                          std::int32_t level, float basePro) {
    if (row == nullptr) return 0;
    const EquipStatColumns c = row->Columns(kind);
    if (!Present(kind, c.base)) return 0;
    const float s = RankTerms(c.perLevel, row->titleLv, rank);
    return TruncToInt(s + ((c.perLevel * StepsPastFirst(level) + basePro) + c.perRank * StepsPastFirst(rank)));
}

// Unlike the base part, the level and rank steps are truncated before the roll is added. Steps
// worth 1.5 with a roll of 0.5 give 1 + 0.5, so 1, where the base formula would give 2. Keep the
// two formulas apart.
std::int32_t EquipData::GetConfAffixValue(std::int32_t kind, const ::ConfEquipAffix* affix,
                                          const std::vector<int>& titleLv, std::int32_t rank, std::int32_t level,
                                          float affixPro) {
    if (affix == nullptr) return 0;
    const EquipStatColumns c = affix->Columns(kind);
    if (!Present(kind, c.base)) return 0;
    const float s = RankTerms(c.perLevel, titleLv, rank);
    const std::int32_t g =
        TruncToInt(c.perLevel * StepsPastFirst(level) + c.perRank * StepsPastFirst(rank));
    return TruncToInt((s + static_cast<float>(g)) + affixPro);
}

void EquipData::SetEquipAndAffixValue(const ConfEquip& confEquip, const ::ConfEquipAffix* confAffix) {
    EquipAndAffixProperty = EquipAffixProperty{};
    const std::int32_t rank = Deuip.rank(), level = Deuip.level();
    // The pointers stand in kind order, so entry kind - 1 is the field that the loop below fills.
    std::int32_t* base[] = {&EquipAndAffixProperty.BaseAtk,  &EquipAndAffixProperty.BaseDef,
                            &EquipAndAffixProperty.BaseCrit, &EquipAndAffixProperty.BaseHp,
                            &EquipAndAffixProperty.BaseAccur, &EquipAndAffixProperty.BaseMana};
    std::int32_t* affix[] = {&EquipAndAffixProperty.AffixAtk,  &EquipAndAffixProperty.AffixDef,
                             &EquipAndAffixProperty.AffixCrit, &EquipAndAffixProperty.AffixHp,
                             &EquipAndAffixProperty.AffixAccur, &EquipAndAffixProperty.AffixMana};
    for (std::int32_t kind = 1; kind <= 6; ++kind) {
        *base[kind - 1] = GetConfEquipValue(kind, &confEquip, rank, level, Deuip.basepro());
        *affix[kind - 1] = GetConfAffixValue(kind, confAffix, confEquip.titleLv, rank, level, Deuip.affixpro());
    }
}

// Only the rank terms follow the argument; the level terms use the stored LastEquipLevel, so
// asking for another rank does not recount levels.
std::int32_t EquipData::GetPower(std::int32_t rank) const {
    const ConfEquip& e = *ConfEquipData;
    const float levels = StepsPastFirst(LastEquipLevel);
    const float ranks = StepsPastFirst(rank);
    float p = ((e.powerUpLv * levels + static_cast<float>(e.power)) + e.powerUpTitle * ranks) + e.RollBonus(Deuip.basepro());
    if (ConfAffix) {
        const ::ConfEquipAffix& a = *ConfAffix;
        // The affix is added before the single truncation at the end: 10.6 and 5.6 give 16, not
        // 15.
        p = p + (((a.powerUpLv * levels + static_cast<float>(a.power)) + a.powerUpTitle * ranks) +
                 e.AffixRollBonus(&a, Deuip.affixpro()));
    }
    return TruncToInt(p);
}

// The first operand is widened to 64 bits, which carries the whole chain of additions, so nothing
// overflows before Clamp32.
std::int32_t EquipData::GetSumAttribute() const {
    const HeroEquipProperty& p = EquipProperty;
    // Each value may stand at the int's top (a roll far past its range): the sum is held there.
    return Clamp32(std::int64_t{p.EquipAccur} + p.EquipAtk + p.EquipCrit + p.EquipDef + p.EquipHp + p.EquipMana);
}

// Searches every hero's worn pieces in turn, so the cost grows with the roster; keep that in mind
// when sorting many pieces through TeamSort.
std::int32_t EquipData::WearerId(std::int32_t pieceId) {
    for (const auto& hero : HeroModel::Instance().GetSYValue()) {
        if (!hero) continue;
        for (const msg::DEquipInfo& worn : hero->Dhero.equips())
            if (worn.id() == pieceId) return hero->ID;
    }
    return 0;
}

std::int32_t EquipData::TeamSort(const EquipData& piece) {
    // Teams hold heroes, not pieces: a piece is in the teams of the hero who wears it.
    const std::int32_t wearer = WearerId(piece.ID);
    // The largest int puts unworn pieces behind those in teams when sorting in ascending order.
    if (wearer == 0) return std::numeric_limits<std::int32_t>::max();
    auto teams = EditTeamNewModel::Instance().GetHeroInTeamList(wearer, true);
    return teams && !teams->empty() ? teams->front() : std::numeric_limits<std::int32_t>::max();
}

EquipModel& EquipModel::Instance() {
    // Created on first use and never deleted, so it stays usable while other static objects are
    // destroyed at exit.
    static EquipModel* instance = new EquipModel();
    return *instance;
}

void EquipModel::ClearNewState() {
    for (const auto& piece : GetSYValue())
        if (piece->IsNew) piece->ClearNewState();
}

// Reads the config row of each piece without a test, so the dictionary may hold only pieces whose
// InitData returned true. The list shares the stored pieces rather than copying them.
std::vector<std::shared_ptr<EquipData>> EquipModel::GetEquipsClassA(std::int32_t classa) const {
    std::vector<std::shared_ptr<EquipData>> list;
    for (const auto& piece : GetSYValue())
        if (piece->ConfEquipData->classA == classa) list.push_back(piece);
    return list;
}

// Stores nothing despite its name: it returns the grade, and InitData keeps the one for the
// piece's own classA.
std::int32_t EquipModel::SetEquipAttributeColor(const msg::DEquipInfo& dEquipInfo, const HeroEquipProperty& equipProperty,
                                                const ConfEquip& confEquip, std::int32_t Equiptype) {
    // A stat outside the six, like one of no total, has no roll to measure: it grades as a roll at its base.
    const std::int32_t total = Equiptype >= 1 && Equiptype <= 6 ? equipProperty.Of(Equiptype) : 0;
    return ConfQualityRatio::RollGrade(confEquip, Equiptype, total, dEquipInfo.basepro());
}

std::int32_t EquipModel::SetEquipInt(const EquipData& equipData, std::string_view strType) {
    return SetEquipAttributeColor(equipData.Deuip, equipData.EquipProperty, *equipData.ConfEquipData, KindOf(strType));
}

// The grade serves as the key of the quality row. A grade without a row gives white silently,
// while a row with malformed colour text gives white and a log entry.
engine::Color EquipModel::SetEquipColor(const EquipData& equipData, std::string_view strType) {
    auto row = ConfQualityRatio::Get(SetEquipInt(equipData, strType));
    if (!row) return engine::Color::white();
    return ParseHtmlColor(row->color);
}
