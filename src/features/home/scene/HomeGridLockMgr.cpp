/*
 * Shows a lock on each grid area above the player's unlocked one and places one shared text on the
 * next area to open. SetGridLock applies that resting state at once. SetGridLockShow, run by the
 * notification while listening, compares the unlocked area with the one stored in the settings;
 * when they differ it stores the new one, plays the fade on that area's lock and ends in
 * SetGridLock again.
 */
#include "features/home/scene/HomeGridLockMgr.h"

#include "engine/Format.h"
#include "engine/SettingsStore.h"
#include "features/home/models/HomeGridLockModel.h"
#include "features/home/scene/HomeSceneServices.h"
#include "foundation/OrbexUtil.h"
#include "foundation/UTweener.h"
#include "state/PlayerModel.h"
#include "ui/JumpManager.h"
#include "ui/LanguageManager.h"
#include "ui/NotificationManager.h"

namespace {
constexpr const char* kGridLock = "ApplicationCMD_SET_GRID_LOCK";
}

HomeGridLockMgr::HomeGridLockMgr(engine::SceneObject* nearGroup) {
    home_scene::SetActive(home_scene::Child(nearGroup, "GridLockPos"), true);
    lockText = home_scene::Get<engine::Text>(nearGroup, "GridLockPos/LockText");
    // Only locks found in the scene enter the map, so Lock can return null for an area in this
    // range as well as for one outside it.
    for (int area = 2; area <= 8; ++area)
        if (engine::SceneObject* lock = home_scene::Child(nearGroup, engine::Format("GridLockPos/GridLock{0}", area)))
            lockGoDict[area] = lock;
}

engine::SceneObject* HomeGridLockMgr::Lock(int area) const {
    auto it = lockGoDict.find(area);
    return it == lockGoDict.end() ? nullptr : it->second.get();
}

// The player's ID is part of the key, so accounts on one device keep separate values.
std::string HomeGridLockMgr::UnlockKey() { return engine::Format("{0}_unlockArea", PlayerModel::Instance().ID); }

void HomeGridLockMgr::OnOpen() {
    // The flag keeps a repeated OnOpen from registering the delegate twice, and lets OnClose run
    // again from the destructor without a second removal.
    if (!listening) NotificationManager::Instance().Add(kGridLock, show);
    listening = true;
    SetGridLock();
}

void HomeGridLockMgr::OnClose() {
    if (listening) NotificationManager::Instance().Remove(kGridLock, show);
    listening = false;
}

void HomeGridLockMgr::SetGridLock() {
    const int area = HomeGridLockModel::Instance().UnlockArea();
    // With area 3 unlocked, locks 4 to 8 show and the text moves to lock 4. With area 8 unlocked
    // no lock is left, so the text is hidden and there is no next lock to look up.
    for (auto& [k, lock] : lockGoDict) home_scene::SetActive(lock.get(), k > area);
    engine::Text* text = lockText.get();
    if (!text) return;
    home_scene::SetActive(&text->gameObject(), area + 1 < 9);
    if (engine::SceneObject* next = area + 1 <= 8 ? Lock(area + 1) : nullptr) {
        text->set_text(LanguageManager::Instance().GetLanguageText(
            "build_ground_unlock_001", HomeGridLockModel::GetNextAreaStrongholdLevel(area + 1)));
        text->transform().SetPosition(next->transform().position());
    }
}

void HomeGridLockMgr::SetGridLockShow() {
    const int current = HomeGridLockModel::Instance().UnlockArea();
    const std::string key = UnlockKey();
    if (engine::SettingsStore::GetInt(key, current) == current) return SetGridLock();
    // The area is stored before the show starts, so another notification for the same area takes
    // the plain path above instead of starting a second show.
    engine::SettingsStore::SetInt(key, current);
    // Unlike in SetGridLock, the comparison includes the current area: its lock must still be
    // visible to be faded out.
    for (auto& [k, lock] : lockGoDict) home_scene::SetActive(lock.get(), k >= current);
    if (engine::SceneObject* lock = Lock(current)) PlayUnlock(lock, current);
}

void HomeGridLockMgr::PlayUnlock(engine::SceneObject* lock, int area) {
    auto* tween = lock->GetComponent<UTweenAlpha>();
    // The tween component is added on first use and reused afterwards, so its duration and ends
    // are set again for each show.
    if (!tween) tween = lock->AddComponent<UTweenAlpha>();
    tween->m_duration = kFade;
    tween->from = 0.694f;
    tween->to = 0.0f;
    JumpManager::Instance().Jump(eJumpType::HomeGrid, {HomeGridLockModel::Instance().GetNewGridid(), true});
    if (engine::Text* text = lockText.get()) {
        home_scene::SetActive(&text->gameObject(), true);
        // The opening area names the stronghold level it opened at, in the words of the lock text.
        text->set_text(LanguageManager::Instance().GetLanguageText("build_ground_unlock_001",
                                                                   HomeGridLockModel::GetNextAreaStrongholdLevel(area)));
        text->transform().SetPosition(lock->transform().position());
    }
    Fade(tween, 0);
}

// Five fades of 0.5 s, the ends swapped after each, then the picture goes; the steps run on the
// persistent object, so a closed screen does not stop them.
void HomeGridLockMgr::Fade(engine::WeakRef<UTweenAlpha> ref, int repeat) {
    UTweenAlpha* tween = ref.get();
    if (!tween) return;
    // Steps 0, 2 and 4 fade from 0.694 to 0, steps 1 and 3 back up. The odd number of fades makes
    // the last one end invisible, just before the object is switched off.
    if (repeat > 0) std::swap(tween->from, tween->to);
    tween->PlayForward();
    OrbexUtil::SetTimeOut(kFade, [this, alive = std::weak_ptr<bool>(alive), ref, repeat] {
        // This test must come before any use of the manager: the timer may fire after its
        // destruction, and the weak pointer is captured by value, so it can still be read then.
        if (alive.expired()) return;
        if (repeat + 1 < kFades) return Fade(ref, repeat + 1);
        UTweenAlpha* t = ref.get();
        if (!t) return;
        t->gameObject().SetActive(false);
        t->ResetToBeginning();
        SetGridLock();
    });
}
