#include "config/ConfStore.h"

namespace {
// A block is never smaller than this, so that a store that overflows its first guess, or a row
// built from values, does not allocate once per cell.
constexpr std::size_t kMinBlock = 4096;
}  // namespace

ConfStore::ConfStore(std::size_t firstBlock) {
    if (firstBlock > 0) AddBlock(firstBlock);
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
