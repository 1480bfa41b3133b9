#pragma once
// One of the build's programs run as a shell starts it, its standard output dropped and its
// standard error kept.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

struct ProgramExit {
    int status = -1;
    std::string err;
    pid_t pid = 0;
};

// `program` is the path below the build folder. With `asAnotherUser`, a run as root runs as the
// unprivileged "nobody" instead, for whom another user's folder without write permission is as
// read-only as it is for the player it stands for.
inline ProgramExit RunProgram(const std::string& program, const std::vector<std::string>& args,
                              bool asAnotherUser = false) {
    const std::string exe = std::string(std::getenv("GAME_BINARY_DIR")) + "/" + program;
    const std::string errFile = std::string(std::getenv("GAME_PERSISTENT_DIR")) + "/program-stderr.txt";
    std::filesystem::create_directories(std::getenv("GAME_PERSISTENT_DIR"));
    std::vector<std::string> argv{exe};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargs;
    for (auto& a : argv) cargs.push_back(a.data());
    cargs.push_back(nullptr);
    const int out = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ProgramExit exit;
    exit.pid = ::fork();
    if (exit.pid == 0) {
        ::dup2(out, 1);
        ::dup2(err, 2);
        if (asAnotherUser && ::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(126);
        ::execv(exe.c_str(), cargs.data());
        ::_exit(127);
    }
    ::close(out);
    ::close(err);
    if (exit.pid > 0) {
        int status = 0;
        ::waitpid(exit.pid, &status, 0);
        exit.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    std::ifstream in(errFile);
    std::stringstream text;
    text << in.rdbuf();
    exit.err = text.str();
    return exit;
}

// One of the build's programs started and left running, for a test that acts on it while it runs
// (a signal, a second program beside it): its standard output and error go to files of the test's
// folder, named after `tag`.
class RunningProgram {
public:
    // With `sigintIgnored`, the program starts as a background job of a script starts: SIGINT ignored.
    RunningProgram(const std::string& program, const std::vector<std::string>& args, const std::string& tag,
                   bool sigintIgnored = false) {
        const std::string exe = std::string(std::getenv("GAME_BINARY_DIR")) + "/" + program;
        const std::string folder = std::getenv("GAME_PERSISTENT_DIR");
        std::filesystem::create_directories(folder);
        outFile_ = folder + "/" + tag + "-stdout.txt";
        errFile_ = folder + "/" + tag + "-stderr.txt";
        std::vector<std::string> argv{exe};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<char*> cargs;
        for (auto& a : argv) cargs.push_back(a.data());
        cargs.push_back(nullptr);
        const int out = ::open(outFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        const int err = ::open(errFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out, 1);
            ::dup2(err, 2);
            if (sigintIgnored) ::signal(SIGINT, SIG_IGN);
            ::execv(exe.c_str(), cargs.data());
            ::_exit(127);
        }
        ::close(out);
        ::close(err);
    }
    ~RunningProgram() {
        if (pid_ > 0 && !ended_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    pid_t Pid() const { return pid_; }
    // Polls its standard output, in real time, for a line holding `text`; false when it ended or
    // the limit passed first.
    bool WaitForOutput(const std::string& text, std::chrono::milliseconds limit) {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < until) {
            if (Read(outFile_).find(text) != std::string::npos) return true;
            if (::waitpid(pid_, &status_, WNOHANG) == pid_) {
                ended_ = true;
                return Read(outFile_).find(text) != std::string::npos;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    // Waits for its end, killing it once the limit passes: its status as a shell reports it.
    ProgramExit Finish(std::chrono::milliseconds limit) {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (!ended_ && std::chrono::steady_clock::now() < until) {
            if (::waitpid(pid_, &status_, WNOHANG) == pid_) ended_ = true;
            else std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (!ended_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status_, 0);
            ended_ = true;
        }
        ProgramExit exit;
        exit.pid = pid_;
        exit.status = WIFEXITED(status_) ? WEXITSTATUS(status_) : 128 + WTERMSIG(status_);
        exit.err = Read(errFile_);
        return exit;
    }

private:
    static std::string Read(const std::string& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::string outFile_, errFile_;
    pid_t pid_ = -1;
    int status_ = 0;
    bool ended_ = false;
};
