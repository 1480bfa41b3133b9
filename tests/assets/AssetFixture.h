/*
 * Gives a test its own pair of archive folders and brings the shared asset managers back to a
 * fresh state before and after it. A test writes archives and a manifest into the folders, calls
 * Init to open the managers over them, then drives loading with Step, one update at a time. Errors
 * raised on the way are looked up afterwards in the captured log.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "assets/loading/ResourcesManager.h"
#include "assets/managers/AssetManager.h"
#include "assets/managers/AssetResGuanli.h"
#include "engine/AssetArchive.h"
#include "engine/EngineLog.h"
#include "foundation/LogCapture.h"
#include "foundation/OrbexUtil.h"

// Archives written into a folder of the test's own (an inner and an outer root), a fresh resources
// manager over them, and the engine log captured.
class AssetTest : public ::testing::Test {
protected:
    AssetTest() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Suite and test name together keep two tests from sharing a folder, and wiping it first
        // removes what a run that never reached the destructor left behind.
        root = std::filesystem::path(GAME_TEST_PERSISTENT_DIR) / (std::string(info->test_suite_name()) + "." + info->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "inner");
        std::filesystem::create_directories(root / "outer");
        resetRun();
    }
    ~AssetTest() override {
        // The managers are reset while the archives are still on disk; the folder goes last.
        resetRun();
        std::filesystem::remove_all(root);
    }

    std::string inner() const { return (root / "inner").string(); }
    std::string outer() const { return (root / "outer").string(); }

    // An archive of entries (name -> text) at `relative` under the root; ".pkz" files are scrambled.
    void WriteArchive(const std::string& dir, const std::string& relative, const std::map<std::string, std::string>& entries) {
        engine::AssetArchiveWriter writer;
        for (const auto& [name, text] : entries) writer.Add(name, text);
        std::vector<std::uint8_t> bytes = writer.Finish();
        // The scrambling changes the finished bytes in place, so it covers the archive as a whole
        // and not each entry's text.
        if (relative.ends_with(".pkz")) OrbexUtil::Encypt(bytes);
        engine::AssetArchiveWriter::WriteFile(dir + "/" + relative, bytes);
    }
    void WriteManifest(const std::string& json) { WriteArchive(inner(), "assetbundles", {{"assetbundlemanifest", json}}); }
    static std::string Template(const std::string& name) { return R"({"name": ")" + name + R"("})"; }

    void Init(LoadAssetMode mode = LoadAssetMode::PackageAssetBundle) {
        ResourcesManager::instance().Init(mode, inner(), outer(), 30);
        AssetManager::Instance().Init();
    }
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) ResourcesManager::instance().OnUpdate();
    }
    bool Logged(const std::string& text) const {
        // Matches part of a message, and among errors alone: the same text logged as a warning
        // does not count.
        for (const auto& e : log.Of(engine::LogType::Error))
            if (e.find(text) != std::string::npos) return true;
        return false;
    }

    std::filesystem::path root;
    LogCapture log;

private:
    static void resetRun() {
        AssetManager::Instance().ResetRun();
        ResourcesManager::ResetRun();
        Framework::Asset::AssetResGuanli::ResetRun();
        engine::AssetArchive::ResetOpenCount();
    }
};
