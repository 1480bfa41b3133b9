#pragma once
// The month race results: one battle's score (1323) with replay and next, and the race's final
// results per difficulty (1324) with the claim.
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "engine/Routine.h"
#include "features/worldmap/questmap/QuestMapModel.h"
#include "ui/DialogWindow.h"

class BoxRewardScript;

// What both windows share: the race's title and the drop panel.
class MonthRaceResultBase : public DialogWindow {
public:
    // True while a drop is revealed one reward after another.
    bool revealing() const { return revealing_; }
    // The skip-reveal button: the whole drop at once.
    void OnClickButtonEffectBg();

protected:
    void OnInit() override;
    void OnClose() override;
    void fillTitle(const QuestInfo* quest);
    // The no-reward note when there is no drop; otherwise the drop revealed step by step (with the
    // skip button shown) or laid out at once.
    void showDrop(const msg::DDropInfo* drop, bool reveal);

private:
    void stopReveal();

    BoxRewardScript* panel_ = nullptr;
    engine::RoutineHandle reveal_;
    std::optional<msg::DDropInfo> drop_;
    bool revealing_ = false;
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
    void ShowDifficulty(int difficulty, bool reveal);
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
