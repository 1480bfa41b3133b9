// Packs table sources (tab-separated "<X>.txt") into the client's "<X>.bytes" files.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "config/ConfSchema.h"
#include "tablepack/TableWriter.h"

namespace {

// Reads two digits per byte, in order: "01020aff" gives 1, 2, 10, 255. The length check keeps the
// four substrings in range.
OrbexUtil::ScrambleKey parseKey(const std::string& hex) {
    if (hex.size() != 8) throw CLI::ValidationError("--key", "four bytes as eight hex digits");
    OrbexUtil::ScrambleKey key{};
    for (std::size_t i = 0; i < 4; ++i) key[i] = static_cast<std::uint8_t>(std::stoul(hex.substr(2 * i, 2), nullptr, 16));
    return key;
}

}  // namespace

// Each source is handled on its own: a failure is reported and counted and the loop goes on, so
// one run shows the errors of several files. The exit code is 1 if any failed.
int main(int argc, char** argv) {
    CLI::App app{"Packs config table sources into table files"};
    std::vector<std::string> inputs;
    std::string outDir;
    std::string keyHex;
    app.add_option("sources", inputs, "<X>.txt files")->required()->check(CLI::ExistingFile);
    app.add_option("-o,--out", outDir, "folder that receives the <X>.bytes files")->required();
    app.add_option("--key", keyHex, "scramble key as eight hex digits (default: the client's setting)");
    CLI11_PARSE(app, argc, argv);

    const OrbexUtil::ScrambleKey key = keyHex.empty() ? GlobalConstants::Cool_key : parseKey(keyHex);
    std::filesystem::create_directories(outDir);
    int failures = 0;
    for (const auto& input : inputs) {
        // The file name without folder and extension picks the schema: "tables/Item.txt" looks up
        // "Item".
        const std::string flag = std::filesystem::path(input).stem().string();
        const TableSchema* table = ConfSchema::Find(flag);
        if (!table) {
            std::fprintf(stderr, "tablepack: %s: no table of that name in the schema\n", input.c_str());
            ++failures;
            continue;
        }
        try {
            // Binary mode hands the bytes over unchanged; EncodeSource deals with the line endings
            // itself.
            std::ifstream in(input, std::ios::binary);
            const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // Encoding and packing finish before any file is opened for writing, so a bad source
            // leaves an earlier output as it was.
            const auto packed = tablepack::Pack(tablepack::EncodeSource(*table, source), key);
            const auto target = std::filesystem::path(outDir) / table->fileName;
            const auto temp = target.string() + ".tmp";
            // The unnamed stream closes at the end of this statement, before the rename. The
            // temporary sits beside its target, so the rename stays within one folder.
            std::ofstream(temp, std::ios::binary).write(reinterpret_cast<const char*>(packed.data()),
                                                        static_cast<std::streamsize>(packed.size()));
            std::filesystem::rename(temp, target);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "tablepack: %s\n", e.what());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
