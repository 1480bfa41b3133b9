/*
 * Starts effects by file name, times them and recycles their players. start takes a player from
 * the pool, lists it under a new id and begins the load; onLoaded then puts the copy in the scene.
 * OnLateUpdate counts the time down, passes the player through Stop into its fade, and remove
 * returns it to the pool, whose reset releases the copy and the asset. m_updateList owns the
 * players, while m_dicQuery only points to them, so both must change together.
 */
#include "assets/media/GfxManager.h"

#include <algorithm>
#include <cmath>

#include "assets/managers/AssetManager.h"
#include "engine/Animation.h"
#include "engine/EngineLog.h"
#include "engine/Format.h"
#include "engine/ViewTemplate.h"

// The same callback object is given to the load and to the cancel in reset.
GfxPlayer::GfxPlayer() : _onLoaded(this, 0, [this](const LoadAssetItemPtr& item) { onLoaded(item); }) {}

void GfxPlayer::Init(int id, const std::string& fileName, AssetType type, engine::SceneObject* parent,
                     engine::Vector3 offset, engine::Vector3 rotation, int sibling, float duration, float scale) {
    m_id = id;
    m_fileName = fileName;
    m_assetType = type;
    m_bindRoot = parent;
    m_offset = offset;
    m_RotatEuler = rotation;
    m_sibling = sibling;
    // A NaN time is no time: such an effect runs out at once instead of never going back.
    const bool timed = !std::isnan(duration);
    m_duration = timed ? duration : 0.0f;
    m_suriveTime = m_duration;
    // A duration of 2 runs 2 seconds; 0 or -1 runs until stopped.
    m_bInfinite = timed && duration <= 0.0f;
    // Written so that a NaN scale fails the test and is held at the smallest scale too.
    m_scale = scale >= 0.0001f ? scale : 0.0001f;
    AssetManager::Instance().LoadOneAssetItemsAsync(type, fileName, _onLoaded);
}

void GfxPlayer::scaleParticles(float factor) {
    auto* copy = m_obj.get();
    if (!copy) return;
    for (auto* ps : copy->GetComponentsInChildren<engine::ParticleSystem>(true)) {
        auto& t = ps->gameObject().transform();
        t.SetLocalScale(t.localScale() * factor);
    }
}

// Runs when the load answers, which may be inside Init. After a failure the player stays listed
// with no time left, so the next OnLateUpdate stops it and the one after removes it.
void GfxPlayer::onLoaded(const LoadAssetItemPtr& item) {
    auto tmpl = item ? engine::AssetAs<engine::ViewTemplate>(item->Obj) : nullptr;
    if (!tmpl) {
        // Logged before reset, which clears the file name.
        engine::EngineLog::Error(engine::Format("gfx {0} created failed !", m_fileName));
        reset();
        return;
    }
    engine::SceneObject* parent = m_bindRoot.get();
    engine::SceneObject* copy = tmpl->Instantiate(parent);
    if (!copy) return;
    m_obj = copy;
    if (m_scale != 1.0f) {
        scaleParticles(m_scale);
        m_bScaled = true;
    }
    auto& t = copy->transform();
    if (parent) {
        t.SetLocalPosition(m_offset);
        t.SetLocalEulerAngles(m_RotatEuler);
        t.SetSiblingIndex(m_sibling);
    } else {
        // Without a parent the offset and rotation are taken as world values.
        t.SetPosition(m_offset);
        t.SetEulerAngles(m_RotatEuler);
    }
}

void GfxPlayer::Stop() {
    if (auto* copy = m_obj.get(); copy && enableFadeout && (m_bInfinite || m_suriveTime > 0.0f))
        for (auto* ps : copy->GetComponentsInChildren<engine::ParticleSystem>()) ps->Stop(false);
    m_isFadeoutting = true;
    // With a duration of 5 and 2 seconds left the fade lasts 1 second; with 0.3 left it lasts 0.3.
    // When the time has already run out the limit is 0 or less, and the next update removes the
    // player.
    m_limitLife = m_bInfinite ? INFINITE_FADE_TIME : std::min(m_duration * 0.2f, m_suriveTime);
}

void GfxPlayer::reset() {
    // The cancel needs the name and type, so it comes before they are cleared. An empty name means
    // there is nothing to cancel, as when a player reset by a failed load is reset again on its
    // way to the pool.
    if (!m_fileName.empty()) AssetManager::Instance().CancelAsyncLoad(m_assetType, m_fileName, _onLoaded);
    if (auto* copy = m_obj.get()) {
        // Undoes the factor from onLoaded, 2 by 0.5; the lower bound on m_scale in Init keeps this
        // division finite.
        if (m_bScaled) scaleParticles(1.0f / m_scale);
        engine::Object::Destroy(copy);
        AssetManager::Instance().UnloadAsset(m_assetType, m_fileName, false);
    }
    m_obj = nullptr;
    m_bindRoot = nullptr;
    m_offset = {};
    m_RotatEuler = {};
    m_scale = 1.0f;
    m_suriveTime = m_duration = m_limitLife = 0.0f;
    m_isFadeoutting = m_bInfinite = m_bScaled = enableFadeout = false;
    m_id = m_sibling = 0;
    m_fileName.clear();
    m_assetType = AssetType::UITeXiao;
}

GfxManager& GfxManager::Instance() {
    static GfxManager manager;
    return manager;
}

int GfxManager::PlayGfx(const std::string& FileName, AssetType type, engine::SceneObject* parent, int sibling,
                        float duration) {
    return start(FileName, type, parent, {}, {}, sibling, duration, 1.0f);
}

int GfxManager::PlayGfx(const std::string& FileName, AssetType type, engine::SceneObject* parent, int sibling,
                        engine::Vector3 offset, engine::Vector3 rotation, float duration, float scale) {
    return start(FileName, type, parent, offset, rotation, sibling, duration, scale);
}

int GfxManager::PlayGfx(const std::string& FileName, AssetType type, engine::Vector3 position, engine::Vector3 rotation,
                        float duration, float scale) {
    return start(FileName, type, nullptr, position, rotation, 0, duration, scale);
}

int GfxManager::start(const std::string& file, AssetType type, engine::SceneObject* parent, engine::Vector3 offset,
                      engine::Vector3 rotation, int sibling, float duration, float scale) {
    // The cast relies on this pool receiving its objects from remove, which hands in GfxPlayers.
    // An empty result means a new player is made.
    std::unique_ptr<GfxPlayer> player(static_cast<GfxPlayer*>(s_pool.alloc().release()));
    if (!player) player = std::make_unique<GfxPlayer>();
    // Ids count up from 1, and one is returned even when the load fails later.
    const int id = nextGFXID++;
    GfxPlayer* raw = player.get();
    m_dicQuery[id] = raw;
    m_updateList.emplace_back(id, std::move(player));
    // Added before the load starts: a cached template calls back inside Init.
    raw->Init(id, file, type, parent, offset, rotation, sibling, duration, scale);
    return id;
}

GfxPlayer* GfxManager::Find(int id) const {
    const auto it = m_dicQuery.find(id);
    return it == m_dicQuery.end() ? nullptr : it->second;
}

void GfxManager::StopGfx(int id) {
    if (auto* player = Find(id)) player->Stop();
}

bool GfxManager::isActive(int id) const {
    const GfxPlayer* player = Find(id);
    // A fading player already counts as inactive, although Find still returns it.
    return player && !player->m_isFadeoutting;
}

void GfxManager::remove(std::size_t index) {
    // Moved out first, so the player outlives its list entry until the pool takes it. The map is
    // cleared by the listed id because the player's own may be 0 by now.
    auto entry = std::move(m_updateList[index]);
    m_updateList.erase(m_updateList.begin() + static_cast<std::ptrdiff_t>(index));
    m_dicQuery.erase(entry.first);
    s_pool.recycle(std::move(entry.second));  // resets the player
}

void GfxManager::OnLateUpdate(float elapsed) {
    // Walking backwards lets remove shift only entries already visited. With a duration of 1 and
    // steps of 0.5, the second call stops the player and the third removes it.
    for (std::size_t i = m_updateList.size(); i-- > 0;) {
        GfxPlayer& player = *m_updateList[i].second;
        if (player.m_isFadeoutting) {
            player.m_limitLife -= elapsed;
            if (player.m_limitLife <= 0.0f) remove(i);
        } else if (!player.m_bInfinite) {
            player.m_suriveTime -= elapsed;
            if (player.m_suriveTime <= 0.0f) player.Stop();
        }
    }
}

void GfxManager::ClearAll() {
    // Players go at once, without a fade.
    for (std::size_t i = m_updateList.size(); i-- > 0;) remove(i);
}
