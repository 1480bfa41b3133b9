#include "ui/GameButton.h"

#include <algorithm>

#include "engine/EngineLog.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "foundation/EventHelper.h"

namespace {
// Where the pointer is now: the first touch, else the mouse.
engine::Vector2 PointerScreenPosition() {
    if (engine::Input::touchCount() > 0) return engine::Input::GetTouch(0).position;
    engine::Vector3 m = engine::Input::mousePosition();
    return {m.x, m.y};
}

engine::Vector3 Lerp(engine::Vector3 a, engine::Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}
}  // namespace

GameButton::GameButton(const GameButton& other)
    : Copyable(other), ClickSoundNames(other.ClickSoundNames), ClickIntervalTime(other.ClickIntervalTime),
      PlaySoundNameIndex(other.PlaySoundNameIndex), IsButtonEnable(other.IsButtonEnable), IsCheckCD(other.IsCheckCD),
      IsPlayAnim(other.IsPlayAnim), isOld(other.isOld), DownTo(other.DownTo) {}

void GameButton::CaptureRestScale() {
    if (isInitCocheScale) return;
    cocheScale_ = transform().localScale();
    isInitCocheScale = true;
}

void GameButton::Awake() {
    CaptureRestScale();
    engine::Graphic* g = GetComponent<engine::Graphic>();
    if (!g) g = GetComponentInChildren<engine::Graphic>();
    targetGraphic_ = g;
}

void GameButton::SetButtonEnable(bool isButtonEnable) {
    IsButtonEnable = isButtonEnable;
    auto* image = GetComponent<engine::Image>();
    if (!image) return;
    if (isButtonEnable) {
        image->set_material(nullptr);
        return;
    }
    if (!disMaterial) disMaterial = GrayMaterial();
    image->set_material(disMaterial);
}

void GameButton::SetMusicIndex(int index) {
    isSetMusci = true;
    if (index >= 0 && index < static_cast<int>(ClickSoundNames.size())) PlaySoundNameIndex = index;
}

void GameButton::AddListener(MsgListener msgListener) {
    if (std::find(MsgListeners.begin(), MsgListeners.end(), msgListener) != MsgListeners.end()) {
        engine::EngineLog::Error("Listener is already exist.");
        return;
    }
    MsgListeners.push_back(std::move(msgListener));
}

void GameButton::ResetButton() {
    transform().SetLocalScale(cocheScale_ * UpTo);
    isPlay_ = false;
}

void GameButton::StartAnim(engine::Vector3 target) {
    if (!IsPlayAnim) return;
    from = transform().localScale();
    to = target;
    nowRunTime = 0;
    isPlay_ = true;
}

void GameButton::Update() {
    if (!isPlay_) return;
    nowRunTime += engine::Time::unscaledDeltaTime();
    lerpValue = Lerp(from, to, std::min(nowRunTime / runTime, 1.0f));
    transform().SetLocalScale(lerpValue);
    // Equal as the platform's vectors compare: within rounding, since from + (to - from) need not
    // land on `to` exactly.
    if ((lerpValue - to).sqrMagnitude() < 9.99999944e-11f) isPlay_ = false;
}

void GameButton::OnDisable() {
    if (!isInitCocheScale) return;
    isPlay_ = false;
    transform().SetLocalScale(cocheScale_);
}

void GameButton::OnPointerDown(engine::PointerEventData&) {
    oldDownPos = PointerScreenPosition();
    CaptureRestScale();
    isBeginClick = true;
    isPressClick = false;
    if (IsButtonEnable) StartAnim(cocheScale_ * PressFactor);
    EventHelper::Instance.Do(OnButtonPointerDown);
}

void GameButton::OnPointerUp(engine::PointerEventData&) {
    if (IsButtonEnable && isBeginClick) StartAnim(cocheScale_ * UpTo);
}

void GameButton::OnPointerClick(engine::PointerEventData&) {
    engine::Graphic* graphic = targetGraphic_.get();
    if (!graphic) return;
    // The hit test is made at rest scale, so a pressed (shrunk) button still covers its own area.
    engine::Vector3 scale = transform().localScale();
    transform().SetLocalScale(cocheScale_);
    std::vector<engine::RaycastResult> hits = engine::EventSystem::current().RaycastAll(PointerScreenPosition());
    transform().SetLocalScale(scale);
    for (const auto& hit : hits) {
        if (hit.gameObject == &graphic->gameObject()) {
            isPressClick = true;
            PerformClick();
            return;
        }
    }
}

void GameButton::PerformClick() {
    const float now = engine::Time::unscaledTime();
    if (IsCheckCD && now - clickTime < ClickIntervalTime) return;
    clickTime = now;
    if (!IsButtonEnable) {
        m_OnUnEnableClick.Invoke();
        return;
    }
    if (!ClickSoundNames.empty()) {
        int index = isSetMusci ? PlaySoundNameIndex : 0;
        if (index < 0 || index >= static_cast<int>(ClickSoundNames.size())) index = 0;
        SoundManagerPlaySound(ClickSoundNames[static_cast<std::size_t>(index)]);
    }
    // A listener may destroy the button (a list rebuilding its rows on its own row's click): from
    // then on nothing of it may be read, and no later listener is handed it.
    const engine::WeakRef<GameButton> self(this);
    m_OnEnableClick.Invoke();
    if (!self) return;
    // A listener may add or clear listeners; the call runs over the list as it stood.
    std::vector<MsgListener> listeners = MsgListeners;
    for (const auto& listener : listeners) {
        if (!self) return;
        listener(this);
    }
}
