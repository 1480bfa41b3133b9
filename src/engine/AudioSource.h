#pragma once
// Clips with lengths and their decoded samples, and sources whose calls are recorded so tests see
// what played, how loud and for how long; while the mixer runs, a source is also heard.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {

struct AudioClip {
    std::string name;
    float length = 1.0f;
    // Mono, at the mixer's rate; none for a clip that only times (a view template's), and none
    // until a clip read from its stream is first heard.
    std::shared_ptr<const std::vector<float>> samples;
    // The stream a clip was read from, decoded into its samples when the mixer first plays it: a run
    // that hears nothing (headless, offscreen, no device) decodes nothing and holds no samples.
    std::shared_ptr<const std::vector<std::uint8_t>> stream = nullptr;
    // Its stream did not decode past the headers: it is never heard.
    bool damaged = false;
};
using AudioClipPtr = std::shared_ptr<AudioClip>;

struct AudioRecord {
    std::string action;  // "Play", "PlayOneShot", "Stop", "Pause", "UnPause", "Ended"
    std::string clip;
    float volume = 1.0f;
    bool mute = false;
    bool loop = false;
    std::string source;  // the source's object name
};

// Every source call in order, for tests to read.
struct AudioRecorder {
    static std::vector<AudioRecord>& Records();
    static void Clear() { Records().clear(); }
};

struct AudioListener {
    static float volume();
    static void set_volume(float v);
    static bool pause();
    static void set_pause(bool p);
};

class AudioSource : public Copyable<AudioSource> {
public:
    AudioSource() = default;
    AudioSource(const AudioSource&) = default;
    AudioSource& operator=(const AudioSource&) = delete;
    ~AudioSource() override;

    AudioClipPtr clip;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;
    float pitch = 1.0f;

    float volume() const { return volume_; }
    void set_volume(float v);
    bool isPlaying() const { return playing_ && !paused_; }
    float time() const { return time_; }

    void Play();
    void PlayOneShot(AudioClipPtr oneShot, float volumeScale = 1.0f);
    void Stop();
    void Pause();
    void UnPause();

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void Record(const std::string& action, const std::string& clipName, float volume);
    // What the mixer plays for this source: its volume unless muted, and its loop.
    void Heard() const;
    float volume_ = 1.0f;
    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0.0f;
};

}  // namespace engine
