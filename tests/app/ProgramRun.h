#pragma once
// One of the build's programs run as a shell starts it, its standard output dropped and its
// standard error kept.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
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
