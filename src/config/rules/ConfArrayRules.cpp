#include "config/rules/RuleMiss.h"
#include "config/tables/ConfArray.h"

namespace {
std::vector<int> ListByName(const ConfArray& row, const std::string& column) {
    if (const ConfList<int>* list = ConfigUtil::GetFieldValue<const ConfList<int>*>(row, column)) {
        return *list;
    }
    RuleMiss::Log("ConfArray " + std::to_string(row.sn) + " has no column " + column);
    return {};
}

std::string What(const ConfArray& row, const char* column) {
    return "ConfArray " + std::to_string(row.sn) + " " + column;
}
}  // namespace

std::vector<int> ConfArray::Columns(int position) const {
    return ListByName(*this, "pos" + std::to_string(position));
}

std::vector<int> ConfArray::Neighbours(int position, int enemyCount) const {
    std::vector<int> near;
    for (int p : ListByName(*this, "near" + std::to_string(position))) {
        if (p >= 1 && p <= enemyCount) {
            near.push_back(p);
        }
    }
    return near;
}

int ConfArray::RingSize(int position) const {
    return RuleMiss::At(ringSize, static_cast<std::int64_t>(position) - 1, 100, What(*this, "ringSize"));
}

int ConfArray::MapRow(int position) const {
    return 4 - RuleMiss::At(posRow, static_cast<std::int64_t>(position) - 1, 0, What(*this, "posRow"));
}

int ConfArray::FirstCountdown(int position) const {
    return RuleMiss::At(atkFrist, static_cast<std::int64_t>(position) - 1, atkPool, What(*this, "atkFrist"));
}
