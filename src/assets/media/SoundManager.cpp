#include "assets/media/SoundManager.h"

#include "assets/loading/ResourcesManager.h"
#include "assets/managers/AssetPathManager.h"
#include "config/tables/ConfAudio.h"
#include "engine/EngineLog.h"
#include "engine/Format.h"
#include "engine/SceneObject.h"
#include "foundation/CoolTimeManager.h"
#include "foundation/EventHelper.h"

namespace {
const std::vector<int> kBaseMusic{2001, 2027, 2028, 2029};
constexpr int kBaseMusicId = 2001;
constexpr int kStartMusicId = 2029;
constexpr int kStopWithMusic = 2031;
constexpr int kGuideStepWithMusic = 140006;

std::string lowerPath(AssetType type, const std::string& fileName) {
    const char* pattern = type == AssetType::Music ? "Assets/TavoskAssets/Music/{0}" : "Assets/TavoskAssets/Sound/{0}";
    std::string path = AssetPathManager::Fill(pattern, fileName);
    for (char& c : path)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return path;
}
}  // namespace

class SoundManager::AudioClipLoader : public IAsyncObject {
public:
    explicit AudioClipLoader(SoundManager& mgr) : _mgr(mgr) {}
    std::map<std::string, std::vector<PlayParam>> _soundPathToParam;

    void Wait(const std::string& path, PlayParam param) {
        _soundPathToParam[path].push_back(param);
        auto r = ResourcesManager::instance().AsyncLoadResource(path, ".ogg", engine::AssetKind::AudioClip,
                                                                LoadPriority::eNormal, AssetLoadedEvents::none);
        WaitforResource(r);
    }
    void Clear() {
        CancelAllWaitResources();
        _soundPathToParam.clear();
    }

protected:
    void updateForItem(const AsyncLoadResultPtr& r) override {
        auto res = std::static_pointer_cast<AsyncResourcesLoadResult>(r);
        ResourcesManager::instance().RecycleLoader(res);
        auto clip = engine::AssetAs<engine::AudioClip>(res->asset());
        const auto it = _soundPathToParam.find(res->m_relativeFile);
        if (!clip) {
            unknown(res->m_relativeFile);
            return;
        }
        if (it == _soundPathToParam.end()) return;
        const std::vector<PlayParam> params = std::move(it->second);
        _soundPathToParam.erase(it);
        for (const auto& p : params) {
            try {
                if (p._assetType == AssetType::Music) _mgr.player_->PlayMusic(clip, p._volume, p._isloop);
                else _mgr.player_->PlaySound(clip, p._volume, p._playT, p._isloop);
            } catch (const std::exception& e) {
                engine::EngineLog::Error(e.what());
            }
        }
    }
    void updateForBadResource(const AsyncLoadResultPtr& r) override {
        ResourcesManager::instance().RecycleLoader(std::static_pointer_cast<AsyncResourcesLoadResult>(r));
        unknown(r->m_relativeFile);
    }

private:
    void unknown(const std::string& path) {
        EventHelper::DoException(engine::Format("未知的音乐资源:{0}", path));
        _soundPathToParam.erase(path);
    }
    SoundManager& _mgr;
};

SoundManager::SoundManager() = default;
SoundManager::SoundManager(const SoundManager& other) : Copyable(other) {}
SoundManager::~SoundManager() = default;

void SoundManager::Awake() {
    _acLoader = std::make_unique<AudioClipLoader>(*this);
    player_ = gameObject().GetComponent<AudioSourcePlayerScript>();
    if (!player_) player_ = gameObject().AddComponent<AudioSourcePlayerScript>();
    player_->Init();
}

SoundManager* SoundManager::Instance() {
    if (auto* live = _instance.get()) return live;
    SoundManager* found = nullptr;
    if (auto all = engine::SceneObject::FindObjectsOfType<SoundManager>(); !all.empty()) found = all.front();
    if (!found) {
        auto* object = engine::SceneObject::Create("SoundManager");
        found = object->AddComponent<SoundManager>();
    }
    _instance = found;
    found->UpdateVolumes();
    return found;
}

void SoundManager::UpdateVolumes() {
    SetMusicVolume(settings.MusicSetting() ? settings.MusicVolume() : 0.0f);
    SetSoundVolume(settings.SoundSetting() ? settings.SoundVolume() : 0.0f);
}

void SoundManager::SetMusicVolume(float volume) {
    musicVolume_ = volume;
    if (player_) player_->SetMusicVolume(volume);
}

void SoundManager::SetSoundVolume(float volume) {
    soundVolume_ = volume;
    if (player_) player_->SetSoundVolume(volume);
}

void SoundManager::SetMusicMute(bool mute) {
    SetMusicVolume(mute ? 0.0f : settings.MusicVolume());
}

bool SoundManager::request(AssetType type, const std::string& fileName, float volume, bool loop, SoundPlayType playType,
                           bool checkSetting) {
    if (fileName.empty()) return false;
    if (checkSetting && (type == AssetType::Music ? !settings.MusicSetting() : !settings.SoundSetting())) return false;
    _acLoader->Wait(lowerPath(type, fileName), {type, volume, loop, playType});
    return true;
}

void SoundManager::PlaySound(int soundId) {
    ConfAudio::RowPtr row;
    if (!ConfAudio::GetConfig(soundId, row)) {
        engine::EngineLog::Warning("无效的AudioID：" + std::to_string(soundId));
        return;
    }
    request(AssetType::Sound, row->fileName, soundVolume_ * (static_cast<float>(row->soundValue) / 100.0f), row->loop == 1,
            static_cast<SoundPlayType>(row->addSelf));
}

void SoundManager::PlaySound(int soundId, SoundPlayType playType) {
    ConfAudio::RowPtr row;
    if (!ConfAudio::GetConfig(soundId, row)) {
        engine::EngineLog::Error("无效的AudioID：" + std::to_string(soundId));
        return;
    }
    request(AssetType::Sound, row->fileName, soundVolume_ * (static_cast<float>(row->soundValue) / 100.0f), false, playType);
}

void SoundManager::StopSound(int soundId) {
    ConfAudio::RowPtr row;
    if (!ConfAudio::GetConfig(soundId, row)) {
        engine::EngineLog::Error("无效的AudioID：" + std::to_string(soundId));
        return;
    }
    player_->StopSound(row->fileName);
}

void SoundManager::PlayMusic(int soundId) {
    if (soundId == kBaseMusicId) {
        if (settings.IsGuide() && settings.GuideId() != kGuideStepWithMusic) return;
        PlayMusic(kBaseMusic, true);
        PlaySound(kStopWithMusic);
        return;
    }
    StopSound(kStopWithMusic);
    m_isMusicLoop = false;
    ++musicRun_;
    ConfAudio::RowPtr row;
    if (!ConfAudio::GetConfig(soundId, row)) return;
    request(AssetType::Music, row->fileName, (static_cast<float>(row->soundValue) / 100.0f) * musicVolume_, row->loop == 1,
            static_cast<SoundPlayType>(row->addSelf));
}

void SoundManager::PlayMusic(const std::vector<int>& soundIds, bool loop) {
    m_isMusicLoop = loop;
    m_musicNames = soundIds;
    playListEntry(0, ++musicRun_);
}

// One entry of the music list after its delay, then the next after the clip's length; a newer
// list or a single music ends this run.
void SoundManager::playListEntry(std::size_t index, std::uint64_t run) {
    if (run != musicRun_) return;
    if (index >= m_musicNames.size()) {
        if (m_isMusicLoop && !m_musicNames.empty()) playListEntry(0, run);
        return;
    }
    ConfAudio::RowPtr row;
    if (!ConfAudio::GetConfig(m_musicNames[index], row)) {
        playListEntry(index + 1, run);
        return;
    }
    CoolTimeManager::Instance().AddCoolTimeEvent(static_cast<float>(row->delay) / 1000.0f, [this, index, run, row] {
        if (run != musicRun_ || !m_isMusicLoop) return;
        const bool accepted = request(AssetType::Music, row->fileName, musicVolume_ * (static_cast<float>(row->soundValue) / 100.0f),
                                      row->loop == 1, static_cast<SoundPlayType>(row->addSelf));
        float length = 0.0f;
        if (accepted && player_ && player_->musicPlayer && player_->musicPlayer->clip) length = player_->musicPlayer->clip->length;
        if (length <= 0.0f) {
            playListEntry(index + 1, run);
            return;
        }
        CoolTimeManager::Instance().AddCoolTimeEvent(length, [this, index, run] { playListEntry(index + 1, run); });
    });
}

void SoundManager::PlayMusic(const std::string& fileName, bool loop) {
    request(AssetType::Music, fileName, musicVolume_, loop, SoundPlayType::Add);
}

void SoundManager::PlayStartMusic() {
    if (!ConfAudio::resLoaded) ConfAudio::Init();
    ConfAudio::RowPtr row;
    if (!ConfAudio::GetConfig(kStartMusicId, row)) return;
    // Music switched off stays off at start as well.
    if (!settings.MusicSetting()) return;
    const float volume = (musicVolume_ > 0.0f ? musicVolume_ : 1.0f) * (static_cast<float>(row->soundValue) / 100.0f);
    request(AssetType::Music, row->fileName, volume, true, static_cast<SoundPlayType>(row->addSelf), false);
}

void SoundManager::StopMusic() {
    ++musicRun_;
    if (player_) player_->StopMusic();
}

void SoundManager::Clear() {
    if (_acLoader) _acLoader->Clear();
}
