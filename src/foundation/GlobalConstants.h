#pragma once
#include <array>
#include <cstdint>

// Constants and the few pieces of global run-time state the client shares between screens.
class GlobalConstants {
public:
    // Key of the scramble routine of packed archives and table files. A setting with this default,
    // so a build for other data can change it without touching code; never logged.
    inline static std::array<std::uint8_t, 4> Cool_key{0x47, 0x9A, 0x2D, 0xE5};
};
