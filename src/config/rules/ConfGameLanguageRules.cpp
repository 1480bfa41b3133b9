/*
 * Both directions scan the list linearly and stop at the first match, so a matching row with an
 * empty cell yields the default rather than a later duplicate.
 */
#include "config/tables/ConfGameLanguage.h"

std::string ConfGameLanguage::serverLanguage(std::string_view code) {
    for (const auto& row : array)
        if (row->serverId == code) return row->sn.empty() ? "English" : row->sn;
    return "English";
}

std::string ConfGameLanguage::serverLanguageId(std::string_view name) {
    for (const auto& row : array)
        if (row->sn == name) return row->serverId.empty() ? "en" : row->serverId;
    return "en";
}
