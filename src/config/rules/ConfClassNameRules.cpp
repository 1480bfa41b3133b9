/*
 * Matches a row's type name exactly against the widget name built from a number.
 */
#include "config/tables/ConfClassName.h"

bool ConfClassName::NamesWidget(int k) const {
    return classAName == "classAName_" + std::to_string(k);
}
