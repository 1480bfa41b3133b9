#pragma once
#include <algorithm>
#include <iterator>
#include <utility>

// A stable sort that takes no buffer: the lists a battle step sorts hold a few dozen entries at most,
// where std::stable_sort's temporary buffer is an allocation per call. The order is the one
// std::stable_sort gives.
template <class It, class Less>
void StableInsertionSort(It first, It last, Less less) {
    if (first == last) return;
    for (It i = std::next(first); i != last; ++i) {
        // Not before the last of the sorted part: it stays where it is, as the search would find.
        if (!less(*i, *std::prev(i))) continue;
        // After every element that does not sort after it: equal elements keep their order.
        const It at = std::upper_bound(first, i, *i, less);
        if (at == i) continue;
        auto value = std::move(*i);
        std::move_backward(at, i, std::next(i));
        *at = std::move(value);
    }
}
