#pragma once
// Mono samples into an Ogg Vorbis file, for the sound generator and the tests' own clips.

#include <cstdint>
#include <vector>

namespace soundgen {

// `quality` is libvorbis's scale, -0.1 (smallest) to 1.
std::vector<std::uint8_t> EncodeVorbis(const std::vector<float>& mono, int rate, float quality = 0.0f);

}  // namespace soundgen
