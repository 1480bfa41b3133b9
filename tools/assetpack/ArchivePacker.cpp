/*
 * Turns source folders into archive files in two passes. Collect walks a tree and works out, for
 * each file, its entry name and the archive it belongs to; Pack reads those files, groups them by
 * archive name, scrambles each finished archive with the key and writes it. The manifest comes
 * last and is written without the key.
 */
#include "assetpack/ArchivePacker.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/AssetArchive.h"

namespace fs = std::filesystem;

namespace assetpack {

namespace {
std::string lowerAscii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

std::vector<std::uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The file's bytes as they are: through a char every byte above 127 would pass as a negative number.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    return {bytes, bytes + text.size()};
}
}  // namespace

std::vector<PackedAsset> Collect(const std::string& root, const std::string& prefix) {
    std::vector<PackedAsset> out;
    if (!fs::is_directory(root)) return out;
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file() && e.path().filename().string()[0] != '.' && e.path().extension() != ".md")
            files.push_back(e.path());
    // Directory iteration has no fixed order, so sorting keeps the list the same from run to run.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        fs::path rel = fs::relative(file, root);
        if (!prefix.empty()) {
            rel = fs::path(prefix) / rel;
            if (rel.extension() == ".json") rel.replace_extension(".prefab");
        }
        std::string asset = lowerAscii("assets/" + rel.generic_string());
        std::string archive = asset;
        const auto slash = archive.find_last_of('/');
        const auto dot = archive.find_last_of('.');
        // Cuts the extension only when the dot lies inside the file name: "assets/ui/my icon.png"
        // gives "assets/ui/my_icon.pkz" while the entry name keeps its space. A dot in a folder
        // name, as in "assets/v1.2/data", cuts nothing. Files that differ only in extension get
        // the same archive name.
        if (dot != std::string::npos && dot > slash + 1) archive.resize(dot);
        for (char& c : archive)
            if (c == ' ') c = '_';
        out.push_back({archive + ".pkz", asset, file.string()});
    }
    return out;
}

void Pack(const std::vector<PackedAsset>& assets, const std::map<std::string, std::vector<std::string>>& dependencies,
          const std::string& outDir, const OrbexUtil::ScrambleKey& key) {
    std::map<std::string, engine::AssetArchiveWriter> archives;
    // Assets with the same archive name go to one writer, so they share an archive.
    for (const auto& a : assets) archives[a.archive].Add(a.assetName, readFile(a.source));
    for (auto& [name, writer] : archives) {
        std::vector<std::uint8_t> bytes = writer.Finish();
        OrbexUtil::Encypt(bytes, key);
        engine::AssetArchiveWriter::WriteFile(outDir + "/" + name, bytes);
    }
    nlohmann::json manifest = nlohmann::json::object();
    for (const auto& [name, writer] : archives) manifest[name] = dependencies.count(name) ? dependencies.at(name) : std::vector<std::string>{};
    // Entries for archives that were not packed in this run reach the manifest too.
    for (const auto& [name, deps] : dependencies) manifest[name] = deps;
    engine::AssetArchiveWriter writer;
    writer.Add("assetbundlemanifest", manifest.dump(1));
    engine::AssetArchiveWriter::WriteFile(outDir + "/assetbundles", writer.Finish());
}

}  // namespace assetpack
