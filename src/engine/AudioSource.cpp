#include "engine/AudioSource.h"

#include <algorithm>

#include "engine/Time.h"

namespace engine {

namespace {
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

void AudioSource::set_volume(float v) { volume_ = std::clamp(v, 0.0f, 1.0f); }

void AudioSource::Record(const std::string& action, const std::string& clipName, float volume) {
    AudioRecorder::Records().push_back({action, clipName, volume, mute, loop, gameObject().name()});
}

void AudioSource::Play() {
    if (!clip) return;
    playing_ = true;
    paused_ = false;
    time_ = 0.0f;
    Record("Play", clip->name, volume_);
}

void AudioSource::PlayOneShot(AudioClipPtr oneShot, float volumeScale) {
    if (!oneShot) return;
    Record("PlayOneShot", oneShot->name, volume_ * volumeScale);
}

void AudioSource::Stop() {
    if (!playing_) return;
    playing_ = false;
    paused_ = false;
    Record("Stop", clip ? clip->name : std::string{}, volume_);
}

void AudioSource::Pause() {
    if (!playing_ || paused_) return;
    paused_ = true;
    Record("Pause", clip ? clip->name : std::string{}, volume_);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    Record("UnPause", clip ? clip->name : std::string{}, volume_);
}

void AudioSource::Awake() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    playing_ = false;
    paused_ = false;
}

void AudioSource::Update() {
    if (!playing_ || paused_ || AudioListener::pause() || !clip) return;
    time_ += Time::deltaTime() * pitch;
    if (time_ < clip->length) return;
    if (loop && clip->length > 0.0f) {
        while (time_ >= clip->length) time_ -= clip->length;
        return;
    }
    playing_ = false;
    time_ = 0.0f;
    Record("Ended", clip->name, volume_);
}

}  // namespace engine
