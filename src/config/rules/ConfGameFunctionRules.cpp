/*
 * Level gates read from a feature's row: without one, IsOpen answers closed while NeedLevel hands
 * back the caller's fallback.
 */
#include "config/tables/ConfGameFunction.h"

bool ConfGameFunction::IsOpen(std::string_view feature, std::int32_t playerLevel) {
    const RowPtr& row = Get(feature);
    return row != nullptr && playerLevel >= row->needLevel;
}

std::int32_t ConfGameFunction::NeedLevel(std::string_view feature, std::int32_t fallback) {
    const RowPtr& row = Get(feature);
    return row != nullptr ? row->needLevel : fallback;
}
