#pragma once
// The month race results: one battle's score (1323) with replay and next, and the race's final
// results per difficulty (1324) with the claim.
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "features/worldmap/questmap/QuestMapModel.h"
#include "ui/DialogWindow.h"

class BoxRewardScript;

// What both windows share: the race's title and the drop panel.
class MonthRaceResultBase : public DialogWindow {
protected:
    void fillTitle(const QuestInfo* quest);
    // The no-reward note when there is no drop; otherwise the drop laid out in the panel.
    void showDrop(const msg::DDropInfo* drop);

private:
    BoxRewardScript* panel_ = nullptr;
};

class Window_MonthRaceResultScript : public MonthRaceResultBase {
public:
    struct Param {
        std::shared_ptr<::QuestInfo> QuestInfo;
        std::int32_t LevelId = 0;
        std::optional<msg::DDropInfo> DropInfo;
        std::int32_t enemyDefeated = 0, timeBonus = 0, matchBonus = 0, healthBonus = 0, ContinuePenalty = 0;
        bool IsEffect = true;
    };
    static constexpr int Id = 1323;
    void OnReplayClick();
    void OnNextClick();

protected:
    void OnInit() override;
    void OnOpen() override;

private:
    static void levelUpCheck(std::function<void()> next);
    void leave();

    Param param_;
};

class Window_MonthRaceResultsScript : public MonthRaceResultBase {
public:
    static constexpr int Id = 1324;
    int shownDifficulty() const { return shown_; }
    void ShowDifficulty(int difficulty);
    void OnConfirmClick();

protected:
    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;

private:
    std::shared_ptr<const msg::SCMonthReward> reward_;
    std::shared_ptr<QuestInfo> quest_;
    std::array<const msg::DRewardInfo*, 4> records_{};
    int shown_ = 1;
    bool claimed_ = false;
};
