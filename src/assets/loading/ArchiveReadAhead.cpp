/*
 * Fills a map of whole files on one worker thread and hands them out by path. A file's stamp is
 * compared after reading and again when its bytes are taken, so a change in between discards them.
 * lock_ guards the map alone; worker_ has no lock, so Start and Stop must not run at the same
 * time.
 */
#include "assets/loading/ArchiveReadAhead.h"

#include <sys/stat.h>

#include <fstream>

namespace {
std::int64_t Nanoseconds(const timespec& t) { return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }
}  // namespace

ArchiveReadAhead::Stamp ArchiveReadAhead::StampOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    return {true,
            static_cast<std::uint64_t>(st.st_dev),
            static_cast<std::uint64_t>(st.st_ino),
            static_cast<std::uint64_t>(st.st_size),
            Nanoseconds(st.st_mtim),
            Nanoseconds(st.st_ctim)};
}

void ArchiveReadAhead::Start(std::vector<std::string> relativeFiles, RealFile realFile) {
    Stop();
    // Lowered before the thread exists; set later, it could overwrite the worker's own true and
    // Done would never report the end.
    done_.store(false, std::memory_order_release);
    worker_ = std::thread([this, files = std::move(relativeFiles), realFile = std::move(realFile)] {
        read(files, realFile);
        done_.store(true, std::memory_order_release);
    });
}

void ArchiveReadAhead::Stop() {
    stop_.store(true, std::memory_order_relaxed);
    // The worker looks at stop_ between files, so this waits for the file in hand. Clearing before
    // the join would let that file be inserted afterwards.
    if (worker_.joinable()) worker_.join();
    stop_.store(false, std::memory_order_relaxed);
    done_.store(true, std::memory_order_release);
    std::lock_guard lock(lock_);
    held_.clear();
}

void ArchiveReadAhead::read(const std::vector<std::string>& relativeFiles, const RealFile& realFile) {
    std::size_t total = 0;
    for (const std::string& relative : relativeFiles) {
        if (stop_.load(std::memory_order_relaxed)) return;
        const std::string path = realFile(relative);
        const Stamp before = StampOf(path);
        // Skips rather than ends: with 31.5 MiB read, a 0.6 MiB file is passed over, but a later
        // 0.4 MiB one still fits. Bytes already taken still count.
        if (!before.exists || before.size > kMostFileBytes || total + before.size > kMostBytes) continue;
        Held held{std::vector<std::uint8_t>(static_cast<std::size_t>(before.size)), before};
        std::ifstream in(path, std::ios::binary);
        if (!in.read(reinterpret_cast<char*>(held.bytes.data()), static_cast<std::streamsize>(held.bytes.size()))) continue;
        // Changed while it was read: the loader reads it itself.
        if (StampOf(path) != before) continue;
        total += held.bytes.size();
        std::lock_guard lock(lock_);
        held_.insert_or_assign(path, std::move(held));
    }
}

std::optional<std::vector<std::uint8_t>> ArchiveReadAhead::Take(const std::string& realFile) {
    Held held;
    {
        std::lock_guard lock(lock_);
        const auto it = held_.find(realFile);
        if (it == held_.end()) return std::nullopt;
        held = std::move(it->second);
        // Removed even if the stamp check below refuses it, since stale bytes are of no further
        // use.
        held_.erase(it);
    }
    if (StampOf(realFile) != held.stamp) return std::nullopt;
    return std::move(held.bytes);
}
