/*
 * Plays one music clip at a time and any number of overlapping sounds. Init must run first, since
 * the other playing methods use musicPlayer without a test. A sound source moves from the free
 * queue to the set under its clip's name and returns through release, either from StopSound or
 * from the timer PlaySound starts. Clips registered with RememberAsset go back to the resources
 * manager when their source stops.
 */
#include "assets/media/AudioSourcePlayerScript.h"

#include <algorithm>

#include "assets/loading/ResourcesManager.h"
#include "engine/SceneObject.h"
#include "foundation/CoolTimeManager.h"

void AudioSourcePlayerScript::Init() {
    if (!musicPlayer) musicPlayer = gameObject().GetComponentInChildren<engine::AudioSource>(true);
    if (!musicPlayer) musicPlayer = gameObject().AddComponent<engine::AudioSource>();
    for (int i = 0; i < 2; ++i) audioSourceQueue.push_back(newSource());
}

engine::AudioSource* AudioSourcePlayerScript::newSource() {
    // A source of its own object under this one, set up as the music source but for clip and loop.
    auto* object = engine::SceneObject::Create("SoundSource");
    object->SetParent(&gameObject(), false);
    auto* source = object->AddComponent<engine::AudioSource>();
    source->mute = musicPlayer->mute;
    source->pitch = musicPlayer->pitch;
    source->playOnAwake = false;
    source->loop = false;
    // Recorded here but not queued: Init queues its two sources itself, while PlaySound uses the
    // new one at once.
    allAudioSource.push_back(source);
    return source;
}

void AudioSourcePlayerScript::PlayMusic(const engine::AudioClipPtr& clip, float volume, bool loop) {
    // Asking for the music that is already playing does not restart it, and the volume and loop
    // arguments are then not applied.
    if (musicPlayer->clip == clip && musicPlayer->isPlaying()) return;
    StopMusic();
    musicPlayer->loop = loop;
    musicPlayer->set_volume(volume);
    musicPlayer->clip = clip;
    musicPlayer->Play();
}

void AudioSourcePlayerScript::StopMusic() {
    musicPlayer->Stop();
    giveBack(*musicPlayer);
}

void AudioSourcePlayerScript::RememberAsset(const engine::AssetPtr& asset) {
    if (auto clip = engine::AssetAs<engine::AudioClip>(asset)) clipAssets_[clip.get()] = asset;
}

// Clears the source's clip and gives the clip back (the archive stays open).
void AudioSourcePlayerScript::giveBack(engine::AudioSource& source) {
    // The clip is taken into a local first, so that it is still held while its address serves as
    // the lookup key. The map has weak handles and so keeps no asset alive; an expired entry is
    // dropped when it is met here.
    const engine::AudioClipPtr clip = std::move(source.clip);
    source.clip.reset();
    if (!clip) return;
    const auto it = clipAssets_.find(clip.get());
    if (it == clipAssets_.end()) return;
    if (auto asset = it->second.lock()) ResourcesManager::instance().UnLoadResource(asset, false);
    else clipAssets_.erase(it);
}

std::size_t AudioSourcePlayerScript::PlayingCount(const std::string& clipName) const {
    const auto it = playingAudioSourceDic.find(clipName);
    return it == playingAudioSourceDic.end() ? 0 : it->second.size();
}

void AudioSourcePlayerScript::release(engine::AudioSource* source) {
    source->Stop();
    giveBack(*source);
    // Tokens start at 1, so 0 matches no pending timer. Callers take the source out of
    // playingAudioSourceDic themselves before coming here.
    playToken_[source] = 0;
    if (std::find(audioSourceQueue.begin(), audioSourceQueue.end(), source) == audioSourceQueue.end())
        audioSourceQueue.push_back(source);
}

bool AudioSourcePlayerScript::PlaySound(const engine::AudioClipPtr& clip, float volume, SoundPlayType playType, bool loop) {
    if (!clip) return false;
    // Skip refuses while a sound of that name plays, Rest stops all of its plays first, and Add
    // lets them overlap.
    if (playType == SoundPlayType::Skip && PlayingCount(clip->name) > 0) return false;
    if (playType == SoundPlayType::Rest) StopSound(clip->name);
    engine::AudioSource* source = nullptr;
    if (!audioSourceQueue.empty() && !audioSourceQueue.front()->clip) {
        source = audioSourceQueue.front();
        audioSourceQueue.pop_front();
    } else {
        source = newSource();
    }
    source->set_volume(volume);
    source->clip = clip;
    source->loop = loop;
    source->Play();
    playingAudioSourceDic[clip->name].insert(source);
    const std::uint64_t token = ++nextToken_;
    playToken_[source] = token;
    const std::string name = clip->name;
    CoolTimeManager::Instance().AddCoolTimeEvent(clip->length, [this, source, token, name] {
        // If a source played with token 5 is stopped and played again with token 6, the timer of
        // play 5 finds 6 and leaves it alone. A looping source is left alone too and runs until
        // StopSound.
        if (playToken_[source] != token || source->loop) return;
        auto it = playingAudioSourceDic.find(name);
        if (it != playingAudioSourceDic.end()) {
            it->second.erase(source);
            if (it->second.empty()) playingAudioSourceDic.erase(it);
        }
        release(source);
    });
    return true;
}

void AudioSourcePlayerScript::StopSound(const std::string& clipName) {
    const auto it = playingAudioSourceDic.find(clipName);
    if (it == playingAudioSourceDic.end()) return;
    // Copied because the erase below destroys the set the iterator points to.
    const auto sources = it->second;
    playingAudioSourceDic.erase(it);
    for (auto* source : sources) release(source);
}

void AudioSourcePlayerScript::SetMusicVolume(float volume) { musicPlayer->set_volume(volume); }

void AudioSourcePlayerScript::SetSoundVolume(float volume) {
    // Free sources are set as well, but PlaySound gives a source its own volume again at each
    // play.
    for (auto* source : allAudioSource) source->set_volume(volume);
}
