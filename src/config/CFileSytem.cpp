#include "config/CFileSytem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <cstring>
#include <algorithm>
#include <memory>
#include <mutex>
#include <span>
#include <stdexcept>

#include "config/CPathManager.h"
#include "config/ConfigUtil.h"
#include "config/rules/AssetName.h"
#include "engine/EngineLog.h"
#include "engine/WebRequest.h"
#include "foundation/OrbexUtil.h"

namespace {

std::string format2(const char* pattern, const std::string& a, const std::string& b) {
    std::string s = pattern;
    s.replace(s.find("{0}"), 3, a);
    s.replace(s.find("{1}"), 3, b);
    return s;
}

}  // namespace

namespace {

// The buffer of the decoded bytes a table kept last and let go: the next reader without a buffer
// of its own inflates into it. One at a time, from any thread; never destroyed, since tables let
// their bytes go at exit.
class SpareDecoded {
public:
    static SpareDecoded& Instance() {
        static SpareDecoded* spare = new SpareDecoded;
        return *spare;
    }
    // The spare when it holds at least n bytes (its size in capacity), else null.
    std::unique_ptr<std::uint8_t[]> Take(std::size_t n, std::size_t& capacity) {
        std::lock_guard lock(mutex_);
        if (!data_ || capacity_ < n) return nullptr;
        capacity = capacity_;
        return std::move(data_);
    }
    // The buffer let go last is the likeliest to fit the next file: a reload clears a table and at
    // once reads it again.
    void Give(std::unique_ptr<std::uint8_t[]> data, std::size_t capacity) {
        std::unique_ptr<std::uint8_t[]> old;
        std::lock_guard lock(mutex_);
        old = std::move(data_);
        data_ = std::move(data);
        capacity_ = capacity;
    }

private:
    std::mutex mutex_;
    std::unique_ptr<std::uint8_t[]> data_;
    std::size_t capacity_ = 0;
};

// A byte buffer for the files and the decoded tables of a whole pass: it grows to the largest
// and stays there, and neither a resize nor a growth clears what is about to be overwritten.
class ScratchBytes {
public:
    // reusesSpare: a buffer that starts afresh takes the spare a kept table let go.
    explicit ScratchBytes(bool reusesSpare = false) : reusesSpare_(reusesSpare) {}
    std::uint8_t* data() { return data_.get(); }
    const std::uint8_t* data() const { return data_.get(); }
    std::size_t size() const { return size_; }
    std::size_t capacity() const { return capacity_; }
    std::span<std::uint8_t> span() { return {data_.get(), size_}; }
    // size n; the bytes are not initialised, and those below keep survive a growth.
    void resize(std::size_t n, std::size_t keep = 0) {
        if (n > capacity_) {
            std::size_t room = n;
            std::unique_ptr<std::uint8_t[]> grown;
            if (keep == 0 && reusesSpare_) grown = SpareDecoded::Instance().Take(n, room);
            if (!grown) grown = std::make_unique_for_overwrite<std::uint8_t[]>(n);
            if (keep > 0) std::memcpy(grown.get(), data_.get(), std::min(keep, size_));
            data_ = std::move(grown);
            capacity_ = room;
        }
        size_ = n;
    }
    // The buffer itself, handed over; this one starts again empty.
    std::unique_ptr<CFileSytem::KeptBytes> Release() {
        auto kept = std::make_unique<CFileSytem::KeptBytes>(std::move(data_), capacity_);
        size_ = capacity_ = 0;
        return kept;
    }

private:
    std::unique_ptr<std::uint8_t[]> data_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
    bool reusesSpare_;
};

// Reads the whole of a regular file of at most MaxFileBytes into bytes (resized to fit): name is
// opened relative to the folder handle dir (AT_FDCWD: as it stands), path is how errors name it.
// False, with nothing read, when absentIsFalse is set and there is no such file; every other failure
// throws.
template <class Buffer>
bool readFileInto(int dir, const char* name, std::string_view path, Buffer& bytes, bool absentIsFalse) {
    // Opened without blocking, so that a FIFO in the data folder cannot hold the client on open;
    // only a regular file is read, and only up to the cap.
    const int fd = ::openat(dir, name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (absentIsFalse && (errno == ENOENT || errno == ENOTDIR)) return false;
        throw std::runtime_error("cannot open " + std::string(path) + ": " + std::strerror(errno));
    }
    struct FileCloser {
        int fd;
        ~FileCloser() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) throw std::runtime_error("cannot read " + std::string(path) + ": " + std::strerror(errno));
    if (!S_ISREG(info.st_mode)) throw std::runtime_error(std::string(path) + " is not a regular file");
    const auto size = static_cast<std::uint64_t>(info.st_size);
    if (size > CFileSytem::MaxFileBytes)
        throw std::runtime_error(std::string(path) + " is " + std::to_string(size) + " bytes, more than the " +
                                 std::to_string(CFileSytem::MaxFileBytes) + " a table file may have");
    bytes.resize(static_cast<std::size_t>(size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw std::runtime_error("cannot read " + std::string(path) + ": " + std::strerror(errno));
        if (n == 0) throw std::runtime_error("cannot read " + std::string(path) + ": the file ended early");
        done += static_cast<std::size_t>(n);
    }
    return true;
}

template <class Buffer>
bool readFileInto(const std::string& path, Buffer& bytes, bool absentIsFalse) {
    return readFileInto(AT_FDCWD, path.c_str(), path, bytes, absentIsFalse);
}

// The table folders a batch of table reads has opened on this thread (see CFileSytem::TableBatch):
// each folder once, its files then opened relative to it, and a missing folder remembered, so
// that a batch of 198 files walks each folder's path once instead of once per file.
struct FolderHandles {
    static constexpr int kMissing = -2;
    int depth = 0;
    std::vector<std::pair<std::string, int>> folders;  // folder path -> handle, or kMissing

    // The handle of folder, kMissing when it is not there, or AT_FDCWD outside a batch and when it
    // cannot be opened for another reason (the file's own open then reports that, as before).
    int Find(std::string_view folder) {
        if (depth == 0) return AT_FDCWD;
        for (const auto& [path, fd] : folders)
            if (path == folder) return fd;
        const std::string name(folder);
        const int fd = ::open(name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0 && errno != ENOENT && errno != ENOTDIR) return AT_FDCWD;
        folders.emplace_back(name, fd < 0 ? kMissing : fd);
        return folders.back().second;
    }
    void CloseAll() {
        for (const auto& [path, fd] : folders)
            if (fd >= 0) ::close(fd);
        folders.clear();
    }
};

FolderHandles& folderHandles() {
    thread_local FolderHandles handles;
    return handles;
}

// Reads root + "/" + relativePath, through the batch's handle of its folder when there is one.
// Like readFileInto; a folder known to be missing is a missing file.
bool readTableFileInto(const std::string& root, const std::string& relativePath, ScratchBytes& bytes,
                       bool absentIsFalse) {
    // The thread's path text keeps its room from one file to the next.
    thread_local std::string path;
    path.assign(root).append("/").append(relativePath);
    const std::size_t slash = path.rfind('/');
    const int dir = folderHandles().Find(std::string_view(path).substr(0, slash));
    if (dir == FolderHandles::kMissing) {
        if (absentIsFalse) return false;
        return readFileInto(path, bytes, false);  // reports the missing file as an open always has
    }
    if (dir == AT_FDCWD) return readFileInto(path, bytes, absentIsFalse);
    return readFileInto(dir, path.c_str() + slash + 1, path, bytes, absentIsFalse);
}

}  // namespace

CFileSytem::TableBatch::TableBatch() { ++folderHandles().depth; }

CFileSytem::TableBatch::~TableBatch() {
    FolderHandles& handles = folderHandles();
    if (--handles.depth == 0) handles.CloseAll();
}

namespace {

// One inflater and its buffers for every table file a thread reads, so that a reload of all the
// tables sets up no inflater and grows no buffer per file.
class TableReader {
public:
    TableReader() = default;
    TableReader(const TableReader&) = delete;
    TableReader& operator=(const TableReader&) = delete;
    ~TableReader() {
        if (ready_) inflateEnd(&zs_);
    }

    ScratchBytes packed;
    ScratchBytes decoded{true};
    bool busy = false;

    // Descrambles bytes in place and inflates them into out (sized to the decoded length).
    template <class Buffer>
    void Inflate(std::span<std::uint8_t> bytes, Buffer& out) {
        OrbexUtil::Encypt(bytes);
        if (!ready_) {
            if (inflateInit2(&zs_, -MAX_WBITS) != Z_OK) throw std::runtime_error("inflate init failed");
            ready_ = true;
        } else if (inflateReset(&zs_) != Z_OK) {
            throw std::runtime_error("inflate reset failed");
        }
        zs_.next_in = bytes.data();
        zs_.avail_in = static_cast<uInt>(bytes.size());
        // A guess that saves most regrowth: table data deflates to roughly a quarter. The thread's
        // buffer keeps the room of the largest table it has inflated.
        Grow(out, std::min(std::max(out.capacity(), bytes.size() * 4 + 1024), CFileSytem::kMaxTableBytes), 0);
        std::size_t have = 0;
        for (;;) {
            if (have == out.size()) {
                if (have >= CFileSytem::kMaxTableBytes)
                    throw std::runtime_error("inflates past the " + std::to_string(CFileSytem::kMaxTableBytes >> 20) +
                                             " MiB a table may hold");
                Grow(out, std::min(out.size() * 2, CFileSytem::kMaxTableBytes), have);
            }
            zs_.next_out = out.data() + have;
            zs_.avail_out = static_cast<uInt>(std::min<std::size_t>(out.size() - have, UINT32_MAX));
            // Asked to finish, the inflater keeps no copy of the last 32 KiB of output when the
            // stream ends in the room given, which for most tables is the whole of their bytes a
            // second time. Short of room it keeps one and goes on in the next call.
            const int rc = inflate(&zs_, Z_FINISH);
            have = static_cast<std::size_t>(zs_.next_out - out.data());
            if (rc == Z_STREAM_END) break;
            if (rc != Z_BUF_ERROR) throw std::runtime_error(zs_.msg ? zs_.msg : "inflate failed");
            // Not finished with room left: the input ended first.
            if (zs_.avail_out != 0) throw std::runtime_error("truncated deflate stream");
        }
        out.resize(have);
    }

private:
    static void Grow(ScratchBytes& out, std::size_t n, std::size_t keep) { out.resize(n, keep); }
    static void Grow(std::vector<std::uint8_t>& out, std::size_t n, std::size_t) { out.resize(n); }

    z_stream zs_{};
    bool ready_ = false;
};

TableReader& threadReader() {
    thread_local TableReader reader;
    return reader;
}

// The decoded buffer whose bytes this thread's ReadTableFile callback is looking at, for
// TakeDecoded; set for the length of the callback.
thread_local ScratchBytes* lentDecoded = nullptr;

// Hands reader's decoded bytes to use, lent for the call.
void lendDecoded(TableReader& reader, const std::function<void(const std::span<const std::uint8_t>* decoded)>& use) {
    const std::span<const std::uint8_t> decoded(reader.decoded.data(), reader.decoded.size());
    ScratchBytes* const outer = lentDecoded;
    lentDecoded = &reader.decoded;
    struct Restore {
        ScratchBytes* outer;
        ~Restore() { lentDecoded = outer; }
    } restore{outer};
    use(&decoded);
}

// The thread's reader, or a fresh one when a load runs inside another load's callback.
class ReaderLease {
public:
    ReaderLease() : shared_(threadReader()) {
        if (shared_.busy) {
            own_ = std::make_unique<TableReader>();
        } else {
            shared_.busy = true;
        }
    }
    ~ReaderLease() {
        if (!own_) shared_.busy = false;
    }
    TableReader& operator*() { return own_ ? *own_ : shared_; }
    TableReader* operator->() { return &**this; }

private:
    TableReader& shared_;
    std::unique_ptr<TableReader> own_;
};

}  // namespace

std::vector<std::uint8_t> CFileSytem::DecompressBytes(std::vector<std::uint8_t>& bytes) {
    ReaderLease reader;
    std::vector<std::uint8_t> out;
    reader->Inflate(bytes, out);
    return out;
}

std::vector<std::uint8_t> CFileSytem::ReadAllBytes(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    readFileInto(path, bytes, false);
    return bytes;
}

std::vector<std::uint8_t> CFileSytem::DecompressFile(const std::string& path) {
    auto bytes = ReadAllBytes(path);
    return DecompressBytes(bytes);
}

namespace {
// A downloaded table that does not decode stays current in the update record and would be tried,
// and fail, at every start with the packaged rows read instead: set aside, the next start's repair
// fetches it again. The copy is kept for a look. What became of it, for the log line.
std::string setAsideDownloaded(const std::string& file) {
    const std::string aside = file + ".damaged";
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    if (!error) return "set aside as " + aside + ", the next start fetches it again";
    return "it cannot be set aside (" + error.message() + ")";
}
}  // namespace

void CFileSytem::ReadTableFile(const std::string& relativePath, const std::string& packagedRoot,
                               const std::function<void(const std::span<const std::uint8_t>* decoded)>& use) {
    ReaderLease reader;
    const std::string& outerRoot = CPathManager::Instance().outerRootDir;
    // The downloaded copy first: trying to open it is the probe, so an absent copy costs one call.
    if (!outerRoot.empty()) {
        bool read = false, sound = false;
        try {
            read = readTableFileInto(outerRoot, relativePath, reader->packed, true);
        } catch (const std::exception& e) {
            ConfigUtil::LogError(format2("read binary file error1 {0} {1}", relativePath, e.what()));
        }
        try {
            if (read) {
                reader->Inflate(reader->packed.span(), reader->decoded);
                sound = true;
            }
        } catch (const std::exception& e) {
            ConfigUtil::LogError(format2("read binary file error1 {0} {1}", relativePath,
                                         std::string(e.what()) + "; " + setAsideDownloaded(outerRoot + "/" + relativePath)));
        }
        if (sound) return lendDecoded(*reader, use);
    }
    if (packagedRoot.empty()) return use(nullptr);
    // The packaged folder is a plain folder here, so a synchronous file read stands in for the
    // engine's request on it.
    try {
        readTableFileInto(packagedRoot, relativePath, reader->packed, false);
    } catch (const std::exception& e) {
        ConfigUtil::LogError(format2("read binary file error2 {0} {1}", relativePath, e.what()));
        return use(nullptr);
    }
    reader->Inflate(reader->packed.span(), reader->decoded);
    lendDecoded(*reader, use);
}

CFileSytem::KeptBytes::~KeptBytes() {
    if (data_) SpareDecoded::Instance().Give(std::move(data_), capacity_);
}

std::unique_ptr<CFileSytem::KeptBytes> CFileSytem::TakeDecoded(std::span<const std::uint8_t> decoded) {
    ScratchBytes* const lent = lentDecoded;
    if (lent == nullptr || lent->data() == nullptr || decoded.data() != lent->data() || decoded.size() != lent->size())
        return nullptr;
    return lent->Release();
}

std::optional<std::vector<std::uint8_t>> CFileSytem::ReadBinaryFileWithBackup(const std::string& relativePath,
                                                                              const std::string& packagedRoot) {
    std::optional<std::vector<std::uint8_t>> result;
    ReadTableFile(relativePath, packagedRoot, [&](const std::span<const std::uint8_t>* decoded) {
        if (decoded) result.emplace(decoded->begin(), decoded->end());
    });
    return result;
}

namespace {

bool isWebPath(const std::string& path) { return path.find("://") != std::string::npos; }

std::shared_ptr<engine::WebRequest> fetchBlocking(const std::string& url) {
    auto request = engine::WebRequest::Get(url);
    request->Send();
    request->Wait();
    return request;
}

bool fetchFailed(const engine::WebRequest& request) { return request.result() != engine::WebResult::Success; }

std::string readText(const std::string& path) {
    std::vector<std::uint8_t> bytes = CFileSytem::ReadAllBytes(path);
    std::size_t skip = bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF ? 3 : 0;
    return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(skip), bytes.end());
}

bool writeWhole(const std::string& path, const std::string& text, const std::string& nameForLog, std::string* why) {
    const auto failed = [&](const std::string& reason) {
        ConfigUtil::LogError(format2("write string file error1 {0} {1}", nameForLog, reason));
        if (why) *why = reason;
        return false;
    };
    std::error_code ec;
    const std::filesystem::path target(path);
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    const std::string temp = path + ".tmp";
    // Whatever stands at the temporary name goes first: a link left there would be written through.
    std::filesystem::remove(temp, ec);
    {
        errno = 0;
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.close();
        if (!out) {
            // The system's reason (a full disk, a folder that cannot be written), caught before the
            // clean-up can change it.
            const int error = errno;
            std::filesystem::remove(temp, ec);
            return failed("cannot write " + temp + (error != 0 ? std::string(": ") + std::strerror(error) : ""));
        }
    }
    std::filesystem::rename(temp, target, ec);
    if (ec) {
        const std::string reason = ec.message();
        std::filesystem::remove(temp, ec);
        return failed(reason);
    }
    return true;
}

}  // namespace

std::string CFileSytem::RelativePathToOutterPath(const std::string& relativePath) {
    return CPathManager::Instance().outerRootDir + "/" + relativePath;
}

std::string CFileSytem::RelativePathToBackupPath(const std::string& backupDir, const std::string& relativePath) {
    return backupDir + "/" + relativePath;
}

std::string CFileSytem::ReadAStringFile(const std::string& filePath) {
    if (isWebPath(filePath)) {
        auto request = fetchBlocking(filePath);
        return fetchFailed(*request) ? std::string() : request->body();
    }
    try {
        std::error_code ec;
        if (!std::filesystem::exists(filePath, ec)) return {};
        return readText(filePath);
    } catch (const std::exception&) {
        return {};
    }
}

std::optional<std::vector<std::uint8_t>> CFileSytem::ReadBinaryFile(const std::string& filePath) {
    if (isWebPath(filePath)) {
        auto request = fetchBlocking(filePath);
        if (fetchFailed(*request)) return std::nullopt;
        return std::vector<std::uint8_t>(request->body().begin(), request->body().end());
    }
    try {
        return ReadAllBytes(filePath);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string CFileSytem::ReadAStringFileWithBackup(const std::string& relativeFile, const std::string& backUpDir) {
    const std::string outer = RelativePathToOutterPath(relativeFile);
    std::error_code ec;
    if (std::filesystem::exists(outer, ec)) {
        try {
            return readText(outer);
        } catch (const std::exception& e) {
            ConfigUtil::LogError(format2("read string file error1 {0} {1}", relativeFile, e.what()));
            return {};
        }
    }
    if (backUpDir.empty()) return {};
    const std::string backup = RelativePathToBackupPath(backUpDir, relativeFile);
    engine::EngineLog::Log("ReadAStringFileWithBackup=========" + backup);
    auto request = fetchBlocking(backup);
    if (fetchFailed(*request)) {
        ConfigUtil::LogError(format2("read string file error2 {0} {1}", relativeFile, request->error()));
        return {};
    }
    return request->body();
}

bool CFileSytem::WriteAStringFile(const std::string& relativeFile, const std::string& text) {
    return writeWhole(RelativePathToOutterPath(relativeFile), text, relativeFile, nullptr);
}

bool CFileSytem::WriteStringToFile(const std::string& file, const std::string& text, std::string* why) {
    return writeWhole(file, text, file, why);
}

void CFileSytem::DeleteFile(const std::string& path) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::symlink_status(path, ec);
    if (!std::filesystem::exists(status)) return;
    // A folder standing where a file was named is no file to delete: an empty one would go too.
    if (std::filesystem::is_directory(status)) {
        engine::EngineLog::Error("a folder stands where a file was named; it stays (" + path + ")");
        return;
    }
    std::filesystem::remove(path, ec);
    if (ec) engine::EngineLog::Error(ec.message() + " (" + path + ")");
}

void CFileSytem::DeleteDirectory(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_directory(std::filesystem::symlink_status(path, ec))) return;
    std::filesystem::remove_all(path, ec);
    if (ec) engine::EngineLog::Error(ec.message() + " (" + path + ")");
}

bool CFileSytem::CopyFile(const std::string& sourcePath, const std::string& destPath) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(sourcePath, ec)) return false;
    CheckDirectory(destPath);
    std::filesystem::copy_file(sourcePath, destPath, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) {
        engine::EngineLog::Error(ec.message() + " (" + sourcePath + " -> " + destPath + ")");
        return false;
    }
    return true;
}

void CFileSytem::CheckDirectory(const std::string& path) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (folder.empty()) return;
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec)) return;
    std::filesystem::create_directories(folder, ec);
    if (ec) engine::EngineLog::Error(ec.message() + " (" + folder.string() + ")");
}

std::optional<std::string> CFileSytem::SafeJoin(const std::string& root, const std::string& relativeName) {
    if (root.empty() || relativeName.find('\0') != std::string::npos || !AssetName::IsSafe(relativeName))
        return std::nullopt;
    std::size_t start = 0;
    while (start <= relativeName.size()) {
        const std::size_t end = std::min(relativeName.find('/', start), relativeName.size());
        const std::string_view segment = std::string_view(relativeName).substr(start, end - start);
        if (segment.empty() || segment == ".") return std::nullopt;
        start = end + 1;
    }
    // Links already on disk are followed, so a folder link planted under the root cannot carry a
    // write outside it.
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::weakly_canonical(root, ec);
    if (ec) return std::nullopt;
    const std::filesystem::path joined = std::filesystem::weakly_canonical(base / relativeName, ec);
    if (ec) return std::nullopt;
    const std::string baseText = base.string() + "/";
    const std::string joinedText = joined.string();
    if (joinedText.compare(0, baseText.size(), baseText) != 0) return std::nullopt;
    return root + "/" + relativeName;
}
