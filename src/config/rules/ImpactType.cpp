/*
 * Holds the groups of impact types and fills the damage type list from a constant. The fill runs
 * only while the list is empty and hands the constant's text to the parser, which gives one number
 * for each comma-separated piece.
 */
#include "config/rules/ImpactType.h"

#include <charconv>
#include <string>

#include "config/tables/ConfConstants.h"
#include "config/rules/RuleMiss.h"

// These vectors are built during static initialisation, so a static initialiser in another source
// file must not count on them being filled.
const std::vector<int> ImpactType::PROTECT_COUNTER_LIST{36, 37, 38, 39, 40};
const std::vector<int> ImpactType::PROTECT__LIST{31, 32, 33, 34, 35};
const std::vector<int> ImpactType::IMPACT_EXTRA_LASTHURT{53, 54, 55, 56, 57};
const std::vector<int> ImpactType::TipsAddList{2, 4};


std::vector<int> ImpactType::ParseHurtList(std::string_view text) {
    std::vector<int> types;
    if (text.empty()) return types;  // no value: nothing to place
    std::size_t start = 0;
    // The test includes the end of the text, so a trailing comma yields one last empty piece,
    // stored as 0. For example \"1, x,3\" becomes 1, 0, 3.
    while (start <= text.size()) {
        const std::size_t comma = text.find(',', start);
        std::string_view piece = text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        // An int part may stand between spaces.
        while (!piece.empty() && piece.front() == ' ') piece.remove_prefix(1);
        while (!piece.empty() && piece.back() == ' ') piece.remove_suffix(1);
        int value = 0;
        const char* first = piece.data();
        const char* last = piece.data() + piece.size();
        // std::from_chars does not accept a leading plus, so it is stepped over first.
        if (!piece.empty() && piece.front() == '+') {
            ++first;
        }
        const auto [end, ec] = std::from_chars(first, last, value);
        // The whole piece must be consumed: \"12a\" fails here, as does a number too large for
        // int.
        if (ec == std::errc() && end == last && first != last) {
            types.push_back(value);
        } else {
            // Entry c is the type of colour c: a bad piece keeps its place, so the colours after it
            // keep theirs.
            RuleMiss::Log("BATTLE_IMPACT_DAMAGE: not an integer: \"" + std::string(piece) + "\"");
            types.push_back(0);
        }
        if (comma == std::string_view::npos) {
            break;
        }
        start = comma + 1;
    }
    return types;
}

std::vector<int> ImpactType::IMPACT_HURT_LIST;

void ImpactType::FillHurtListIfEmpty() {
    if (!IMPACT_HURT_LIST.empty()) {
        return;
    }
    // A missing row or an empty value leaves the list empty, so the next call tries again.
    const ConfConstants* row = ConfConstants::Get("BATTLE_IMPACT_DAMAGE").get();
    if (!row) {
        RuleMiss::Log("ConfConstants has no BATTLE_IMPACT_DAMAGE");
        return;
    }
    IMPACT_HURT_LIST = ParseHurtList(row->value);
}
