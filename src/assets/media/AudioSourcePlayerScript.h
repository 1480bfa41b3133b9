#pragma once
// One audio source for music and a growing pool of sources for sound effects. Every play of a
// sound takes a token: the end-of-sound timer of a play stops its source only while that play is
// still the source's current one, so a stale timer never stops the next sound on the same source
// nor queues the source a second time.

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/AudioSource.h"
#include "engine/Component.h"

enum class SoundPlayType : int { Add = 0, Rest = 1, Skip = 2 };

class AudioSourcePlayerScript : public engine::Copyable<AudioSourcePlayerScript> {
public:
    engine::AudioSource* musicPlayer = nullptr;

    AudioSourcePlayerScript() = default;
    // A copy (of the template's prototype) starts with no sources: Init finds its own.
    AudioSourcePlayerScript(const AudioSourcePlayerScript& other) : Copyable(other) {}

    void Init();
    void PlayMusic(const engine::AudioClipPtr& clip, float volume, bool loop);
    void StopMusic();
    bool PlaySound(const engine::AudioClipPtr& clip, float volume, SoundPlayType playType, bool loop);
    void StopSound(const std::string& clipName);
    void SetMusicVolume(float volume);
    void SetSoundVolume(float volume);
    // The handle a clip was loaded in: a clip that stops playing goes back to the resources
    // manager through it.
    void RememberAsset(const engine::AssetPtr& asset);

    std::size_t SourceCount() const { return allAudioSource.size(); }
    std::size_t FreeCount() const { return audioSourceQueue.size(); }
    std::size_t PlayingCount(const std::string& clipName) const;

private:
    engine::AudioSource* newSource();
    void release(engine::AudioSource* source);
    void giveBack(engine::AudioSource& source);

    std::deque<engine::AudioSource*> audioSourceQueue;
    std::map<std::string, std::set<engine::AudioSource*>> playingAudioSourceDic;
    std::vector<engine::AudioSource*> allAudioSource;
    // The token of each source's current play; 0 while it is free.
    std::map<engine::AudioSource*, std::uint64_t> playToken_;
    std::uint64_t nextToken_ = 0;
    std::map<const engine::AudioClip*, std::weak_ptr<engine::Asset>> clipAssets_;
};
