#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <vector>

// Scene-object helpers shared by the whole client, and the in-place scramble of packed files.
class OrbexUtil {
public:
    using ScrambleKey = std::array<std::uint8_t, 4>;

    // Scrambles or unscrambles in place with GlobalConstants::Cool_key: byte i XOR key[i mod 4].
    // Applying it twice restores the data.
    static void Encypt(std::vector<std::uint8_t>& bytes);
    static void Encypt(std::span<std::uint8_t> bytes);
    // The same with an explicit key, for tools and tests that pack their own fixtures.
    static void Encypt(std::span<std::uint8_t> bytes, const ScrambleKey& key);
};
