// The on-demand archives: the list and the record, the download routine's order and checks, and
// the archive loader's loads that wait for a download.
#include <deque>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "assets/ContentFixture.h"
#include "assets/loading/ABResourcesLoader.h"
#include "assets/loading/ResourcesManager.h"
#include "assets/managers/AssetManager.h"
#include "assets/managers/AssetResGuanli.h"
#include "assets/remote/RemoteResourcesManager.h"
#include "engine/AssetArchive.h"
#include "engine/ViewTemplate.h"
#include "foundation/GlobalConstants.h"
#include "foundation/Md5Util.h"
#include "foundation/OrbexUtil.h"

namespace {

namespace fs = std::filesystem;
using contentserver::Fault;
using Request = RemoteResourcesManager::DownLoadRequestPtr;

std::string Md5(const std::string& bytes) { return Framework::Util::MD5::GetMd5String(bytes); }
std::string Upper(std::string s) {
    // The cast to unsigned char is needed because std::toupper is undefined for negative values
    // other than EOF, which a plain char can hold.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The download queue as a script: each transfer writes the next body given for its archive (the
// last one again when they run out) and ends at once, or one frame later with `slow`.
class ScriptedQueue {
public:
    // One scripted transfer. Its outcome is fixed when it starts; State only decides when that
    // outcome becomes visible.
    struct Task : RemoteDownload {
        DownloadState state;
        // Mutable because State is const and still has to count how often it was asked.
        mutable int polls = 0;
        bool slow = false;
        // A slow task answers Downloading to its first poll and the real outcome from the second
        // on. When slow is false the short circuit leaves polls untouched.
        DownloadState State() const override { return slow && polls++ == 0 ? DownloadState::Downloading : state; }
    };

    std::map<std::string, std::deque<std::string>> bodies;  // archive -> bodies, one per attempt
    // Archives listed here report Fail and write no file.
    std::set<std::string> failing;
    // Archive names in the order their transfers started, with retries and failed transfers
    // included, so its size is the number of attempts.
    std::vector<std::string> fetched;
    bool slow = false;

    // The returned starter captures this, so the queue object must stay alive and in place for as
    // long as the manager may start downloads.
    RemoteResourcesManager::DownloadStarter Starter(const std::string& base) {
        return [this, base](const std::string& url, const std::string& saveFile) {
            // Cuts the base off by length alone, so the url has to begin with base, trailing slash
            // included: base plus g2.pkz gives g2.pkz.
            const std::string archive = url.substr(base.size());
            fetched.push_back(archive);
            auto task = std::make_shared<Task>();
            // Copied at the start of the transfer, so a later change of the queue's slow affects
            // later transfers only.
            task->slow = slow;
            task->state = failing.count(archive) ? DownloadState::Fail : DownloadState::Succeed;
            if (task->state == DownloadState::Succeed) {
                // An archive without a script gets an empty deque here and therefore an empty
                // body. That is why several lists below give Md5("") as the expected value.
                auto& queue = bodies[archive];
                const std::string body = queue.empty() ? std::string() : queue.front();
                // The last body is never popped, so a single wrong body is enough to script any
                // number of wrong attempts.
                if (queue.size() > 1) queue.pop_front();
                fs::create_directories(fs::path(saveFile).parent_path());
                // The temporary stream is closed at the end of this statement, so the file is
                // complete before the manager receives the task, even a slow one.
                std::ofstream(saveFile, std::ios::binary) << body;
            }
            return task;
        };
    }
};

// Gives each test a fresh manager over two folders, outer and inner, below root. A test usually
// writes a list with List, asks for files or allows background downloads, starts the routine with
// Work and advances it with Frame.
class RemoteResourcesTest : public ContentTest {
protected:
    RemoteResourcesTest() {
        // The managers are static and outlive a fixture, so they are reset before the paths are
        // set and again in the destructor. Resetting after SetPaths could undo it.
        resetRun();
        fs::create_directories(outer());
        fs::create_directories(inner());
        mgr().SetPaths(outer(), outer(), inner());
    }
    ~RemoteResourcesTest() override {
        // The download routine lives on the runner; it ends before the manager it works for.
        if (RunTimer* runner = RunTimer::Instance()) runner->StopAllCoroutines();
        resetRun();
    }

    static RemoteResourcesManager& mgr() { return RemoteResourcesManager::Instance(); }
    std::string outer() const { return (root / "outer").string(); }
    std::string inner() const { return (root / "inner").string(); }
    std::string base() const { return Url("/cdn/"); }

    // Replaces the manager's download queue with the script. It has to be called again after
    // RemoteResourcesManager::ResetRun, as the MD5 test does for each case.
    void UseScript() { mgr().SetDownloadQueue(queue.Starter(base())); }
    // The stored list, read without fetching.
    void List(const std::string& xml) {
        // The temporary stream closes here, so the whole text is on disk before the manager reads
        // it.
        std::ofstream(outer() + "/files_other.xml") << xml;
        mgr().ReadLocalFileList(base());
    }
    void Work() { RunTimer::Instance()->StartCoroutine(mgr().DownLoadWork()); }
    // Gives the text of the download record, or an empty string when there is no such file, so
    // searches and counts on it also work before anything was recorded.
    std::string Record() const {
        std::ifstream in(outer() + "/local_files.xml");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static int Count(const std::string& text, const std::string& part) {
        int n = 0;
        // Moves on by one character after a hit, so overlapping matches count as well.
        for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    }
    int Warnings(const std::string& part) const {
        int n = 0;
        // Adds one for each warning that contains the text, however often the text occurs in it.
        for (const auto& w : log.Of(engine::LogType::Warning)) n += w.find(part) != std::string::npos;
        return n;
    }
    bool LoggedError(const std::string& part) const {
        for (const auto& e : log.Of(engine::LogType::Error))
            if (e.find(part) != std::string::npos) return true;
        return false;
    }

    // Destroyed after the fixture's destructor body, which by then has stopped the download
    // routine that calls into it.
    ScriptedQueue queue;

private:
    static void resetRun() {
        RemoteResourcesManager::ResetRun();
        AssetManager::Instance().ResetRun();
        ResourcesManager::ResetRun();
        Framework::Asset::AssetResGuanli::ResetRun();
    }
};

// Builds one list entry: the asset's name, its remote name and one d element per archive it needs.
// Nothing is escaped, so names must not contain quotes, ampersands or angle brackets.
std::string Entry(const std::string& relative, const std::string& remote, const std::vector<std::string>& abs) {
    std::string e = "<e relativeFile=\"" + relative + "\" remoteFile=\"" + remote + "\">";
    for (const auto& ab : abs) e += "<d ab=\"" + ab + "\"/>";
    return e + "</e>";
}

// Rows come out sorted by file name because they are taken from a std::map. The values go in
// unchecked, which lets a test write an MD5 that is none.
std::string Md5Rows(const std::map<std::string, std::string>& md5s) {
    std::string rows = "<fileToMd5>";
    for (const auto& [file, md5] : md5s) rows += "<r file=\"" + file + "\" md5=\"" + md5 + "\"/>";
    return rows + "</fileToMd5>";
}

TEST_F(RemoteResourcesTest, TheListQueuesGroupsInTheirOrderAndAnswersTheLookups) {
    // The groups are deliberately out of order and A1 and A2 each occur twice. One entry names an
    // archive outside the folder and one names no archive at all.
    List("<Root><HD>" + Entry("assets/hd/a.prefab", "remote/hd/a.prefab", {"remote/hd/a.pkz"}) +
         "</HD><ADD>"
         "<A3>" + Entry("assets/x3.prefab", "remote/x3.prefab", {"g3.pkz"}) + "</A3>"
         "<A1>" + Entry("assets/x1.prefab", "remote/x1.prefab", {"g1.pkz", "shared.pkz"}) + "</A1>"
         "<A2>" + Entry("assets/x2.prefab", "remote/x2.prefab", {"g2.pkz", "shared.pkz"}) + "</A2>"
         "<B1>" + Entry("assets/y1.prefab", "remote/y1.prefab", {"b1.pkz"}) + "</B1>"
         "<A2>" + Entry("assets/bad.prefab", "remote/bad.prefab", {"../escape.pkz"}) + "</A2>"
         "<A1>" + Entry("assets/plain.prefab", "remote/plain", {}) + "</A1>"
         "</ADD>" + Md5Rows({{"g1.pkz", Md5("")}}) + "</Root>");
    // Groups are queued as A1, B1, A2, A3, whatever their order in the text. shared.pkz appears
    // twice because the queue keeps repeats, and the archives are queued although g1.pkz alone has
    // an MD5 row.
    EXPECT_EQ((std::deque<std::string>{"g1.pkz", "shared.pkz", "b1.pkz", "g2.pkz", "shared.pkz", "g3.pkz"}),
              mgr().FilesNeedDownLoad());
    EXPECT_TRUE(mgr().FilesToDownLoad().empty());  // HD archives come only on request

    // The remote name r/x.prefab leads to two forms: the archive name, with .pkz in place of the
    // extension, and the name without an extension. A remote name that has no extension, such as
    // remote/plain, comes back unchanged from both.
    EXPECT_EQ("remote/x1.pkz", mgr().AssetFileToRemoteFileAB("assets/x1.prefab"));
    EXPECT_EQ("remote/x1", mgr().AssetFileToRemoteRelativeFile("assets/x1.prefab"));
    EXPECT_EQ("remote/plain", mgr().AssetFileToRemoteFileAB("assets/plain.prefab"));
    EXPECT_EQ("remote/plain", mgr().AssetFileToRemoteRelativeFile("assets/plain.prefab"));
    EXPECT_TRUE(mgr().IsInLocal("remote/plain"));  // nothing to fetch
    EXPECT_FALSE(mgr().NeedDownLoad("assets/plain.prefab"));
    EXPECT_TRUE(mgr().NeedDownLoad("assets/x1.prefab"));
    EXPECT_TRUE(mgr().IsHDResource("assets/hd/a.prefab"));
    EXPECT_FALSE(mgr().IsAddResource("assets/hd/a.prefab"));
    EXPECT_TRUE(mgr().IsAddResource("assets/x1.prefab"));
    EXPECT_FALSE(mgr().AssetNameToRemoteFile("assets/elsewhere.prefab"));
    // A name that would leave the archive folder is skipped with a log.
    EXPECT_FALSE(mgr().AssetNameToRemoteFile("assets/bad.prefab"));
    EXPECT_TRUE(LoggedError("../escape.pkz"));
}

TEST_F(RemoteResourcesTest, BackgroundArchivesComeOnePerIdleFrameOnlyWhenAllowedAndEachOnce) {
    UseScript();
    // A2 stands first in the text, yet A1 is served first, so the queue is shared.pkz, g2.pkz,
    // shared.pkz. The scripted bodies are empty, which is what Md5("") matches.
    List("<Root><ADD><A2>" + Entry("assets/x2.prefab", "r/x2.prefab", {"g2.pkz", "shared.pkz"}) + "</A2><A1>" +
         Entry("assets/x1.prefab", "r/x1.prefab", {"shared.pkz"}) + "</A1></ADD>" +
         Md5Rows({{"g2.pkz", Md5("")}, {"shared.pkz", Md5("")}}) + "</Root>");
    Work();
    // Automatic downloads are still off, so the running routine must leave the queue alone for
    // these frames.
    Frame(0.1, 3);
    EXPECT_TRUE(queue.fetched.empty());
    mgr().set_enableAutoDownLoad(true);
    Frame();  // the idle frame that takes the first one
    Frame();
    EXPECT_EQ((std::vector<std::string>{"shared.pkz"}), queue.fetched);
    // Enough frames for g2.pkz and for the second shared.pkz, which is already present and must be
    // passed over without another fetch.
    Frame(0.1, 4);
    EXPECT_EQ((std::vector<std::string>{"shared.pkz", "g2.pkz"}), queue.fetched);
    // The asset needs both archives, so it counts as local only now that g2.pkz has joined
    // shared.pkz.
    EXPECT_TRUE(mgr().IsInLocal("r/x2.prefab"));
    // One routine at a time: a second start ends at once.
    Work();
    EXPECT_TRUE(mgr().IsWorking());
}

TEST_F(RemoteResourcesTest, ARequestFetchesItsArchivesNewestFirstAndSucceedsWithTheLast) {
    UseScript();
    // With a slow queue the transfers spread over the frames, so the shrinking request can be
    // watched one archive at a time.
    queue.slow = true;
    List("<Root><HD>" + Entry("assets/z.prefab", "r/z.prefab", {"d1.pkz", "d2.pkz", "d3.pkz"}) + "</HD>" +
         Md5Rows({{"d1.pkz", Md5("")}, {"d2.pkz", Md5("")}, {"d3.pkz", Md5("")}}) + "</Root>");
    Request request = mgr().DownLoadFile("assets/Z", "assets/z.prefab", engine::AssetKind::Object, AssetLoadedEvents::e_HDHeroInfo);
    ASSERT_TRUE(request);
    // A second request for the same asset file returns the first request object. Its different
    // name, kind and event leave m_relativeFile as the first caller gave it.
    EXPECT_EQ(request, mgr().DownLoadFile("assets/other", "assets/z.prefab", engine::AssetKind::Sprite, AssetLoadedEvents::none));
    EXPECT_EQ("assets/Z", request->m_relativeFile);
    // The archives are queued in reverse of their order in the entry: d1, d2, d3 becomes d3, d2,
    // d1.
    EXPECT_EQ((std::deque<std::string>{"d3.pkz", "d2.pkz", "d1.pkz"}), mgr().FilesToDownLoad());
    Work();
    // The first size is taken after Work but before any frame. Each frame then completes one
    // archive and removes it from the request, giving 3, 2, 1, 0.
    std::vector<std::size_t> sizes{request->m_fileToDownLoad.size()};
    for (int i = 0; i < 3; ++i) {
        Frame();
        sizes.push_back(request->m_fileToDownLoad.size());
    }
    EXPECT_EQ((std::vector<std::size_t>{3, 2, 1, 0}), sizes);
    EXPECT_EQ((std::vector<std::string>{"d3.pkz", "d2.pkz", "d1.pkz"}), queue.fetched);
    EXPECT_EQ(DownloadState::Succeed, request->m_state);
    EXPECT_TRUE(mgr().IsInLocal("r/z.prefab"));
    // Every archive gets its own row in the record, not one row per request.
    EXPECT_EQ(3, Count(Record(), "<file "));
    // Done is done: asking again for a present asset gives nothing to wait for.
    EXPECT_FALSE(mgr().DownLoadFile("assets/z", ".prefab", engine::AssetKind::Object));
}

// A list MD5 that is no MD5 (empty, cut, not hexadecimal) can verify nothing: the archive is not
// fetched and nothing is recorded.
TEST_F(RemoteResourcesTest, AWrongMd5IsFetchedAgainAtMostThreeTimesAndNoMd5IsNeverFetched) {
    // Both bodies are 13 bytes long, so comparing sizes could not tell them apart; the MD5 has to.
    const std::string good = "archive bytes", bad = "archive bytez";
    struct Case {
        const char* label;
        // One body per attempt; the last is used again when the attempts outnumber them.
        std::deque<std::string> bodies;
        std::string listMd5;
        DownloadState end;
        // The number of transfers expected to start, with the first attempt included.
        int fetches;
        // Part of the error expected on failure. It is left empty for cases that succeed, where it
        // is not looked at.
        const char* error;
    };
    // The limit is one first attempt plus three retries, so a lasting mismatch gives 4 fetches. A
    // match on the third attempt gives 3, and an unusable list MD5 stops the download before the
    // first, giving 0.
    const Case cases[] = {
        {"wrong four times", {bad}, Upper(Md5(good)), DownloadState::Fail, 4, "MD5 is not match filelist, over max retry times"},
        {"right on the third", {bad, bad, good}, Upper(Md5(good)), DownloadState::Succeed, 3, ""},
        {"a lower-case list MD5", {good}, Md5(good), DownloadState::Succeed, 1, ""},
        {"an empty list MD5", {good}, "", DownloadState::Fail, 0, "which is no MD5"},
        {"a cut list MD5", {good}, Md5(good).substr(1), DownloadState::Fail, 0, "which is no MD5"},
        {"a list MD5 with a letter past f", {good}, "g" + Md5(good).substr(1), DownloadState::Fail, 0, "which is no MD5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The manager is static and shared by the cases, so it is reset and the outer folder
        // emptied. Otherwise an archive or a record from an earlier case could satisfy the next
        // one without a fetch.
        RemoteResourcesManager::ResetRun();
        fs::remove_all(outer());
        fs::create_directories(outer());
        mgr().SetPaths(outer(), outer(), inner());
        // Assigns into the same member, so its address does not change. The script for k.pkz has
        // to be set after this, since the assignment empties bodies.
        queue = ScriptedQueue{};
        queue.bodies["k.pkz"] = c.bodies;
        UseScript();
        log.Clear();
        List("<Root><HD>" + Entry("assets/k.prefab", "r/k.prefab", {"k.pkz"}) + "</HD>" + Md5Rows({{"k.pkz", c.listMd5}}) +
             "</Root>");
        Request request = mgr().DownLoadFile("assets/k", "assets/k.prefab", engine::AssetKind::Object, AssetLoadedEvents::none);
        ASSERT_TRUE(request);
        Work();
        // One frame covers all the attempts, because these transfers end as soon as they are
        // polled.
        Frame();
        EXPECT_EQ(c.end, request->m_state);
        EXPECT_EQ(c.fetches, static_cast<int>(queue.fetched.size()));
        const bool failed = c.end == DownloadState::Fail;
        // Every mismatch warns, the last one too.
        EXPECT_EQ(failed ? c.fetches : c.fetches - 1, Warnings("MD5 is not match filelist， do download again"));
        if (failed) {
            EXPECT_TRUE(LoggedError(c.error)) << c.error;
        }
        // After a failure neither the file nor a record row may remain; after a success both must
        // exist.
        EXPECT_EQ(!failed, fs::exists(mgr().getSaveFile("k.pkz")));
        EXPECT_EQ(!failed, mgr().SingleRemoteAbFileIsInLocal("k.pkz"));
        EXPECT_EQ(!failed, Record().find("k.pkz") != std::string::npos);
        // Ends this case's routine before the next round resets the manager it works for.
        RunTimer::Instance()->StopAllCoroutines();
    }
}

TEST_F(RemoteResourcesTest, TheRecordKeepsTheFirstOfARepeatAndDropsAnArchiveWhoseMd5Changed) {
    fs::create_directories(outer());
    // The record holds upper-case MD5s while the list below gives lower-case ones, so the
    // comparison has to ignore case for a.pkz to stay valid.
    const std::string a = Upper(Md5("a")), b = Upper(Md5("b")), old = Upper(Md5("old"));
    std::ofstream(outer() + "/local_files.xml") << "<Files><file filename=\"a.pkz\" md5=\"" + a +
                                                       "\"/><file filename=\"a.pkz\" md5=\"" + b +
                                                       "\"/><file filename=\"c.pkz\" md5=\"" + old + "\"/></Files>";
    // Puts a c.pkz on disk to match the outdated row, so the test can see that the file is removed
    // along with the row.
    std::ofstream(mgr().getSaveFile("c.pkz")) << "old";
    List("<Root><ADD><A1>" + Entry("assets/c.prefab", "r/c.prefab", {"c.pkz"}) + Entry("assets/a.prefab", "r/a.prefab", {"a.pkz"}) +
         "</A1></ADD>" + Md5Rows({{"a.pkz", Md5("a")}, {"c.pkz", Md5("new")}}) + "</Root>");
    const std::string record = Record();
    EXPECT_EQ(1, Count(record, "a.pkz"));
    EXPECT_NE(record.find("md5=\"" + a + "\""), std::string::npos);
    EXPECT_EQ(0, Count(record, "c.pkz"));
    EXPECT_FALSE(fs::exists(mgr().getSaveFile("c.pkz")));
    // No a.pkz is ever written to disk in this test, so the answer comes from the record and not
    // from a look at the file.
    EXPECT_TRUE(mgr().IsInLocal("r/a.prefab"));  // the MD5 matches whatever its letter case
    // The outdated c.pkz is queued for download again, while the valid a.pkz is not.
    EXPECT_EQ((std::deque<std::string>{"c.pkz"}), mgr().FilesNeedDownLoad());
}

TEST_F(RemoteResourcesTest, ListsThatAreNotListsNameNoRemoteAssetAndStillStartTheDownloads) {
    int starts = 0;
    RemoteResourcesManager::OnClientStartDownLoad += [&starts] { ++starts; };
    const std::string entry = "<HD>" + Entry("assets/a.prefab", "r/a.prefab", {"a.pkz"}) + "</HD>";
    // Four texts that are not taken as lists: one with an XML declaration, one with an unclosed
    // Root, one with a leading comment and an empty one. The first three carry an ordinary entry,
    // so it is the form of the text that keeps the asset from being found.
    for (const std::string& text : {"<?xml version=\"1.0\"?><Root>" + entry + "</Root>", "<Root>" + entry,
                                    std::string("<!-- built --><Root>") + entry + "</Root>", std::string()}) {
        SCOPED_TRACE(text);
        mgr().ClearData();
        List(text);
        EXPECT_FALSE(mgr().AssetNameToRemoteFile("assets/a.prefab"));
    }
    // One start per text: the event must fire even when the list yields nothing, or whoever waits
    // for it would never go on.
    EXPECT_EQ(4, starts);
}

// The whole road against the content server: the list fetched and stored, an archive fetched into
// the archive folder and recorded; a list the server fails keeps the stored one; a changed body fails.
TEST_F(RemoteResourcesTest, AgainstTheContentServer) {
    const std::string archive = "assets/tavoskassets_other/hd/hero.pkz";
    const std::string body(70000, 'h');
    // The row for bad.pkz holds the MD5 of the intended body, so the altered body the server sends
    // cannot match it.
    const std::string list = "<Root><HD>" + Entry("assets/hero.prefab", "assets/tavoskassets_other/hd/hero.prefab", {archive}) +
                             Entry("assets/bad.prefab", "assets/tavoskassets_other/hd/bad.prefab", {"bad.pkz"}) + "</HD>" +
                             Md5Rows({{archive, Upper(Md5(body))}, {"bad.pkz", Upper(Md5(body))}}) + "</Root>";
    Serve("cdn/assets/files_other.xml", list);
    Serve("cdn/" + archive, body);
    Serve("cdn/bad.pkz", body);
    server->SetFault("/cdn/bad.pkz", Fault::WrongBody);
    // FileListVersion is global, so its value is kept here and put back at the end of the test.
    const int version = GlobalConstants::FileListVersion;
    int starts = 0;
    RemoteResourcesManager::OnClientStartDownLoad += [&starts] { ++starts; };

    // Transfers from the server do not follow the test's frames, so Wait holds on for the current
    // one and Frame then lets the manager take in the result. The bound of 50 rounds turns a
    // request that never ends into failed expectations rather than a hang.
    auto settle = [this](const Request& request) {
        for (int i = 0; i < 50 && !request->isDone(); ++i) {
            if (const auto& current = mgr().CurrentDownload()) current->Wait();
            Frame();
        }
    };
    mgr().InitFileList(base(), "7");
    // Wait covers the transfer of the list; the frame after it lets the manager process the
    // answer, store the list and raise the start event.
    mgr().FileListRequest()->Wait();
    Frame();
    EXPECT_EQ(1, starts);
    EXPECT_EQ(7, GlobalConstants::FileListVersion);
    EXPECT_TRUE(fs::exists(outer() + "/files_other.xml"));
    Request hero = mgr().DownLoadFile("assets/hero", "assets/hero.prefab", engine::AssetKind::Object, AssetLoadedEvents::none);
    Request bad = mgr().DownLoadFile("assets/bad", "assets/bad.prefab", engine::AssetKind::Object, AssetLoadedEvents::none);
    Work();
    settle(hero);
    settle(bad);
    EXPECT_EQ(DownloadState::Succeed, hero->m_state);
    EXPECT_EQ(body.size(), fs::file_size(mgr().getSaveFile(archive)));
    EXPECT_NE(Record().find(archive), std::string::npos);
    EXPECT_EQ(DownloadState::Fail, bad->m_state);
    // The first attempt and three retries, counted by the server this time.
    EXPECT_EQ(4, server->RequestCount("/cdn/bad.pkz"));
    EXPECT_FALSE(fs::exists(mgr().getSaveFile("bad.pkz")));

    // A list the server fails, or one larger than any list, is not taken: the stored copy is
    // read and the version stays.
    RunTimer::Instance()->StopAllCoroutines();
    // A way for the server's answer to be refused, with the step that sets the server up for it.
    struct Refused {
        const char* label;
        std::function<void()> script;
    };
    const Refused refused[] = {
        {"a 500", [this] { server->SetFault("/cdn/assets/files_other.xml", Fault::ServerError); }},
        {"too large", [this] {
             // The error set by the previous case would still answer for this path, so it is
             // cleared before the body is replaced.
             server->ClearFaults();
             // One byte more than MaxListBytes, the smallest size that has to be refused.
             server->SetBody("/cdn/assets/files_other.xml", std::string(RemoteResourcesManager::MaxListBytes + 1, ' '));
         }},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.label);
        r.script();
        // The start event is raised for a refused list as well, so the count is compared with its
        // value just before the attempt.
        const int before = starts;
        mgr().ClearData();
        mgr().InitFileList(base(), "8");
        mgr().FileListRequest()->Wait();
        Frame();
        EXPECT_EQ(before + 1, starts);
        EXPECT_EQ(7, GlobalConstants::FileListVersion);
        // Holds only if the stored list was read again and the record of the earlier download is
        // still there.
        EXPECT_TRUE(mgr().IsInLocal("assets/tavoskassets_other/hd/hero.prefab"));
    }
    EXPECT_TRUE(LoggedError("is larger than a list can be"));
    GlobalConstants::FileListVersion = version;
}

// The archive loader's side: loads of on-demand content that is not on the device wait for its
// download, share it, and are announced under the key given with the load.
class OnDemandLoadTest : public RemoteResourcesTest {
protected:
    // Order matters here: the script and the list are in place before ResourcesManager is
    // initialised, and the listener is added after that. panel.pkz downloads well, while other.pkz
    // is set to fail in transfer.
    OnDemandLoadTest() {
        engine::AssetArchiveWriter manifest;
        manifest.Add("assetbundlemanifest", std::string("{}"));
        // An archive with an empty manifest, written to the inner folder before Init is given that
        // folder.
        engine::AssetArchiveWriter::WriteFile(inner() + "/assetbundles", manifest.Finish());
        engine::AssetArchiveWriter writer;
        // The asset is stored under its remote name, not under the name callers load it by.
        writer.Add(kRemote, std::string(R"({"name": "Panel"})"));
        std::vector<std::uint8_t> bytes = writer.Finish();
        // Changes the bytes in place. The MD5 in the list is therefore taken over the encrypted
        // bytes, the same ones the scripted queue writes to disk.
        OrbexUtil::Encypt(bytes);
        archiveBytes.assign(bytes.begin(), bytes.end());
        queue.bodies[kArchive] = {archiveBytes};
        queue.failing.insert(kOtherArchive);
        UseScript();
        List("<Root><HD>" + Entry(kAsset, kRemote, {kArchive}) + Entry(kOther, kOtherRemote, {kOtherArchive}) + "</HD>" +
             Md5Rows({{kArchive, Md5(archiveBytes)}, {kOtherArchive, Md5(archiveBytes)}}) + "</Root>");
        ResourcesManager::instance().Init(LoadAssetMode::PackageAssetBundle, inner(), outer(), 30);
        ResourcesManager::instance().AddEventListener(
            AssetLoadedEvents::e_HDHeroInfo, [this](const std::string& relative, const std::string& remote,
                                                    const engine::AssetPtr& asset, bool ok) {
                // Recorded as relative name, remote name and outcome, parted by bars. An
                // announcement without an asset counts as failed even if ok is set.
                announced.push_back(relative + "|" + remote + "|" + (ok && asset ? "ok" : "failed"));
            });
    }
    ResourcesLoaderBase& loader() { return *ResourcesManager::instance().loader(); }
    // Frame lets the download routine move first, and OnUpdate then lets the loader see what has
    // finished in that same frame.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            Frame();
            ResourcesManager::instance().OnUpdate();
        }
    }

    static constexpr const char* kAsset = "assets/tavoskassets/ui/panel.prefab";
    static constexpr const char* kRemote = "assets/tavoskassets_other/hd/panel.prefab";
    static constexpr const char* kArchive = "assets/tavoskassets_other/hd/panel.pkz";
    static constexpr const char* kOther = "assets/tavoskassets/ui/other.prefab";
    static constexpr const char* kOtherRemote = "assets/tavoskassets_other/hd/other.prefab";
    static constexpr const char* kOtherArchive = "assets/tavoskassets_other/hd/other.pkz";
    std::string archiveBytes;
    std::vector<std::string> announced;
};

TEST_F(OnDemandLoadTest, ASynchronousLoadStartsTheDownloadAndTheAssetArrivesInTheCache) {
    // The archive is not on the device, so the call returns null and leaves a download request
    // behind. The capital P is deliberate: the announcement below carries the name in lower case.
    EXPECT_EQ(nullptr, loader().LoadResources("assets/tavoskassets/ui/Panel", ".prefab", engine::AssetKind::Object,
                                              AssetLoadedEvents::e_HDHeroInfo));
    // Started after the load, so the request is already waiting when the routine begins.
    Work();
    Step(3);
    ASSERT_EQ((std::vector<std::string>{"assets/tavoskassets/ui/panel|assets/tavoskassets_other/hd/panel|ok"}), announced);
    // IsCached is called through the concrete loader, so the cast is checked before use. The cache
    // key is the remote name without its extension.
    auto* ab = dynamic_cast<ABResourcesLoader*>(&loader());
    ASSERT_NE(ab, nullptr);
    EXPECT_TRUE(ab->IsCached("assets/tavoskassets_other/hd/panel"));
    // Now on the device: loaded from the archive named after the remote file.
    EXPECT_NE(nullptr, loader().LoadResources("assets/tavoskassets/ui/panel", ".prefab", engine::AssetKind::Object,
                                              AssetLoadedEvents::none));
    // The second load is served from the device or the cache and starts no new transfer.
    EXPECT_EQ(1u, queue.fetched.size());
}

TEST_F(OnDemandLoadTest, TwoAsynchronousLoadsShareOneDownloadAndEndTogether) {
    // One routine serves both rounds. It is already running when the loads come in and picks their
    // archive up from the queue.
    Work();
    for (const char* path : {"assets/tavoskassets/ui/panel", "assets/tavoskassets/ui/other"}) {
        const bool fails = std::string(path).ends_with("other");
        SCOPED_TRACE(fails ? "the download fails" : "the download succeeds");
        queue.fetched.clear();
        announced.clear();
        auto first = loader().AsyncLoadResources(path, ".prefab", engine::AssetKind::Object, LoadPriority::eHigh,
                                                 AssetLoadedEvents::e_HDHeroInfo);
        auto second = loader().AsyncLoadResources(path, ".prefab", engine::AssetKind::Object, LoadPriority::eLow,
                                                  AssetLoadedEvents::e_HDHeroInfo);
        EXPECT_EQ(LoadState::e_downLoading, first->m_state);
        EXPECT_EQ(LoadState::e_downLoading, second->m_state);
        // Two loads of one asset put a single archive in the queue, whatever their priorities.
        EXPECT_EQ(1u, mgr().FilesToDownLoad().size());
        Step(3);
        // Holds in the failing round too: a transfer that fails is not repeated, unlike one that
        // arrives with the wrong MD5.
        EXPECT_EQ(1u, queue.fetched.size());
        const LoadState end = fails ? LoadState::e_invalid : LoadState::e_loaded;
        EXPECT_EQ(end, first->m_state);
        EXPECT_EQ(end, second->m_state);
        // Success is announced once per load, so twice here, while a failed download is not
        // announced to the listener at all.
        EXPECT_EQ(fails ? 0u : 2u, announced.size());
        if (!fails) {
            // Both loads must end with the very same asset object, not with two copies.
            EXPECT_EQ(first->asset(), second->asset());
        }
        loader().RecycleLoader(first);
        loader().RecycleLoader(second);
    }
}

}  // namespace
