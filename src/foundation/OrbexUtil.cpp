#include "foundation/OrbexUtil.h"

#include "foundation/GlobalConstants.h"

void OrbexUtil::Encypt(std::vector<std::uint8_t>& bytes) { Encypt(std::span<std::uint8_t>(bytes)); }

void OrbexUtil::Encypt(std::span<std::uint8_t> bytes) { Encypt(bytes, GlobalConstants::Cool_key); }

void OrbexUtil::Encypt(std::span<std::uint8_t> bytes, const ScrambleKey& key) {
    // Whole 4-byte words first: the key repeats with period 4, so a word XOR is the same operation
    // and lets the compiler vectorise the bulk of a table file.
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        bytes[i] ^= key[0];
        bytes[i + 1] ^= key[1];
        bytes[i + 2] ^= key[2];
        bytes[i + 3] ^= key[3];
    }
    for (; i < n; ++i) bytes[i] ^= key[i & 3];
}
