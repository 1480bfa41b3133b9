#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Reads packed files: descrambles in place, then inflates the raw Deflate stream.
class CFileSytem {
public:
    // Throws std::runtime_error when the bytes are not a complete raw Deflate stream.
    static std::vector<std::uint8_t> DecompressBytes(std::vector<std::uint8_t>& bytes);
    // Throws std::runtime_error when the file cannot be read or inflated.
    static std::vector<std::uint8_t> DecompressFile(const std::string& path);
    // The downloaded copy under outerRootDir when it is there and sound, else the packaged copy under
    // packagedRoot; nothing when the packaged copy cannot be read. Inflate errors of the packaged
    // copy are thrown to the caller.
    static std::optional<std::vector<std::uint8_t>> ReadBinaryFileWithBackup(const std::string& relativePath,
                                                                             const std::string& packagedRoot);
    // The same choice and errors, handing the decoded bytes (null when there are none) to use. The
    // bytes live in a buffer the thread reuses for the next file, so use must not keep them.
    static void ReadTableFile(const std::string& relativePath, const std::string& packagedRoot,
                              const std::function<void(const std::vector<std::uint8_t>* decoded)>& use);

    // The largest table file read, far above any real table.
    static constexpr std::uint64_t MaxFileBytes = 256ull << 20;
    // The whole of a regular file of at most MaxFileBytes; throws std::runtime_error naming the
    // file when it cannot be opened or read, is no regular file (a folder, a FIFO) or is larger.
    static std::vector<std::uint8_t> ReadAllBytes(const std::string& path);
};
