#include "features/heroes/HeroListSort.h"

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "config/tables/ConfEquip.h"
#include "config/tables/ConfHero.h"
#include "engine/Utf8.h"
#include "state/EquipData.h"
#include "state/HeroData.h"

namespace {

// A character's place in the name order: the base letters it stands for (accent and case taken
// off; Æ stands for "ae"), then whether it is upper case, then its accent. Latin-1 and Latin
// Extended-A are folded; any other character is its own base, without case or accent.
struct Collation {
    std::u32string base;
    bool upper = false;
    char32_t accent = 0;  // 0 for a plain letter, else the accented letter's lower-case form
};

// The base letters of U+00C0..U+017F, one entry a code point; '.' marks no letter (× and ÷), and a
// digit n means the expansion kExpansions[n].
constexpr std::string_view kLatinBase =
    "aaaaaa0ceeeeiiiid" "nooooo.ouuuuyt1" "aaaaaa0ceeeeiiiid" "nooooo.ouuuuyty"  // U+00C0..U+00FF
    "aaaaaaccccccccdddd" "eeeeeeeeeegggggggg" "hhhhiiiiiiiiii22jjkkk" "llllllllllnnnnnnnnn"
    "oooooo33rrrrrrssssssssttttttuuuuuuuuuuuuwwyyyzzzzzzs";  // U+0100..U+017F
constexpr std::string_view kExpansions[] = {"ae", "ss", "ij", "oe"};

bool LatinUpper(char32_t c) {
    if (c < 0x100) return c <= 0xDE;
    if (c == 0x130 || c == 0x178) return true;
    if (c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return false;
    // Extended-A pairs start upper case on an even code point, except in the two runs that start on
    // an odd one.
    const bool oddRun = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    return (c % 2 == 1) == oddRun;
}

char32_t LatinLower(char32_t c) {
    if (!LatinUpper(c)) return c;
    if (c < 0x100) return c + 0x20;
    if (c == 0x178) return 0xFF;
    if (c == 0x130) return U'i';
    return c + 1;
}

Collation Collate(char32_t c) {
    if (c >= U'A' && c <= U'Z') return {std::u32string(1, c + 32), true, 0};
    if (c < 0xC0 || c > 0x17F) return {std::u32string(1, c), false, 0};
    const char b = kLatinBase[c - 0xC0];
    if (b == '.') return {std::u32string(1, c), false, 0};
    Collation k;
    if (b >= '0' && b <= '9') {
        for (char e : kExpansions[b - '0']) k.base.push_back(static_cast<char32_t>(e));
    } else {
        k.base.assign(1, static_cast<char32_t>(b));
    }
    k.upper = LatinUpper(c);
    k.accent = LatinLower(c);
    if (k.base.size() == 1 && k.accent == k.base[0]) k.accent = 0;
    return k;
}

// The three levels of a name, each compared as a sequence.
struct NameKey {
    std::u32string base;
    std::vector<bool> upper;
    std::u32string accent;
};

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

static NameKey NameKeyOf(std::string_view name) {
    NameKey key;
    for (char32_t c : Decode(name)) {
        // Case and accent go with each base letter, so the levels line up when the letters match.
        const Collation k = Collate(c);
        key.base += k.base;
        key.upper.insert(key.upper.end(), k.base.size(), k.upper);
        key.accent.append(k.base.size(), k.accent);
    }
    return key;
}

int CompareName(std::string_view a, std::string_view b) {
    const NameKey x = NameKeyOf(a), y = NameKeyOf(b);
    if (int c = Sign(x.base.compare(y.base))) return c;
    // Lower case before upper case, then the plain letter before its accented forms.
    if (x.upper != y.upper) return x.upper < y.upper ? -1 : 1;
    return Sign(x.accent.compare(y.accent));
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
