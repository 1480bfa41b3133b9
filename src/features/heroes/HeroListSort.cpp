#include "features/heroes/HeroListSort.h"

#include <algorithm>
#include <limits>
#include <string>

#include "config/tables/ConfEquip.h"
#include "config/tables/ConfHero.h"
#include "engine/Utf8.h"
#include "state/EquipData.h"
#include "state/HeroData.h"

namespace {

// The case-free letter of the Latin and Latin-1 ranges the names use; anything else stands as it is.
char32_t Fold(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    return c;
}

std::u32string Decode(std::string_view s) { return engine::Utf8::Decode(std::string(s)); }

int Sign(long long v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }

// Keys of one record, read once per sort.
struct HeroKeys {
    std::int32_t team, power, element, id, sn;
    const std::string* name;
};

HeroKeys HeroKeysOf(const HeroData& h) {
    return {HeroData::TeamSort(h), h.FightNum, h.ConfHero ? h.ConfHero->relation : 0, h.ID,
            h.ConfHero ? h.ConfHero->sn : 0, &h.Name};
}

struct PieceKeys {
    std::int32_t team, power, star, level, id, classA, sum, colour;
    const std::string* name;
};

PieceKeys PieceKeysOf(const EquipData& e) {
    return {EquipData::TeamSort(e), e.FightNum, e.Star, e.Level, e.ID,
            e.ConfEquipData ? e.ConfEquipData->classA : 0, e.GetSumAttribute(), e.EquipAttributeColor, &e.Name};
}

// Sorts `records` stably by `before` over keys read once per record.
template <class Record, class Keys, class Before>
void StableBy(std::vector<std::shared_ptr<Record>>& records, Keys (*keysOf)(const Record&), Before before) {
    std::vector<std::pair<Keys, std::shared_ptr<Record>>> keyed;
    keyed.reserve(records.size());
    for (auto& r : records) {
        if (r) keyed.emplace_back(keysOf(*r), std::move(r));
    }
    std::stable_sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) { return before(a.first, b.first); });
    records.clear();
    for (auto& [keys, r] : keyed) records.push_back(std::move(r));
}

// -1, 0 or 1 for ascending keys; the descending ones pass their arguments the other way round.
template <class T>
int Cmp(const T& a, const T& b) {
    return a < b ? -1 : b < a ? 1 : 0;
}

}  // namespace

namespace HeroListSort {

int CompareName(std::string_view a, std::string_view b) {
    const std::u32string x = Decode(a), y = Decode(b);
    const std::size_t n = std::min(x.size(), y.size());
    for (std::size_t i = 0; i < n; ++i)
        if (Fold(x[i]) != Fold(y[i])) return Sign(static_cast<long long>(Fold(x[i])) - Fold(y[i]));
    if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
    for (std::size_t i = 0; i < n; ++i) {
        if (x[i] == y[i]) continue;
        // Same letter, other case: lower case first.
        const bool xLower = Fold(x[i]) == x[i], yLower = Fold(y[i]) == y[i];
        if (xLower != yLower) return xLower ? -1 : 1;
        return Sign(static_cast<long long>(x[i]) - y[i]);
    }
    return 0;
}

void HeroGuide(Heroes& heroes, std::int32_t guideHeroSn) {
    StableBy(heroes, &HeroKeysOf, [guideHeroSn](const HeroKeys& a, const HeroKeys& b) {
        const bool ga = a.sn == guideHeroSn, gb = b.sn == guideHeroSn;
        if (int c = Cmp(gb, ga)) return c < 0;
        if (int c = Cmp(a.team, b.team)) return c < 0;
        if (int c = Cmp(b.power, a.power)) return c < 0;
        if (int c = Cmp(a.element, b.element)) return c < 0;
        return a.id < b.id;
    });
}

void HeroByPower(Heroes& heroes) {
    StableBy(heroes, &HeroKeysOf, [](const HeroKeys& a, const HeroKeys& b) {
        if (int c = Cmp(a.team, b.team)) return c < 0;
        if (int c = Cmp(b.power, a.power)) return c < 0;
        if (int c = Cmp(a.element, b.element)) return c < 0;
        return CompareName(*a.name, *b.name) < 0;
    });
}

void HeroByElement(Heroes& heroes) {
    StableBy(heroes, &HeroKeysOf, [](const HeroKeys& a, const HeroKeys& b) {
        if (int c = Cmp(a.team, b.team)) return c < 0;
        if (int c = Cmp(a.element, b.element)) return c < 0;
        if (int c = Cmp(b.power, a.power)) return c < 0;
        return CompareName(*a.name, *b.name) < 0;
    });
}

void HeroByName(Heroes& heroes) {
    StableBy(heroes, &HeroKeysOf, [](const HeroKeys& a, const HeroKeys& b) {
        if (int c = Cmp(a.team, b.team)) return c < 0;
        if (int c = CompareName(*a.name, *b.name)) return c < 0;
        return b.power < a.power;
    });
}

void EquipDefault(Pieces& pieces) {
    StableBy(pieces, &PieceKeysOf, [](const PieceKeys& a, const PieceKeys& b) {
        if (int c = Cmp(a.classA, b.classA)) return c < 0;
        if (int c = Cmp(b.power, a.power)) return c < 0;
        if (int c = Cmp(b.sum, a.sum)) return c < 0;
        return b.colour < a.colour;
    });
}

void EquipByPower(Pieces& pieces) {
    StableBy(pieces, &PieceKeysOf, [](const PieceKeys& a, const PieceKeys& b) {
        if (int c = Cmp(a.team, b.team)) return c < 0;
        if (int c = Cmp(b.power, a.power)) return c < 0;
        if (int c = Cmp(b.star, a.star)) return c < 0;
        if (int c = Cmp(a.level, b.level)) return c < 0;
        return a.id < b.id;
    });
}

void EquipByElement(Pieces& pieces) {
    StableBy(pieces, &PieceKeysOf, [](const PieceKeys& a, const PieceKeys& b) {
        if (int c = Cmp(a.team, b.team)) return c < 0;
        if (int c = Cmp(b.classA, a.classA)) return c < 0;
        if (int c = Cmp(b.star, a.star)) return c < 0;
        return a.level < b.level;
    });
}

void EquipByName(Pieces& pieces) {
    StableBy(pieces, &PieceKeysOf, [](const PieceKeys& a, const PieceKeys& b) {
        if (int c = Cmp(a.team, b.team)) return c < 0;
        if (int c = CompareName(*a.name, *b.name)) return c < 0;
        if (int c = Cmp(b.star, a.star)) return c < 0;
        return a.level < b.level;
    });
}

}  // namespace HeroListSort
