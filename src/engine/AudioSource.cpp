/*
 * Keeps each source's playing state and clock by itself, and passes calls on to the mixer when one
 * is running. Calls are therefore recorded, and clips run out, the same way with or without sound.
 * Play starts a mixer voice known by the source's address, Update advances the clock and refreshes
 * that voice, and a clip that runs out is recorded as "Ended".
 */
#include "engine/AudioSource.h"

#include <algorithm>

#include "engine/AudioMixer.h"
#include "engine/Time.h"

namespace engine {

namespace {
// One state for the whole program. The mixer applies this volume on top of each voice's gain, so
// it does not show in the recorded volumes.
struct ListenerState {
    float volume = 1.0f;
    bool pause = false;
};
ListenerState& Listener() {
    static ListenerState state;
    return state;
}
}  // namespace

std::vector<AudioRecord>& AudioRecorder::Records() {
    static std::vector<AudioRecord> records;
    return records;
}

float AudioListener::volume() { return Listener().volume; }
void AudioListener::set_volume(float v) { Listener().volume = std::clamp(v, 0.0f, 1.0f); }
bool AudioListener::pause() { return Listener().pause; }
void AudioListener::set_pause(bool p) { Listener().pause = p; }

AudioSource::~AudioSource() {
    // The voice is found by this address, so it has to go before another source can be created at
    // the same place.
    if (AudioMixer* mixer = AudioMixer::Running()) mixer->Stop(this);
}

void AudioSource::set_volume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    Heard();
}

void AudioSource::Heard() const {
    // Muting is a gain of zero, not a stop: the voice keeps moving, and unmuting picks it up at
    // the right place.
    if (AudioMixer* mixer = AudioMixer::Running()) mixer->Set(this, mute ? 0.0f : volume_, loop, paused_);
}

void AudioSource::Record(const std::string& action, const std::string& clipName, float volume) {
    AudioRecorder::Records().push_back({action, clipName, volume, mute, loop, gameObject().name()});
}

void AudioSource::Play() {
    if (!clip) return;
    playing_ = true;
    paused_ = false;
    time_ = 0.0f;
    Record("Play", clip->name, volume_);
    if (AudioMixer* mixer = AudioMixer::Running()) mixer->Play(this, clip, mute ? 0.0f : volume_, loop);
}

void AudioSource::PlayOneShot(AudioClipPtr oneShot, float volumeScale) {
    if (!oneShot) return;
    Record("PlayOneShot", oneShot->name, volume_ * volumeScale);
    // A one-shot's voice has no owner, so later changes to this source's volume, mute or pause do
    // not reach it. A muted source records the call but starts no voice.
    if (AudioMixer* mixer = AudioMixer::Running(); mixer && !mute) mixer->OneShot(oneShot, volume_ * volumeScale);
}

void AudioSource::Stop() {
    if (!playing_) return;
    playing_ = false;
    paused_ = false;
    Record("Stop", clip ? clip->name : std::string{}, volume_);
    if (AudioMixer* mixer = AudioMixer::Running()) mixer->Stop(this);
}

void AudioSource::Pause() {
    if (!playing_ || paused_) return;
    paused_ = true;
    Record("Pause", clip ? clip->name : std::string{}, volume_);
    Heard();
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    Record("UnPause", clip ? clip->name : std::string{}, volume_);
    Heard();
}

void AudioSource::Awake() {
    if (playOnAwake && clip) Play();
}

// Ends playback without a "Stop" record, unlike Stop.
void AudioSource::OnDisable() {
    playing_ = false;
    paused_ = false;
    if (AudioMixer* mixer = AudioMixer::Running()) mixer->Stop(this);
}

void AudioSource::Update() {
    // Loop and mute are plain fields a caller sets at any time.
    if (playing_) Heard();
    if (!playing_ || paused_ || AudioListener::pause() || !clip) return;
    time_ += Time::deltaTime() * pitch;
    if (time_ < clip->length) return;
    // With a length of 1.5, a time of 3.2 wraps to 1.7 and then 0.2. The length test keeps the
    // subtraction from running forever on a clip of length zero, which ends below instead.
    if (loop && clip->length > 0.0f) {
        while (time_ >= clip->length) time_ -= clip->length;
        return;
    }
    playing_ = false;
    time_ = 0.0f;
    // The mixer ends the voice itself at its last sample: the frame clock runs a frame ahead of it.
    Record("Ended", clip->name, volume_);
}

}  // namespace engine
