/*
 * Gathers the preload names of all rows into four lists, skipping empty cells and keeping
 * duplicates.
 */
#include "config/tables/ConfBattlePreLoadResTable.h"

ConfBattlePreLoadResTable::PreloadLists ConfBattlePreLoadResTable::BuildPreload() {
    PreloadLists lists;
    const auto add = [](std::vector<std::string>& list, const std::string& cell) {
        if (!cell.empty()) {
            list.push_back(cell);
        }
    };
    for (const auto& row : array) {
        add(lists.otherResourceList, row->otherResourceList);
        add(lists.resNameArrPartical, row->resNameArrPartical);
        add(lists.resNameArrSpine, row->resNameArrSpine);
        add(lists.resNameAudio, row->resNameAudio);
    }
    return lists;
}

const ConfBattlePreLoadResTable::PreloadLists& ConfBattlePreLoadResTable::Preload() {
    // Initialised once, even with several threads calling. The table must be loaded before the
    // first call, as later rows are not picked up.
    static const PreloadLists lists = BuildPreload();
    return lists;
}
