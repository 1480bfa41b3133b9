#pragma once
// Table fixtures written by column name: cells a row does not name stay empty (0, "", no elements).
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "SampleTableFixture.h"
#include "TableFixture.h"

namespace table_fixture {

using NamedRow = std::map<std::string, std::string>;

// A name the table lacks is a mistake in the fixture, not a cell to drop quietly.
template <class Table>
void LoadNamed(const std::vector<NamedRow>& rows) {
    const TableSchema* schema = ConfSchema::Find(Table::TableName);
    if (schema == nullptr) throw std::logic_error("no schema for " + std::string(Table::TableName));
    for (const NamedRow& row : rows)
        for (const auto& [name, cell] : row) {
            bool known = false;
            for (const auto& column : schema->columns) known = known || column.name == name;
            if (!known) throw std::logic_error(std::string(Table::TableName) + " has no column " + name);
        }
    LoadDecoded<Table>(testconf::Source(std::string(Table::TableName), rows));
}

}  // namespace table_fixture
