// Builds the loopback content server's folder from the packaged data.
#include <cstdio>

#include <CLI/CLI.hpp>

#include "contentpack/ContentPacker.h"

int main(int argc, char** argv) {
    CLI::App app{"Builds the content folder of the loopback content server"};
    contentpack::Options options;
    std::string packaged, out;
    // A reference into the options, so parsing fills the document in place and an option left out
    // keeps the default from its declaration.
    auto& d = options.document;
    // The check runs while parsing, so a missing folder ends the program before Build creates
    // anything.
    app.add_option("--packaged", packaged, "the build's packaged data folder")->required()->check(CLI::ExistingDirectory);
    app.add_option("-o,--out", out, "the content folder")->required();
    app.add_option("--package", d.packageName, "app package identifier")->required();
    app.add_option("--client-version", d.clientVersion, "client version the document serves")->required();
    app.add_option("--asset-version", d.assetVersion, "asset version the document names");
    app.add_option("--excel-version", d.excelDataVersion, "table version the document names");
    // With this flag Build replaces the two numbers above by values taken from the file lists,
    // even when they were given explicitly.
    app.add_flag("--versions-follow-content", options.versionsFollowContent,
                 "name the asset and table versions after the packed files (overrides both versions)");
    app.add_option("--asset-url", d.assetUrl, "base address of the content server, ending with /")->required();
    app.add_option("--lobby-url", d.lobbyUrl, "login-check address");
    app.add_option("--notice-url", d.noticeUrl, "notice address");
    CLI11_PARSE(app, argc, argv);
    options.packaged = packaged;
    options.out = out;
    try {
        // Build reports failure by throwing, file system errors included. Files written before the
        // failure remain, and the exit code of 1 tells a calling script not to rely on them.
        contentpack::Build(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "contentpack: %s\n", e.what());
        return 1;
    }
    return 0;
}
