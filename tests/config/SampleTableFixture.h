#pragma once
// Loads config tables in tests the way the client loads them: rows are written into a packed
// table file in a scratch packaged-data folder, then the table's own Init reads it back.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

#include "config/CPathManager.h"
#include "config/ConfSchema.h"
#include "tablepack/TableWriter.h"

namespace table_fixture {

// The scratch folder lives as long as the test program and is removed at its exit.
struct ScratchRoot {
    std::filesystem::path dir;
    ~ScratchRoot() {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
};

inline const std::filesystem::path& Root() {
    static const ScratchRoot root = [] {
        auto dir = std::filesystem::temp_directory_path() / ("table_fixture_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "packaged" / "excelbyte");
        CPathManager::Instance().InitPath((dir / "persistent").string(), (dir / "packaged").string());
        return ScratchRoot{dir};
    }();
    return root.dir;
}

template <class Table>
void LoadSource(const std::string& source) {
    const TableSchema* schema = ConfSchema::Find(Table::TableName);
    if (schema == nullptr) throw std::logic_error("no schema for " + std::string(Table::TableName));
    const auto packed = tablepack::Pack(tablepack::EncodeSource(*schema, source));
    std::ofstream(Root() / "packaged" / "excelbyte" / std::string(Table::FileName), std::ios::binary)
        .write(reinterpret_cast<const char*>(packed.data()), static_cast<std::streamsize>(packed.size()));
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
    std::ostringstream source;
    for (std::size_t i = 0; i < schema->columns.size(); ++i) source << (i ? "\t" : "") << schema->columns[i].name;
    source << '\n';
    for (const auto& row : rows) {
        for (std::size_t i = 0; i < schema->columns.size(); ++i) source << (i ? "\t" : "") << (i < row.size() ? row[i] : "");
        source << '\n';
    }
    LoadSource<Table>(source.str());
}

// The bundled sample rows of the table, as the build packs them.
template <class Table>
void LoadSample() {
    const char* sourceDir = std::getenv("GAME_SOURCE_DIR");
    if (sourceDir == nullptr) throw std::logic_error("GAME_SOURCE_DIR is not set");
    const auto path = std::filesystem::path(sourceDir) / "data" / "sample" / "tables" / (std::string(Table::TableName) + ".txt");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::logic_error("no sample table " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    LoadSource<Table>(text.str());
}

}  // namespace table_fixture
