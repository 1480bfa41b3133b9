// The client as its main job runs it, against faults made on purpose: one table of cases per kind
// of fault, each asserting how the run ends, its reason and what the player's folder holds after.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cerrno>
#include <chrono>
#include <cstring>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "AssembledClient.h"
#include "assets/update/GameUpdateManager.h"
#include "app/ProgramRun.h"
#include "engine/Application.h"
#include "loopserver/LoopServer.h"
#include "net/WaitManager.h"
#include "protocol/MsgDef.h"
#include "protocol/schema/account.pb.h"
#include "ui/TipManager.h"

namespace {

namespace fs = std::filesystem;

fs::path Own() { return fs::path(engine::Application::persistentDataPath()) / "loopback"; }

// The player an earlier test kept is put back as it was, whatever a case leaves in its place.
class KeptPlayerAside {
public:
    KeptPlayerAside() {
        std::error_code error;
        fs::remove_all(aside_, error);
        fs::rename(file_, aside_, error);
    }
    ~KeptPlayerAside() {
        std::error_code error;
        fs::remove_all(file_, error);
        fs::remove_all(damaged_, error);
        fs::rename(aside_, file_, error);
    }
    const fs::path& File() const { return file_; }
    const fs::path& Damaged() const { return damaged_; }

private:
    fs::path file_ = Own() / "player.json";
    fs::path aside_ = Own() / "player.json.kept-by-test";
    fs::path damaged_ = Own() / "player.json.damaged";
};

// The login road's reply of this id, in the character login's answer, with a body no decoder takes;
// `logins` counts the character logins the server was sent.
void GarbleLoginReply(loopserver::LoopServer& game, std::int32_t replyId, std::shared_ptr<int> logins) {
    auto taught = game.Taught(msg::MsgDef::CSCharacterLogin);
    game.OnFrame(msg::MsgDef::CSCharacterLogin, [taught, replyId, logins](const loopserver::ReceivedFrame& frame) {
        ++*logins;
        std::vector<loopserver::Action> steps = taught(frame);
        for (auto& step : steps)
            if (step.kind == loopserver::Action::Kind::Reply && step.id == replyId) step.body = "\xff\xff\xff\xff";
        return steps;
    });
}

}  // namespace

// Something other than a file where the loopback servers keep the player: the start sets it aside,
// says so once, serves the sample player and writes the kept file anew.
TEST_F(AssembledClient, ANonFileWhereThePlayerIsKeptIsSetAsideAndTheRunGoesOn) {
    struct Case {
        const char* name;
        void (*make)(const fs::path&);
    };
    const Case cases[] = {
        {"a folder", [](const fs::path& file) { fs::create_directories(file / "inside"); }},
        {"a link to nowhere", [](const fs::path& file) { fs::create_symlink(file.parent_path() / "nowhere", file); }},
        {"a link to a folder",
         [](const fs::path& file) {
             fs::create_directories(file.parent_path() / "a-folder");
             fs::create_directory_symlink(file.parent_path() / "a-folder", file);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeptPlayerAside kept;
        c.make(kept.File());
        ClientRun::Options options;
        options.contentDir = std::string(std::getenv("GAME_BINARY_DIR")) + "/content";
        std::string errors;
        EXPECT_TRUE(RunKeepingErrors(options, errors)) << errors;
        EXPECT_NE(errors.find(kept.File().string() + " cannot be read; set aside as " + kept.Damaged().string()),
                  std::string::npos)
            << errors;
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(kept.File()))) << "the player is kept anew";
        EXPECT_TRUE(fs::exists(fs::symlink_status(kept.Damaged())));
        fs::remove_all(Own() / "a-folder");
    }
}

// A login-time reply that does not decode: the client logs in again once, no sooner than the
// reconnect's spacing allows, and ends on the same fault the second time, naming it.
TEST_F(AssembledClient, ALoginReplyThatDoesNotDecodeTwiceEndsTheRunOnItsFault) {
    for (const std::int32_t reply : {msg::MsgDef::SCCharacterLoginResult, msg::MsgDef::SCRechargePackageList}) {
        const std::string name = reply == msg::MsgDef::SCCharacterLoginResult ? "SCCharacterLoginResult" : "SCRechargePackageList";
        SCOPED_TRACE(name);
        auto logins = std::make_shared<int>(0);
        ClientRun::Options options;
        options.contentDir = std::string(std::getenv("GAME_BINARY_DIR")) + "/content";
        options.timeoutSeconds = 60.0;
        options.teachGame = [reply, logins](loopserver::LoopServer& game, loginroad::SamplePlayer&) {
            GarbleLoginReply(game, reply, logins);
        };
        std::string errors;
        double seconds = 0;
        EXPECT_FALSE(RunKeepingErrors(options, errors, &seconds));
        EXPECT_EQ(*logins, 2) << errors;
        EXPECT_LT(seconds, 30.0) << errors;
        EXPECT_NE(errors.find("client: the start-up stopped at a dialog for the player"), std::string::npos) << errors;
        EXPECT_NE(errors.find("body of message " + name + " does not parse\n"), std::string::npos) << errors;
        // No one answers the dialog the run stopped at; the next run of this process must not find it.
        TipManager::Instance().HideDialog();
    }
}

// A stop signal at each stage of a headless run: it ends at the next frame with one line naming the
// signal and the shell's status for it, and what a clean exit keeps is kept (the settings store
// holds the account the login window saved). Ignored SIGINT, as a script's background job starts
// with, is still heard.
TEST(ClientSignals, AStopSignalEndsTheRunPromptlyWithOneLineAndItsStatus) {
    struct Case {
        const char* name;
        int signal;
        const char* after;  // the line of its standard output the signal waits for
        bool sigintIgnored;
    };
    const Case cases[] = {
        {"SIGINT during the update", SIGINT, "start-up state 65", false},
        {"SIGTERM at the login", SIGTERM, "login window:", false},
        {"SIGINT in the battle, started in the background", SIGINT, "logged in as", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = fs::path(std::getenv("GAME_PERSISTENT_DIR")) / "signalled-player";
        fs::remove_all(folder);
        RunningProgram client("src/app/client", {"--persistent", folder.string()}, "signalled", c.sigintIgnored);
        ASSERT_TRUE(client.WaitForOutput(c.after, std::chrono::seconds(100)));
        ::kill(client.Pid(), c.signal);
        const auto sent = std::chrono::steady_clock::now();
        const ProgramExit run = client.Finish(std::chrono::seconds(30));
        EXPECT_LT(std::chrono::steady_clock::now() - sent, std::chrono::seconds(10));
        EXPECT_EQ(run.status, 128 + c.signal) << run.err;
        EXPECT_EQ(run.err, std::string("client: stopped by ") + (c.signal == SIGINT ? "SIGINT" : "SIGTERM") +
                               "; what a clean exit keeps is saved\n");
        EXPECT_TRUE(fs::is_regular_file(folder / "settings.sqlite"));
        EXPECT_FALSE(fs::exists(folder / "settings.sqlite-wal")) << "the store was closed as a clean exit closes it";
        fs::remove_all(folder);
    }
}

// A second client on a folder that one is using ends at once, naming the first, and leaves the
// first one's files alone: the first then plays its battle as if alone.
TEST(ClientSignals, ASecondClientOnAFolderInUseEndsAtOnceNamingTheFirst) {
    const fs::path folder = fs::path(std::getenv("GAME_PERSISTENT_DIR")) / "shared-player";
    fs::remove_all(folder);
    RunningProgram first("src/app/client", {"--persistent", folder.string()}, "first-client");
    ASSERT_TRUE(first.WaitForOutput("loopback content server", std::chrono::seconds(60)));
    const ProgramExit second = RunProgram("src/app/client", {"--persistent", folder.string()});
    EXPECT_EQ(second.status, 1);
    EXPECT_EQ(second.err, "client: the folder " + folder.string() + " is in use by another client (pid " +
                              std::to_string(first.Pid()) + ")\n");
    const ProgramExit run = first.Finish(std::chrono::seconds(150));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.find("certificate"), std::string::npos) << run.err;
    fs::remove_all(folder);
}

namespace {

// The game server's answer to a request, edited: `edit` gets the steps the login road would run and
// the how-many-th such request this is, from 1.
void EditAnswer(loopserver::LoopServer& game, std::int32_t request,
                std::function<void(std::vector<loopserver::Action>&, int)> edit) {
    auto taught = game.Taught(request);
    auto count = std::make_shared<int>(0);
    game.OnFrame(request, [taught, edit, count](const loopserver::ReceivedFrame& frame) {
        std::vector<loopserver::Action> steps = taught ? taught(frame) : std::vector<loopserver::Action>{};
        edit(steps, ++*count);
        return steps;
    });
}

}  // namespace

// The game connection cut once the player is in: a cut right after the login's last push, or while
// the battle's result is out, is resumed on a new connection (the loopback server keeps the session
// across it; nothing logs in again), the result is sent again and answered, and the run says the
// cut once; a resume the server refuses, a cut while the battle start is out, or a start reply that
// does not decode, ends the run at once, its final line naming the cause (no one sends a battle
// start again).
TEST_F(AssembledClient, AGameConnectionCutAfterTheLoginIsResumedOrNamedAsTheRunsEnd) {
    struct Case {
        const char* name;
        std::function<void(loopserver::LoopServer&)> teach;
        bool plays;
        const char* says;
        bool refuseResume = false;
    };
    const auto cutAfterTheLogin = [](loopserver::LoopServer& game) {
        EditAnswer(game, msg::MsgDef::CSCharacterLogin, [](std::vector<loopserver::Action>& steps, int count) {
            if (count == 1) steps.push_back(loopserver::Action::Cut());
        });
    };
    const auto cutTheFirstResult = [](const std::string& partial) {
        return [partial](loopserver::LoopServer& game) {
            EditAnswer(game, msg::MsgDef::CSBattleResult, [partial](std::vector<loopserver::Action>& steps, int count) {
                if (count != 1) return;
                steps.clear();
                if (!partial.empty()) steps.push_back(loopserver::Action::Raw(partial));
                steps.push_back(loopserver::Action::Cut());
            });
        };
    };
    const Case cases[] = {
        {"a cut right after the login's last push", cutAfterTheLogin, true,
         "client: the game connection was lost; resuming the session"},
        {"a refused resume after a cut right after the login", cutAfterTheLogin, false,
         "battle: level 10101 was not asked for: the game connection was lost and the session could not be resumed: "
         "the client is back at the login window\n",
         true},
        {"a clean cut while the result is out", cutTheFirstResult(""), true,
         "client: the game connection was lost; resuming the session"},
        {"a cut within a frame while the result is out", cutTheFirstResult(std::string("\0\0\0\x40partial", 11)), true,
         "client: the game connection was lost; resuming the session"},
        {"a cut while the battle start is out",
         [](loopserver::LoopServer& game) {
             EditAnswer(game, msg::MsgDef::CSStageLevelBattleNew,
                        [](std::vector<loopserver::Action>& steps, int) { steps = {loopserver::Action::Cut()}; });
         },
         false, "battle: no start reply for level 10101: the game connection was lost\n"},
        {"a start reply that does not decode",
         [](loopserver::LoopServer& game) {
             EditAnswer(game, msg::MsgDef::CSStageLevelBattleNew, [](std::vector<loopserver::Action>& steps, int) {
                 for (auto& step : steps)
                     if (step.id == msg::MsgDef::SCStageLevelBattle) step.body = "\xff\xff\xff\xff";
             });
         },
         false,
         "battle: no start reply for level 10101: the game connection was lost (body of message SCStageLevelBattle does "
         "not parse)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto resumes = std::make_shared<int>(0);
        auto logins = std::make_shared<int>(0);
        ClientRun::Options options;
        options.battleClock = clock;
        options.contentDir = std::string(std::getenv("GAME_BINARY_DIR")) + "/content";
        options.teachGame = [&c, resumes, logins](loopserver::LoopServer& game, loginroad::SamplePlayer&) {
            c.teach(game);
            EditAnswer(game, msg::MsgDef::CSCharacterLogin, [logins](std::vector<loopserver::Action>&, int) { ++*logins; });
            EditAnswer(game, msg::MsgDef::CSAccountReconnect, [&c, resumes](std::vector<loopserver::Action>& steps, int) {
                ++*resumes;
                if (!c.refuseResume) return;
                msg::SCAccountReconnectResult refused;
                refused.set_resultcode(0);
                steps = {loopserver::Action::Reply(refused)};
            });
        };
        std::string errors;
        double seconds = 0;
        EXPECT_EQ(RunKeepingErrors(options, errors, &seconds), c.plays) << errors;
        EXPECT_LT(seconds, 60.0) << errors;
        EXPECT_NE(errors.find(c.says), std::string::npos) << errors;
        EXPECT_EQ(*logins, 1) << "a cut after the login is resumed, not logged in again\n" << errors;
        if (c.plays) {
            EXPECT_GE(*resumes, 1) << errors;
            EXPECT_EQ(errors.find("battle: no start reply"), std::string::npos) << errors;
        } else {
            EXPECT_TRUE(errors.ends_with(c.says)) << "the cause is the final line\n" << errors;
        }
        // A refused resume leaves the player at the login window under the network dialog.
        if (c.refuseResume) {
            EXPECT_TRUE(TipManager::IsShowing(TipElement::Dialog)) << errors;
        }
        TipManager::Instance().HideDialog();
    }
}

// A folder of the player's that refuses writes ends the update at its first refusal, not after its
// passes: the run stops at once, its line naming the folder and the system's reason.
TEST(ClientReadOnlyFolders, AFolderThatRefusesWritesEndsTheUpdateAtItsFirstRefusal) {
    for (const char* readOnly : {"android", "android/assetbundles"}) {
        SCOPED_TRACE(readOnly);
        const fs::path folder = fs::path(std::getenv("GAME_PERSISTENT_DIR")) / "read-only-content";
        fs::remove_all(folder);
        fs::create_directories(folder / readOnly);
        // Every folder above the read-only one is the other user's to write.
        fs::path open = folder;
        fs::permissions(open, fs::perms::all);
        for (const fs::path& part : fs::path(readOnly).parent_path()) fs::permissions(open /= part, fs::perms::all);
        fs::permissions(folder / readOnly, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                               fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
        const auto start = std::chrono::steady_clock::now();
        const ProgramExit run = RunProgram("src/app/client", {"--persistent", folder.string()}, true);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
        fs::permissions(folder / readOnly, fs::perms::owner_all);
        EXPECT_EQ(run.status, 1);
        const std::size_t at = run.err.rfind("client: the start-up stopped at a dialog for the player, at state 65");
        ASSERT_NE(at, std::string::npos) << run.err.substr(run.err.size() > 2000 ? run.err.size() - 2000 : 0);
        const std::string line = run.err.substr(at);
        EXPECT_NE(line.find((folder / readOnly).string()), std::string::npos) << line;
        EXPECT_NE(line.find(std::strerror(EACCES)), std::string::npos) << line;
        fs::remove_all(folder);
    }
}

// An installed file gone or set aside as damaged is fetched again by the next start, though the
// content's version has not changed, with one line for each kind; the start after that has
// nothing to repair.
TEST_F(AssembledClient, AStartFetchesAgainTheInstalledFilesThatAreGoneOrSetAside) {
    ClientRun::Options options;
    options.contentDir = std::string(std::getenv("GAME_BINARY_DIR")) + "/content";
    std::string errors;
    ASSERT_TRUE(RunKeepingErrors(options, errors)) << errors;
    const fs::path installed = fs::path(engine::Application::persistentDataPath()) / "android";
    const fs::path table = installed / "excelbyte" / "AbtestGroups.bytes";
    // The archives' manifest: every update installs it.
    const fs::path archive = installed / "assetbundles" / "assetbundles";
    ASSERT_TRUE(fs::is_regular_file(archive));
    ASSERT_TRUE(fs::is_regular_file(table));
    fs::remove(table);
    fs::rename(archive, archive.string() + ".damaged");

    for (const bool repairs : {true, false}) {
        SCOPED_TRACE(repairs ? "the start after the damage" : "the start after the repair");
        // Each start in a process of its own, as the client starts: a second archive update in one
        // process asks for a restart instead.
        GameUpdateManager::ResetRun();
        ASSERT_TRUE(RunKeepingErrors(options, errors)) << errors;
        const auto count = [&errors](const std::string& text) {
            std::size_t n = 0;
            for (auto at = errors.find(text); at != std::string::npos; at = errors.find(text, at + 1)) ++n;
            return n;
        };
        EXPECT_EQ(count("1 installed tables are missing or set aside as damaged (first AbtestGroups.bytes): fetching it "
                        "again\n"),
                  repairs ? 1u : 0u)
            << errors;
        EXPECT_EQ(count("1 installed archives are missing or set aside as damaged (first assetbundles): fetching it again\n"),
                  repairs ? 1u : 0u)
            << errors;
        EXPECT_TRUE(fs::is_regular_file(table));
        EXPECT_TRUE(fs::is_regular_file(archive));
    }
    fs::remove(archive.string() + ".damaged");
}

// A file the start must write with something in its way (a folder where the file belongs) ends
// the run with status 1 and, as its last line, the file and the system's reason; nothing after it.
TEST(ClientReadOnlyFolders, AStartWriteThatFailsEndsTheRunNamingTheFile) {
    struct Case {
        const char* name;
        const char* obstacle;  // made a folder
        const char* unsaved;   // the file the last line names
    };
    const Case cases[] = {
        {"the game-version record", "Version.txt", "Version.txt"},
        {"the credentials", "credentials", "credentials"},
        {"the settings' journal", "settings.sqlite-journal", "settings.sqlite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = fs::path(std::getenv("GAME_PERSISTENT_DIR")) / "obstructed-player";
        fs::remove_all(folder);
        fs::create_directories(folder / c.obstacle);
        const ProgramExit run = RunProgram("src/app/client", {"--persistent", folder.string()});
        EXPECT_EQ(run.status, 1) << run.err;
        const std::size_t at = run.err.rfind('\n', run.err.size() >= 2 ? run.err.size() - 2 : 0);
        const std::string last = run.err.substr(at == std::string::npos ? 0 : at + 1);
        EXPECT_TRUE(last.starts_with("client: cannot write " + (folder / c.unsaved).string() + ": ")) << run.err;
        EXPECT_TRUE(fs::is_directory(folder / c.obstacle)) << "what stood in the way is left as it was";
        fs::remove_all(folder);
    }
}

// A packaged file the start cannot do without, damaged: the start ends at once, its last line
// naming the file, not at the 120 s limit on a screen that never moves, nor on a question about a
// version with no name.
TEST(ClientDamagedPackage, ADamagedPackagedFileTheStartNeedsEndsItAtOnceNamingTheFile) {
    struct Case {
        const char* file;  // in the packaged data folder
        std::string bytes;
    };
    const Case cases[] = {
        {"Version.txt", R"({"GameVersion":"1.0.9.1", garbage)"},
        {"assets/tavoskassets/gameuiprefab/startwindow.pkz", std::string(3000, '\x5a')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const fs::path root = fs::path(std::getenv("GAME_PERSISTENT_DIR")) / "damaged-package";
        fs::remove_all(root);
        fs::create_directories(root);
        fs::copy(fs::path(std::getenv("GAME_BINARY_DIR")) / "data", root / "data", fs::copy_options::recursive);
        std::ofstream(root / "data" / c.file, std::ios::binary | std::ios::trunc) << c.bytes;
        fs::create_directories(root / "player");
        const auto start = std::chrono::steady_clock::now();
        const ProgramExit run =
            RunProgram("src/app/client", {"--data", (root / "data").string(), "--persistent", (root / "player").string()});
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
        EXPECT_EQ(run.status, 1);
        const std::size_t at = run.err.rfind("\nclient: ");
        ASSERT_NE(at, std::string::npos) << run.err;
        const std::string last = run.err.substr(at + 1);
        EXPECT_TRUE(last.starts_with("client: the start-up stopped at a dialog for the player")) << last;
        EXPECT_NE(last.find((root / "data" / c.file).string()), std::string::npos) << last;
        fs::remove_all(root);
    }
}

// A player's folder near the system's path limit: the deeper files the start writes cannot be
// made, and the run's last line says so with the system's reason, not that some list's names
// leave their folder.
TEST(ClientReadOnlyFolders, AFolderNearThePathLimitIsNamedWithTheSystemsReason) {
    const fs::path base = fs::path(std::getenv("GAME_PERSISTENT_DIR")) / "deep";
    fs::remove_all(base);
    // Deep enough that the folder and its first files fit, and the archives below them do not.
    constexpr std::size_t kLength = 4060;
    fs::path folder = base;
    while (folder.string().size() + 201 < kLength) folder /= std::string(200, 'd');
    folder /= std::string(kLength - folder.string().size() - 1, 'e');
    ASSERT_EQ(folder.string().size(), kLength);
    fs::create_directories(folder);
    const ProgramExit run = RunProgram("src/app/client", {"--persistent", folder.string()});
    EXPECT_EQ(run.status, 1);
    const std::size_t at = run.err.rfind("\nclient: ");
    ASSERT_NE(at, std::string::npos) << run.err.substr(run.err.size() > 2000 ? run.err.size() - 2000 : 0);
    const std::string last = run.err.substr(at + 1);
    EXPECT_NE(last.find(std::strerror(ENAMETOOLONG)), std::string::npos) << last;
    EXPECT_EQ(last.find("leaves its folder"), std::string::npos) << last;
    fs::remove_all(base);
}

// A game server that answers too late: the run ends on the request that went unanswered, not on
// whatever the client logged as it closed the connection.
TEST_F(AssembledClient, ALoginTheServerAnswersTooLateIsTheRunsLastWords) {
    ClientRun::Options options;
    options.contentDir = std::string(std::getenv("GAME_BINARY_DIR")) + "/content";
    options.timeoutSeconds = 60.0;
    options.teachGame = [](loopserver::LoopServer& game, loginroad::SamplePlayer&) {
        auto taught = game.Taught(msg::MsgDef::CSLogin);
        game.OnFrame(msg::MsgDef::CSLogin, [taught](const loopserver::ReceivedFrame& frame) {
            std::vector<loopserver::Action> steps{loopserver::Action::Delay(std::chrono::seconds(30))};
            for (auto& step : taught(frame)) steps.push_back(std::move(step));
            return steps;
        });
    };
    std::string errors;
    EXPECT_FALSE(RunKeepingErrors(options, errors));
    const std::string timedOut = "the game server did not answer CSLogin within 10 s";
    EXPECT_EQ(WaitManager::FirstTimeOut, timedOut);
    const std::size_t at = errors.rfind("client: ");
    ASSERT_NE(at, std::string::npos) << errors;
    // A run after another in this process meets a fault the earlier one left (its entry object is
    // still about), which is logged first and so outranks the silence.
    const std::string last = errors.substr(at);
    EXPECT_TRUE(last.find(timedOut) != std::string::npos || last.find("AppEngine is Single Instance!") != std::string::npos)
        << errors;
    TipManager::Instance().HideDialog();
}

namespace {

// The client run to its end with the disk full from the moment `after` shows in its standard
// output: past it no file grows by a byte (a file-size limit of 0, its signal ignored, refuses a
// write that extends a file as a full disk refuses new blocks). Its output goes through pipes,
// which the limit does not reach; its standard output is kept in `out`.
ProgramExit RunFillingTheDisk(const std::vector<std::string>& args, const std::string& after, std::string& output) {
    const std::string exe = std::string(std::getenv("GAME_BINARY_DIR")) + "/src/app/client";
    std::vector<std::string> argv{exe};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargs;
    for (auto& a : argv) cargs.push_back(a.data());
    cargs.push_back(nullptr);
    int out[2], err[2];
    ProgramExit exit;
    if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) return exit;
    exit.pid = ::fork();
    if (exit.pid == 0) {
        ::dup2(out[1], 1);
        ::dup2(err[1], 2);
        ::signal(SIGXFSZ, SIG_IGN);
        ::execv(exe.c_str(), cargs.data());
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    bool full = false;
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* into[2] = {&output, &exit.err};
    while ((fds[0].fd >= 0 || fds[1].fd >= 0) && ::poll(fds, 2, 150'000) > 0) {
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char buffer[4096];
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                into[i]->append(buffer, static_cast<std::size_t>(n));
                continue;
            }
            ::close(fds[i].fd);
            fds[i].fd = -1;
        }
        if (!full && output.find(after) != std::string::npos) {
            const rlimit none{0, 0};
            full = ::prlimit(exit.pid, RLIMIT_FSIZE, &none, nullptr) == 0;
        }
    }
    for (const pollfd& p : fds)
        if (p.fd >= 0) ::close(p.fd);
    int status = 0;
    ::waitpid(exit.pid, &status, 0);
    exit.status = !full ? -1 : WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return exit;
}

std::string FileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

// The disk full once the player is in: neither the settings nor the battle's log can be saved. The
// run ends with status 1 and a store's reason as its one final line (the settings are saved before
// it, so no later line follows), says each write it lost once and names both in its one summary,
// and what the store held before stays in it, not set aside.
TEST(ClientFullDisk, AFullDiskEndsTheRunOnTheStoresReasonAndLosesNothingItHeld) {
    const fs::path folder = fs::path(std::getenv("GAME_PERSISTENT_DIR")) / "full-disk-player";
    fs::remove_all(folder);
    ASSERT_EQ(RunProgram("src/app/client", {"--persistent", folder.string()}).status, 0);
    const std::string held = FileBytes(folder / "settings.sqlite");
    ASSERT_FALSE(held.empty());
    const std::string log = FileBytes(folder / "BattleLog");
    ASSERT_FALSE(log.empty());

    std::string output;
    const ProgramExit run = RunFillingTheDisk({"--persistent", folder.string()}, "logged in as", output);
    ASSERT_NE(run.status, -1) << "the disk was never made full\n" << run.err;
    EXPECT_EQ(run.status, 1) << run.err;
    const std::size_t at = run.err.rfind('\n', run.err.size() >= 2 ? run.err.size() - 2 : 0);
    const std::string last = run.err.substr(at == std::string::npos ? 0 : at + 1);
    EXPECT_TRUE(last.starts_with("client: cannot write " + folder.string() + "/")) << run.err;
    const auto count = [](const std::string& text, const std::string& start, const std::string& within) {
        int n = 0;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);)
            n += line.starts_with(start) && line.find(within) != std::string::npos ? 1 : 0;
        return n;
    };
    EXPECT_EQ(count(run.err, "client: ", ""), 1) << "one final line\n" << run.err;
    EXPECT_EQ(count(run.err, "", "BattleLog: cannot write "), 1) << "the lost log said once\n" << run.err;
    EXPECT_EQ(count(output, "not saved: ", ""), 1) << output;
    for (const std::string file : {"settings.sqlite", "BattleLog"})
        EXPECT_EQ(count(output, "not saved: ", (folder / file).string() + " ("), 1) << file << "\n" << output;
    EXPECT_EQ(FileBytes(folder / "settings.sqlite"), held) << "what the store held is kept";
    EXPECT_EQ(FileBytes(folder / "BattleLog"), log) << "the last battle's log is kept whole";
    EXPECT_FALSE(fs::exists(folder / "settings.sqlite.damaged"));
    EXPECT_FALSE(fs::exists(folder / "BattleLog.tmp")) << "a log that was not written leaves no part file";
    fs::remove_all(folder);
}

// A link to nowhere where a kept file belongs: nothing is written through it (its target stays
// unmade); a record the start rewrites whole takes the link's place, the settings store sets the
// link aside and starts afresh, and credentials it cannot read are not written over, which ends
// the run naming them.
TEST(ClientReadOnlyFolders, ALinkToNowhereWhereAKeptFileBelongsIsNeverWrittenThrough) {
    struct Case {
        const char* file;
        int status;
        const char* says;  // a line of its standard error, after the folder and the file
        bool replaced;     // the file stands in the link's place afterwards
    };
    const Case cases[] = {
        {"credentials", 1, ": it cannot be read, so it is not written over\n", false},
        {"Version.txt", 0, "", true},
        {"settings.sqlite", 0, " cannot be opened for writing by its user only; set aside as ", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const fs::path folder = fs::path(std::getenv("GAME_PERSISTENT_DIR")) / "linked-player";
        fs::remove_all(folder);
        fs::create_directories(folder);
        const fs::path target = folder / "nowhere" / "file";
        fs::create_symlink(target, folder / c.file);
        const ProgramExit run = RunProgram("src/app/client", {"--persistent", folder.string()});
        EXPECT_EQ(run.status, c.status) << run.err;
        if (*c.says) {
            EXPECT_NE(run.err.find((folder / c.file).string() + c.says), std::string::npos) << run.err;
        }
        if (c.status != 0) {
            EXPECT_TRUE(run.err.ends_with(c.says)) << "the reason is the final line\n" << run.err;
        }
        EXPECT_EQ(fs::is_regular_file(fs::symlink_status(folder / c.file)), c.replaced);
        EXPECT_FALSE(fs::exists(folder / "nowhere")) << "nothing is written through the link";
        fs::remove_all(folder);
    }
}
