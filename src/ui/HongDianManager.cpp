/*
 * Keeps three flat lists searched by id: counts, weak references to the registered badges, and
 * group members. A count change goes through SetDianShu into SetDian, which repaints the badges of
 * that id and of the groups with numbers read back through GetDianShu. AddDian paints a badge at
 * once, so one registered after its count was set starts out right.
 */
#include "ui/HongDianManager.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "config/rules/RuleMath.h"

namespace {
template <class Map>
auto findKey(Map& map, int key) {
    return std::find_if(map.begin(), map.end(), [key](const auto& entry) { return entry.first == key; });
}
}  // namespace

int* HongDianManager::CountOf(int type) {
    auto it = findKey(dianShuDic, type);
    return it == dianShuDic.end() ? nullptr : &it->second;
}

bool HongDianManager::IsGroup(int type) const { return findKey(dianZuDic, type) != dianZuDic.end(); }

void HongDianManager::SetDianShu(int type, int num, int state) {
    // From a count of 3, subtracting 5 leaves 0 and adding 2 gives 5. A first add starts the id at
    // num, and a state outside -1, 0 and 1 changes nothing but still repaints.
    if (int* count = CountOf(type)) {
        // Worked in 64 bits and held within the int: a wrap at the top would hide the badge.
        if (state == -1) *count = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{*count} - num, 0, INT_MAX));
        else if (state == 0) *count = num;
        else if (state == 1) *count = Clamp32(std::int64_t{*count} + num);
    } else if (state == 0 || state == 1) {
        dianShuDic.emplace_back(type, num);
    }
    SetDian(type);
}

int HongDianManager::GetDianShu(int type) const {
    int value = 0;
    // A group wins over a count stored under the same id. Members may be groups themselves, so the
    // recursion needs groups free of cycles. Each member is capped before it is summed: 60 and 70
    // make 130, which comes back as 99.
    if (auto group = findKey(dianZuDic, type); group != dianZuDic.end()) {
        for (int member : group->second) value += GetDianShu(member);
    } else if (auto count = findKey(dianShuDic, type); count != dianShuDic.end()) {
        value = count->second;
    }
    return std::min(value, 99);
}

void HongDianManager::SetDian(int type) {
    // A badge that hides may take its view out of the registry, or register others, on the way:
    // each id's badges are shown from the list as it stood, and ids added meanwhile come last.
    for (std::size_t i = 0; i < dianObjDic.size(); ++i) {
        const int id = dianObjDic[i].first;
        if (id != type && !IsGroup(id)) continue;
        const int num = GetDianShu(id);
        const std::vector<engine::WeakRef<HongDian>> badges = dianObjDic[i].second;
        for (const auto& badge : badges)
            if (HongDian* dot = badge.get()) dot->ShuaXinDian(num);
    }
}

void HongDianManager::AddDian(int type, HongDian* redDot) {
    if (!redDot) return;
    auto it = findKey(dianObjDic, type);
    if (it == dianObjDic.end()) it = dianObjDic.insert(dianObjDic.end(), {type, {}});
    redDot->SetData(type);
    redDot->ShuaXinDian(GetDianShu(type));
    it->second.emplace_back(redDot);
}

void HongDianManager::RemoveDian(int type, HongDian* redDot) {
    auto it = findKey(dianObjDic, type);
    if (it == dianObjDic.end()) return;
    auto& badges = it->second;
    auto found = std::find_if(badges.begin(), badges.end(), [redDot](const auto& b) { return b.get() == redDot; });
    if (found != badges.end()) badges.erase(found);
}

// Nothing is repainted here: a badge already registered for the group shows the new sum at the
// next SetDianShu.
void HongDianManager::JiaZu(int type, std::vector<int> list) {
    if (auto it = findKey(dianZuDic, type); it != dianZuDic.end()) it->second = std::move(list);
    else dianZuDic.emplace_back(type, std::move(list));
}

void HongDianManager::Clear() {
    dianShuDic.clear();
    dianObjDic.clear();
}
