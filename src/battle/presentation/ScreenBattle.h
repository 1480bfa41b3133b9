#pragma once
#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "battle/presentation/BattleHero.h"
#include "battle/presentation/BattleItem.h"
#include "engine/Vector3.h"

// The battle screen (screen 2), as far as the board needs it: it opens on a battle of a kind and
// level, unlocks the board when the first wave has entered and runs the dead-board check then,
// follows the turn's lock and unlock, and posts auto play from its auto button.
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
};
