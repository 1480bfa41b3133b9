#pragma once
#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/presentation/BattleHero.h"
#include "battle/presentation/BattleItem.h"
#include "engine/Vector3.h"

class CommonAttackItem;

// The battle screen (screen 2): it opens on a battle of a kind and level, unlocks the board when
// the first wave has entered and runs the dead-board check then, follows the turn's lock and unlock,
// posts auto play from its auto button, and holds what the battle shows on it: hero cards, item
// slots, drop counters, banners, sliders, the road between waves and the item aiming display.
class ScreenBattle {
public:
    static constexpr std::int32_t kScreenId = 2;

    ScreenBattle(std::int32_t battleType, std::int32_t levelId);
    ~ScreenBattle();
    ScreenBattle(const ScreenBattle&) = delete;
    ScreenBattle& operator=(const ScreenBattle&) = delete;

    std::int32_t GetBattleType() const { return battleType_; }
    std::int32_t GetLevelId() const { return levelId_; }

    void Open();
    void Close();
    void OnAutoButton();

    // --- what the battle logic reads and calls on the screen
    // The five hero cards and the four item slots.
    std::array<std::unique_ptr<BattleHero>, 5> heroList;
    std::array<std::unique_ptr<BattleItem>, 4> battleItemList;
    // World points of the drop counters, and the board background's anchored y and height.
    engine::Vector2 material{1.0f, 1.0f}, box{2.0f, 1.0f};
    float matchBgAnchoredY = 0.0f, matchBgHeight = 0.0f;
    // The last wave banner and month-race round shown.
    std::string roundText;
    bool roundIsBoss = false;
    std::int32_t monthRaceRound = 0;
    // The road animation's frames; the road end follows five frames after it.
    static constexpr int kRoadFrames = 1;
    static constexpr int kRoadEndDelayFrames = 5;

    // The wave banner; its callback runs when the banner has shown.
    void UpdateRound(const std::string& text, bool isBoss, const std::function<void()>& callBack);
    void UpdateMonthRaceRound(std::int32_t wave) { monthRaceRound = wave; }

private:
    void onRoadStartRun();
    void onNpcRefreshFinish(const std::any& wave);
    void onOperateTurn();
    void onCloseTurn();
    std::int32_t battleType_;
    std::int32_t levelId_;
    bool open_ = false;
    bool turnListening_ = false;

public:
    // --- what the battle manager and model show on the screen (headless: the screen keeps it)
    using Action = std::function<void()>;
    // The open battle screen; null while none is open.
    static ScreenBattle* Current() { return current_; }

    // The troop layer: the troops shown flying.
    std::vector<CommonAttackItem*> commonAttItemGroup;

    // The scene is ready: the battle clock starts, and the month-race clock with it.
    void OnSceneReady();
    // The screen's frame: the month-race clock goes to the result record.
    void Update();
    void UpdateAllianceBattleSlidder(std::int32_t power, std::int32_t maximum) { allianceSlider = {power, maximum}; }
    void ClearAllianceBattleSlider() { allianceSlider = {0, 0}; }
    void UpdateS2Slider(std::int32_t current, std::int32_t maximum) { s2Slider = {current, maximum}; }
    void ResetS2Slider() { s2Slider = {0, 0}; }

    struct Slider {
        std::int32_t value = 0, maximum = 0;
        bool operator==(const Slider&) const = default;
    };
    // The aiming display of an item: its side ("friend" or "enemy"), item sn, flag and slot.
    struct Aiming {
        std::string side;
        std::string itemSn, flag, slot;
    };
    bool boardDimmed = false, countdownsStopped = false;
    std::int32_t comboShown = 0, roadRuns = 0;
    Slider allianceSlider, s2Slider;
    std::optional<Aiming> aiming;
    double startUnscaled = 0;

private:
    void subscribeShows(bool add);
    void onCloseTurnNoBlack();
    void onStageVisible(const std::any& list);
    void onStopCountdowns();
    void onComboPlay(const std::any& count);
    void onComboStop();
    inline static ScreenBattle* current_ = nullptr;
};
