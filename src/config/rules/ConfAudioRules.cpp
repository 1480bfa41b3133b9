/*
 * Combines an audio row with the player's settings and the caller's wishes to give volume,
 * repetition and play type.
 */
#include "config/tables/ConfAudio.h"

float ConfAudio::SoundVolume(float playerSoundVolume) const {
    // A soundValue of 50 at player volume 0.8 plays at 0.4.
    return static_cast<float>(soundValue) / 100.0f * playerSoundVolume;
}

float ConfAudio::MusicVolume(float playerMusicVolume) const {
    // Any volume not above 0 (negative or not a number from a damaged setting) counts as silent.
    if (sn == START_MUSIC && !(playerMusicVolume > 0.0f)) playerMusicVolume = 1.0f;
    return static_cast<float>(soundValue) / 100.0f * playerMusicVolume;
}

bool ConfAudio::SoundRepeats(bool callerGaveType) const {
    return !callerGaveType && loop == 1;
}

bool ConfAudio::MusicRepeats() const {
    return sn == START_MUSIC || loop == 1;
}

ConfAudio::SoundPlayType ConfAudio::PlayType(int callerType) const {
    // Zero is a real choice (Add), so only a negative value falls back to the row.
    const int value = callerType >= 0 ? callerType : addSelf;
    switch (value) {
    case 1: return SoundPlayType::Rest;
    case 2: return SoundPlayType::Skip;
    default: return SoundPlayType::Add;
    }
}
