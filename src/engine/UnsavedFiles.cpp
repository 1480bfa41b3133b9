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

void UnsavedFiles::Add(const std::string& file, const std::string& why) {
    Unsaved& s = Shared();
    std::lock_guard lock(s.mutex);
    if (std::none_of(s.entries.begin(), s.entries.end(), [&file](const Entry& e) { return e.file == file; }))
        s.entries.push_back({file, why});
}

std::vector<UnsavedFiles::Entry> UnsavedFiles::List() {
    Unsaved& s = Shared();
    std::lock_guard lock(s.mutex);
    return s.entries;
}

void UnsavedFiles::Clear() {
    Unsaved& s = Shared();
    std::lock_guard lock(s.mutex);
    s.entries.clear();
}

}  // namespace engine
