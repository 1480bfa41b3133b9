#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The file layer of the asset and table code: reads that prefer the downloaded copy, writes that
// create their folders and replace a file only once the new one is whole, deletions and copies that
// log instead of failing, and the unpacking of table bytes (descrambled in place, then inflated).
class CFileSytem {
public:
    // The most a table file may inflate to. The largest table the game ships is a few tens of KB;
    // a download listed with its right checksum that inflates further is refused before it can
    // ask for gigabytes, and the packaged copy is read as for any bad table.
    static constexpr std::size_t kMaxTableBytes = std::size_t{64} << 20;

    // outerRootDir + "/" + relativePath.
    static std::string RelativePathToOutterPath(const std::string& relativePath);
    static std::string RelativePathToBackupPath(const std::string& backupDir, const std::string& relativePath);

    // A path with "://" goes through a blocking web request. Text: "" when missing or unreadable;
    // bytes: nothing when missing or unreadable.
    static std::string ReadAStringFile(const std::string& filePath);
    static std::optional<std::vector<std::uint8_t>> ReadBinaryFile(const std::string& filePath);
    // The downloaded copy when it exists (a copy that cannot be read gives "", the backup is not
    // tried), else the copy in backUpDir, else "".
    static std::string ReadAStringFileWithBackup(const std::string& relativeFile, const std::string& backUpDir);

    // Write the text as UTF-8 to a temporary file beside the target and rename it over the target,
    // so a reader never sees half a file. False, with a log line (and the reason in `why` when
    // given), on any error.
    static bool WriteAStringFile(const std::string& relativeFile, const std::string& text);
    static bool WriteStringToFile(const std::string& file, const std::string& text, std::string* why = nullptr);

    // Missing paths are skipped silently; errors are logged, never thrown.
    static void DeleteFile(const std::string& path);
    static void DeleteDirectory(const std::string& path);
    static bool CopyFile(const std::string& sourcePath, const std::string& destPath);
    // Creates the folder that would hold the file `path`.
    static void CheckDirectory(const std::string& path);

    // The local path of a name a server or a downloaded list supplied, or nothing when the name could
    // reach outside `root`: it must be relative, with no "..", empty or "." segment, no backslash,
    // NUL or control character, and the joined path must stay under the canonical root.
    static std::optional<std::string> SafeJoin(const std::string& root, const std::string& relativeName);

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
                              const std::function<void(const std::span<const std::uint8_t>* decoded)>& use);

    // Decoded bytes that a ReadTableFile callback took over (TakeDecoded). When it goes, its buffer
    // is the one the next file read inflates into, so that a table reloaded right after its clear
    // inflates into the buffer its last load kept, with neither an allocation nor a copy.
    class KeptBytes {
    public:
        KeptBytes(std::unique_ptr<std::uint8_t[]> data, std::size_t capacity)
            : data_(std::move(data)), capacity_(capacity) {}
        ~KeptBytes();
        KeptBytes(const KeptBytes&) = delete;
        KeptBytes& operator=(const KeptBytes&) = delete;

    private:
        std::unique_ptr<std::uint8_t[]> data_;
        std::size_t capacity_;
    };
    // The buffer that holds decoded, when decoded is what this thread's ReadTableFile callback was
    // handed (the bytes stay where they are and the reader inflates its next file elsewhere); null
    // for any other bytes, which a caller that keeps them must copy.
    static std::unique_ptr<KeptBytes> TakeDecoded(std::span<const std::uint8_t> decoded);

    // While one lives on a thread, that thread's ReadTableFile opens each table folder once and
    // its files relative to it, and takes a downloaded folder that is not there for a folder
    // without copies until the last batch ends: for the loads of every table at once, which would
    // otherwise walk the same folder paths once per file. Batches nest.
    class TableBatch {
    public:
        TableBatch();
        ~TableBatch();
        TableBatch(const TableBatch&) = delete;
        TableBatch& operator=(const TableBatch&) = delete;
    };

    // The largest table file read, far above any real table.
    static constexpr std::uint64_t MaxFileBytes = 256ull << 20;
    // The whole of a regular file of at most MaxFileBytes; throws std::runtime_error naming the
    // file when it cannot be opened or read, is no regular file (a folder, a FIFO) or is larger.
    static std::vector<std::uint8_t> ReadAllBytes(const std::string& path);
};
