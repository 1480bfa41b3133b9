#pragma once
// An effect player: effects by file name for a given time, under a parent or placed in the world.
// Players are pooled; the owner advances them once per frame with OnLateUpdate. A stopped player
// fades out for a fifth of its duration (at most its time left, 0.2 s when it had no end) and is
// then reset and pooled.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "assets/managers/AssetItemManager.h"
#include "assets/managers/AssetType.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/Vector3.h"
#include "foundation/ObjPoolGCHolder.h"

class GfxPlayer : public INoKeyPoolObj {
public:
    static constexpr float INFINITE_FADE_TIME = 0.2f;

    GfxPlayer();
    void Init(int id, const std::string& fileName, AssetType type, engine::SceneObject* parent, engine::Vector3 offset,
              engine::Vector3 rotation, int sibling, float duration, float scale);
    void Stop();
    void reset() override;

    engine::WeakRef<engine::SceneObject> m_obj;
    engine::WeakRef<engine::SceneObject> m_bindRoot;
    engine::Vector3 m_offset{};
    engine::Vector3 m_RotatEuler{};
    float m_scale = 1.0f;
    float m_suriveTime = 0.0f;
    float m_duration = 0.0f;
    float m_limitLife = 0.0f;
    bool m_isFadeoutting = false;
    bool m_bInfinite = false;
    int m_id = 0;
    int m_sibling = 0;
    bool m_bScaled = false;
    bool enableFadeout = false;
    std::string m_fileName;
    AssetType m_assetType = AssetType::UITeXiao;

private:
    void onLoaded(const LoadAssetItemPtr& item);
    void scaleParticles(float factor);
    AssetItemCallback _onLoaded;
};

class GfxManager {
public:
    static constexpr int PoolSize = 50;
    static GfxManager& Instance();

    int PlayGfx(const std::string& FileName, AssetType type, engine::SceneObject* parent, int sibling, float duration);
    int PlayGfx(const std::string& FileName, AssetType type, engine::SceneObject* parent, int sibling, engine::Vector3 offset,
                engine::Vector3 rotation, float duration, float scale);
    int PlayGfx(const std::string& FileName, AssetType type, engine::Vector3 position, engine::Vector3 rotation,
                float duration, float scale);
    void StopGfx(int id);
    bool isActive(int id) const;
    void OnLateUpdate(float elapsed);
    void ClearAll();

    GfxPlayer* Find(int id) const;
    std::size_t ActiveCount() const { return m_updateList.size(); }

private:
    int start(const std::string& file, AssetType type, engine::SceneObject* parent, engine::Vector3 offset,
              engine::Vector3 rotation, int sibling, float duration, float scale);
    void remove(std::size_t index);

    StackObjPool s_pool{PoolSize};
    int nextGFXID = 1;
    std::map<int, GfxPlayer*> m_dicQuery;
    // The active players in start order, each under the id it was started with (a player's own id
    // is cleared when a failed load resets it).
    std::vector<std::pair<int, std::unique_ptr<GfxPlayer>>> m_updateList;
};
