/*
 * Gives a test the start-up update in a sandbox: the constructor points the process-wide state
 * (paths, GlobalConstants, the UpdateServices hooks, the host bridge) at folders under the test's
 * root and at the loopback server, and the destructor undoes it. A test first fills the server
 * with ServeDocument, ServeArchives and ServeTables, then starts a check and pumps frames with
 * RunUntil or Updated. What the update calls upwards lands in steps, dialogs, hidden and notices,
 * which the test then compares. Because that state is shared by the whole process, a value changed
 * here and not put back would leak into the next test.
 */
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <tuple>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "assets/ContentFixture.h"
#include "assets/update/DownloadManager.h"
#include "assets/update/GameUpdateManager.h"
#include "assets/update/UpdateRecord.h"
#include "assets/update/UpdateServices.h"
#include "config/CPathManager.h"
#include "contentpack/ContentPacker.h"
#include "engine/Application.h"
#include "engine/HostBridge.h"
#include "engine/Time.h"
#include "engine/ScriptedHost.h"
#include "foundation/GameConfigManager.h"
#include "foundation/GlobalConstants.h"
#include "foundation/Md5Util.h"

// The update road against the loopback content server: a packaged folder and a persistent folder of
// the test's own wired into CPathManager, the content server's folder filled through the content
// packer's writers, and the calls the road makes upwards (step events, dialogs, texts, the notice
// check) recorded.
class UpdateTest : public ContentTest {
protected:
    // Serves as the client's version, the document's entry and the server's folder names at once,
    // so the three agree.
    static constexpr const char* Version = "1.0.9.1";

    // One dialog the update opened. The message body is dropped; calling press stands for the
    // player's tap, and it can be empty when the dialog has no button.
    struct DialogCall {
        std::string title, button;
        std::function<void()> press;
    };

    // The initializer list copies the path manager before the body calls InitPath, so the copy
    // still holds the earlier paths.
    UpdateTest() : savedPaths(CPathManager::Instance()) {
        std::filesystem::create_directories(packaged());
        std::filesystem::create_directories(persistent());
        // The game configuration is the build's, read before the packaged folder becomes the test's.
        (void)GameConfigManager::Instance();
        engine::Application::SetPackagedDataPath(packaged());
        CPathManager::Instance().InitPath(persistent(), packaged());
        // All seven are strings, so the destructor's tie must name them in this same order: a swap
        // would compile and restore the wrong values.
        saved = {GlobalConstants::ClientVersion, GlobalConstants::AssetTestUrl, GlobalConstants::GameUpdateUrl,
                 GlobalConstants::ServerID, GlobalConstants::ServerName, GlobalConstants::GameLobbyCheckLogin,
                 GlobalConstants::NoticeUrl};
        savedHttpTimeOut = GlobalConstants::HttpTimeOut;
        GlobalConstants::HttpTimeOut = 5.0f;
        GlobalConstants::ClientVersion = Version;
        // Starting from 1 makes a document with versions 1 and 1 mean nothing to update, and any
        // higher number an update.
        GlobalConstants::AssetVersion = GlobalConstants::ExcelDataVersion = GlobalConstants::FileListVersion = 1;
        GlobalConstants::GameUpdateUrl = Url("/" + contentpack::DocumentPath());
        GlobalConstants::initializeState = InitializeState::None;
        GameUpdateManager::ResetRun();
        DownloadManager::Instance().ResetRun();
        DownloadManager::Instance().downLoader().timeoutValue = 2.0f;
        // The local hides the member of the same name, hence this->host below. The raw pointer is
        // taken before the move, since the bridge owns the object afterwards.
        auto host = std::make_unique<engine::ScriptedHost>();
        this->host = host.get();
        engine::HostBridge::Install(std::move(host));
        // A step is kept as number, colon, text: step 16 with text "1" becomes "16:1", and step 17
        // without text becomes "17:".
        UpdateServices::LoadDataCollection.Install(
            [this](int step, const std::string& text) { steps.push_back(std::to_string(step) + ":" + text); });
        UpdateServices::Dialog.Install([this](const std::string& title, const std::string&, const std::string& btn,
                                              std::function<void()> press) { dialogs.push_back({title, btn, press}); });
        UpdateServices::HideDialog.Install([this] { ++hidden; });
        // Returns the key itself, so tests compare dialog titles with text keys and need no
        // language table.
        UpdateServices::GetLanguageText.Install([](const std::string& key) { return key; });
        UpdateServices::StartShowGameNotice.Install([this] { ++notices; });
    }
    // Most hooks capture this, so they must be taken out before the fixture's members are
    // destroyed.
    ~UpdateTest() override {
        GameUpdateManager::ResetRun();
        DownloadManager::Instance().ResetRun();
        // These two can share a loop because their hooks have the same type; the others take
        // different arguments.
        for (auto* hook : {&UpdateServices::StartShowGameNotice, &UpdateServices::HideDialog}) hook->Install(nullptr);
        UpdateServices::LoadDataCollection.Install(nullptr);
        UpdateServices::Dialog.Install(nullptr);
        UpdateServices::GetLanguageText.Install(nullptr);
        engine::HostBridge::Install(nullptr);
        std::tie(GlobalConstants::ClientVersion, GlobalConstants::AssetTestUrl, GlobalConstants::GameUpdateUrl,
                 GlobalConstants::ServerID, GlobalConstants::ServerName, GlobalConstants::GameLobbyCheckLogin,
                 GlobalConstants::NoticeUrl) = saved;
        GlobalConstants::HttpTimeOut = savedHttpTimeOut;
        GlobalConstants::AssetVersion = GlobalConstants::ExcelDataVersion = GlobalConstants::FileListVersion = 1;
        GlobalConstants::initializeState = static_cast<InitializeState>(0);
        GlobalConstants::isReload = false;
        engine::Application::SetPackagedDataPath("");
        // Assigns into the singleton, so references to it held elsewhere stay valid.
        CPathManager::Instance() = savedPaths;
    }

    std::string packaged() const { return (root / "packaged").string(); }
    std::string persistent() const { return (root / "persistent").string(); }
    // The platform folder below the persistent one, where downloads and their records land. The
    // client's Version.txt lies one level above it.
    std::string outer() const { return persistent() + "/android"; }
    // A file that can't be opened reads as an empty string, so a missing file makes a comparison
    // with expected content fail rather than throw.
    std::string Text(const std::filesystem::path& file) const {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static std::string Md5(const std::string& bytes) { return UpperMd5(Framework::Util::MD5::GetMd5String(bytes)); }
    static void Write(const std::filesystem::path& file, const std::string& bytes) { contentpack::WriteFile(file, bytes); }

    // The document naming this client with the given content versions, its asset server this one.
    void ServeDocument(int assetVersion, int excelVersion, const std::string& forceUpdate = "false",
                       const std::string& updateUrl = "https://store.example.com/app") {
        Serve(contentpack::DocumentPath(), DocumentXml(assetVersion, excelVersion, forceUpdate, updateUrl));
    }
    std::string DocumentXml(int assetVersion, int excelVersion, const std::string& forceUpdate = "false",
                            const std::string& updateUrl = "https://store.example.com/app") const {
        contentpack::Document d;
        // Any other package name makes the document's entry foreign to this client.
        d.packageName = documentPackage.empty() ? engine::Application::identity().applicationIdentifier : documentPackage;
        d.clientVersion = Version;
        d.assetVersion = assetVersion;
        d.excelDataVersion = excelVersion;
        d.forceUpdate = forceUpdate;
        d.updateUrl = updateUrl;
        d.assetUrl = server->base() + "/";
        d.lobbyUrl = server->base() + "/lobby";
        d.noticeUrl = server->base() + "/notice";
        return contentpack::ClientSettingXml(d);
    }
    // Server archives (name -> bytes) and their list; `listed` overrides listed MD5s.
    void ServeArchives(const std::map<std::string, std::string>& files, std::map<std::string, std::string> listed = {}) {
        ServeFiles(contentpack::ArchiveFolder(Version), "", "assets/files_inner.xml", files, listed);
    }
    // Table bytes lie under excelbyte/, but their list lies one level up, directly in the table
    // folder.
    void ServeTables(const std::map<std::string, std::string>& files, std::map<std::string, std::string> listed = {}) {
        ServeFiles(contentpack::TableFolder(Version), "excelbyte/", "files_config.xml", files, listed);
    }
    // The package's archive record.
    void PackageRecord(const std::map<std::string, std::string>& files) {
        // Writes only names and MD5s, not the archives. An entry made from other bytes than the
        // server's makes that archive count as changed.
        std::vector<contentpack::ListedFile> list;
        for (const auto& [name, bytes] : files) list.push_back({name, Md5(bytes)});
        Write(std::filesystem::path(packaged()) / "files_inner_update.xml", contentpack::UpdateRecordXml(list));
    }
    // Request paths start with a slash, while the paths given to Serve have none.
    std::string ArchiveUrlPath(const std::string& name) const {
        return "/" + contentpack::ArchiveFolder(Version) + "/" + name;
    }
    std::string TableUrlPath(const std::string& name) const {
        return "/" + contentpack::TableFolder(Version) + "/excelbyte/" + name;
    }

    // Frames (with the queue's step) until `done` holds; false when it has not within a minute.
    // The transfers run on their own thread, so the frames only wait for them.
    bool RunUntil(const std::function<bool()>& done) {
        // A steady clock keeps the limit right even if the system time is changed during the run.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            // Tested before the frame, so a condition that already holds returns without running
            // one.
            if (done()) return true;
            Frame(0.05);
            DownloadManager::Instance().Update();
            std::this_thread::yield();
        }
        // The last frame may have met the condition just as the time ran out.
        return done();
    }
    // Also true when a dialog opened, so that a failed update ends the wait early. A caller must
    // still check which of the two happened.
    bool Updated() {
        return RunUntil([this] { return GlobalConstants::initializeState == InitializeState::UpdateComplete || !dialogs.empty(); });
    }

    std::string documentPackage;  // empty: this client's
    std::vector<std::string> steps;
    std::vector<DialogCall> dialogs;
    int hidden = 0;
    int notices = 0;
    // Owned by the host bridge, and valid only until the destructor clears it.
    engine::ScriptedHost* host = nullptr;

private:
    void ServeFiles(const std::string& folder, const std::string& sub, const std::string& list,
                    const std::map<std::string, std::string>& files, std::map<std::string, std::string>& listed) {
        std::vector<contentpack::ListedFile> entries;
        for (const auto& [name, bytes] : files) {
            Serve(folder + "/" + sub + name, bytes);
            // A listed MD5 replaces the real one, so the server can announce a checksum its bytes
            // don't have.
            auto it = listed.find(name);
            entries.push_back({name, it == listed.end() ? Md5(bytes) : it->second});
        }
        // A name given only in `listed` is announced in the list although no bytes are served for
        // it.
        for (const auto& [name, md5] : listed)
            if (!files.contains(name)) entries.push_back({name, md5});
        Serve(folder + "/" + list, contentpack::FileListXml(entries));
    }

    CPathManager savedPaths;
    std::tuple<std::string, std::string, std::string, std::string, std::string, std::string, std::string> saved;
    float savedHttpTimeOut = 0;
};
