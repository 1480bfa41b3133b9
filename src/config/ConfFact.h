#pragma once
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Game {

// The fixed list of tables the client loads as a whole, in the one order of every pass.
class ConfFact {
public:
    struct Entry {
        std::string_view name;
        void (*Init)();
        void (*Clear)();
        const bool* resLoaded;
        std::size_t (*RowCount)();
        std::string_view fileName;
        // Decodes a table file's bytes as they are once inflated (tests, tools, the fuzzer).
        void (*OnLoadFile)(const std::string& name, const std::vector<std::uint8_t>* data);
        // Builds the rows of the last load now; they are built on their first use otherwise.
        void (*DecodeRows)();
    };

    ConfFact() = default;

    static std::span<const Entry> Tables();
    // Every table of the schema in schema order, those the client loads on its own too.
    static std::span<const Entry> AllTables();

    // Init of every listed table; loaded tables stay as they are.
    static void Register();
    // True when every listed table is loaded.
    static bool ResLoaded();
    // Clear then Init of each listed table in list order. A table whose file is refused stays empty,
    // one that breaks off keeps the rows before the break, each not loaded, its error logged; the
    // pass goes on. afterEach, when given, sees each table once it is reloaded.
    static void ReloadConfig(const std::function<void(const Entry&)>& afterEach = {});
    // True once after a pass that left every listed table loaded.
    static bool IsReloadCompleted();

private:
    inline static bool reloadStarted = false;
};

}  // namespace Game
