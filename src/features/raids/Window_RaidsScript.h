#pragma once
// The raids window (1900): the player's card, the defence team with its power, the watchtower's
// gathered food and iron, the trophy-rank ladder, the PvP box with its progress or count-down and
// the raid box mission; the ways into a match, the leaderboards, the defence team's editor and the
// box.
#include <cstdint>
#include <string>

#include "ui/DialogWindow.h"
#include "ui/NotificationManager.h"

class Window_RaidsScript : public DialogWindow {
public:
    static constexpr int Id = 1900;
    static constexpr float scaleTime = 0.1f;
    static constexpr int kClockFrames = 15;

    bool IsFullScreen() override { return true; }
    bool isScreenfFit() override { return true; }
    void OnBack() override { closeUI(); }

    void closeUI();
    void onFind();
    void onLeaderBoard();
    void showEditTeam();
    void onPvpBoxShow();
    // Card p at full size, every other card at 0.8.
    void UpdateRaidsRank(int page);
    // The ladder's pager settled on a page.
    void onHandleLoopTeam(int page);
    void PvpBox();
    void SetBoxClockTime();

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void InitUIData();
    void InitHeroList();
    void InitRaidsRankList();
    void OnUpdate();
    void onHandleMedalTips(engine::SceneObject* button);

    std::int32_t curDefTeamId_ = 1;
    std::int32_t medalLevel_ = 1;
    std::int32_t boxStatus_ = 0, boxProgress_ = 0;
    std::int64_t boxTrigerTime_ = 0;
    MsgCallbackForVoid onBox_{this, &Window_RaidsScript::PvpBox};
    engine::Delegate<void()> onUpdate_{this, &Window_RaidsScript::OnUpdate};
};
