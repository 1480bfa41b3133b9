#pragma once
// Wide tables are easier to read in a test by column name: unnamed cells stay empty.
#include <map>
#include <string>
#include <vector>

#include "config/SampleTableFixture.h"

namespace table_fixture {

using NamedRow = std::map<std::string, std::string>;

template <class Table>
void LoadNamed(const std::vector<NamedRow>& rows) {
    LoadDecoded<Table>(testconf::Source(std::string(Table::TableName), rows));
}

// The serial numbers of a list of rows in its order; a missing row reads as 0.
std::vector<int> Sns(const auto& rows) {
    std::vector<int> sns;
    for (const auto& row : rows) sns.push_back(row ? row->sn : 0);
    return sns;
}

}  // namespace table_fixture
