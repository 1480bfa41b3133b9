#pragma once
// Mixes what the audio sources play into one stereo stream, a frame's share at the end of each
// frame, and hands it to the system's audio device and to a tap. Until a device is opened or a tap
// is set the mixer is idle: headless runs make no sound and spend nothing on it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioSource.h"

namespace engine {

class AudioMixer {
public:
    static constexpr int kRate = 22050;
    // Interleaved left/right samples mixed during one frame, with that frame's number.
    using Tap = std::function<void(const std::int16_t* stereo, std::size_t frames, int frameCount)>;

    static AudioMixer& Instance();
    // The mixer while it runs, else null: what sources ask before every call.
    static AudioMixer* Running();

    // SDL's audio device of SDL_AUDIODRIVER's choice; false with the reason when there is none.
    bool OpenDevice(std::string* error);
    void CloseDevice();
    bool deviceOpen() const { return device_ != 0; }
    void SetTap(Tap tap);

    // While the mixer runs, decodes a clip read for its length now, so that whoever is about to
    // play it learns whether it can be heard; false, with the reason, for a damaged clip. An idle
    // mixer decodes nothing and answers for what is known already.
    static bool Prepare(AudioClip& clip, std::string* error);

    // A voice per source, known by the source's address; a one-shot has none and ends by itself.
    // A clip that does not decode is not heard, and says why in the log.
    void Play(const void* owner, const AudioClipPtr& clip, float gain, bool loop);
    void Stop(const void* owner);
    void Set(const void* owner, float gain, bool loop, bool paused);
    void OneShot(const AudioClipPtr& clip, float gain);
    std::size_t VoiceCount() const { return voices_.size(); }

    // Mixes `seconds` of every voice (the tests drive it; a frame task does in a run).
    void Advance(double seconds);

private:
    struct Voice {
        const void* owner = nullptr;
        std::shared_ptr<const std::vector<float>> samples;
        std::size_t position = 0;
        float gain = 1.0f;
        bool loop = false;
        bool paused = false;
    };
    Voice* find(const void* owner);
    void attach();
    void idle();
    void mix(std::size_t frames);

    std::vector<Voice> voices_;
    std::vector<float> sum_;
    std::vector<std::int16_t> out_;
    Tap tap_;
    std::uint32_t device_ = 0;
    double owed_ = 0.0;
};

}  // namespace engine
