#pragma once
// The lucky wheel (4001): eight reward slots around a needle, the spin counts and the activity's
// dates, a single and a ten-spin button, a skip toggle and the way to the gem shop. A spin goes to
// the server; when its reward reply comes, the needle turns twenty times round and on to the won
// slot, the slot pulses with its effect, and the reward window opens. Only the reply to a spin this
// window asked for turns it: the state pushes and calendar inits that announce themselves the same
// way refresh the counts alone.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Routine.h"
#include "protocol/schema/records.pb.h"
#include "ui/DialogWindow.h"

class UTweenRotation;
class UTweenScale;

class Window_WheelSurfScript : public DialogWindow {
public:
    static constexpr int Id = 4001;
    static constexpr std::int32_t kBigPrizeSn = 23008;
    enum class RotaryStatus { None = 0, Transposition = 1 };

    // The slot of the last grid whose sn is the reward's; none without a match.
    static std::optional<std::size_t> SlotIndex(const std::vector<msg::DDailyGrid>* grids, std::int32_t rewardSn);
    // Twenty turns back, then 45 degrees a slot.
    static float EndAngle(std::size_t index) { return -7200.0f - static_cast<float>(45 * index); }

    RotaryStatus CurStatus() const { return rotaryStatus; }
    void SetCurStatus(RotaryStatus status);
    float endAngle = 0.0f;
    engine::SceneObject* targetObject = nullptr;
    std::int32_t rewardSn = 0;

    void Spin(std::int32_t wheelType);
    void CloseUI();

protected:
    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void showSlots();
    void refreshCounts();
    void refreshCountdown();
    void countdownTick();
    void onWheelChanged();
    void onSpinRefused();
    void setEndAngle();
    void startSpin();
    void showWin();
    void endShow();
    void claim();
    void goToShop();
    void stopShow();
    void hideEffects();

    RotaryStatus rotaryStatus = RotaryStatus::None;
    std::vector<engine::SceneObject*> rewardsList;
    UTweenRotation* uTween = nullptr;
    UTweenScale* tweenScale = nullptr;
    engine::SceneObject* smallTx_ = nullptr;
    engine::SceneObject* bigTx_ = nullptr;
    engine::RoutineHandle show_, countdown_;
    bool listening_ = false;
    // The wheel's reward replies counted when this window asked for its spin.
    std::optional<std::uint32_t> awaitingSpin_;
};
