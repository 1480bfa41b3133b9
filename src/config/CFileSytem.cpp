#include "config/CFileSytem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "config/CPathManager.h"
#include "config/ConfigUtil.h"
#include "foundation/OrbexUtil.h"

namespace {

std::string format2(const char* pattern, const std::string& a, const std::string& b) {
    std::string s = pattern;
    s.replace(s.find("{0}"), 3, a);
    s.replace(s.find("{1}"), 3, b);
    return s;
}

}  // namespace

std::vector<std::uint8_t> CFileSytem::DecompressBytes(std::vector<std::uint8_t>& bytes) {
    OrbexUtil::Encypt(bytes);
    z_stream zs{};
    if (inflateInit2(&zs, -MAX_WBITS) != Z_OK) throw std::runtime_error("inflate init failed");
    zs.next_in = bytes.data();
    zs.avail_in = static_cast<uInt>(bytes.size());
    std::vector<std::uint8_t> out;
    // A guess that saves most regrowth: table data deflates to roughly a quarter.
    out.reserve(bytes.size() * 4 + 1024);
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        if (out.size() == out.capacity()) out.reserve(out.capacity() * 2);
        const std::size_t have = out.size();
        out.resize(out.capacity());
        zs.next_out = out.data() + have;
        zs.avail_out = static_cast<uInt>(out.size() - have);
        rc = inflate(&zs, Z_NO_FLUSH);
        out.resize(out.size() - zs.avail_out);
        if (rc == Z_STREAM_END) break;
        if (rc != Z_OK) {
            const std::string msg = zs.msg ? zs.msg : (rc == Z_BUF_ERROR ? "truncated deflate stream" : "inflate failed");
            inflateEnd(&zs);
            throw std::runtime_error(msg);
        }
        if (zs.avail_in == 0 && zs.avail_out != 0) {
            inflateEnd(&zs);
            throw std::runtime_error("truncated deflate stream");
        }
    }
    inflateEnd(&zs);
    return out;
}

std::vector<std::uint8_t> CFileSytem::ReadAllBytes(const std::string& path) {
    // Opened without blocking, so that a FIFO in the data folder cannot hold the client on open;
    // only a regular file is read, and only up to the cap.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw std::runtime_error("cannot open " + path + ": " + std::strerror(errno));
    struct FileCloser {
        int fd;
        ~FileCloser() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) throw std::runtime_error("cannot read " + path + ": " + std::strerror(errno));
    if (!S_ISREG(info.st_mode)) throw std::runtime_error(path + " is not a regular file");
    const auto size = static_cast<std::uint64_t>(info.st_size);
    if (size > MaxFileBytes)
        throw std::runtime_error(path + " is " + std::to_string(size) + " bytes, more than the " +
                                 std::to_string(MaxFileBytes) + " a table file may have");
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw std::runtime_error("cannot read " + path + ": " + std::strerror(errno));
        if (n == 0) throw std::runtime_error("cannot read " + path + ": the file ended early");
        done += static_cast<std::size_t>(n);
    }
    return bytes;
}

std::vector<std::uint8_t> CFileSytem::DecompressFile(const std::string& path) {
    auto bytes = ReadAllBytes(path);
    return DecompressBytes(bytes);
}

std::optional<std::vector<std::uint8_t>> CFileSytem::ReadBinaryFileWithBackup(const std::string& relativePath,
                                                                              const std::string& packagedRoot) {
    const std::string outer = CPathManager::Instance().outerRootDir + "/" + relativePath;
    std::error_code ec;
    if (!CPathManager::Instance().outerRootDir.empty() && std::filesystem::exists(outer, ec)) {
        try {
            return DecompressFile(outer);
        } catch (const std::exception& e) {
            ConfigUtil::LogError(format2("read binary file error1 {0} {1}", relativePath, e.what()));
        }
    }
    if (packagedRoot.empty()) return std::nullopt;
    // The packaged folder is a plain folder here, so a synchronous file read stands in for the
    // engine's request on it.
    std::vector<std::uint8_t> bytes;
    try {
        bytes = ReadAllBytes(packagedRoot + "/" + relativePath);
    } catch (const std::exception& e) {
        ConfigUtil::LogError(format2("read binary file error2 {0} {1}", relativePath, e.what()));
        return std::nullopt;
    }
    return DecompressBytes(bytes);
}
