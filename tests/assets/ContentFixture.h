/*
 * Sets up a download test end to end: a folder to serve from, a server speaking HTTPS with a
 * certificate authority made for the test, and a client told to accept that authority. A test puts
 * files in place with Serve, addresses them through Url and reads failures from the collected
 * reports. The trust setting and the exception handler are process-wide, so the destructor puts
 * both back.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "contentserver/ContentServer.h"
#include "contentserver/TestAuthority.h"
#include "engine/WebRequest.h"
#include "foundation/FoundationFixture.h"
#include "foundation/LogCapture.h"

// The loopback HTTPS content server over a content folder of the test's own, its test authority
// trusted through the client's setting, the foundation's frame loop on a virtual clock, and the reports of the
// shared exception handler collected.
class ContentTest : public FoundationTest {
protected:
    ContentTest() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = std::filesystem::path(GAME_TEST_PERSISTENT_DIR) / (std::string(info->test_suite_name()) + "." + info->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "content");
        // The authority file has to exist before the client's setting names it.
        authority.WriteAuthority(root / "authority.pem");
        engine::WebRequest::SetTrustedAuthorityFile((root / "authority.pem").string());
        // The handler holds this fixture's pointer, so it must be taken off again before the
        // fixture dies.
        EventHelper::OnException = [this](std::exception_ptr e) { reports.push_back(EventHelper::ExceptionText(e)); };
        server = std::make_unique<contentserver::ContentServer>(root / "content", authority);
    }
    ~ContentTest() override {
        // The server stops first, while the folder it serves from and the authority it refers to
        // still exist.
        server.reset();
        EventHelper::OnException = nullptr;
        engine::WebRequest::SetTrustedAuthorityFile("");
        loop.DestroyAll();
        std::filesystem::remove_all(root);
    }

    void Serve(const std::string& relative, const std::string& bytes) {
        // A path with subfolders is allowed, and serving the same path again replaces the content,
        // which is how a test changes a file between two runs.
        auto file = root / "content" / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }
    std::string Url(const std::string& path) const { return server->base() + path; }
    bool Reported(const std::string& text) const {
        for (const auto& r : reports)
            if (r.find(text) != std::string::npos) return true;
        return false;
    }

    std::filesystem::path root;
    contentserver::TestAuthority authority;
    std::unique_ptr<contentserver::ContentServer> server;
    LogCapture log;
    std::vector<std::string> reports;
};
