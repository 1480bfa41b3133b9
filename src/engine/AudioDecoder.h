#pragma once
// Ogg Vorbis files into clips the mixer plays: mono at the mixer's rate, the length that of the
// decoded stream. A clip is read for its length first and decoded when it is first heard.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/AudioSource.h"

namespace engine {

class AudioDecoder {
public:
    // False, with the reason, for bytes that are not a Vorbis stream or hold no sound.
    static bool Decode(std::span<const std::uint8_t> bytes, AudioClip& clip, std::string* error);
    // The stream's headers and length only: the clip keeps the bytes for DecodeKept. False, with
    // the reason, for bytes that are not a Vorbis stream or hold no sound; a stream damaged past
    // its headers is found when it is decoded.
    static bool Read(std::vector<std::uint8_t> bytes, AudioClip& clip, std::string* error);
    // A clip read but not yet decoded gets its samples and lets its stream go. False, with the
    // reason, for a clip whose stream is damaged past its headers: it is marked damaged, keeps no
    // samples and says so again on every later call.
    static bool DecodeKept(AudioClip& clip, std::string* error = nullptr);
};

}  // namespace engine
