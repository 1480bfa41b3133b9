/*
 * Takes a request for a sound or music by id or file name, loads its clip asynchronously and hands
 * it to the audio player. An id is looked up as a ConfAudio row, request() checks the channel's
 * switch, and the nested loader keeps the play parameters until the clip arrives. Awake must have
 * run first, because it creates the loader and finds the player that later calls use. A coroutine
 * works through music lists, and m_isMusicLoop is the flag by which other calls make it end.
 * Looping sounds refused while sound is off are remembered and replayed once it is switched on.
 */
#include "assets/media/SoundManager.h"

#include <utility>

#include "assets/loading/ResourcesManager.h"
#include "assets/managers/AssetPathManager.h"
#include "assets/managers/AssetResGuanli.h"
#include "config/tables/ConfAudio.h"
#include "engine/AudioMixer.h"
#include "engine/EngineLog.h"
#include "engine/Format.h"
#include "engine/SceneObject.h"
#include "engine/ViewTemplate.h"
#include "foundation/CoolTimeManager.h"
#include "foundation/EventHelper.h"

namespace {
const std::vector<int> kBaseMusic{2001, 2027, 2028, 2029};
// Asked for as music, this id starts the whole kBaseMusic list and not only its own row.
constexpr int kBaseMusicId = 2001;
constexpr int kStartMusicId = ConfAudio::START_MUSIC;
// Looping companion of the base list: PlayMusic starts it with the list and stops it for any other
// single id.
constexpr int kStopWithMusic = 2031;
// While the guide runs, the base music may start in this step only.
constexpr int kGuideStepWithMusic = 140006;
constexpr const char* kSoundManagerTemplate = "Assets/TavoskAssets/GameUIPrefab/SoundManager";

// The player's play type is its own enumeration of the same values as the row's.
SoundPlayType PlayTypeOf(const ConfAudio& row) { return static_cast<SoundPlayType>(static_cast<int>(row.PlayType())); }

// The result is the key under which the loader files its parameters, so it has to equal the path
// the load result reports. Only ASCII letters are folded, which leaves the bytes of multi-byte
// characters intact. A Sound named "Click01" gives "assets/tavoskassets/sound/click01"; the
// extension is passed separately.
std::string lowerPath(AssetType type, const std::string& fileName) {
    const char* pattern = type == AssetType::Music ? "Assets/TavoskAssets/Music/{0}" : "Assets/TavoskAssets/Sound/{0}";
    std::string path = AssetPathManager::Fill(pattern, fileName);
    for (char& c : path)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return path;
}
}  // namespace

// Requests for one path gather in one list, and the first good result plays them all. A further
// result for that path then finds no entry and plays nothing.
class SoundManager::AudioClipLoader : public IAsyncObject {
public:
    explicit AudioClipLoader(SoundManager& mgr) : _mgr(mgr) {}
    std::map<std::string, std::vector<PlayParam>> _soundPathToParam;

    void Wait(const std::string& path, PlayParam param) {
        // Before the resources manager runs (a test's scene, the start-up before its archives)
        // there is nothing to stream the clip from: the sound is not played.
        if (!ResourcesManager::instance().IsInit()) return;
        // Recorded before the wait begins, so that the parameters are there whenever the result
        // comes back.
        _soundPathToParam[path].push_back(param);
        auto r = ResourcesManager::instance().AsyncLoadResource(path, ".ogg", engine::AssetKind::AudioClip,
                                                                LoadPriority::eNormal, AssetLoadedEvents::none);
        WaitforResource(r);
    }
    // Cancels the waits before dropping the parameters; sounds that were still loading are not
    // played.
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
        // A clip is read for its length and decoded when first heard: where it will be heard it is
        // decoded now, so that one damaged past its headers fails its load here.
        if (!clip || !engine::AudioMixer::Prepare(*clip, nullptr)) {
            unknown(res->m_relativeFile);
            return;
        }
        if (it == _soundPathToParam.end()) return;
        // The list is moved out and its entry erased before anything plays, so a new request for
        // the same path starts a list of its own and does not change the one being walked.
        const std::vector<PlayParam> params = std::move(it->second);
        _soundPathToParam.erase(it);
        _mgr.player_->RememberAsset(res->asset());
        for (const auto& p : params) {
            // Caught for each request separately: when one fails to play, the error is logged and
            // the others still get their turn.
            try {
                // Volume, loop flag and play type are those captured when the sound was asked for.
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
    // Drops every request waiting for this path, so a later request starts with a new list.
    void unknown(const std::string& path) {
        EventHelper::DoException(engine::Format("未知的音乐资源:{0}", path));
        _soundPathToParam.erase(path);
    }
    SoundManager& _mgr;
};

SoundManager::SoundManager() = default;
// Only the base is copied. The other members start at their defaults, since the loader is owned by
// one manager and refers back to it; Awake builds a set for the copy.
SoundManager::SoundManager(const SoundManager& other) : Copyable(other) {}
// Defined here because unique_ptr needs the complete AudioClipLoader to delete it, and the header
// only declares that class.
SoundManager::~SoundManager() = default;

void SoundManager::Awake() {
    m_soundRoot = engine::SceneObject::Create("SoundManager");
    m_soundRoot->SetParent(&gameObject(), false);
    _acLoader = std::make_unique<AudioClipLoader>(*this);
    // Takes a player already on the object, as a template may bring one, and adds one only when
    // there is none.
    player_ = gameObject().GetComponent<AudioSourcePlayerScript>();
    if (!player_) player_ = gameObject().AddComponent<AudioSourcePlayerScript>();
    player_->Init();
}

// Tries the remembered manager, then one living in the scene, then makes a bare one. The
// remembered reference is weak, so a destroyed manager leads to a new search. Volumes are applied
// only when a manager is newly taken up; later changes of the settings need UpdateVolumes.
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

// May be called repeatedly: a type that is already registered is left as it is.
void SoundManager::RegisterTemplateComponents() {
    if (!engine::ViewTemplate::IsRegistered("SoundManager"))
        engine::ViewTemplate::RegisterPlain<SoundManager>("SoundManager");
    if (!engine::ViewTemplate::IsRegistered("AudioSourcePlayerScript"))
        engine::ViewTemplate::RegisterComponent("AudioSourcePlayerScript",
                                                [](engine::SceneObject& o, const nlohmann::json&, engine::TemplateBuild&) {
                                                    o.AddComponent<AudioSourcePlayerScript>();
                                                });
}

SoundManager* SoundManager::CreateFromTemplate() {
    if (!_instance.get() && engine::SceneObject::FindObjectsOfType<SoundManager>().empty()) {
        // The component types have to be known before the template that names them is loaded and
        // instantiated.
        RegisterTemplateComponents();
        auto& resources = ResourcesManager::instance();
        auto tmpl = resources.IsInit() ? Framework::Asset::AssetResGuanli::YiBuJiazaiPfb(kSoundManagerTemplate)
                                       : engine::ViewTemplate::Load("SoundManager");
        if (tmpl) {
            if (auto* object = tmpl->Instantiate(nullptr)) object->transform().SetLocalScale(engine::Vector3::one());
        } else {
            engine::EngineLog::Warning("packaged template SoundManager is missing; a bare sound object is made");
        }
    }
    // Adopts the copy just made by finding it in the scene, or makes a bare manager when no
    // template was there.
    return Instance();
}

void SoundManager::UpdateVolumes() {
    UpdateMusicVolume();
    UpdateSoundVolume();
}

// Off is expressed as volume 0; nothing is stopped here.
void SoundManager::UpdateMusicVolume() { SetMusicVolume(settings.MusicSetting() ? settings.MusicVolume() : 0.0f); }

void SoundManager::UpdateSoundVolume() {
    SetSoundVolume(settings.SoundSetting() ? settings.SoundVolume() : 0.0f);
    if (!settings.SoundSetting()) return;
    // The set is swapped out first, because PlaySound can insert into loopsWhileOff_ again, which
    // must not change the set being walked.
    const std::set<int> waiting = std::exchange(loopsWhileOff_, {});
    for (int soundId : waiting) PlaySound(soundId);
}

void SoundManager::SetMusicVolume(float volume) {
    // Kept even when there is no player yet, because later requests work out their volume from it.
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

// Returns whether the request went to the loader: false for an empty name or a channel switched
// off. True does not promise a sound, since the load may still fail. Passing checkSetting as false
// skips the switch, as the start music does.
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
    const bool loops = row->SoundRepeats(false);
    // Only a looping sound refused while the switch is off is remembered; a one-shot asked for
    // then is simply dropped, as it would come too late.
    if (!request(AssetType::Sound, row->fileName, row->SoundVolume(soundVolume_), loops, PlayTypeOf(*row)) &&
        loops && !settings.SoundSetting())
        loopsWhileOff_.insert(soundId);
}

// The caller's play type replaces the row's, and a refused request is not remembered for later,
// even if it loops.
void SoundManager::PlaySound(int soundId, SoundPlayType playType) {
    ConfAudio::RowPtr row;
    if (!ConfAudio::GetConfig(soundId, row)) {
        engine::EngineLog::Error("无效的AudioID：" + std::to_string(soundId));
        return;
    }
    request(AssetType::Sound, row->fileName, row->SoundVolume(soundVolume_), row->SoundRepeats(true), playType);
}

void SoundManager::StopSound(int soundId) {
    ConfAudio::RowPtr row;
    if (!ConfAudio::GetConfig(soundId, row)) {
        engine::EngineLog::Error("无效的AudioID：" + std::to_string(soundId));
        return;
    }
    // Without this, a loop stopped while the sound is off would start at the next switch-on.
    loopsWhileOff_.erase(soundId);
    player_->StopSound(row->fileName);
}

void SoundManager::PlayMusic(int soundId) {
    if (soundId == kBaseMusicId) {
        if (settings.IsGuide() && settings.GuideId() != kGuideStepWithMusic) return;
        // Calls the list overload, not this one again. So 2001 starts the list 2001, 2027, 2028,
        // 2029 together with sound 2031, while 2027 asked for alone stops 2031 and plays just that
        // row.
        PlayMusic(kBaseMusic, true);
        PlaySound(kStopWithMusic);
        return;
    }
    StopSound(kStopWithMusic);
    m_isMusicLoop = false;
    endMusicWhileOff();
    ConfAudio::RowPtr row;
    if (!ConfAudio::GetConfig(soundId, row)) return;
    request(AssetType::Music, row->fileName, row->SoundVolume(musicVolume_), row->loop == 1, PlayTypeOf(*row));
}

void SoundManager::PlayMusic(const std::vector<int>& soundIds, bool loop) {
    endMusicWhileOff();
    m_isMusicLoop = loop;
    m_musicNames = soundIds;
    // Ends an earlier list's coroutine, so that two lists never run side by side.
    StopAllCoroutines();
    StartCoroutine(musicList());
}

// Each entry after its delay, the next once the clip has played; a single music or StopMusic
// clears the loop flag, and the list ends at its next check.
engine::Routine SoundManager::musicList() {
    // A copy, because m_musicNames can be replaced while this routine is suspended.
    const std::vector<int> ids = m_musicNames;
    for (;;) {
        bool anyRow = false;
        for (int id : ids) {
            ConfAudio::RowPtr row;
            if (!ConfAudio::GetConfig(id, row)) continue;
            anyRow = true;
            // The row's delay is in milliseconds: 1500 waits 1.5 seconds.
            co_await engine::WaitForSeconds{static_cast<float>(row->delay) / 1000.0f};
            if (!m_isMusicLoop) co_return;
            const bool accepted =
                request(AssetType::Music, row->fileName, row->SoundVolume(musicVolume_), row->loop == 1, PlayTypeOf(*row));
            if (!accepted) continue;
            co_await engine::NextFrame{};
            // Waits for the length of the clip the music player holds; without a clip the list
            // goes on to its next entry.
            if (player_ && player_->musicPlayer && player_->musicPlayer->clip) {
                co_await engine::WaitForSeconds{player_->musicPlayer->clip->length};
                if (!m_isMusicLoop) co_return;
            }
        }
        // A list without a single row would go round without ever waiting.
        if (!m_isMusicLoop || !anyRow) co_return;
    }
}

// The start music plays whatever the setting; with music off it ends once the game asks for music
// of its own, so that what follows the start is silence. A list already running only asks again and
// leaves it alone, so the start music of a second login is heard as well.
void SoundManager::endMusicWhileOff() {
    if (!settings.MusicSetting() && player_) player_->StopMusic();
}

// With no row behind it, the clip gets the plain channel volume and play type Add.
void SoundManager::PlayMusic(const std::string& fileName, bool loop) {
    endMusicWhileOff();
    request(AssetType::Music, fileName, musicVolume_, loop, SoundPlayType::Add);
}

void SoundManager::PlayStartMusic() {
    // The start music may be asked for before the audio table is loaded, so the table is loaded
    // here on demand.
    if (!ConfAudio::resLoaded) ConfAudio::InitOrReport();
    ConfAudio::RowPtr row;
    if (!ConfAudio::GetConfig(kStartMusicId, row)) return;
    request(AssetType::Music, row->fileName, row->MusicVolume(musicVolume_), row->MusicRepeats(), PlayTypeOf(*row), false);
}

// Ends the list routine before silencing the player, so the list cannot ask for another clip
// afterwards.
void SoundManager::StopMusic() {
    m_isMusicLoop = false;
    StopAllCoroutines();
    if (player_) player_->StopMusic();
}

// The map holds weak references: a child destroyed elsewhere is noticed here and replaced under
// the same name.
engine::SceneObject* SoundManager::GetSoundEffectObj(const std::string& name) {
    if (auto it = m_soundEffectObjs.find(name); it != m_soundEffectObjs.end())
        if (auto* live = it->second.get()) return live;
    auto* child = engine::SceneObject::Create(name);
    child->SetParent(m_soundRoot, false);
    child->transform().SetLocalScale(engine::Vector3::one());
    m_soundEffectObjs[name] = child;
    return child;
}

// Drops pending loads and the named children but keeps the sound root, so new children can be made
// afterwards.
void SoundManager::Clear() {
    if (_acLoader) _acLoader->Clear();
    for (auto& [name, child] : m_soundEffectObjs)
        if (auto* live = child.get()) engine::Object::Destroy(live);
    m_soundEffectObjs.clear();
}
