/*
 * Reads and writes local settings through the settings store and tells listeners when sound
 * settings change. Volumes live in the store, while the mute getters ask the player model through
 * hooks and the mute setters store nothing. Events go out through raise, so a throwing listener
 * cannot break the code that changed a setting.
 */
#include "ui/ClientData.h"

#include "engine/SettingsStore.h"
#include "foundation/EventHelper.h"
#include "ui/AppEngine.h"

namespace {
// A failing listener is reported and does not stop the setter's caller.
template <class E, class... A>
void raise(const E& event, A... args) {
    EventHelper::Instance.Do([&] { event.Invoke(args...); });
}
}  // namespace

// The frame engine mutes the music on pause through this.
ClientData::ClientData() { AppEngine::ClientDataNewSetMusicMute.Install([this](bool mute) { NewSetMusicMute(mute); }); }

bool ClientData::MusicIsMute() const { return !AppEngine::PlayerModelMusicSetting(); }
bool ClientData::SoundIsMute() const { return !PlayerModelSoundSetting(); }
float ClientData::MusicVolume() const { return engine::SettingsStore::GetFloat(PlayerKey_MusicVolume, 1.0f); }
float ClientData::SoundVolume() const { return engine::SettingsStore::GetFloat(PlayerKey_SoundVolume, 1.0f); }

// The flag is dropped and listeners get a bare signal, so they must read the state back through
// MusicIsMute.
void ClientData::SetMusicMute(bool) { raise(OnMusicMuteChange); }
void ClientData::SetSoundMute(bool) { raise(OnSoundMuteChange); }
void ClientData::NewSetMusicMute(bool mute) { raise(SetMusicMuteEvent, mute); }

void ClientData::SetMusicVolume(float volume) {
    // Stored before the event, so a listener that calls MusicVolume() already reads the new value.
    engine::SettingsStore::SetFloat(PlayerKey_MusicVolume, volume);
    raise(OnMusicVolumeChange);
}

void ClientData::SetSoundVolume(float volume) {
    engine::SettingsStore::SetFloat(PlayerKey_SoundVolume, volume);
    raise(OnSoundVolumeChange);
}

// Saves at once on each write, which the volume setters do not do.
void ClientData::setInt(const char* key, int value) {
    engine::SettingsStore::SetInt(key, value);
    engine::SettingsStore::Save();
}

// A player with nothing stored starts at level 1; the other counters here start at 0.
int ClientData::GetFightALevelId() const { return engine::SettingsStore::GetInt(PlayerFightA_LevelId, 1); }
void ClientData::SetFightALevelId(int value) { setInt(PlayerFightA_LevelId, value); }
int ClientData::GetFightAFoodNum() const { return engine::SettingsStore::GetInt(PlayerFightA_FoodNum, 0); }
void ClientData::SetFightAFoodNum(int value) { setInt(PlayerFightA_FoodNum, value); }
int ClientData::GetFightASteelNum() const { return engine::SettingsStore::GetInt(PlayerFightA_SteelNum, 0); }
void ClientData::SetFightASteelNum(int value) { setInt(PlayerFightA_SteelNum, value); }
int ClientData::GetFightAGuideId() const { return engine::SettingsStore::GetInt(PlayerFightA_GuideId, 0); }
void ClientData::SetFightAGuideId(int value) { setInt(PlayerFightA_GuideId, value); }
int ClientData::GetIsOpenSurvy() const { return engine::SettingsStore::GetInt(IsOpenSurvy, 0); }
void ClientData::SetIsOpenSurvy(int value) { setInt(IsOpenSurvy, value); }
