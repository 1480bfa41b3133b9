// Packs the sample assets and view templates into the archives the client loads.
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "assetpack/ArchivePacker.h"
#include "foundation/GlobalConstants.h"

int main(int argc, char** argv) {
    CLI::App app{"Packs asset archives"};
    std::string out, templates, deps, keyHex;
    std::vector<std::string> assets;
    app.add_option("-o,--out", out, "packaged data folder")->required();
    app.add_option("--templates", templates, "view template folder (JSON)");
    app.add_option("--assets", assets, "asset folders (TavoskAssets/...)");
    app.add_option("--dependencies", deps, "JSON map of archive to the archives it depends on");
    app.add_option("--key", keyHex, "scramble key, eight hexadecimal digits (the build's GAME_SCRAMBLE_KEY by default)");
    // On a bad option or a help request this macro returns from main with CLI11's own exit code,
    // so nothing below runs.
    CLI11_PARSE(app, argc, argv);
    try {
        OrbexUtil::ScrambleKey key = GlobalConstants::Cool_key;
        if (!keyHex.empty()) {
            if (keyHex.size() != 8) throw std::runtime_error("the key is eight hexadecimal digits");
            // Each pair of digits is one key byte, in reading order: "0a1b2c3d" gives 10, 27, 44,
            // 61. The length check above keeps substr within the string, and text that stoul
            // cannot convert throws into the handler below.
            for (int i = 0; i < 4; ++i) key[i] = static_cast<std::uint8_t>(std::stoul(keyHex.substr(i * 2, 2), nullptr, 16));
        }
        // Without a template folder the path is empty, which is no directory, so Collect returns
        // an empty list and only the asset folders count.
        auto list = assetpack::Collect(templates, "TavoskAssets/GameUIPrefab");
        for (const std::string& folder : assets) {
            auto more = assetpack::Collect(folder);
            list.insert(list.end(), more.begin(), more.end());
        }
        std::map<std::string, std::vector<std::string>> dependencies;
        if (!deps.empty()) {
            std::ifstream in(deps);
            // A file that cannot be opened or parsed throws here, before Pack has written
            // anything.
            dependencies = nlohmann::json::parse(in).get<std::map<std::string, std::vector<std::string>>>();
        }
        assetpack::Pack(list, dependencies, out, key);
        std::printf("packed %zu assets\n", list.size());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "assetpack: %s\n", e.what());
        return 1;
    }
    return 0;
}
