#pragma once
// Ogg Vorbis files into clips the mixer plays: mono at the mixer's rate, the length that of the
// decoded stream.

#include <cstdint>
#include <span>
#include <string>

#include "engine/AudioSource.h"

namespace engine {

class AudioDecoder {
public:
    // False, with the reason, for bytes that are not a Vorbis stream or hold no sound.
    static bool Decode(std::span<const std::uint8_t> bytes, AudioClip& clip, std::string* error);
};

}  // namespace engine
