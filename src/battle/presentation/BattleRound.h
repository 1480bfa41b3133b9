#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"

namespace engine {
class Animation;
class SceneObject;
class Text;
}  // namespace engine

// The banner that announces a wave (its number, or the boss) and the PvP count-down. Its parts are
// the children "BossImg", "bociImg" and "bociText" and the show animation on its own object.
class BattleRound : public engine::Copyable<BattleRound> {
public:
    // The boss wave's sound.
    static constexpr int kBossSound = 3;

    void UpdateRound(const std::string& textContent, bool boss, std::function<void()> callBack);
    void ShowPvpBattleCd(const std::string& textContent);
    // The end of the show: the banner hides and the stored callback runs (it stays stored).
    void handleOnShowOneFinished();
    // Pending ends are dropped: the screen closes.
    void CancelPending();

    engine::SceneObject* BossImg() const;
    engine::SceneObject* bociImg() const;
    engine::Text* bociText() const;

private:
    void show();
    std::function<void()> callBack_;
    // A new show replaces the end of the one before; a closed screen drops it.
    std::shared_ptr<int> showTicket_;
};
