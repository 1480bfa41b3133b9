#pragma once
#include <map>
#include <string>
#include <vector>

#include "TableFixture.h"

namespace testconf {

using Row = std::map<std::string, std::string>;

// Puts rows into one table for a rule test: packs them as the table's packaged file and reloads
// the table from it. The directories live as long as the object.
class RuleTables {
public:
    template <class Table>
    void Load(const std::vector<Row>& rows) {
        const std::string flag(Table::TableName);
        dirs_.Package(std::string(Table::FileName), Source(flag, rows));
        Table::Clear();
        Table::Init();
        EXPECT_TRUE(Table::resLoaded) << flag;
    }

private:
    TableDirs dirs_;
};

// Log lines holding `needle`.
inline int CountLogged(const LogCapture& log, const std::string& needle) {
    int n = 0;
    for (const std::string& message : log.Messages()) {
        n += message.find(needle) != std::string::npos ? 1 : 0;
    }
    return n;
}

}  // namespace testconf
