#pragma once
#include <cstdint>
#include <string>

#include "ui/DialogWindow.h"
#include "ui/NotificationManager.h"

namespace engine {
class InputField;
class Text;
}  // namespace engine

// The developer's win-rate window (1305): it plays the level last started N times in a row with
// the headless battle, in automatic play, with the last attack team, and counts wins and losses.
// The team editor opens it in place of the battle while the game configuration's test switch is on.
class BattleServerModel;

class Window_PveTestScript : public DialogWindow {
public:
    static constexpr const char* kTemplate = "Battle/Window_PveTest";

    // The window registry's row of 1305.
    static void Regist();
    // What the team editor asks after the start reply is stored: with the test switch on the
    // window opens in place of the battle (true); otherwise nothing happens (false).
    static bool OpenInPlaceOfBattle();
    // The win rate as the label shows it: won / asked for, in single precision, up to seven
    // significant digits.
    static std::string WinRateText(std::int32_t won, std::int32_t asked);
    // One battle of a run: the board and battle before it torn down, a headless stage battle of
    // the level and team started, its board built and the automatic player woken.
    static void StartBattle(std::int32_t levelId, std::int32_t teamId, std::int32_t boxes, std::int32_t materials);
    // Why the stored start record gives no battle that can end (no record, a level the tables
    // lack, no wave holding an enemy), as a log line; empty when it can be played.
    static std::string Unplayable(const BattleServerModel& server);

    std::int32_t FightNum = 0;
    std::int32_t FightOldNum = 0;
    std::int32_t WinNum = 0;
    std::int32_t LoseNum = 0;

    void OnStartBattle();
    void OnCloseFun();
    void OnBattleEnd(const std::any& win);
    void StartB();

protected:
    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;

private:
    GameButton* GameButton_Close = nullptr;
    GameButton* GameButton_Start = nullptr;
    engine::InputField* InputField = nullptr;
    engine::Text* WinNumText = nullptr;
    engine::Text* LoseNumText = nullptr;
    engine::Text* WinProText = nullptr;
    // Each run has its number: a restart the previous run scheduled does not play into this one.
    std::int32_t run_ = 0;
    MsgCallback battleEnd_{this, &Window_PveTestScript::OnBattleEnd};
};
