/*
 * Keeps named string values as one JSON object in a file. Get, Set and Delete take the same mutex,
 * resolve the path and read the file anew, so only the path is cached between calls. Set and
 * Delete change the parsed object and write it back whole. Load returns nullopt when the file must
 * not be touched and an empty object when there is nothing usable in it, and the callers depend on
 * that difference.
 */
#include "engine/CredentialStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/EngineLog.h"
#include "engine/JsonParse.h"
#include "engine/UnsavedFiles.h"

namespace engine {
namespace {

struct CredentialState {
    std::mutex mutex;
    std::optional<std::string> path;
};

CredentialState& CredentialShared() {
    // Allocated once and never deleted, so the mutex still exists for calls made during static
    // destruction.
    static CredentialState* state = new CredentialState;
    return *state;
}

// The caller must hold the mutex. The default path is worked out on first use and then kept until
// SetPath replaces it.
std::string PathLocked(CredentialState& s) {
    if (!s.path) s.path = Application::persistentDataPath() + "/credentials";
    return *s.path;
}

// Reads the whole file, refusing one that another user owns and closing a
// mode that lets anyone else in.
std::optional<nlohmann::json> Load(const std::string& path) {
    // With O_NOFOLLOW a symbolic link in the last path component makes the open fail, which ends
    // in nullopt below.
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        // A file that does not exist yet is an empty store, so the first Set can create it.
        if (errno == ENOENT) return nlohmann::json::object();
        EngineLog::Error("credential store: cannot open " + path + ": " + std::strerror(errno));
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || info.st_uid != ::geteuid()) {
        ::close(fd);
        EngineLog::Error("credential store: " + path + " belongs to another user");
        return std::nullopt;
    }
    // The mask covers the group and other bits: 0644 & 0077 is 0044, so that file is set to 0600.
    // Working on the descriptor changes the very file whose owner was checked.
    if ((info.st_mode & 0077) != 0) ::fchmod(fd, 0600);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    ::close(fd);
    // The parser's message quotes the text it read last: a secret must not reach the log.
    auto json = ParseJson(text);
    // Anything but a JSON object counts as an empty store, so the next Set replaces it.
    if (!json.is_object()) {
        EngineLog::Error("credential store: " + path + " is not readable and is ignored");
        return nlohmann::json::object();
    }
    return json;
}

// Writes a fresh file beside the old one and renames it over, so a crash
// leaves either the old content or the new.
bool WriteCredentialFile(const std::string& path, const nlohmann::json& json) {
    // The same folder keeps both names on one file system, which rename needs. A leftover from an
    // interrupted write is removed first, or O_EXCL would refuse to create the file.
    std::string temporary = path + ".new";
    ::unlink(temporary.c_str());
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    std::string text;
    try {
        text = json.dump();
    } catch (const nlohmann::json::exception&) {  // a value that is not UTF-8
        ::close(fd);
        ::unlink(temporary.c_str());
        return false;
    }
    bool ok = ::fchmod(fd, 0600) == 0;
    // write may take fewer bytes than asked, so the loop goes on from where it stopped.
    for (std::size_t done = 0; ok && done < text.size();) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        ok = n > 0;
        if (ok) done += static_cast<std::size_t>(n);
    }
    // Flushed before the rename, so the final name does not come to point at data that has not
    // reached the disk.
    ok = ok && ::fsync(fd) == 0;
    // close stands first in the condition so that the descriptor is released even after an earlier
    // failure.
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(temporary.c_str());
    return ok;
}

}  // namespace

void CredentialStore::SetPath(const std::string& path) {
    CredentialState& s = CredentialShared();
    std::lock_guard lock(s.mutex);
    s.path = path;
}

std::string CredentialStore::Path() {
    CredentialState& s = CredentialShared();
    std::lock_guard lock(s.mutex);
    return PathLocked(s);
}

std::optional<std::string> CredentialStore::Get(std::string_view key) {
    CredentialState& s = CredentialShared();
    std::lock_guard lock(s.mutex);
    auto json = Load(PathLocked(s));
    if (!json) return std::nullopt;
    auto it = json->find(key);
    if (it == json->end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

bool CredentialStore::Set(std::string_view key, std::string_view value) {
    CredentialState& s = CredentialShared();
    std::lock_guard lock(s.mutex);
    std::string path = PathLocked(s);
    auto json = Load(path);
    if (!json) {
        UnsavedFiles::Add(path, "it cannot be read, so it is not written over");
        return false;
    }
    (*json)[std::string(key)] = std::string(value);
    if (WriteCredentialFile(path, *json)) return true;
    // Copied before the log call, which may change errno.
    const int error = errno;
    EngineLog::Error("credential store: cannot write the entry " + std::string(key));
    UnsavedFiles::Add(path, error != 0 ? std::strerror(error) : "the write failed");
    return false;
}

bool CredentialStore::Delete(std::string_view key) {
    CredentialState& s = CredentialShared();
    std::lock_guard lock(s.mutex);
    std::string path = PathLocked(s);
    auto json = Load(path);
    if (!json) return false;
    // An absent key already meets the request, so this succeeds without rewriting the file.
    if (json->erase(std::string(key)) == 0) return true;
    if (WriteCredentialFile(path, *json)) return true;
    EngineLog::Error("credential store: cannot remove the entry " + std::string(key));
    return false;
}

}  // namespace engine
