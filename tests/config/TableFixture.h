/*
 * Gives table tests real files to load and a log they can count in. Source turns named cells into
 * a table's decoded bytes, Package packs such bytes into the packaged folder, and Download writes
 * bytes unchanged into the downloaded one. A TableDirs must exist before tables are loaded,
 * because its constructor points the shared path manager at the new folders.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "config/CPathManager.h"
#include "config/ConfSchema.h"
#include "foundation/LogCapture.h"
#include "engine/EngineLog.h"
#include "tablepack/TableWriter.h"

namespace testconf {

// The engine log while it lives, as one "<type>: <message>" line per entry.
class LogLines {
public:
    std::string Text() const {
        std::string out;
        for (const auto& e : log_.Entries()) out += typeName(e.type) + (": " + e.message) + "\n";
        return out;
    }
    // Counts matches that do not overlap across the whole text, so a needle may include the type,
    // as in "error: ". It must not be empty, since the search moves on by its length.
    int Count(const std::string& needle) const {
        const std::string s = Text();
        int n = 0;
        for (auto at = s.find(needle); at != std::string::npos; at = s.find(needle, at + needle.size())) ++n;
        return n;
    }

private:
    static std::string typeName(engine::LogType t) {
        switch (t) {
        case engine::LogType::Error: return "error";
        case engine::LogType::Warning: return "warning";
        case engine::LogType::Assert: return "assert";
        case engine::LogType::Exception: return "exception";
        default: return "log";
        }
    }
    ::LogCapture log_;
};

// A fresh pair of table folders (downloaded and packaged) for one test, wired into the path manager.
class TableDirs {
public:
    TableDirs() {
        // Test info exists only while a test runs, so a TableDirs belongs in a test body or
        // fixture, not in a global.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id, suite and test name keep test processes running in parallel out of each
        // other's folders.
        root_ = std::filesystem::temp_directory_path() /
                ("conf_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
        // Clears what an interrupted run with the same name may have left behind.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(Packaged());
        CPathManager::Instance().InitPath((root_ / "persistent").string(), (root_ / "packaged").string());
    }
    ~TableDirs() { std::filesystem::remove_all(root_); }

    std::filesystem::path Packaged() const { return root_ / "packaged" / "excelbyte"; }
    std::filesystem::path Downloaded() const { return root_ / "persistent" / "android" / "excelbyte"; }

    static void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
        // The downloaded folder is not made by the constructor; it appears with the first
        // Download.
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Stores decoded bytes packed (deflated and scrambled) as the packaged copy of fileName.
    void Package(const std::string& fileName, const std::vector<std::uint8_t>& decoded) const {
        WriteFile(Packaged() / fileName, tablepack::Pack(decoded));
    }
    // Takes the bytes exactly as they should lie on disk, so a caller wanting a loadable file
    // packs them first.
    void Download(const std::string& fileName, const std::vector<std::uint8_t>& stored) const {
        WriteFile(Downloaded() / fileName, stored);
    }

private:
    std::filesystem::path root_;
};

// Decoded bytes of table flag from rows given as column name -> source cell; unnamed cells are empty.
inline std::vector<std::uint8_t> Source(const std::string& flag, const std::vector<std::map<std::string, std::string>>& rows) {
    const TableSchema* t = ConfSchema::Find(flag);
    if (!t) throw std::invalid_argument("no table " + flag);
    std::string text;
    // The header and each row follow the schema's column order, joined by tabs. With columns x and
    // y, a row giving only y = 5 becomes an empty cell, a tab and 5. A cell must hold no tab or
    // line break itself.
    for (std::size_t i = 0; i < t->columns.size(); ++i) text += (i ? "\t" : "") + std::string(t->columns[i].name);
    for (const auto& row : rows) {
        text += "\n";
        for (std::size_t i = 0; i < t->columns.size(); ++i) {
            // The lookup goes from schema to row, so a misspelled column name in a row is silently
            // ignored and its cell stays empty.
            const auto it = row.find(std::string(t->columns[i].name));
            text += (i ? "\t" : "") + (it == row.end() ? std::string() : it->second);
        }
    }
    return tablepack::EncodeSource(*t, text);
}

}  // namespace testconf
