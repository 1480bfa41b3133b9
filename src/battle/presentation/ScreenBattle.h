#pragma once
#include <any>
#include <cstdint>

// The battle screen (screen 2), as far as the board needs it: it opens on a battle of a kind and
// level, unlocks the board when the first wave has entered and runs the dead-board check then,
// follows the turn's lock and unlock, and posts auto play from its auto button.
class ScreenBattle {
public:
    static constexpr std::int32_t kScreenId = 2;

    ScreenBattle(std::int32_t battleType, std::int32_t levelId) : battleType_(battleType), levelId_(levelId) {}
    ~ScreenBattle();
    ScreenBattle(const ScreenBattle&) = delete;
    ScreenBattle& operator=(const ScreenBattle&) = delete;

    std::int32_t GetBattleType() const { return battleType_; }
    std::int32_t GetLevelId() const { return levelId_; }

    void Open();
    void Close();
    void OnAutoButton();

private:
    void onNpcRefreshFinish(const std::any& wave);
    void onOperateTurn();
    void onCloseTurn();
    std::int32_t battleType_;
    std::int32_t levelId_;
    bool open_ = false;
    bool turnListening_ = false;
};
