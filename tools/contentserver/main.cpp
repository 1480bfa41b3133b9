// Serves a content folder over HTTPS on this machine, with a certificate of an authority made at
// start; the authority's certificate is written where the client's trusted-authority setting points.
#include <chrono>
#include <csignal>
#include <iostream>
#include <thread>

#include <CLI/CLI.hpp>

#include "contentserver/ContentServer.h"
#include "contentserver/TestAuthority.h"

namespace {
volatile std::sig_atomic_t stopping = 0;
}

int main(int argc, char** argv) {
    CLI::App app{"Loopback HTTPS content server"};
    std::string root;
    std::string authorityFile = "loopback-authority.pem";
    int port = 8790;
    app.add_option("--root", root, "content folder to serve")->required()->check(CLI::ExistingDirectory);
    app.add_option("--port", port, "port on 127.0.0.1");
    app.add_option("--authority", authorityFile, "where to write the authority's certificate (PEM)");
    CLI11_PARSE(app, argc, argv);

    contentserver::TestAuthority authority;
    if (!authority.WriteAuthority(authorityFile)) {
        std::cerr << "cannot write " << authorityFile << std::endl;
        return 1;
    }
    contentserver::ContentServer server(root, authority, port);
    if (!server.ok()) {
        std::cerr << "cannot listen on port " << port << std::endl;
        return 1;
    }
    std::cout << "serving " << root << " on " << server.base() << ", authority in " << authorityFile << std::endl;
    std::signal(SIGINT, [](int) { stopping = 1; });
    std::signal(SIGTERM, [](int) { stopping = 1; });
    while (!stopping) std::this_thread::sleep_for(std::chrono::milliseconds(200));
    return 0;
}
