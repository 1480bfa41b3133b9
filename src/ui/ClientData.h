#pragma once
#include <string>

#include "engine/Event.h"
#include "foundation/Hook.h"
#include "foundation/Singleton.h"

// The local sound settings and a few other values kept in the settings store, with the change
// events the sound manager follows. The mute state itself belongs to the player model, which stores
// it and then calls the mute setters. Main thread.
class ClientData : public Singleton<ClientData> {
public:
    static constexpr const char* PlayerKey_MusicVolume = "MusicVolume";
    static constexpr const char* PlayerKey_SoundVolume = "SoundVolume";
    static constexpr const char* PlayerFightA_LevelId = "PlayerFightA_LevelId";
    static constexpr const char* PlayerFightA_FoodNum = "PlayerFightA_FoodNum";
    static constexpr const char* PlayerFightA_SteelNum = "PlayerFightA_SteelNum";
    static constexpr const char* PlayerFightA_GuideId = "PlayerFightA_GuideId";
    static constexpr const char* IsOpenSurvy = "IsOpenSurvy";
    static constexpr const char* PlayerKey_MusicIsMute = "MusicIsMute";
    static constexpr const char* PlayerKey_SoundIsMute = "SoundIsMute";

    engine::Event<void()> OnMusicMuteChange;
    engine::Event<void()> OnSoundMuteChange;
    engine::Event<void()> OnMusicVolumeChange;
    engine::Event<void()> OnSoundVolumeChange;
    engine::Event<void(bool)> SetMusicMuteEvent;

    const std::string& ClientVersion() const { return clientVersion; }
    bool MusicIsMute() const;
    bool SoundIsMute() const;
    float MusicVolume() const;
    float SoundVolume() const;

    void SetMusicMute(bool mute);
    void SetSoundMute(bool mute);
    // Mutes or unmutes the music for a while (pause and resume), without touching any setting.
    void NewSetMusicMute(bool mute);
    void SetMusicVolume(float volume);
    void SetSoundVolume(float volume);

    int GetFightALevelId() const;
    void SetFightALevelId(int value);
    int GetFightAFoodNum() const;
    void SetFightAFoodNum(int value);
    int GetFightASteelNum() const;
    void SetFightASteelNum(int value);
    int GetFightAGuideId() const;
    void SetFightAGuideId(int value);
    int GetIsOpenSurvy() const;
    void SetIsOpenSurvy(int value);

    // PlayerModel.SoundSetting: true while sound effects are on. The music's twin is the frame
    // engine's `AppEngine::PlayerModelMusicSetting`.
    inline static Hook<bool()> PlayerModelSoundSetting{"PlayerModel.SoundSetting"};

private:
    friend class Singleton<ClientData>;
    ClientData();
    static void setInt(const char* key, int value);

    std::string clientVersion = "v0.8.0";
};
