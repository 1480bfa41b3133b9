#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Delegate.h"
#include "engine/RectTransform.h"
#include "engine/EventSystem.h"
#include "engine/Graphic.h"
#include "engine/Material.h"
#include "engine/UIEvent.h"
#include "foundation/Hook.h"

// The button of every window: a short press-scale animation on unscaled time, a check on release
// that the pointer is really over the button's graphic, a minimum interval between clicks, a click
// sound, and one of two click events by whether the button is enabled. Disabled buttons are grey.
class GameButton : public engine::Copyable<GameButton>,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler,
                   public engine::IPointerClickHandler {
public:
    using ButtonClickedEvent = engine::UIEvent<>;
    using MsgListener = engine::Delegate<void(GameButton*)>;

    // The asset layer's sound player and shared grey UI material, installed by that layer.
    inline static Hook<void(int soundId)> SoundManagerPlaySound{"SoundManager.PlaySound"};
    inline static Hook<engine::MaterialPtr()> GrayMaterial{"AssetItemManager_YouXianJiaZai.GrayMaterial"};

    GameButton() = default;
    // A copy takes the settings; callbacks and listeners belong to the code that bound the original.
    GameButton(const GameButton& other);

    static constexpr float runTime = 0.06f;
    static constexpr float PressFactor = 0.95f;
    inline static float UpTo = 1.0f;

    std::vector<int> ClickSoundNames{2002, 2004};
    std::function<void()> OnButtonPointerDown;
    std::function<void()> OnButtonPointerUp;
    std::function<void(engine::PointerEventData&)> OnButtonPointerUpWithParam;
    float ClickIntervalTime = 0.3f;
    float clickTime = 0.0f;
    int PlaySoundNameIndex = 0;
    bool IsButtonEnable = true;
    bool IsCheckCD = true;
    bool IsPlayAnim = true;
    bool isOld = false;
    float DownTo = 0.9f;

    ButtonClickedEvent& onEnableClick() { return m_OnEnableClick; }
    ButtonClickedEvent& onUnEnableClick() { return m_OnUnEnableClick; }
    engine::Graphic* targetGraphic() const { return targetGraphic_.get(); }
    engine::Vector3 cocheScale() const { return cocheScale_; }
    bool isPlay() const { return isPlay_; }

    void AddListener(MsgListener msgListener);
    void ClearAllListener() { MsgListeners.clear(); }
    void SetButtonEnable(bool isButtonEnable);
    void SetMusicIndex(int index);
    void ExecuteClickEvent() {
        isPressClick = true;
        PerformClick();
    }
    void ResetButton();
    bool GetButtonIsClick() const { return isBeginClick; }

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerClick(engine::PointerEventData& e) override;

    // The grey material is fetched once per run; tests start each run afresh.
    static void ResetRun() { disMaterial.reset(); }

protected:
    void Awake() override;
    void Start() override { SetButtonEnable(IsButtonEnable); }
    void Update() override;
    void OnDisable() override;

private:
    void CaptureRestScale();
    void StartAnim(engine::Vector3 target);
    void PerformClick();

    ButtonClickedEvent m_OnEnableClick;
    ButtonClickedEvent m_OnUnEnableClick;
    engine::WeakRef<engine::Graphic> targetGraphic_;
    bool isInitCocheScale = false;
    engine::Vector3 cocheScale_{1, 1, 1};
    bool isSetMusci = false;
    engine::Vector3 from, to, lerpValue;
    float nowRunTime = 0.0f;
    bool isPlay_ = false;
    bool isBeginClick = false;
    bool isPressClick = false;
    engine::Vector2 oldDownPos;
    std::vector<MsgListener> MsgListeners;

    inline static engine::MaterialPtr disMaterial;
};
