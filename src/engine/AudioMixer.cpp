#include "engine/AudioMixer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/AudioDecoder.h"
#include "engine/Component.h"
#include "engine/EngineLog.h"
#include "engine/FrameLoop.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"

namespace engine {

namespace {
// Enough queued ahead that a slow frame does not run the device dry, little enough that a tap is
// heard with it.
constexpr std::size_t kMixerLeadFrames = AudioMixer::kRate / 10;

// Mixes the frame's share at the end of each frame of the loop it lives in.
class AudioMixerClock : public Copyable<AudioMixerClock> {
protected:
    void Awake() override {
        task_ = FrameLoop::Require().AddFrameTask(FramePhase::EndOfFrame,
                                                  [] { AudioMixer::Instance().Advance(Time::unscaledDeltaTime()); });
    }
    void OnDestroy() override {
        if (FrameLoop* loop = FrameLoop::Current()) loop->RemoveFrameTask(task_);
    }

private:
    std::uint64_t task_ = 0;
};

WeakRef<AudioMixerClock>& MixerClock() {
    static WeakRef<AudioMixerClock> clock;
    return clock;
}
}  // namespace

AudioMixer& AudioMixer::Instance() {
    // Never destroyed: sources that outlive static destruction still ask it.
    static auto* mixer = new AudioMixer;
    return *mixer;
}

AudioMixer* AudioMixer::Running() {
    AudioMixer& mixer = Instance();
    return mixer.device_ != 0 || mixer.tap_ ? &mixer : nullptr;
}

bool AudioMixer::OpenDevice(std::string* error) {
    if (device_ != 0) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = SDL_GetError();
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 512;
    // No callback: the stream is queued from the main thread, so nothing is shared with SDL's thread.
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        if (error) *error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    attach();
    return true;
}

void AudioMixer::CloseDevice() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    idle();
}

// Nothing hears an idle mixer: what played is dropped, and what plays next starts afresh.
void AudioMixer::idle() {
    if (Running()) return;
    voices_.clear();
    owed_ = 0.0;
}

void AudioMixer::SetTap(Tap tap) {
    tap_ = std::move(tap);
    owed_ = 0.0;
    if (tap_) attach();
    idle();
}

void AudioMixer::attach() {
    if (MixerClock() || !FrameLoop::Current()) return;
    SceneObject* o = SceneObject::Create("[AudioMixer]");
    SceneObject::DontDestroyOnLoad(o);
    MixerClock() = o->AddComponent<AudioMixerClock>();
}

AudioMixer::Voice* AudioMixer::find(const void* owner) {
    if (!owner) return nullptr;
    const auto it = std::find_if(voices_.begin(), voices_.end(), [owner](const Voice& v) { return v.owner == owner; });
    return it == voices_.end() ? nullptr : &*it;
}

bool AudioMixer::Prepare(AudioClip& clip, std::string* error) {
    if (!Running() && !clip.damaged) return true;
    return AudioDecoder::DecodeKept(clip, error);
}

void AudioMixer::Play(const void* owner, const AudioClipPtr& clip, float gain, bool loop) {
    Stop(owner);
    if (std::string error; clip && !AudioDecoder::DecodeKept(*clip, &error))
        EngineLog::Warning("The audio clip " + clip->name + " is not heard: " + error);
    if (!clip || !clip->samples || clip->samples->empty()) return;
    attach();
    voices_.push_back({owner, clip->samples, 0, gain, loop, false});
}

void AudioMixer::Stop(const void* owner) {
    std::erase_if(voices_, [owner](const Voice& v) { return owner && v.owner == owner; });
}

void AudioMixer::Set(const void* owner, float gain, bool loop, bool paused) {
    if (Voice* v = find(owner)) {
        v->gain = gain;
        v->loop = loop;
        v->paused = paused;
    }
}

void AudioMixer::OneShot(const AudioClipPtr& clip, float gain) { Play(nullptr, clip, gain, false); }

void AudioMixer::Advance(double seconds) {
    if (!Running()) return;
    owed_ += std::max(0.0, seconds) * kRate;
    auto frames = static_cast<std::size_t>(owed_);
    owed_ -= static_cast<double>(frames);
    if (device_ != 0) {
        // The device plays in real time: a frame that took long is topped up to the lead, one of a
        // run faster than real time (no vsync) queues no further than a few leads.
        const std::size_t queued = SDL_GetQueuedAudioSize(device_) / (2 * sizeof(std::int16_t));
        if (queued + frames < kMixerLeadFrames) frames = kMixerLeadFrames - queued;
        if (queued > 4 * kMixerLeadFrames && !tap_) frames = 0;
    }
    if (frames > 0) mix(frames);
}

void AudioMixer::mix(std::size_t frames) {
    sum_.assign(frames, 0.0f);
    // The listener's pause holds every voice where it is, as it holds the sources' clocks.
    if (!AudioListener::pause()) {
        const float master = AudioListener::volume();
        for (Voice& v : voices_) {
            if (v.paused) continue;
            const std::vector<float>& s = *v.samples;
            const float gain = v.gain * master;
            for (std::size_t i = 0; i < frames; ++i) {
                if (v.position >= s.size()) {
                    if (!v.loop) break;
                    v.position = 0;
                }
                sum_[i] += s[v.position++] * gain;
            }
        }
        std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.position >= v.samples->size(); });
    }
    out_.resize(frames * 2);
    for (std::size_t i = 0; i < frames; ++i) {
        const auto sample = static_cast<std::int16_t>(std::lround(std::clamp(sum_[i], -1.0f, 1.0f) * 32767.0f));
        out_[2 * i] = sample;
        out_[2 * i + 1] = sample;
    }
    if (device_ != 0) SDL_QueueAudio(device_, out_.data(), static_cast<std::uint32_t>(out_.size() * sizeof(std::int16_t)));
    if (tap_) tap_(out_.data(), frames, Time::frameCount());
}

}  // namespace engine
