#include "config/ConfStore.h"

#include <mutex>

namespace {
// A block is never smaller than this, so that a store that overflows its first guess, or a row
// built from values, does not allocate once per cell.
constexpr std::size_t kMinBlock = 4096;

// The first blocks of stores that went. A reload clears a table and at once loads it again, so
// the block its last load let go is the one its next load needs: taking it back costs neither an
// allocation nor the first touch of fresh pages. Bounded, so that tables cleared for good give
// their memory back; any thread may let a store go.
class SpareBlocks {
public:
    // Never destroyed: tables let their stores go at exit, after every function-local static.
    static SpareBlocks& Instance() {
        static SpareBlocks* spares = new SpareBlocks;
        return *spares;
    }

    // A block of at least size bytes (its size in size): a kept one that is not much larger, else
    // a new one.
    std::byte* Take(std::size_t& size) {
        {
            std::lock_guard lock(mutex_);
            std::size_t best = blocks_.size();
            for (std::size_t i = 0; i < blocks_.size(); ++i)
                if (blocks_[i].size >= size && blocks_[i].size <= size + size / 2 + kMinBlock &&
                    (best == blocks_.size() || blocks_[i].size < blocks_[best].size))
                    best = i;
            if (best != blocks_.size()) {
                const Block b = blocks_[best];
                blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(best));
                bytes_ -= b.size;
                size = b.size;
                return b.at;
            }
        }
        return new std::byte[size];
    }

    // The block last let go is the likeliest to be asked for next, so when the spares are full the
    // oldest one goes: blocks of sizes no load asks for any more cannot hold the places for good.
    void Give(std::byte* at, std::size_t size) {
        if (size > kMaxBytes) {
            delete[] at;
            return;
        }
        std::vector<std::byte*> evicted;
        {
            std::lock_guard lock(mutex_);
            while (!blocks_.empty() && (blocks_.size() == kMaxBlocks || bytes_ + size > kMaxBytes)) {
                evicted.push_back(blocks_.front().at);
                bytes_ -= blocks_.front().size;
                blocks_.erase(blocks_.begin());
            }
            blocks_.push_back({at, size});
            bytes_ += size;
        }
        for (std::byte* old : evicted) delete[] old;
    }

private:
    static constexpr std::size_t kMaxBlocks = 4;
    static constexpr std::size_t kMaxBytes = 64u << 20;
    struct Block {
        std::byte* at;
        std::size_t size;
    };
    std::mutex mutex_;
    std::vector<Block> blocks_;
    std::size_t bytes_ = 0;
};
}  // namespace

ConfStore::ConfStore(std::size_t firstBlock) {
    if (firstBlock == 0) return;
    firstSize_ = std::max(firstBlock, kMinBlock);
    first_ = SpareBlocks::Instance().Take(firstSize_);
    lastBlockSize_ = firstSize_;
    next_ = first_;
    end_ = first_ + firstSize_;
}

ConfStore::~ConfStore() {
    if (first_ != nullptr) SpareBlocks::Instance().Give(first_, firstSize_);
}

void ConfStore::AddBlock(std::size_t atLeast) {
    const std::size_t size = std::max({atLeast, kMinBlock, lastBlockSize_});
    blocks_.push_back(std::make_unique_for_overwrite<std::byte[]>(size));
    lastBlockSize_ = size;
    next_ = blocks_.back().get();
    end_ = next_ + size;
}

void* ConfStore::AllocateInNewBlock(std::size_t bytes, std::size_t align) {
    AddBlock(bytes + align);
    return Allocate(bytes, align);
}

ConfText ConfStore::Text(std::string_view text) {
    if (text.empty()) return {};
    char* out = static_cast<char*>(Allocate(text.size() + 1, 1));
    std::memcpy(out, text.data(), text.size());
    out[text.size()] = '\0';
    return {out, text.size()};
}

ConfList<ConfText> ConfStore::Texts(std::span<const std::string_view> items) {
    if (items.empty()) return {};
    auto* out = static_cast<ConfText*>(Allocate(items.size() * sizeof(ConfText), alignof(ConfText)));
    for (std::size_t i = 0; i < items.size(); ++i) new (out + i) ConfText(Text(items[i]));
    return {out, items.size()};
}

ConfText ConfStore::FileTextSlow(std::span<const std::uint8_t> bytes, bool translate) {
    // Repaired text lands here; it keeps its capacity from one cell to the next.
    thread_local std::string scratch;
    const std::string_view text = Utils::ReadStream::Utf8Text(bytes, scratch);
    if (!translate) return Text(text);
    char* out = static_cast<char*>(Allocate(text.size() + 1, 1));
    const std::size_t length = Utils::ReadStream::TranslateInto(text, out);
    out[length] = '\0';
    next_ = reinterpret_cast<std::byte*>(out + length + 1);  // what the translation saved is reused
    return {out, length};
}

ConfList<ConfText> ConfRowReader::Texts() {
    std::size_t count = 0;
    Counted(0, count);  // the count alone: the texts follow one by one
    if (count == 0) return {};
    auto* out = static_cast<ConfText*>(store_.Allocate(count * sizeof(ConfText), alignof(ConfText)));
    for (std::size_t i = 0; i < count; ++i) new (out + i) ConfText(Text());
    return {out, count};
}
