/*
 * Drives the start-up update from the fetch of the server's document to its last state, and checks
 * the requests, files, step events, dialogs and version records it leaves. The VersionCheckTest
 * cases run whole checks against the loopback server, frame by frame. The VersionRecordTest cases
 * call ReadGameVersionConfig directly on a packaged and a stored Version.txt, and the plain tests
 * parse documents and records from strings. Cases that run several checks call ResetRun between
 * them to start afresh, except where a later check in the same run is the subject.
 */
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "assets/UpdateFixture.h"
#include "assets/update/ExcelDataUpdateManager.h"
#include "assets/update/ResourcesUpdateManager.h"

namespace {

namespace fs = std::filesystem;
using contentserver::Fault;

// The two texts differ only so that their MD5s do, which makes the manifest the one archive that
// changed between package and server.
const std::string Manifest = "manifest v2";
const std::string OldManifest = "manifest v1";

// Runs complete checks; each test decides what the document says and when the check starts.
class VersionCheckTest : public UpdateTest {
protected:
    // A package of two archives and its record; the server has the same two and a new manifest.
    void PackageOfTwo() {
        PackageRecord({{"assetbundles", OldManifest}, {"assets/ui/a.pkz", "A"}, {"assets/ui/b.pkz", "B"}});
        ServeArchives({{"assetbundles", Manifest}, {"assets/ui/a.pkz", "A"}, {"assets/ui/b.pkz", "B"}});
        // No record is written for the tables, so each of them counts as missing.
        ServeTables({{"Hero.bytes", "hero rows"}, {"Item.bytes", "item rows"}});
    }
    // The record the client keeps for its next start, as text, so that key order and spacing are
    // compared too.
    std::string Stored() const { return Text(fs::path(persistent()) / "Version.txt"); }
    int Fetched(const std::string& path) const { return server->RequestCount(path); }
};

// Covers the whole way with both versions raised from 1 to 2: archives first, then tables, then
// the stored record.
TEST_F(VersionCheckTest, ACleanUpdateFetchesTheManifestAndEveryTableThenReachesState75) {
    PackageOfTwo();
    ServeDocument(2, 2);
    std::vector<std::string> configs;
    GameUpdateManager::OnClientConfigComplete += [&](const std::string& v) { configs.push_back(v); };
    std::vector<InitializeState> states;
    GameUpdateManager::StartCheckForceUpdate(1);
    ASSERT_TRUE(RunUntil([&] {
        // Runs once per frame and notes a state only when it changed. The first call comes before
        // any frame, which is why None heads the expected list.
        if (states.empty() || states.back() != GlobalConstants::initializeState) states.push_back(GlobalConstants::initializeState);
        return GlobalConstants::initializeState == InitializeState::UpdateComplete || !dialogs.empty();
    }));
    EXPECT_TRUE(dialogs.empty());
    EXPECT_EQ((std::vector<InitializeState>{InitializeState::None, InitializeState::StartUpdateRes,
                                            InitializeState::StartUpdateExcelData, InitializeState::UpdateComplete}),
              states);
    // The list version reaches the subscriber as text, and once only.
    EXPECT_EQ(std::vector<std::string>{"1"}, configs);
    EXPECT_EQ(1, notices);
    // Step 16 carries the attempt's number and 17 follows once the document is in. The pair 19 and
    // 20 comes twice because archives and tables are downloaded in separate phases.
    EXPECT_EQ((std::vector<std::string>{"16:1", "17:", "19:", "20:", "19:", "20:"}), steps);
    // Only what differs from the package is fetched; the tables have no record yet, so all of them.
    EXPECT_EQ(1, Fetched(ArchiveUrlPath("assetbundles")));
    // Its MD5 in the package's record equals the listed one, so it is not requested.
    EXPECT_EQ(0, Fetched(ArchiveUrlPath("assets/ui/a.pkz")));
    EXPECT_EQ(1, Fetched(TableUrlPath("Hero.bytes")));
    // Archives are stored below an assetbundles folder under their own names, and the manifest is
    // itself named assetbundles, hence the doubled path.
    EXPECT_EQ(Manifest, Text(outer() + "/assetbundles/assetbundles"));
    EXPECT_EQ("hero rows", Text(outer() + "/excelbyte/Hero.bytes"));
    // The content versions come from the document; a start with this record and the same document
    // has nothing to fetch.
    EXPECT_EQ(R"({"GameVersion":"1.0.9.1","AssetVersion":2,"ExcelDataVersion":2,"FileListVersion":1})", Stored());
    EXPECT_TRUE(GlobalConstants::isReload);
    EXPECT_EQ(server->base() + "/", GlobalConstants::AssetTestUrl);
    EXPECT_EQ(server->base() + "/lobby", GlobalConstants::GameLobbyCheckLogin);
    // DocumentXml sets no server name, so this one comes from the content packer.
    EXPECT_EQ("Loopback", GlobalConstants::ServerName);
    // Every file's record entry carries the upper-case MD5 of what was verified.
    EXPECT_NE(std::string::npos, Text(outer() + "/files_config_update.xml")
                                     .find("<file filename=\"Hero.bytes\" md5=\"" + Md5("hero rows") + "\" />"));
    EXPECT_EQ(std::vector<std::string>{}, log.Of(engine::LogType::Error));
}

// Two ways of having nothing to do: the entry's versions equal the client's, or the document has
// no entry for this package.
TEST_F(VersionCheckTest, EqualVersionsAndAForeignPackageGoStraightToState75) {
    for (bool foreign : {false, true}) {
        SCOPED_TRACE(foreign);
        GameUpdateManager::ResetRun();
        GlobalConstants::initializeState = InitializeState::None;
        // Both rounds share one fixture, so what the first recorded must go before the second is
        // counted.
        notices = 0;
        steps.clear();
        documentPackage = foreign ? "other.app" : "";
        ServeDocument(1, 1);
        int configs = 0;
        GameUpdateManager::OnClientConfigComplete += [&](const std::string&) { ++configs; };
        GameUpdateManager::StartCheckForceUpdate(1);
        ASSERT_TRUE(Updated());
        EXPECT_EQ(InitializeState::UpdateComplete, GlobalConstants::initializeState);
        // A document without an entry for this client has no list version to announce, yet
        // start-up still completes.
        EXPECT_EQ(foreign ? 0 : 1, configs);
        EXPECT_EQ(foreign, !GameUpdateManager::currentVersionVo.has_value());
        EXPECT_EQ((std::vector<std::string>{"16:1", "17:"}), steps);
        EXPECT_EQ(1, notices);
    }
    // Holds over both rounds: with no newer asset version, not even the archive list is requested.
    EXPECT_EQ(0, server->RequestCount("/" + contentpack::ArchiveFolder(Version) + "/assets/files_inner.xml"));
}

// A forced update stops start-up at a dialog. The URL decides whether that dialog has a button,
// and whether the button reaches the host.
TEST_F(VersionCheckTest, AStoreUpdateWipesTheDownloadsAndOpensOnlyHttpsOrTheStore) {
    // `button` tells whether the dialog offers one, `opened` whether pressing it makes a call to
    // the host.
    struct Case {
        std::string url;
        bool button, opened;
    };
    // The javascript and http addresses still get a button, but pressing it makes no host call.
    // Only the empty address leaves the button out.
    const Case cases[] = {
        {"https://store.example.com/app", true, true},
        {"market://details?id=match.client", true, true},
        {"javascript:alert(1)", true, false},
        {"http://store.example.com/app", true, false},
        {"", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        GameUpdateManager::ResetRun();
        dialogs.clear();
        host->Clear();
        // Written anew in each round, because the round before has deleted it; its absence
        // afterwards shows the wipe.
        Write(outer() + "/files_inner_update.xml", "<Files />");
        ServeDocument(2, 2, "true", c.url);
        GameUpdateManager::StartCheckForceUpdate(1);
        ASSERT_TRUE(RunUntil([&] { return !dialogs.empty(); }));
        EXPECT_EQ("notice_update_available_title", dialogs[0].title);
        EXPECT_EQ(c.button, !dialogs[0].button.empty());
        EXPECT_FALSE(fs::exists(outer() + "/files_inner_update.xml"));
        // With an empty URL there may be no handler, and calling an empty std::function would
        // throw.
        if (dialogs[0].press) dialogs[0].press();
        // The host's calls were cleared at the top of the round, so the count belongs to this
        // press alone: 1 for the https address, 0 for the http one.
        EXPECT_EQ(c.opened ? 1u : 0u, host->calls().size());
        EXPECT_NE(InitializeState::UpdateComplete, GlobalConstants::initializeState);
    }
    // Only exactly "true" is a store update.
    GameUpdateManager::ResetRun();
    // The last case left its dialog in the list, and Updated would return at once on seeing it.
    dialogs.clear();
    ServeDocument(1, 1, "True");
    GameUpdateManager::StartCheckForceUpdate(1);
    ASSERT_TRUE(Updated());
    EXPECT_TRUE(dialogs.empty());
}

// Every entry of this client counts in document order: the last one chooses the servers and is the
// one whose list version the shell hears, once; a store update asked for later still stops the
// start-up, before the list is begun.
TEST_F(VersionCheckTest, EveryEntryOfThisClientCountsAndTheLastDecides) {
    // The added entry differs between the rounds only in forceUpdate; everything else it names is
    // the same.
    for (const std::string laterForce : {"false", "true"}) {
        SCOPED_TRACE(laterForce);
        GameUpdateManager::ResetRun();
        dialogs.clear();
        std::string xml = DocumentXml(1, 1);
        // Inserting before the closing tag puts this entry after the one DocumentXml wrote. It
        // names server 2 and list version 9, so the results show which entry was used.
        xml.insert(xml.find("</app>"), std::string("<version vesionId=\"") + Version + "\" forceUpdate=\"" + laterForce +
                                           "\" updateUrl=\"https://store.example.com/app\" server=\"2\" assetServer=\"1\" "
                                           "assetVersion=\"1\" excelDataVersion=\"1\" fileListVersion=\"9\" />\n");
        // The server the added entry refers to; without it the id 2 would have no name or lobby
        // address to check.
        xml.insert(xml.find("</servers>"), "<server id=\"2\" serverName=\"Second\" serverUrl=\"" + server->base() +
                                               "/lobby2\" requestClientVersion=\"" + Version + "\" noticeUrl=\"" +
                                               server->base() + "/notice2\" />\n");
        Serve(contentpack::DocumentPath(), xml);
        std::vector<std::string> configs;
        GameUpdateManager::OnClientConfigComplete += [&](const std::string& v) { configs.push_back(v); };
        GameUpdateManager::StartCheckForceUpdate(1);
        if (laterForce == "true") {
            ASSERT_TRUE(RunUntil([&] { return !dialogs.empty(); }));
            EXPECT_EQ("notice_update_available_title", dialogs[0].title);
            // The earlier, unforced entry is not announced either: the list version is given out
            // only after all entries have been looked at.
            EXPECT_EQ(std::vector<std::string>{}, configs);
        } else {
            ASSERT_TRUE(Updated());
            EXPECT_TRUE(dialogs.empty());
            // One call with "9", although two entries match this client.
            EXPECT_EQ(std::vector<std::string>{"9"}, configs);
            EXPECT_EQ("2", GlobalConstants::ServerID);
            EXPECT_EQ("Second", GlobalConstants::ServerName);
            EXPECT_EQ(server->base() + "/lobby2", GlobalConstants::GameLobbyCheckLogin);
        }
    }
}

// A failed fetch is tried three times in a series. Each repeat reports the failure before it, and
// the dialog's button starts counting from 1 again.
TEST_F(VersionCheckTest, ThreeFailedFetchesReportTheirReasonsThenTheDialogStartsANewSeries) {
    ServeDocument(1, 1);
    server->SetFault("/" + contentpack::DocumentPath(), Fault::NotFound);
    GameUpdateManager::StartCheckForceUpdate(1);
    ASSERT_TRUE(RunUntil([&] { return !dialogs.empty(); }));
    // Attempt 1 has no failure to report. Attempts 2 and 3 carry the reason of the one before, and
    // step 18 carries the reason of the third.
    EXPECT_EQ((std::vector<std::string>{"16:1", "16:2_Finished_StatusCode_404", "16:3_Finished_StatusCode_404",
                                        "18:Finished_StatusCode_404"}),
              steps);
    EXPECT_EQ("reconnect_message_sign_error", dialogs[0].title);
    server->ClearFaults();
    steps.clear();
    // Copied out first, because clearing the list destroys the stored function, which must not
    // happen while it runs. The list must be empty beforehand, or Updated would stop on the old
    // dialog.
    auto press = dialogs[0].press;
    dialogs.clear();
    press();
    EXPECT_EQ(1, hidden);
    ASSERT_TRUE(Updated());
    // The new series succeeds at its first attempt, so no reason is attached and no 18 follows.
    EXPECT_EQ((std::vector<std::string>{"16:1", "17:"}), steps);
}

// A body that arrives but can't be read as a settings document ends in the same dialog as a failed
// fetch.
TEST_F(VersionCheckTest, ADocumentThatCantBeUsedOpensTheFailureDialog) {
    // In turn: nothing at all, an app without its package name, a document type with an external
    // entity, a wrong root element, and text where elements belong.
    const std::string bad[] = {
        "",
        "<setting><appMap><app id=\"1\"/></appMap></setting>",
        "<?xml version=\"1.0\"?><!DOCTYPE setting [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><setting>&x;</setting>",
        "<other/>",
        "<setting>text</setting>",
    };
    for (const std::string& body : bad) {
        SCOPED_TRACE(body);
        GameUpdateManager::ResetRun();
        dialogs.clear();
        server->SetBody("/" + contentpack::DocumentPath(), body);
        GameUpdateManager::StartCheckForceUpdate(1);
        ASSERT_TRUE(RunUntil([&] { return !dialogs.empty(); }));
        EXPECT_EQ("reconnect_message_sign_error", dialogs[0].title);
        EXPECT_NE(InitializeState::UpdateComplete, GlobalConstants::initializeState);
    }
}

// Three checks in one run, without ResetRun between them. New tables are taken in while running;
// new archives lead to a dialog that quits.
TEST_F(VersionCheckTest, ASecondCheckWithANewAssetVersionAsksForARestartButUpdatesTables) {
    PackageOfTwo();
    ServeDocument(1, 1);
    GameUpdateManager::StartCheckForceUpdate(1);
    ASSERT_TRUE(Updated());
    ServeDocument(1, 3);
    // The check before left UpdateComplete, on which Updated would return before the new check had
    // done anything.
    GlobalConstants::initializeState = InitializeState::None;
    GameUpdateManager::StartCheckForceUpdate(1);
    ASSERT_TRUE(Updated());
    EXPECT_TRUE(dialogs.empty());
    EXPECT_EQ(3, GlobalConstants::ExcelDataVersion);
    // The tables stay at 3, the version just reached, so the asset version is the only difference.
    ServeDocument(2, 3);
    GlobalConstants::initializeState = InitializeState::None;
    GameUpdateManager::StartCheckForceUpdate(1);
    ASSERT_TRUE(Updated());
    // Updated returned because of this dialog or the final state; the count makes sure the dialog
    // was there, and only once.
    ASSERT_EQ(1u, dialogs.size());
    EXPECT_EQ("system_download_file_panel_title_002", dialogs[0].title);
    dialogs[0].press();
    EXPECT_TRUE(engine::Application::isQuitRequested());
    // The request is process-wide and would otherwise still be set for the tests that follow.
    engine::Application::ResetQuitRequest();
    // The manifest on the server differs from the package's, yet it is not requested before the
    // restart.
    EXPECT_EQ(0, Fetched(ArchiveUrlPath("assetbundles")));
}

// Works on two files of the same name: the packaged Version.txt that comes with the client, and
// the persistent one that remembers the last start.
class VersionRecordTest : public UpdateTest {
protected:
    void Package(const std::string& json) { Write(fs::path(packaged()) / "Version.txt", json); }
    std::string Stored() const { return Text(fs::path(persistent()) / "Version.txt"); }
};

// Three starts in a row: no stored record, a stored record of the same client, and one of an older
// client.
TEST_F(VersionRecordTest, TheFirstStartWritesThePackagedRecordAndAChangedClientWipesTheDownloads) {
    Package(R"({"GameVersion":"2.0","AssetVersion":5})");
    GameUpdateManager::ReadGameVersionConfig();
    EXPECT_EQ("2.0", GlobalConstants::ClientVersion);
    // The two numbers the packaged record leaves out are written as their default, 1.
    EXPECT_EQ(R"({"GameVersion":"2.0","AssetVersion":5,"ExcelDataVersion":1,"FileListVersion":1})", Stored());

    // The same client: the stored numbers replace the packaged ones.
    Write(fs::path(persistent()) / "Version.txt", R"({"GameVersion":"2.0","AssetVersion":7,"ExcelDataVersion":8,"FileListVersion":9})");
    GameUpdateManager::ReadGameVersionConfig();
    // Both records name client 2.0, so the stored 7 wins over the packaged 5.
    EXPECT_EQ(7, GlobalConstants::AssetVersion);
    EXPECT_EQ(9, GlobalConstants::FileListVersion);

    // A new client: everything downloaded goes except the on-demand archives and their record.
    const std::vector<std::string> gone = {"files_other.xml", "files_config_update.xml", "excelbyte/Hero.bytes",
                                           "files_inner_update.xml", "assetbundles/assetbundles",
                                           "assetbundles/assets/tavoskassets/ui/a.pkz"};
    const std::vector<std::string> kept = {"local_files.xml", "assetbundles/assets/tavoskassets_other/x.pkz"};
    // Only presence is tested, so any content will do.
    for (const auto& f : gone) Write(outer() + "/" + f, "x");
    for (const auto& f : kept) Write(outer() + "/" + f, "x");
    Package(R"({"GameVersion":"2.1","AssetVersion":5,"ExcelDataVersion":6,"FileListVersion":1})");
    GameUpdateManager::ReadGameVersionConfig();
    for (const auto& f : gone) EXPECT_FALSE(fs::exists(outer() + "/" + f)) << f;
    for (const auto& f : kept) EXPECT_TRUE(fs::exists(outer() + "/" + f)) << f;
    // The client went from 2.0 to 2.1, so the stored 7, 8 and 9 are dropped and the packaged 5, 6
    // and 1 count again.
    EXPECT_EQ(5, GlobalConstants::AssetVersion);
    EXPECT_EQ(R"({"GameVersion":"2.1","AssetVersion":5,"ExcelDataVersion":6,"FileListVersion":1})", Stored());
}

// An empty stored record and a malformed one are treated differently: the first is left as it is,
// the second is replaced by the packaged record.
TEST_F(VersionRecordTest, AnEmptyStoredRecordStaysAndOneThatIsNoJsonIsWrittenAgain) {
    Package(R"({"GameVersion":"2.0","AssetVersion":5,"ExcelDataVersion":1,"FileListVersion":1})");
    Write(fs::path(persistent()) / "Version.txt", "");
    GameUpdateManager::ReadGameVersionConfig();
    EXPECT_EQ("", Stored());
    Write(fs::path(persistent()) / "Version.txt", "{not json");
    GameUpdateManager::ReadGameVersionConfig();
    EXPECT_EQ(R"({"GameVersion":"2.0","AssetVersion":5,"ExcelDataVersion":1,"FileListVersion":1})", Stored());
}

// A packaged record that does not give the client's version names its file and why, and takes and
// writes nothing: a stored record made from it would wipe the downloads at the next start.
TEST_F(VersionRecordTest, APackagedRecordThatCannotServeIsNamedAndNothingIsTakenOrWritten) {
    // A null text means no file at all, which is a different case from the empty text, where the
    // file exists with no bytes.
    const std::pair<const char*, const char*> cases[] = {
        {"", "is empty"},
        {R"({"GameVersion":"2.0", garbage)", "is not a game-version record"},
        {R"({"AssetVersion":5})", "names no GameVersion"},
        {nullptr, "cannot be read"},
    };
    for (const auto& [text, why] : cases) {
        SCOPED_TRACE(why);
        // Removed first, so that its absence at the end of the round proves that nothing was
        // written.
        fs::remove(fs::path(persistent()) / "Version.txt");
        if (text) Package(text);
        else fs::remove(fs::path(packaged()) / "Version.txt");
        // A marker that no record contains; any version taken over would replace it.
        GlobalConstants::ClientVersion = "kept";
        const std::string fault = GameUpdateManager::ReadGameVersionConfig();
        // The returned message holds the file's full path followed by the reason, so both are
        // matched as one piece.
        EXPECT_NE(fault.find((fs::path(packaged()) / "Version.txt").string() + " " + why), std::string::npos) << fault;
        EXPECT_EQ("kept", GlobalConstants::ClientVersion);
        EXPECT_FALSE(fs::exists(fs::path(persistent()) / "Version.txt"));
    }
}

// Two asset servers share the id "a", and the later one must win.
TEST(ClientSettingDocumentTest, ServersAreChosenByTheLastEntryOfTheirId) {
    const std::string xml = R"(<setting>
<appMap><app id="1" packageName="p"><v vesionId="1" forceUpdate="false" updateUrl="" server="s" assetServer="a" assetVersion="-2" excelDataVersion="3" fileListVersion="07"/></app></appMap>
<assets><e id="a" serverName="" url="https://one/" requestClientVersion=""/><e id="a" serverName="" url="https://two/" requestClientVersion=""/></assets>
<servers><e id="s" serverName="Two" serverUrl="https://lobby/" requestClientVersion="" noticeUrl="https://notice/"/></servers>
</setting>)";
    std::string error;
    auto doc = ClientSettingDocument::Parse(xml, error);
    ASSERT_TRUE(doc) << error;
    ASSERT_EQ(1u, doc->apps.size());
    // The list version stays text: "07" keeps its leading zero, which a number would lose.
    EXPECT_EQ("07", doc->apps[0].versions[0].fileListVersion);
    GameUpdateManager::assetServers = doc->assetServers;
    // This test has no fixture to restore the constant, so it keeps the value and puts it back
    // itself.
    const std::string before = GlobalConstants::AssetTestUrl;
    GameUpdateManager::SetAssetUrl("a");
    EXPECT_EQ("https://two/", GlobalConstants::AssetTestUrl);
    GameUpdateManager::SetAssetUrl("none");
    // An id that no server has falls back to the online address instead of keeping the last one
    // chosen.
    EXPECT_EQ(GlobalConstants::AssetOnlineUrl, GlobalConstants::AssetTestUrl);
    GlobalConstants::AssetTestUrl = before;
    GameUpdateManager::ClearData();

    std::string broken = xml;
    // Cuts exactly the ten characters of server="s" out of the version entry.
    broken.replace(broken.find("server=\"s\""), 10, "");
    EXPECT_FALSE(ClientSettingDocument::Parse(broken, error)) << "a required attribute missing";
}

// Another package's entries are parsed whatever they hold; only this client's own entry (package p,
// version 1) must name integer content versions.
TEST(ClientSettingDocumentTest, OnlyThisClientsOwnEntryIsHeldToIntegerVersions) {
    // Builds one version entry from its id and its two content versions, which are text so that a
    // case can give non-numbers.
    const auto entry = [](const char* id, const char* asset, const char* excel) {
        return std::string(R"(<v vesionId=")") + id +
               R"(" forceUpdate="false" updateUrl="" server="s" assetServer="a" assetVersion=")" + asset +
               R"(" excelDataVersion=")" + excel + R"(" fileListVersion="1"/>)";
    };
    // A valid entry of this client, present in each case, so a refusal can only come from the
    // second app.
    const std::string own = entry("1", "4", "5");
    // `versionsOfSecond` shows that the second app was parsed and not skipped; `ownRefused` is the
    // verdict on this client's entries.
    struct Case {
        const char* name;
        std::string apps;
        std::size_t versionsOfSecond;
        bool ownRefused;
    };
    // The last two cases hold the same bad version "2a". Under client version 2 it is ignored;
    // under 1 it is this client's own and is refused, even though a valid entry comes before it.
    const Case cases[] = {
        {"another package without versions", R"(<app id="1" packageName="p">)" + own + R"(</app><app id="2" packageName="q"/>)", 0,
         false},
        {"another package's non-integer versions",
         R"(<app id="1" packageName="p">)" + own + R"(</app><app id="2" packageName="q">)" + entry("1", "x", "") + "</app>", 1,
         false},
        {"this package's entry of another client version",
         R"(<app id="1" packageName="p">)" + own + R"(</app><app id="2" packageName="p">)" + entry("2", "2a", "5") + "</app>",
         1, false},
        {"this client's own entry", R"(<app id="1" packageName="p">)" + own + R"(</app><app id="2" packageName="p">)" +
                                        entry("1", "2a", "5") + "</app>",
         1, true},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto doc = ClientSettingDocument::Parse("<setting><appMap>" + c.apps + "</appMap></setting>", error);
        // Parsing succeeds in all cases, even the refused one: the integer rule is checked
        // separately by OwnEntryError, which returns an empty text when there is nothing to object
        // to.
        ASSERT_TRUE(doc) << c.name << ": " << error;
        ASSERT_EQ(2u, doc->apps.size()) << c.name;
        EXPECT_EQ(c.versionsOfSecond, doc->apps[1].versions.size()) << c.name;
        const std::string why = doc->OwnEntryError("p", "1");
        EXPECT_EQ(c.ownRefused, !why.empty()) << c.name << ": " << why;
    }
}

// Other tests compare the stored file as text, so the order of the keys and the lack of spaces are
// part of the format.
TEST(VersionDataTest, TheRecordIsCompactJsonInItsKeyOrder) {
    EXPECT_EQ(R"({"GameVersion":"","AssetVersion":1,"ExcelDataVersion":1,"FileListVersion":1})", VersionData{}.ToJson());
    // Reading accepts the keys in any order. AssetVersion is the string "7" here, not a number, so
    // it keeps its default of 1, as does a key that is missing.
    auto read = VersionData::FromJson(R"({"FileListVersion":4,"GameVersion":"x","AssetVersion":"7"})");
    ASSERT_TRUE(read);
    EXPECT_EQ(4, read->FileListVersion);
    EXPECT_EQ(1, read->AssetVersion);
    // Numbers beyond 32 bits keep the default, also past 2^63 where a cast would wrap to -1.
    read = VersionData::FromJson(R"({"AssetVersion":18446744073709551615,"ExcelDataVersion":4294967297})");
    ASSERT_TRUE(read);
    EXPECT_EQ(1, read->AssetVersion);
    EXPECT_EQ(1, read->ExcelDataVersion);
    // Valid JSON, but an array and not an object, so no record comes back.
    EXPECT_FALSE(VersionData::FromJson("[1]"));
}

}  // namespace
