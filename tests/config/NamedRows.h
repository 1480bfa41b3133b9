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

}  // namespace table_fixture
