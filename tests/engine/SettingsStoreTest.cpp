#include <gtest/gtest.h>
#include <sqlite3.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/CredentialStore.h"
#include "engine/EngineLog.h"
#include "engine/SettingsStore.h"
#include "engine/ScratchFolder.h"

namespace engine {
namespace {

mode_t ModeOf(const std::filesystem::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 0;
}

TEST(SettingsStore, TypedValuesSurviveReopening) {
    ScratchFolder folder("engine-settings");
    std::string file = folder.str() + "/settings.sqlite";
    SettingsStore::Open(file);
    const std::string odd = "it's'; DROP TABLE settings;--";
    SettingsStore::SetInt("CurLan", 3);
    SettingsStore::SetFloat("Volume", 0.7f);
    SettingsStore::SetString(odd, "héllo");
    SettingsStore::SetString("gone", "x");
    SettingsStore::DeleteKey("gone");
    EXPECT_EQ(3, SettingsStore::GetInt("CurLan"));
    EXPECT_EQ(5, SettingsStore::GetInt("missing", 5));
    EXPECT_EQ(9, SettingsStore::GetInt(odd, 9));  // a text read as an int gives the default
    ASSERT_TRUE(SettingsStore::Save());
    SettingsStore::Close();
    SettingsStore::Open(file);

    EXPECT_EQ(3, SettingsStore::GetInt("CurLan"));
    EXPECT_EQ(0.7f, SettingsStore::GetFloat("Volume"));
    EXPECT_EQ("héllo", SettingsStore::GetString(odd));
    EXPECT_FALSE(SettingsStore::HasKey("gone"));

    SettingsStore::DeleteAll();
    SettingsStore::SetInt("after", 2);
    SettingsStore::Close();  // saves
    SettingsStore::Open(file);
    EXPECT_FALSE(SettingsStore::HasKey("CurLan"));
    EXPECT_EQ(2, SettingsStore::GetInt("after"));
    SettingsStore::Close();
}

// A wide count keeps the int form earlier versions wrote while it fits, and text past it.
TEST(SettingsStore, WideCountsStayIntsWhileTheyFitAndTextPastThem) {
    ScratchFolder folder("engine-settings");
    SettingsStore::Open(folder.str() + "/settings.sqlite");
    SettingsStore::SetInt("old", 1700000000);
    EXPECT_EQ(1700000000, SettingsStore::GetInt64("old"));
    EXPECT_EQ(-7, SettingsStore::GetInt64("missing", -7));
    SettingsStore::SetString("garbled", "12x");
    EXPECT_EQ(-7, SettingsStore::GetInt64("garbled", -7));
    for (const std::int64_t value : {std::int64_t{0}, std::int64_t{INT32_MAX}, std::int64_t{INT32_MIN},
                                     std::int64_t{INT32_MAX} + 1, std::int64_t{1} << 32, INT64_MAX, INT64_MIN}) {
        SettingsStore::SetInt64("wide", value);
        EXPECT_EQ(value, SettingsStore::GetInt64("wide")) << value;
        EXPECT_EQ(value >= INT32_MIN && value <= INT32_MAX, SettingsStore::GetString("wide").empty()) << value;
    }
    SettingsStore::Close();
}

// Rows the store did not write (a blob key that reads as the same text as a key it wrote, a value
// beyond its type, a type it does not know) are ignored with one warning; the store's own rows
// read back as saved.
TEST(SettingsStore, RowsOfAnotherKindAreIgnoredAndNeverShadowTheStoresOwn) {
    ScratchFolder folder("engine-settings-rows");
    const std::string file = folder.str() + "/settings.sqlite";
    SettingsStore::Open(file);
    SettingsStore::SetInt("CurLan", 3);
    SettingsStore::SetFloat("Volume", 0.5f);
    SettingsStore::SetString("Name", "kept");
    SettingsStore::Close();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // Blobs sort after texts: read in key order, each blob key came last and took the text key's place.
    const char* rows =
        "INSERT INTO settings VALUES (CAST('CurLan' AS BLOB), 1, 7);"
        "INSERT INTO settings VALUES (CAST('Name' AS BLOB), 3, 'shadow');"
        "INSERT INTO settings VALUES ('Huge', 1, 10000000000);"
        "INSERT INTO settings VALUES ('Far', 2, 1e300);"
        "INSERT INTO settings VALUES ('Bytes', 3, x'00ff');"
        "INSERT INTO settings VALUES ('Typed', 9, 1);"
        "INSERT INTO settings VALUES ('Coded', 'one', 4);";
    ASSERT_EQ(sqlite3_exec(db, rows, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    std::vector<std::string> warnings;
    EngineLog::Listener::Handler handler{&warnings, 1, [&warnings](const std::string& m, const std::string&, LogType t) {
                                             if (t == LogType::Warning) warnings.push_back(m);
                                         }};
    EngineLog::AnyThreadMessage().Add(handler);
    SettingsStore::Open(file);
    EXPECT_EQ(SettingsStore::GetInt("CurLan"), 3);
    EXPECT_EQ(SettingsStore::GetString("Name"), "kept");
    EXPECT_EQ(SettingsStore::GetFloat("Volume"), 0.5f);
    for (const char* key : {"Huge", "Far", "Bytes", "Typed", "Coded"}) EXPECT_FALSE(SettingsStore::HasKey(key)) << key;
    SettingsStore::Close();
    EngineLog::AnyThreadMessage().Remove(handler);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("7 rows"), std::string::npos) << warnings[0];
}

// A file the store cannot use whole is set aside with one warning, the store starts with the
// defaults, and a value saved afterwards reads back after a reopen; the damaged copy is kept.
TEST(SettingsStore, ADamagedFileIsSetAsideAndAFreshStoreKeepsWhatItSaves) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        void (*damage)(const std::string& file);
    };
    const Case cases[] = {
        {"a truncated page", [](const std::string& f) { fs::resize_file(f, fs::file_size(f) - 1500); }},
        {"a malformed b-tree",
         [](const std::string& f) {
             FILE* out = std::fopen(f.c_str(), "r+b");
             ASSERT_NE(out, nullptr);
             std::fseek(out, 2 * 4096 + 4, SEEK_SET);
             const std::string junk(300, '\xff');
             std::fwrite(junk.data(), 1, junk.size(), out);
             std::fclose(out);
         }},
        {"rows out of key order",
         [](const std::string& f) {
             // Renaming one key inside its page leaves every page sound and the rows out of order.
             std::ifstream in(f, std::ios::binary);
             std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
             in.close();
             const std::size_t at = bytes.find("key150");
             ASSERT_NE(at, std::string::npos);
             bytes[at + 2] = 'x';
             std::ofstream(f, std::ios::binary | std::ios::trunc) << bytes;
         }},
        {"a file that is not SQLite",
         [](const std::string& f) {
             FILE* out = std::fopen(f.c_str(), "wb");
             ASSERT_NE(out, nullptr);
             std::fputs("these are not the settings you are looking for\n", out);
             std::fclose(out);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder("engine-settings-damaged");
        const std::string file = folder.str() + "/settings.sqlite";
        SettingsStore::Open(file);
        for (int i = 0; i < 300; ++i) SettingsStore::SetString("key" + std::to_string(i), std::string(120, 'a' + i % 26));
        SettingsStore::Close();
        ASSERT_GT(fs::file_size(file), 3u * 4096u);
        c.damage(file);
        std::ifstream damagedIn(file, std::ios::binary);
        const std::string damagedBytes((std::istreambuf_iterator<char>(damagedIn)), std::istreambuf_iterator<char>());
        damagedIn.close();

        std::vector<std::string> warnings;
        EngineLog::Listener::Handler handler{&warnings, 1, [&warnings](const std::string& m, const std::string&, LogType t) {
                                                 if (t == LogType::Warning || t == LogType::Error) warnings.push_back(m);
                                             }};
        EngineLog::AnyThreadMessage().Add(handler);
        SettingsStore::Open(file);
        EXPECT_FALSE(SettingsStore::HasKey("key0"));
        SettingsStore::SetInt("CurLan", 4);
        EXPECT_TRUE(SettingsStore::Save());
        SettingsStore::Close();
        EngineLog::AnyThreadMessage().Remove(handler);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("set aside"), std::string::npos) << warnings[0];
        EXPECT_TRUE(fs::exists(file + ".damaged"));

        SettingsStore::Open(file);
        EXPECT_EQ(SettingsStore::GetInt("CurLan"), 4);
        SettingsStore::Close();

        // The same bytes as a memory image are dropped as the file is set aside.
        SettingsStore::OpenImage(damagedBytes);
        EXPECT_FALSE(SettingsStore::HasKey("key0"));
        SettingsStore::SetInt("CurLan", 5);
        EXPECT_TRUE(SettingsStore::Save());
        SettingsStore::OpenImage(SettingsStore::CloseImage());
        EXPECT_EQ(SettingsStore::GetInt("CurLan"), 5);
        SettingsStore::Close();
    }
}

// A file the store wrote (its write-ahead header included) reads the same as a memory image, and
// the image it saves reads back.
TEST(SettingsStore, AMemoryImageReadsAndSavesAsItsFileDoes) {
    ScratchFolder folder("engine-settings-image");
    const std::string file = folder.str() + "/settings.sqlite";
    SettingsStore::Open(file);
    SettingsStore::SetString("Account", "player");
    SettingsStore::SetFloat("Volume", 0.25f);
    SettingsStore::Close();
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    SettingsStore::OpenImage(bytes);
    EXPECT_EQ(SettingsStore::GetString("Account"), "player");
    EXPECT_EQ(SettingsStore::GetFloat("Volume"), 0.25f);
    SettingsStore::SetInt("CurLan", 2);
    SettingsStore::DeleteKey("Volume");
    const std::string saved = SettingsStore::CloseImage();

    SettingsStore::OpenImage(saved);
    EXPECT_EQ(SettingsStore::GetString("Account"), "player");
    EXPECT_EQ(SettingsStore::GetInt("CurLan"), 2);
    EXPECT_FALSE(SettingsStore::HasKey("Volume"));
    SettingsStore::Close();

    // The file itself is untouched by the images.
    SettingsStore::Open(file);
    EXPECT_FALSE(SettingsStore::HasKey("CurLan"));
    SettingsStore::Close();
}

// A fault that passes (something in the way of the journal, the write-ahead log or its index)
// says nothing of the file: it stays where it is, the fault is said once, and once the way is clear
// the next open reads every row it held.
TEST(SettingsStore, APassingFaultLeavesASoundStoreInPlace) {
    namespace fs = std::filesystem;
    struct Case {
        const char* part;
        const char* says;  // the one fault line
        int reads;         // what the run reads meanwhile: the file's value, or the default
    };
    const Case cases[] = {
        {"-journal", "disk I/O error; left in place, this run's settings are kept in memory only", 0},
        {"-wal", "unable to open database file; left in place, this run's settings are kept in memory only", 0},
        {"-shm", "cannot begin a save: attempt to write a readonly database", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        ScratchFolder folder("engine-settings-passing");
        const std::string file = folder.str() + "/settings.sqlite";
        SettingsStore::Open(file);
        SettingsStore::SetInt("CurLan", 4);
        SettingsStore::Close();
        fs::create_directories(file + c.part + "/in the way");

        std::vector<std::string> faults;
        EngineLog::Listener::Handler handler{&faults, 1, [&faults](const std::string& m, const std::string&, LogType t) {
                                                 if (t == LogType::Warning || t == LogType::Error) faults.push_back(m);
                                             }};
        EngineLog::AnyThreadMessage().Add(handler);
        SettingsStore::Open(file);
        EXPECT_EQ(SettingsStore::GetInt("CurLan"), c.reads);
        SettingsStore::SetInt("Sound", 1);
        SettingsStore::Save();
        SettingsStore::Save();
        SettingsStore::Close();
        EngineLog::AnyThreadMessage().Remove(handler);
        EXPECT_FALSE(fs::exists(file + ".damaged"));
        ASSERT_EQ(faults.size(), 1u) << (faults.empty() ? "" : faults[0]);
        EXPECT_NE(faults[0].find(c.says), std::string::npos) << faults[0];

        fs::remove_all(file + c.part);
        SettingsStore::Open(file);
        EXPECT_EQ(SettingsStore::GetInt("CurLan"), 4);
        SettingsStore::Close();
    }
}

// A store its run may not write (its user lacks the permission, or the process its descriptors)
// is not the file's fault: it stays in place, what it gives is read, this run's changes are kept in
// memory and the reason is said once; a later run that may write it finds every setting it held.
// Each case runs in a child process: as another user than the file's owner (root reads and writes
// any file), or with no descriptor left to open.
TEST(SettingsStore, AStoreTheRunMayNotWriteStaysInPlaceAndIsRead) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        mode_t mode;        // the file's, after the owner's run
        bool noDescriptors;
        int reads;          // the file's value, or the default
        const char* says;   // in the one fault line
    };
    const Case cases[] = {
        {"read only", 0644, false, 4, "cannot be opened for writing (Permission denied); read as it is"},
        {"neither read nor written", 0, false, 0, "cannot be opened for writing (Permission denied), and cannot be read"},
        {"no descriptors", 0600, true, 0, "cannot be opened for writing (Too many open files), and cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
#if defined(__SANITIZE_ADDRESS__)
        // The sanitizers test memory through a pipe when they first check an object's type, and
        // with no descriptor left they take every such object for a wrong one: this case runs in
        // the trees built without them.
        if (c.noDescriptors) continue;
#endif
        ScratchFolder folder("engine-settings-not-writable");
        // Open to the other user, so that setting the file aside would be in its power.
        fs::permissions(folder.path(), fs::perms::all);
        const std::string file = folder.str() + "/settings.sqlite";
        SettingsStore::Open(file);
        SettingsStore::SetInt("CurLan", 4);
        SettingsStore::Close();
        const mode_t mode = ::geteuid() == 0 ? c.mode : (c.mode & 0500);
        ASSERT_EQ(::chmod(file.c_str(), c.noDescriptors ? 0600 : mode), 0);

        int report[2];
        ASSERT_EQ(::pipe(report), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(report[0]);
            if (c.noDescriptors) {
                const int lowest = ::dup(0);
                ::close(lowest);
                const rlimit none{static_cast<rlim_t>(lowest), static_cast<rlim_t>(lowest)};
                if (::setrlimit(RLIMIT_NOFILE, &none) != 0) ::_exit(2);
            } else if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
                ::_exit(2);
            }
            std::string faults;
            EngineLog::Listener::Handler handler{&faults, 1, [&faults](const std::string& m, const std::string&, LogType t) {
                                                     if (t == LogType::Warning || t == LogType::Error) faults += m + "\n";
                                                 }};
            EngineLog::AnyThreadMessage().Add(handler);
            SettingsStore::Open(file);
            const std::string seen = std::to_string(SettingsStore::GetInt("CurLan")) + "\n";
            SettingsStore::SetInt("CurLan", 6);
            const bool saved = SettingsStore::Save();
            const std::string inMemory = std::to_string(SettingsStore::GetInt("CurLan")) + "\n";
            SettingsStore::Close();
            EngineLog::AnyThreadMessage().Remove(handler);
            const std::string out = seen + inMemory + (saved ? "saved\n" : "not saved\n") + faults;
            if (::write(report[1], out.data(), out.size()) != static_cast<ssize_t>(out.size())) ::_exit(3);
            ::_exit(0);
        }
        ::close(report[1]);
        std::string told;
        char buffer[512];
        for (ssize_t n; (n = ::read(report[0], buffer, sizeof buffer)) > 0;) told.append(buffer, static_cast<std::size_t>(n));
        ::close(report[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        std::istringstream lines(told);
        std::string seen, inMemory, saved, fault, more;
        std::getline(lines, seen);
        std::getline(lines, inMemory);
        std::getline(lines, saved);
        std::getline(lines, fault);
        EXPECT_EQ(seen, std::to_string(c.reads)) << told;
        EXPECT_EQ(inMemory, "6") << "the run's change is kept while it runs";
        EXPECT_EQ(saved, "not saved");
        EXPECT_NE(fault.find(file + " " + c.says), std::string::npos) << told;
        EXPECT_FALSE(std::getline(lines, more)) << "the fault is said once\n" << told;

        EXPECT_FALSE(fs::exists(file + ".damaged"));
        ::chmod(file.c_str(), 0600);
        SettingsStore::Open(file);
        EXPECT_EQ(SettingsStore::GetInt("CurLan"), 4) << "the file holds what it held";
        SettingsStore::Close();
    }
}

// A process killed in the middle of a save must leave the previous save whole.
TEST(SettingsStore, KilledMidSaveKeepsTheLastSave) {
    ScratchFolder folder("engine-settings-kill");
    std::string file = folder.str() + "/settings.sqlite";
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SettingsStore::Open(file);
        for (int i = 0; i < 200; ++i) SettingsStore::SetInt("k" + std::to_string(i), i);
        SettingsStore::SetString("name", "first");
        if (!SettingsStore::Save()) ::_exit(3);
        for (int i = 0; i < 200; ++i) SettingsStore::SetInt("k" + std::to_string(i), -i);
        SettingsStore::DeleteKey("name");
        SettingsStore::SetSaveObserver([](int rows) {
            if (rows == 100) ::kill(::getpid(), SIGKILL);
        });
        SettingsStore::Save();
        ::_exit(4);
    }
    int status = 0;
    ASSERT_EQ(child, ::waitpid(child, &status, 0));
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
    ASSERT_EQ(SIGKILL, WTERMSIG(status));

    SettingsStore::Open(file);
    for (int i = 0; i < 200; ++i) ASSERT_EQ(i, SettingsStore::GetInt("k" + std::to_string(i), -1)) << i;
    EXPECT_EQ("first", SettingsStore::GetString("name"));
    SettingsStore::SetInt("k0", 42);  // the recovered file takes saves again
    ASSERT_TRUE(SettingsStore::Save());
    SettingsStore::Open(file);
    EXPECT_EQ(42, SettingsStore::GetInt("k0"));
    SettingsStore::Close();
}

// The store holds the account name: its folder, its file and its journal files are its user's only,
// whatever the umask, and closing it leaves no journal behind.
TEST(SettingsStore, OnlyItsUserCanReadItAndClosingLeavesNoJournal) {
    ScratchFolder scratch("engine-settings-mode");
    const std::filesystem::path folder = scratch.path() / "made by the store";
    const std::filesystem::path file = folder / "settings.sqlite";
    const mode_t previous = ::umask(0);
    SettingsStore::Open(file.string());
    SettingsStore::SetString("account", "demo");
    ASSERT_TRUE(SettingsStore::Save());
    ::umask(previous);
    EXPECT_EQ(0700u, ModeOf(folder));
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const std::filesystem::path part = file.string() + suffix;
        ASSERT_TRUE(std::filesystem::exists(part)) << part;
        EXPECT_EQ(0600u, ModeOf(part)) << part;
    }
    SettingsStore::Close();
    EXPECT_FALSE(std::filesystem::exists(file.string() + "-wal"));
    EXPECT_FALSE(std::filesystem::exists(file.string() + "-shm"));

    ::chmod(file.c_str(), 0644);  // a file from before: narrowed when opened
    SettingsStore::Open(file.string());
    EXPECT_EQ("demo", SettingsStore::GetString("account"));
    EXPECT_EQ(0600u, ModeOf(file));
    SettingsStore::Close();
}

TEST(CredentialStore, OnlyItsUserCanReadTheFile) {
    ScratchFolder scratch("engine-credentials");
    std::string folder = scratch.str();
    std::string file = folder + "/credentials";
    CredentialStore::SetPath(file);
    mode_t previous = ::umask(0);  // a careless umask must not widen the file
    ASSERT_TRUE(CredentialStore::Set("LAST_SELECT_SEVER_TOKEN_7", "s3cret"));
    ::umask(previous);
    struct stat info {};
    ASSERT_EQ(0, ::stat(file.c_str(), &info));
    EXPECT_EQ(0600u, info.st_mode & 0777);
    EXPECT_EQ("s3cret", CredentialStore::Get("LAST_SELECT_SEVER_TOKEN_7"));
    EXPECT_FALSE(CredentialStore::Get("token"));

    ::chmod(file.c_str(), 0644);  // widened behind the store's back: closed again on the next read
    EXPECT_TRUE(CredentialStore::Has("LAST_SELECT_SEVER_TOKEN_7"));
    ASSERT_EQ(0, ::stat(file.c_str(), &info));
    EXPECT_EQ(0600u, info.st_mode & 0777);

    EXPECT_TRUE(CredentialStore::Delete("LAST_SELECT_SEVER_TOKEN_7"));
    EXPECT_FALSE(CredentialStore::Has("LAST_SELECT_SEVER_TOKEN_7"));

    // A failed write names the key in the log, never the value.
    std::string logged;
    Delegate<void(const std::string&, const std::string&, LogType)> capture =
        [&](const std::string& m, const std::string&, LogType) { logged += m; };
    EngineLog::AnyThreadMessage() += capture;
    EngineLog::SetStderrLevel("none");
    CredentialStore::SetPath(folder + "/missing-folder/credentials");
    EXPECT_FALSE(CredentialStore::Set("token", "hunter2"));
    EngineLog::AnyThreadMessage() -= capture;
    EngineLog::SetStderrLevel("warning");
    EXPECT_NE(std::string::npos, logged.find("token"));
    EXPECT_EQ(std::string::npos, logged.find("hunter2"));
}

}  // namespace
}  // namespace engine
