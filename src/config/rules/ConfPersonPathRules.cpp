/*
 * Moves an index back and forth along a path: three points from 0 give 0, 1, 2, 1, 0.
 */
#include "config/tables/ConfPersonPath.h"

ConfPersonPath::Walk::Walk(std::int32_t points, std::int32_t startIndex)
    : last_(points > 0 ? points - 1 : 0), next_(startIndex >= 0 && startIndex <= last_ ? startIndex : 0) {
    // The start waits in next_, so this first step makes it current and picks its neighbour.
    Step();
}

void ConfPersonPath::Walk::Step() {
    current_ = next_;
    if (last_ == 0) {
        next_ = 0;
        return;
    }
    if (forward_ && current_ >= last_) forward_ = false;
    else if (!forward_ && current_ < 1) forward_ = true;
    next_ = forward_ ? current_ + 1 : current_ - 1;
}
