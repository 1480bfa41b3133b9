#pragma once
#include <utility>
#include <vector>

#include "engine/Object.h"
#include "foundation/Singleton.h"
#include "ui/HongDian.h"

// Red-dot counts by badge id, and the badges shown for each id. Models set counts whether or not a
// badge is on screen; windows register their badges while shown, and every change repaints the
// badges of the id and of every group. Main thread.
class HongDianManager : public Singleton<HongDianManager> {
public:
    // Mode -1 subtracts (never below 0; an id without a count stays without), 0 sets, 1 adds.
    void SetDianShu(int type, int num, int state);
    // The count, or the sum of a group's members; at most 99.
    int GetDianShu(int type) const;
    void AddDian(int type, HongDian* redDot);
    void RemoveDian(int type, HongDian* redDot);
    // Makes `type` a group whose count is the sum of `list`.
    void JiaZu(int type, std::vector<int> list);
    // Forgets every count and every registered badge; groups stay.
    void Clear();
    // Forgets the groups too, for a new engine run (tests, tools).
    void ResetRun() {
        Clear();
        dianZuDic.clear();
    }

private:
    friend class Singleton<HongDianManager>;
    HongDianManager() = default;

    void SetDian(int type);
    bool IsGroup(int type) const;
    int* CountOf(int type);

    // Kept in insertion order: badges are repainted in the order their ids were first registered.
    std::vector<std::pair<int, int>> dianShuDic;
    std::vector<std::pair<int, std::vector<engine::WeakRef<HongDian>>>> dianObjDic;
    std::vector<std::pair<int, std::vector<int>>> dianZuDic;
};
