#pragma once
// Mono samples into an Ogg Vorbis file, for the sound generator and the tests' own clips.

#include <cstdint>
#include <vector>

namespace soundgen {

// `quality` is libvorbis's scale, -0.1 (smallest) to 1.
std::vector<std::uint8_t> EncodeVorbis(const std::vector<float>& mono, int rate, float quality = 0.0f);
// The same file damaged past its headers, for the tests: its headers and pages are whole, but every
// audio packet is noise that decodes to nothing. A stream of a few seconds (two pages of audio or
// more) still has a length to read.
std::vector<std::uint8_t> EncodeDamagedVorbis(const std::vector<float>& mono, int rate);

}  // namespace soundgen
