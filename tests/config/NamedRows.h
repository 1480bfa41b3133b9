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
    const TableSchema* schema = ConfSchema::Find(Table::TableName);
    if (schema == nullptr) throw std::logic_error("no schema for " + std::string(Table::TableName));
    std::string text;
    for (std::size_t i = 0; i < schema->columns.size(); ++i) text += (i ? "\t" : "") + std::string(schema->columns[i].name);
    for (const auto& row : rows) {
        text += "\n";
        for (std::size_t i = 0; i < schema->columns.size(); ++i) {
            const auto it = row.find(std::string(schema->columns[i].name));
            text += (i ? "\t" : "") + (it == row.end() ? std::string() : it->second);
        }
    }
    LoadSource<Table>(text + "\n");
}

}  // namespace table_fixture
