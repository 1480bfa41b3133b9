/*
 * Fills two windows, one for a single battle's score and one for a race's final results, which
 * share a base that draws their drops. An opening reads the window's data, fills the title and
 * texts, and ends in showDrop, which lays the drop out or starts a coroutine that reveals it. In
 * the battle window, replay and next run a chain of callbacks: the level-up window if one is due,
 * the end plot, then the next screen. The final results window leaves its reward with
 * QuestMapModel, as claimed or as kept.
 */
#include "features/worldmap/monthrace/Window_MonthRaceResultScript.h"

#include <any>

#include "assets/media/SoundManager.h"
#include "engine/Format.h"
#include "engine/Graphic.h"
#include "features/viewparts/ViewElements.h"
#include "features/viewparts/BoxRewardScript.h"
#include "features/worldmap/WorldMapServices.h"
#include "features/worldmap/monthrace/MonthRaceRows.h"
#include "features/worldmap/monthrace/MonthRaceText.h"
#include "engine/EngineLog.h"
#include "ui/GameButton.h"
#include "state/PlayerModel.h"
#include "ui/JumpManager.h"
#include "ui/MessageQueueManager.h"
#include "ui/UITwoManager.h"

namespace {
namespace text = month_race_text;
constexpr const char* kScores = "Rect_Top/Rect_Score/Scroll View/Viewport/";
constexpr int kPlayerLevelUp = 1143;
std::string At(const char* base, const char* rest) { return std::string(base) + rest; }
}  // namespace

// --- shared ---

void MonthRaceResultBase::OnInit() {
    OnClick(Bind<GameButton>("Rect_Rewards/Content/GameButton_EffectBg"), [this] { OnClickButtonEffectBg(); });
}

void MonthRaceResultBase::fillTitle(const QuestInfo* quest) {
    if (quest) month_race_rows::SetRaceTitle(Bind<engine::Text>("Rect_Top/Title/Text"), Bind<engine::Image>("Rect_Top/Title"), *quest);
}

// Runs before a new drop is shown, on skip and on close, so that an older reveal can't go on
// working on a panel that has moved on to something else.
void MonthRaceResultBase::stopReveal() {
    if (panel_) panel_->StopCoroutine(reveal_);
    reveal_ = {};
    revealing_ = false;
}

void MonthRaceResultBase::showDrop(const msg::DDropInfo* drop, bool reveal) {
    stopReveal();
    drop_.reset();
    // The copy lets the skip button lay out the whole drop later without relying on the caller's
    // pointer.
    if (drop) drop_ = *drop;
    hero_view::Show(Bind("Rect_Rewards/Content/NoReward"), drop == nullptr);
    hero_view::Show(Bind("Rect_Rewards/Content/GameButton_EffectBg"), drop && reveal);
    engine::SceneObject* holder = Bind("Rect_Rewards/Content/Scroll View");
    // The panel is made on first use and then reused. It gets the same skip button that is shown
    // or hidden just above.
    if (!panel_ && holder) panel_ = BoxRewardScript::Create(holder, Bind("Rect_Rewards/Content/GameButton_EffectBg"));
    if (!panel_) return;
    panel_->gameObject().SetActive(drop != nullptr);
    // Without a drop the panel is hidden and also handed an empty one, in place of what it was
    // last given.
    if (!drop) return panel_->OnClickButtonEffectBg(msg::DDropInfo{});
    if (!reveal) return panel_->OnClickButtonEffectBg(*drop);
    revealing_ = true;
    reveal_ = panel_->StartCoroutine(panel_->RefreshAllContent(*drop));
}

void MonthRaceResultBase::OnClickButtonEffectBg() {
    hero_view::Show(Bind("Rect_Rewards/Content/GameButton_EffectBg"), false);
    // The reveal has to stop before the full layout is drawn, or the coroutine could carry on over
    // the finished panel.
    stopReveal();
    if (panel_ && drop_) panel_->OnClickButtonEffectBg(*drop_);
}

void MonthRaceResultBase::OnClose() {
    stopReveal();
    DialogWindow::OnClose();
}

// --- 1323 ---

void Window_MonthRaceResultScript::OnInit() {
    MonthRaceResultBase::OnInit();
    OnClick(Bind<GameButton>("GameButton_Replay"), [this] { OnReplayClick(); });
    OnClick(Bind<GameButton>("GameButton_Next"), [this] { OnNextClick(); });
}

void Window_MonthRaceResultScript::OnOpen() {
    DialogWindow::OnOpen();
    ReadParam(param_);
    const QuestInfo* quest = param_.QuestInfo.get();
    // An unknown level id gives null. The name is then left as it is and the score below reads 0.
    const QuestLevelInfo* level = QuestMapModel::Instance().GetQuestLevelInfo(param_.LevelId);
    fillTitle(quest);
    if (level)
        SetText(Bind<engine::Text>("Rect_Top/Name/Text"),
                engine::Format("{0} - {1}", Text(text::DifficultyKey(level->Difficult())), level->Name()));
    const std::pair<const char*, std::int32_t> parts[] = {{"Content/Item1/Value", param_.enemyDefeated},
                                                          {"Content/Item2/Value", param_.timeBonus},
                                                          {"Content/Item3/Value", param_.matchBonus},
                                                          {"Content/Item4/Value", param_.healthBonus}};
    for (const auto& [path, value] : parts) SetText(Bind<engine::Text>(At(kScores, path)), text::N0(value));
    auto* penalty = Bind<engine::Text>(At(kScores, "Content/Item5/Value"));
    SetText(penalty, "-" + text::N0(param_.ContinuePenalty));
    // Value and Value1 share the penalty row and exclude each other: a penalty of 300 shows "-300"
    // in Value, while 0 hides that and shows Value1.
    SetShown(penalty, param_.ContinuePenalty > 0);
    SetShown(Bind<engine::Text>(At(kScores, "Content/Item5/Value1")), param_.ContinuePenalty < 1);
    const MonthLevelPassScore* score = quest && level ? quest->GetMonthLevelPassScore(param_.LevelId) : nullptr;
    // A missing pass score and a negative CurScore both read 0.
    SetText(Bind<engine::Text>(At(kScores, "Item6/Value")), text::N0(score ? std::max(score->CurScore, 0) : 0));
    hero_view::Show(Bind(At(kScores, "Item6/Title")), score && score->IsNewScore());
    showDrop(param_.DropInfo ? &*param_.DropInfo : nullptr, param_.IsEffect);
}

// Runs next at once when no level-up is pending. Otherwise next travels as the level-up window's
// data and isn't run here, so callers must put everything that has to wait inside it.
void Window_MonthRaceResultScript::levelUpCheck(std::function<void()> next) {
    PlayerModel& player = PlayerModel::Instance();
    if (!player.IsLevelUp) return next();
    // Cleared before the window is shown, so the same level-up isn't announced again by the next
    // tap.
    player.IsLevelUp = false;
    UITwoManager::ShowWindow(kPlayerLevelUp, std::any(next), nullptr, -1, AlignType::None);
}

void Window_MonthRaceResultScript::leave() {
    JumpManager::Instance().EnterQuestScreen(false, 0, 0, false);
    UITwoManager::HideWindow(Id);
}

void Window_MonthRaceResultScript::OnReplayClick() {
    levelUpCheck([this] {
        // Looked up by id here and not kept from OnOpen, because this step may run only after the
        // level-up window. Without a quest or level the tap ends here and the window stays open.
        const QuestLevelInfo* level = QuestMapModel::Instance().GetQuestLevelInfo(param_.LevelId);
        if (!param_.QuestInfo || !level) return;
        param_.QuestInfo->PlayEndPlot(level->Difficult(), [this] {
            leave();
            Param again = param_;
            // The copy goes to the team window together with this window's id. With IsEffect off,
            // results opened again from it lay the drop out at once and skip the reveal.
            again.IsEffect = false;
            QuestMapModel::Instance().WindowEditTeamByCondition(Id, std::any(again), again.QuestInfo->Id, again.LevelId);
            MessageQueueManager::Instance().CheckMessageQueue(MessageQueueType::MonthRacePassReward);
        });
    });
}

void Window_MonthRaceResultScript::OnNextClick() {
    levelUpCheck([this] {
        const QuestLevelInfo* level = QuestMapModel::Instance().GetQuestLevelInfo(param_.LevelId);
        if (!param_.QuestInfo || !level) return;
        param_.QuestInfo->PlayEndPlot(level->Difficult(), [this] {
            const auto quest = param_.QuestInfo;
            leave();
            UITwoManager::ShowWindow(WorldMapServices::Window_MonthRaceInfo, std::any(quest), nullptr, -1, AlignType::None);
            MessageQueueManager::Instance().CheckMessageQueue(MessageQueueType::MonthRacePassReward);
        });
    });
}

// --- 1324 ---

void Window_MonthRaceResultsScript::OnInit() {
    MonthRaceResultBase::OnInit();
    for (int d = 1; d <= 3; ++d)
        OnClick(Bind<GameButton>(engine::Format("Rect_Top/Toggle_Menu/Content/Item{0}/Background", d)),
                [this, d] {
                    engine::EngineLog::Log(engine::Format("Window_MonthRaceResultsScript difficulty {0}", d));
                    // A tap on the difficulty already shown does nothing, so it can't cut a
                    // running reveal short. Switching passes false, which keeps the step-by-step
                    // reveal for the opening.
                    if (shown_ != d) ShowDifficulty(d, false);
                });
    OnClick(Bind<GameButton>("GameButton_Confirm"), [this] { OnConfirmClick(); });
}

void Window_MonthRaceResultsScript::OnOpen() {
    DialogWindow::OnOpen();
    claimed_ = false;
    // These are raw pointers into the message that reward_ owns, so they are emptied before that
    // message is let go.
    records_ = {};
    reward_.reset();
    if (const auto* data = std::any_cast<std::shared_ptr<const msg::SCMonthReward>>(&Data())) reward_ = *data;
    quest_ = reward_ ? QuestMapModel::Instance().GetQuestInfo(reward_->activitysn()) : nullptr;
    // Records are stored by difficulty, 1 to 3, with slot 0 unused. Other values are skipped,
    // which keeps the index inside the array, and a repeated difficulty overwrites the earlier
    // record.
    if (reward_)
        for (const auto& record : reward_->rewards())
            if (record.difficulty() >= 1 && record.difficulty() <= 3) records_[static_cast<std::size_t>(record.difficulty())] = &record;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(2003);
    fillTitle(quest_.get());
    const auto hasDrop = [this](int d) { return records_[static_cast<std::size_t>(d)] && records_[static_cast<std::size_t>(d)]->has_dropinfo(); };
    // Opens on the highest difficulty that has a drop: with drops at 1 and 2 it starts on 2, and
    // with none on 1.
    ShowDifficulty(hasDrop(3) ? 3 : hasDrop(2) ? 2 : 1, true);
}

// The difficulty indexes records_ directly, so callers must pass 1 to 3.
void Window_MonthRaceResultsScript::ShowDifficulty(int difficulty, bool reveal) {
    shown_ = difficulty;
    for (int d = 1; d <= 3; ++d)
        hero_view::Show(Bind(engine::Format("Rect_Top/Toggle_Menu/Content/Item{0}/Checkmark", d)), d == difficulty);
    SetText(Bind<engine::Text>("Rect_Rewards/Content/Type/Text"), Text(month_race_text::DifficultyKey(difficulty)));
    // Null when the race gave no record for this difficulty; score and rank are then passed on as
    // 0 and no drop is shown.
    const msg::DRewardInfo* record = records_[static_cast<std::size_t>(difficulty)];
    SetText(Bind<engine::Text>("Rect_Top/Rect_Score/Score/Value"), month_race_text::ScoreOrDash(record ? record->score() : 0));
    SetText(Bind<engine::Text>("Rect_Top/Rect_Score/Ranking/Value"), month_race_text::RankOrDash(record ? record->rank() : 0));
    showDrop(record && record->has_dropinfo() ? &record->dropinfo() : nullptr, reveal);
}

void Window_MonthRaceResultsScript::OnConfirmClick() {
    // Set before hiding, because OnClose reads it and would otherwise hand the reward back as
    // unclaimed.
    claimed_ = true;
    UITwoManager::HideWindow(Id);
    QuestMapModel::Instance().ClaimMonthReward(reward_);
}

// Closed without a claim, the results keep their place; either way a waiting race's results follow.
void Window_MonthRaceResultsScript::OnClose() {
    MonthRaceResultBase::OnClose();
    // Handed back before the next reward is asked for, so the model already holds the unclaimed
    // results when it moves on.
    if (!claimed_ && reward_) QuestMapModel::Instance().KeepMonthReward(reward_);
    QuestMapModel::Instance().NextMonthReward();
}
