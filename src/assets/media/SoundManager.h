#pragma once
// Music and sound effects by sound id (the key of a ConfAudio row): clips load asynchronously
// through the resources manager and play through the AudioSourcePlayerScript; each channel has a
// volume and an on/off setting.

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "assets/loading/AsyncObjectQueue.h"
#include "assets/managers/AssetType.h"
#include "assets/media/AudioSourcePlayerScript.h"
#include "engine/Component.h"
#include "foundation/Hook.h"

struct SoundSettings {
    Hook<bool()> MusicSetting{"PlayerModel.MusicSetting"};
    Hook<bool()> SoundSetting{"PlayerModel.SoundSetting"};
    Hook<float()> MusicVolume{"ClientData.MusicVolume"};
    Hook<float()> SoundVolume{"ClientData.SoundVolume"};
    Hook<bool()> IsGuide{"GuideManager.IsGuide"};
    Hook<int()> GuideId{"GuideManager.Id"};
};

class SoundManager : public engine::Copyable<SoundManager> {
public:
    // The player's settings and the tutorial's state, owned by the layers above.
    inline static SoundSettings settings;

    SoundManager();
    SoundManager(const SoundManager& other);
    ~SoundManager() override;

    static SoundManager* Instance();
    // The manager in use, without making one.
    static SoundManager* Existing() { return _instance.get(); }
    // The persistent sound object: a copy of the packaged template "SoundManager" when there is
    // none yet (the manager makes a bare one of its own when the template is missing).
    static SoundManager* CreateFromTemplate();
    // The template's component types, for the view template reader.
    static void RegisterTemplateComponents();

    void PlaySound(int soundId);
    void PlaySound(int soundId, SoundPlayType playType);
    void StopSound(int soundId);
    void PlayMusic(int soundId);
    void PlayMusic(const std::vector<int>& soundIds, bool loop);
    void PlayMusic(const std::string& fileName, bool loop);
    // Row 2029 as looping music, whatever the music setting.
    void PlayStartMusic();
    void StopMusic();
    void SetMusicVolume(float volume);
    void SetSoundVolume(float volume);
    void SetMusicMute(bool mute);
    // Each channel's volume from its switch and volume setting, applied to its sources.
    void UpdateVolumes();
    void UpdateMusicVolume();
    void UpdateSoundVolume();
    // The child of the sound root with that name, made empty on first request.
    engine::SceneObject* GetSoundEffectObj(const std::string& name);
    void Clear();

    AudioSourcePlayerScript* player() const { return player_; }

protected:
    void Awake() override;

private:
    class AudioClipLoader;
    struct PlayParam {
        AssetType _assetType = AssetType::Sound;
        float _volume = 1.0f;
        bool _isloop = false;
        SoundPlayType _playT = SoundPlayType::Add;
    };
    bool request(AssetType type, const std::string& fileName, float volume, bool loop, SoundPlayType playType,
                 bool checkSetting = true);
    engine::Routine musicList();
    void endMusicWhileOff();

    AudioSourcePlayerScript* player_ = nullptr;
    std::unique_ptr<AudioClipLoader> _acLoader;
    engine::SceneObject* m_soundRoot = nullptr;
    std::map<std::string, engine::WeakRef<engine::SceneObject>> m_soundEffectObjs;
    std::vector<int> m_musicNames;
    // Looping sounds the game asked for while the sound was off (the home's ambience): they start
    // when the sound is switched on, unless stopped before.
    std::set<int> loopsWhileOff_;
    bool m_isMusicLoop = true;
    float musicVolume_ = 1.0f;
    float soundVolume_ = 1.0f;
    inline static engine::WeakRef<SoundManager> _instance;
};
