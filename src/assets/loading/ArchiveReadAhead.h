#pragma once
// The bytes of archive files read on a thread of its own before anything asks for them. A window
// opens its template's archive (and the archives of its rows and icons) on the main thread in the
// frame it is asked for; a file the system no longer caches then holds that frame until storage
// answers, which is milliseconds on a quiet device and hundreds of them when the storage is busy.
// Read ahead, the first opening finds the bytes in memory. The held bytes are taken once: an
// archive the loader opened keeps its own copy, and one closed and opened again is read again.
//
// A file is held only as it was read: one rewritten since (an update replacing an archive) is not
// given out, and its caller reads it afresh. Each file and all of them together are bounded, so a
// content set of large archives (art and effects, opened behind loading screens) costs no more
// memory than that.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

class ArchiveReadAhead {
public:
    static constexpr std::size_t kMostFileBytes = 1u << 20;
    static constexpr std::size_t kMostBytes = 32u << 20;

    // Where a relative archive name is on disk; called on the reading thread.
    using RealFile = std::function<std::string(const std::string& relativeFile)>;

    ArchiveReadAhead() = default;
    ~ArchiveReadAhead() { Stop(); }
    ArchiveReadAhead(const ArchiveReadAhead&) = delete;
    ArchiveReadAhead& operator=(const ArchiveReadAhead&) = delete;

    // Reads the files in the order given, after stopping a read-ahead that runs and dropping what
    // it held. A file that is missing, larger than kMostFileBytes or beyond kMostBytes is skipped.
    void Start(std::vector<std::string> relativeFiles, RealFile realFile);
    // Stops the reading and drops what it held.
    void Stop();
    // The bytes of that file as read ahead, given once; none when it was not read (or not yet) or
    // has changed since.
    std::optional<std::vector<std::uint8_t>> Take(const std::string& realFile);
    // Whether the reading thread has gone through its list (or was stopped).
    bool Done() const { return done_.load(std::memory_order_acquire); }

private:
    // What tells a file rewritten in place or replaced from the one that was read.
    struct Stamp {
        bool exists = false;
        std::uint64_t device = 0, inode = 0, size = 0;
        std::int64_t modifiedNs = 0, changedNs = 0;
        bool operator==(const Stamp&) const = default;
    };
    struct Held {
        std::vector<std::uint8_t> bytes;
        Stamp stamp;
    };
    static Stamp StampOf(const std::string& path);
    void read(const std::vector<std::string>& relativeFiles, const RealFile& realFile);

    std::mutex lock_;
    std::unordered_map<std::string, Held> held_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> done_{true};
    std::thread worker_;
};
