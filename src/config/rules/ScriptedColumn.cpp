/*
 * Reads scripted cells in counter order, yielding 0 once the script ends.
 */
#include "config/rules/ScriptedColumn.h"

#include "config/tables/ConfElement.h"

int ScriptedColumn::Next() {
    const int line = counter_++;
    if (!row_ || line > LAST_SCRIPTED_LINE) {
        return 0;
    }
    return ConfigUtil::GetFieldValue<int>(*row_, "line" + std::to_string(line));
}
