/*
 * Keeps one process-wide list of failed files behind a mutex, so writers on different threads can
 * add and remove entries while another thread reads them. A file appears at most once, because Add
 * searches the list before it appends.
 */
#include "engine/UnsavedFiles.h"

#include <algorithm>
#include <mutex>

namespace engine {

namespace {
struct Unsaved {
    std::mutex mutex;
    std::vector<UnsavedFiles::Entry> entries;
};
Unsaved& Shared() {
    static Unsaved unsaved;
    return unsaved;
}
}  // namespace

bool UnsavedFiles::Add(const std::string& file, const std::string& why) {
    Unsaved& s = Shared();
    std::lock_guard lock(s.mutex);
    if (std::any_of(s.entries.begin(), s.entries.end(), [&file](const Entry& e) { return e.file == file; })) return false;
    s.entries.push_back({file, why});
    return true;
}

void UnsavedFiles::Remove(const std::string& file) {
    Unsaved& s = Shared();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.entries, [&file](const Entry& e) { return e.file == file; });
}

std::vector<UnsavedFiles::Entry> UnsavedFiles::List() {
    Unsaved& s = Shared();
    std::lock_guard lock(s.mutex);
    // The copy is made while the lock is still held, so the caller can walk it freely.
    return s.entries;
}

void UnsavedFiles::Clear() {
    Unsaved& s = Shared();
    std::lock_guard lock(s.mutex);
    s.entries.clear();
}

}  // namespace engine
