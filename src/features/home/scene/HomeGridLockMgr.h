#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/Delegate.h"
#include "engine/Graphic.h"
#include "engine/ObjectRef.h"

class UTweenAlpha;

// The lock pictures of the grid areas 2 to 8 still closed, the text naming the stronghold level
// that opens the next one, and the fading show of an area just opened.
class HomeGridLockMgr {
public:
    static constexpr float kFade = 0.5f;
    static constexpr int kFades = 5;

    explicit HomeGridLockMgr(engine::SceneObject* nearGroup);
    ~HomeGridLockMgr() { OnClose(); }
    HomeGridLockMgr(const HomeGridLockMgr&) = delete;
    HomeGridLockMgr& operator=(const HomeGridLockMgr&) = delete;

    void OnOpen();
    void OnClose();
    void Dispose() { lockGoDict.clear(); }
    void SetGridLock();
    void SetGridLockShow();

    static std::string UnlockKey();
    engine::SceneObject* Lock(int area) const;
    engine::Text* LockText() const { return lockText.get(); }

private:
    void PlayUnlock(engine::SceneObject* lock, int area);
    void Fade(engine::WeakRef<UTweenAlpha> tween, int repeat);

    std::map<int, engine::WeakRef<engine::SceneObject>> lockGoDict;
    engine::WeakRef<engine::Text> lockText;
    bool listening = false;
    // The fades outlive a closed screen but not this manager.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    engine::Delegate<void()> show{this, &HomeGridLockMgr::SetGridLockShow};
};
