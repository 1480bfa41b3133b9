#pragma once
// Loads whole tables for the rule tests the way the client loads them: the rows are packed into
// the table's file in a scratch packaged-data folder and the table's own Init reads them back.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/TableFixture.h"

namespace table_fixture {

// One scratch folder per test process, removed when it ends. The folder's path is held by an object
// whose destructor removes it, so nothing reads the path after static destruction has freed it.
struct ScratchRoot {
    std::filesystem::path dir;
    ~ScratchRoot() {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
};

inline const std::filesystem::path& Root() {
    static const ScratchRoot root{std::filesystem::temp_directory_path() /
                                  ("rule_tables_" + std::to_string(::getpid()))};
    return root.dir;
}

template <class Table>
void LoadDecoded(const std::vector<std::uint8_t>& decoded) {
    // The path manager points at our folder only while the table reads its file: left there, every
    // later Init of another table (a fixture restoring the sample rows) would read our scratch files.
    struct PathsBack {
        CPathManager saved = CPathManager::Instance();
        ~PathsBack() { CPathManager::Instance() = saved; }
    } pathsBack;
    CPathManager::Instance().InitPath((Root() / "persistent").string(), (Root() / "packaged").string());
    testconf::TableDirs::WriteFile(Root() / "packaged" / "excelbyte" / std::string(Table::FileName),
                                   tablepack::Pack(decoded));
    Table::Clear();
    Table::Init();
    if (!Table::resLoaded) throw std::logic_error("fixture did not load " + std::string(Table::TableName));
}

// One row per entry, its cells in column order (the sample-table cell forms: arrays as "1|2|3").
// Missing trailing cells are empty.
template <class Table>
void Load(std::initializer_list<std::vector<std::string>> rows) {
    const TableSchema* schema = ConfSchema::Find(Table::TableName);
    if (schema == nullptr) throw std::logic_error("no schema for " + std::string(Table::TableName));
    std::vector<std::map<std::string, std::string>> named;
    for (const auto& row : rows) {
        auto& cells = named.emplace_back();
        for (std::size_t i = 0; i < row.size() && i < schema->columns.size(); ++i)
            cells[std::string(schema->columns[i].name)] = row[i];
    }
    LoadDecoded<Table>(testconf::Source(std::string(Table::TableName), named));
}

// The bundled sample rows of the table, as the build packs them.
template <class Table>
void LoadSample() {
    const char* sourceDir = std::getenv("GAME_SOURCE_DIR");
    if (sourceDir == nullptr) throw std::logic_error("GAME_SOURCE_DIR is not set");
    const auto path =
        std::filesystem::path(sourceDir) / "data" / "sample" / "tables" / (std::string(Table::TableName) + ".txt");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::logic_error("no sample table " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    LoadDecoded<Table>(tablepack::EncodeSource(*ConfSchema::Find(Table::TableName), text.str()));
}

}  // namespace table_fixture
