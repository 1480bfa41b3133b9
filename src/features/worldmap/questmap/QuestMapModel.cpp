/*
 * Holds the client's record of the quests on the map and handles the server messages that change
 * it. The login push rebuilds the record, later pushes add or remove single quests, and listeners
 * are notified after the data has changed. Quests are shared objects, while levels live in one
 * table built from the configuration and are handed out as plain pointers. A quest keeps its own
 * passed levels, scores, rewards and ranks and derives its look from configuration. Battle replies
 * are passed on to the battle model, and month race results wait in a queue until the message
 * queue has room for them.
 */
#include "features/worldmap/questmap/QuestMapModel.h"

#include <algorithm>

#include "battle/flow/BattleServerModel.h"
#include "battle/flow/BattleType.h"
#include "battle/presentation/ScreenBattle.h"
#include "assets/managers/AssetItemManager.h"
#include "config/rules/RowColor.h"
#include "config/rules/RuleMath.h"
#include "config/tables/ConfActiveCoordinate.h"
#include "config/tables/ConfConstants.h"
#include "config/tables/ConfGameFunction.h"
#include "engine/EngineLog.h"
#include "engine/Format.h"
#include "engine/SettingsStore.h"
#include "features/worldmap/WorldMapServices.h"
#include "net/Net.h"
#include "shell/DataCollectionManager.h"
#include "state/PlayerInfoModel.h"
#include "state/PlayerModel.h"
#include "ui/HongDianManager.h"
#include "ui/LanguageManager.h"
#include "ui/MessageQueueManager.h"
#include "ui/NotificationManager.h"
#include "ui/TipManager.h"
#include "ui/UIOneManager.h"
#include "ui/UITwoManager.h"
#include "ui/WindowMemoryManager.h"

namespace {
// The badge key shared by the login, add and delete handlers; they must all use the same one for
// the count to agree.
constexpr int kQuestBadge = 801;
bool Holds(const std::vector<std::int32_t>& ids, std::int32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}
bool IsActivityType(QuestMainType type) { return type == QuestMainType::ActiveLevel || type == QuestMainType::Season; }
}  // namespace

// --- QuestLevelInfo ---

std::string QuestLevelInfo::Name() const { return LanguageManager::Instance().GetLanguageText(row_->name); }

// The state is worked out on each call from the passed levels of the given quest. Nothing is
// stored on the level, since one level object serves whichever quest asks.
QuestLevelState QuestLevelInfo::GetLevelState(const QuestInfo& quest) const { return row_->State(quest.PassLevelIds()); }

// --- QuestInfo ---

void QuestInfo::SetQuestInfo(const msg::DActivityBarrierInfo& info) {
    // Copies the whole message into the quest. The passed levels, scores, rewards and ranks are
    // emptied before they are filled, so a second call replaces them and does not add to them.
    const msg::DActiveRefreshInfo& r = info.activerefresh();
    Id = r.activitysn();
    MainType = static_cast<QuestMainType>(r.activemaintype());
    SubType = r.activetype();
    Level = r.raritylevel();
    DifficultType = r.difficulttype();
    MonthShowSn = r.monthshowsn();
    CoordinateId = r.coordinateid();
    NormalLevelId = r.normalactiveid();
    HardLevelId = r.hardactiveid();
    LegendaryActiveId = r.legendaryactiveid();
    StartTime = r.starttime();
    EndTime = r.endtime();
    IsNew = info.isnew();
    passed_.clear();
    passedLast_.clear();
    // Goes through SetPassLevelId so that passed_ and passedLast_ are filled together; IsPassLevel
    // reads the first and IsCompleted the second.
    for (std::int32_t id : info.stagesns()) SetPassLevelId(id);
    scores_.clear();
    for (const auto& point : info.stagerecords()) setMonthLevelPassScore(point);
    rewards_.clear();
    for (const auto& reward : info.reward()) setMonthRewardInfo(reward);
    myRanks_.clear();
    SetMyRank(info.easyrank(), info.hardrank(), info.legendrank());
    // The resources of both stories are requested as soon as the quest data arrives, ahead of the
    // calls that play them.
    WorldMapServices::StoryResourceDownload(StoryStart());
    WorldMapServices::StoryResourceDownload(StoryEnd());
}

// Passing a level again adds no second entry to passed_. Both lists must be updated here, or a
// level would count as passed while its difficulty stays uncompleted.
void QuestInfo::SetPassLevelId(std::int32_t levelId) {
    if (!Holds(passed_, levelId)) passed_.push_back(levelId);
    ConfActiveInfo::KeepPassedLast(passedLast_, levelId);
}

bool QuestInfo::IsPassLevel(std::int32_t levelId) const { return Holds(passed_, levelId); }

bool QuestInfo::IsCompleted(std::int32_t difficulty) const { return ConfActiveInfo::CompletedAt(passedLast_, difficulty); }

std::map<std::int32_t, std::vector<const QuestLevelInfo*>> QuestInfo::GetQuestLevelInfoDict(std::int32_t& index,
                                                                                            std::int32_t difficulty) const {
    // The index goes back through the reference parameter; it is 0 when there is no stage to
    // scroll to.
    index = ConfActiveInfo::ScrollStage(SubType, difficulty, passed_).value_or(0);
    std::map<std::int32_t, std::vector<const QuestLevelInfo*>> out;
    for (const auto& [tier, rows] : ConfActiveInfo::LevelsByTier(SubType)) {
        for (const auto& row : rows) {
            // A row missing from the level table is left out, and a tier gets its entry with its
            // first level, so the result holds no null pointers and no empty tiers. The pointers
            // lead into the model's level table and must not be kept across a rebuild of it.
            if (const QuestLevelInfo* level = QuestMapModel::Instance().GetQuestLevelInfo(row->sn)) out[tier].push_back(level);
        }
    }
    return out;
}

// The key carries both player and quest, so accounts on one device keep separate marks. For player
// 7 and quest 42 the start story is kept under QuestPlayPlotStart_7_42.
std::string QuestInfo::plotKey(const char* which) const {
    return engine::Format("QuestPlayPlot{0}_{1}_{2}", which, PlayerModel::Instance().ID, Id);
}

// A story that could not start (no row for it) still runs the callback: otherwise the first tap
// on the quest would open nothing. The callback runs at most once whatever the guide does.
bool QuestInfo::playPlot(const char* which, std::int32_t story, bool mayPlay, std::function<void()> callBack) const {
    const std::string key = plotKey(which);
    // The setting holds the number of the story last played, not a yes or no, so a quest that is
    // given another story plays it once more. A missing setting reads as 0, so story 0 counts as
    // already played.
    if (!mayPlay || engine::SettingsStore::GetInt(key, 0) == story) {
        if (callBack) callBack();
        return false;
    }
    // The mark is written before the story starts, so the story is not offered again even if it
    // fails to start or is broken off.
    engine::SettingsStore::SetInt(key, story);
    // The flag lives on the heap because the guide may keep copies of the callback after this
    // function has returned; all the copies share it.
    auto ran = std::make_shared<bool>(false);
    std::function<void()> once = [ran, callBack] {
        if (*ran) return;
        *ran = true;
        if (callBack) callBack();
    };
    const bool started = WorldMapServices::SetDediva(story, once);
    // When the guide reports that it did not start, the callback runs here. If the guide has
    // already called it, the shared flag turns this into a no-op.
    if (!started) once();
    return started;
}

bool QuestInfo::PlayStartPlot(std::function<void()> callBack) const {
    return playPlot("Start", StoryStart(), true, std::move(callBack));
}

// Until the difficulty is completed the callback runs at once and the mark is not written, so the
// story is still there to play later.
bool QuestInfo::PlayEndPlot(std::int32_t difficulty, std::function<void()> callBack) const {
    return playPlot("End", StoryEnd(), IsCompleted(difficulty), std::move(callBack));
}

std::string QuestInfo::Name() const {
    const auto look = Look();
    return look.name.empty() ? std::string() : LanguageManager::Instance().GetLanguageText(look.name);
}

// White stands in when no colour is configured.
engine::Color QuestInfo::TitleBackColor() const {
    const auto look = Look();
    return look.backColor.empty() ? engine::Color{1, 1, 1, 1} : RowColor::FromHtml(look.backColor);
}

namespace {
// The first of the sets that holds the name; the last set answers for good, its common picture
// included. No name is no picture.
engine::SpritePtr FirstSprite(const std::vector<std::string_view>& sets, const std::string& name) {
    if (name.empty()) return nullptr;
    auto& icons = AssetItemManager_IconObjectDictionary::Instance();
    for (std::size_t i = 0; i < sets.size(); ++i) {
        // A set name that does not parse is passed over. If it is the last one, the loop ends
        // without an answer and the result is null.
        const auto type = IconTypeParse(std::string(sets[i]));
        if (!type) continue;
        if (i + 1 == sets.size()) return icons.GetIconSprite(*type, name);
        if (auto sprite = icons.GetIconSprite1(*type, name)) return sprite;
    }
    return nullptr;
}
}  // namespace

engine::SpritePtr QuestInfo::IconSprite() const {
    const auto look = Look();
    return FirstSprite(look.IconSets(), look.icon);
}

engine::SpritePtr QuestInfo::IconBgSprite() const {
    const auto look = Look();
    return FirstSprite(look.BackgroundSets(), look.iconBg);
}

engine::SpritePtr QuestInfo::IconFrameSprite() const {
    const auto look = Look();
    // A look taken from the month show has no frame, so null is returned without a search;
    // BtnBgSprite does the same for the button background.
    if (look.fromMonthShow) return nullptr;
    return FirstSprite({std::begin(look.kFrameSets), std::end(look.kFrameSets)}, look.iconFrame);
}

engine::SpritePtr QuestInfo::BtnBgSprite() const {
    const auto look = Look();
    return look.fromMonthShow ? nullptr : FirstSprite({look.kButtonSet}, look.btnImage);
}

engine::Vector2 QuestInfo::Pos() const {
    const auto [x, y] = ConfActiveCoordinate::NodePosition(CoordinateId);
    return {static_cast<float>(x), static_cast<float>(y)};
}

engine::Vector2 QuestInfo::ScalePos() const {
    const auto [x, y] = ConfActiveCoordinate::EnterPosition(CoordinateId);
    return {x, y};
}

// Other quest types answer None. StartTime and EndTime are passed on as the server sent them,
// without the division to seconds that the map buttons make. The number that comes back is cast
// directly, so its values must stay aligned with MonthRaceState.
MonthRaceState QuestInfo::CurMonthRaceState() const {
    if (MainType != QuestMainType::MonthRace) return MonthRaceState::None;
    // Seconds are held in 64 bits: the race's end plus its waits must not wrap.
    return static_cast<MonthRaceState>(
        ConfConstants::MonthRaceStateAt(PlayerInfoModel::Instance().CurrentTimestamp64(), StartTime, EndTime));
}

std::int32_t QuestInfo::EndWaitTime() { return ConfConstants::MonthQuest("MONTH_QUEST_END_SHOW_TIME"); }
std::int32_t QuestInfo::RewardDelayTime() { return ConfConstants::MonthQuest("MONTH_QUEST_REWARD_DELAY_TIME"); }
std::int32_t QuestInfo::RequestTime() { return ConfConstants::MonthQuest("MONTH_QUEST_INITIATIVE_REQUEST_TIME"); }
std::int32_t QuestInfo::RequestIntervalTime() { return ConfConstants::MonthQuest("MONTH_QUEST_INITIATIVE_REQUEST_INTERVAL"); }

// Wraps the two numbers in a message so that a score won during play takes the same path as the
// scores sent by the server.
void QuestInfo::SetMonthLevelPassScore(std::int32_t levelId, std::int32_t score) {
    msg::DStagePoint point;
    point.set_levelid(levelId);
    point.set_point(score);
    setMonthLevelPassScore(point);
}

void QuestInfo::setMonthLevelPassScore(const msg::DStagePoint& point) {
    auto it = scores_.find(point.levelid());
    // A level seen for the first time takes the whole record; a known one takes just the new score
    // through SetCurScore, which leaves the record in place.
    if (it != scores_.end()) it->second.SetCurScore(point.point());
    else scores_[point.levelid()].SetMonthLevelPassScore(point);
}

const MonthLevelPassScore* QuestInfo::GetMonthLevelPassScore(std::int32_t levelId) const {
    const auto it = scores_.find(levelId);
    return it == scores_.end() ? nullptr : &it->second;
}

// Gives 0 for a level without a score, so callers need no null check.
std::int32_t QuestInfo::GetMonthLevelTopScore(std::int32_t levelId) const {
    const MonthLevelPassScore* score = GetMonthLevelPassScore(levelId);
    return score ? score->TopScore : 0;
}

std::int32_t QuestInfo::GetMonthLevelTotalScore(std::int32_t difficulty) const {
    // Summed whole and held at the int's ends: best scores near the top would wrap to a debt.
    std::int64_t total = 0;
    for (const auto& [levelId, score] : scores_) {
        // Scores are stored by level without their difficulty, so it is looked up in the level
        // table; a score whose level is not in the table is left out of the sum.
        const QuestLevelInfo* level = QuestMapModel::Instance().GetQuestLevelInfo(levelId);
        if (level && level->Difficult() == difficulty) total += score.TopScore;
    }
    return Clamp32(total);
}

void QuestInfo::setMonthRewardInfo(const msg::DMonthReward& reward) {
    // The first reward with a given sn is kept and later duplicates are ignored. The map is
    // cleared in SetQuestInfo, so a fresh message still replaces everything.
    if (rewards_.count(reward.sn())) return;
    rewards_[reward.sn()].SetMonthRewardInfo(reward);
}

std::vector<MonthRewardInfo> QuestInfo::GetMonthRewardInfos(std::int32_t difficulty) const {
    std::vector<MonthRewardInfo> out;  // the map keeps them ascending by id
    for (const auto& [id, reward] : rewards_)
        if (reward.DifficultyType == difficulty) out.push_back(reward);
    return out;
}

// Fixes the numbering of the difficulties in myRanks_: 1 easy, 2 hard, 3 legend. GetDifficultyRank
// must be asked with the same numbers.
void QuestInfo::SetMyRank(std::int32_t easy, std::int32_t hard, std::int32_t legend) {
    setMyRank(1, easy);
    setMyRank(2, hard);
    setMyRank(3, legend);
}

std::int32_t QuestInfo::GetDifficultyRank(std::int32_t difficulty) const {
    const auto it = myRanks_.find(difficulty);
    // 0 means that no rank is known for this difficulty.
    return it == myRanks_.end() ? 0 : it->second;
}

void QuestInfo::SetMonthRankData(const msg::SCMonthRanking& ranking) {
    MonthRankData data;
    data.SetMonthRankData(ranking);
    // A ranking list also carries the player's own rank, so both are updated together. The rank is
    // read before data is moved into the map, where it replaces the earlier list of that
    // difficulty.
    setMyRank(data.Difficult, data.MyRank);
    rankLists_[data.Difficult] = std::move(data);
}

const MonthRankData* QuestInfo::GetMonthRankData(std::int32_t difficulty) const {
    const auto it = rankLists_.find(difficulty);
    return it == rankLists_.end() ? nullptr : &it->second;
}

// --- QuestMapModel ---

QuestMapModel::QuestMapModel() { buildLevels(); }

// Clearing the table ends the life of the level objects, so a pointer handed out earlier by
// GetQuestLevelInfo must not be used after a rebuild.
void QuestMapModel::buildLevels() {
    levels_.clear();
    for (const auto& row : ConfActiveInfo::array) levels_[row->sn].SetQuestLevelInfo(row);
}

QuestMapModel::QuestPtr QuestMapModel::GetQuestInfo(std::int32_t id) const {
    const auto it = quests_.find(id);
    return it == quests_.end() ? nullptr : it->second;
}

std::vector<QuestMapModel::QuestPtr> QuestMapModel::GetQuestInfos() const {
    std::vector<QuestPtr> out;
    for (const auto& [id, quest] : quests_) out.push_back(quest);
    return out;
}

const QuestLevelInfo* QuestMapModel::GetQuestLevelInfo(std::int32_t levelId) const {
    const auto it = levels_.find(levelId);
    return it == levels_.end() ? nullptr : &it->second;
}

// Records one more passed level on a quest that is already known and tells the listeners; an
// unknown quest id is ignored without notice.
void QuestMapModel::SetQuestInfo(std::int32_t questId, std::int32_t levelId) {
    QuestPtr quest = GetQuestInfo(questId);
    if (!quest) return;
    quest->SetPassLevelId(levelId);
    NotificationManager::Instance().Notify(WorldMapServices::QuestUpdate, quest);
}

// Just asks the server. The flags stay set until SCClearAllActivityNewStatus brings a positive
// result.
void QuestMapModel::CSClearAllActivityNewStatus() {
    msg::CSClearAllActivityNewStatus request;
    Functions::Net::Send(request, false);
}

QuestMapModel::QuestPtr QuestMapModel::store(const msg::DActivityBarrierInfo& info) {
    auto quest = std::make_shared<QuestInfo>();
    quest->SetQuestInfo(info);
    // A quest sent again under the same id gets a new object. Whoever still holds the old pointer
    // keeps the old data and has to fetch the quest again.
    quests_[quest->Id] = quest;
    // The shortcut pointers follow the last matching quest stored, so with several matches in one
    // message the later one wins.
    if (IsActivityType(quest->MainType) && (quest->Level == 3 || quest->Level == 4)) CurSpecialQuestInfo = quest;
    if (quest->MainType == QuestMainType::MonthRace) CurMonthRaceQuestInfo = quest;
    return quest;
}

void QuestMapModel::SCActivityBarrierInit(const msg::SCActivityBarrierInit* msg) {
    if (!msg) return;
    // Asked before the tables had loaded, the level table was built empty: the login push builds it.
    if (levels_.empty()) buildLevels();
    // The map and both shortcuts are emptied before storing, so quests that are absent from the
    // new list disappear and the shortcuts cannot point at them.
    quests_.clear();
    CurMonthRaceQuestInfo.reset();
    CurSpecialQuestInfo.reset();
    int fresh = 0;
    for (const auto& info : msg->infos())
        if (store(info)->IsNew) ++fresh;
    // The badge takes the number of new quests in this message, with 0 as the last argument where
    // the add and delete handlers pass 1 and -1.
    HongDianManager::Instance().SetDianShu(kQuestBadge, fresh, 0);
}

void QuestMapModel::SCActivityBarrierAdd(const msg::SCActivityBarrierAdd* msg) {
    if (!msg) return;
    // The quest is stored before the notification goes out, so a listener that asks the model
    // already finds it.
    QuestPtr quest = store(msg->barrierinfos());
    HongDianManager::Instance().SetDianShu(kQuestBadge, 1, 1);
    NotificationManager::Instance().Notify(WorldMapServices::QuestAdd, quest);
}

void QuestMapModel::SCActivityBarrierDel(const msg::SCActivityBarrierDel* msg) {
    if (!msg) return;
    const std::int32_t id = msg->activitysn();
    // An id that is not held ends here, so a repeated delete neither lowers the badge a second
    // time nor notifies anyone.
    if (!quests_.erase(id)) return;
    // The shortcuts share ownership, so without these resets the removed quest would live on and
    // still decide the look of the quest button.
    if (CurMonthRaceQuestInfo && CurMonthRaceQuestInfo->Id == id) CurMonthRaceQuestInfo.reset();
    if (CurSpecialQuestInfo && CurSpecialQuestInfo->Id == id) CurSpecialQuestInfo.reset();
    HongDianManager::Instance().SetDianShu(kQuestBadge, 1, -1);
    // Listeners get the id and not the quest, because the quest is already out of the map.
    NotificationManager::Instance().Notify(WorldMapServices::QuestDel, id);
}

void QuestMapModel::SCClearAllActivityNewStatus(const msg::SCClearAllActivityNewStatus* msg) {
    if (!msg || !msg->result()) return;
    for (const auto& [id, quest] : quests_) {
        // Quests that were not new are skipped, so listeners redraw just the buttons whose mark
        // really changed.
        if (!quest->IsNew) continue;
        quest->IsNew = false;
        NotificationManager::Instance().Notify(WorldMapServices::QuestUpdate, quest);
    }
}

void QuestMapModel::battleRefused(const char* name, std::int32_t errorCode) {
    // Captures nothing, so the notice can keep it and run it later, when its button is pressed.
    const auto backToMap = [] {
        UITwoManager::HideAllWindow();
        NotificationManager::Instance().Notify(WorldMapServices::JumpQuestInfoToQuestMap);
    };
    // Code 10 is passed over in silence: no notice, no log, and the player stays where they are.
    // Codes 1 and 4 show a notice whose button leads back to the map; the remaining codes are
    // logged and go back at once.
    if (errorCode == 10) return;
    if (errorCode == 1 || errorCode == 4)
        return WorldMapServices::OneButtonNotice(LanguageManager::Instance().GetLanguageText("event_quest_error_title_1"), LanguageManager::Instance().GetLanguageText("event_quest_error_desc_1"), backToMap);
    engine::EngineLog::Log(engine::Format("{0} errorCode : {1}", name, errorCode));
    backToMap();
}

void QuestMapModel::SCStageLevelActivityBattle(const msg::SCStageLevelActivityBattle* msg) {
    if (!msg) return;
    if (!msg->result()) return battleRefused("SCStageLevelActivityBattle", msg->errorcode());
    const std::int32_t levelId = msg->info().levelid();
    // The row is needed just for the statistics. A level without one skips the reports, and the
    // battle still starts below.
    if (const auto& row = ConfActiveInfo::Get(levelId)) {
        engine::EngineLog::Log(engine::Format("quest level {0} enter {1}", levelId, row->enterQuestData));
        DataCollectionManager::Instance().EnterQuestCollection(row->enterQuestData);
        engine::EngineLog::Log(engine::Format("quest level {0} attack {1}", levelId, row->attackQuestData));
        DataCollectionManager::Instance().AttackQuestCollection(row->attackQuestData);
    }
    BattleServerModel::Instance().SCStageLevelActivityBattle(*msg);
}

void QuestMapModel::WindowEditTeamByCondition(int openerId, std::any openerData, std::int32_t activitySn,
                                              std::int32_t levelId) {
    const auto& row = ConfActiveInfo::Get(levelId);
    // Without a row there is no team, energy or level to fill in, so no window is opened.
    if (!row) return;
    EditTeamByCondition record;
    record.CombatLevelsID = row->sn;
    record.teamId = row->teamId;
    record.specialAttackSn = row->specialAttackId;
    record.needToken = row->energy;
    record.isFillItem = true;
    // The callbacks below run after this function has returned, so they hold plain numbers by
    // value and no reference to the row.
    const std::int32_t sn = row->sn;
    // The battle is requested from this callback and not here: opening the window sends nothing to
    // the server.
    record.OnSendFight = [activitySn, sn] {
        msg::CSMonthBattle request;
        request.set_activitysn(activitySn);
        request.set_levelsn(sn);
        Functions::Net::Send(request, true);
    };
    record.OnBeforeBattle = [sn] {
        UIOneManager::ShowScreen(2, std::any(ScreenBattle::Param{sn, BattleType::QUEST_MONTH_RACE}));
    };
    WindowMemoryManager::ShowWindow(openerId, std::move(openerData), WorldMapServices::Window_EditTeamByCondition,
                                    std::any(std::move(record)));
}

void QuestMapModel::SCMonthBattle(const msg::SCMonthBattle* msg) {
    if (!msg) return;
    if (!msg->result()) return battleRefused("SCMonthBattle", msg->errorcode());
    const std::int32_t levelId = msg->info().levelid();
    // Same flow as the activity battle above, but these reports also take the level id.
    if (const auto& row = ConfActiveInfo::Get(levelId)) {
        engine::EngineLog::Log(engine::Format("month race level {0} enter {1}", levelId, row->enterQuestData));
        DataCollectionManager::Instance().EnterEQuestDataCollection(row->enterQuestData, levelId);
        engine::EngineLog::Log(engine::Format("month race level {0} attack {1}", levelId, row->attackQuestData));
        DataCollectionManager::Instance().AttackEQuestDataCollection(row->attackQuestData, levelId);
    }
    BattleServerModel::Instance().SCMonthBattle(*msg);
}

void QuestMapModel::SCMonthRanking(const msg::SCMonthRanking* msg) {
    if (!msg) return;
    // The quest is updated before the notification so that listeners read the new list. The
    // message is passed on even when the quest is not held.
    if (QuestPtr quest = GetQuestInfo(msg->activitysn())) quest->SetMonthRankData(*msg);
    // The message belongs to the caller, so listeners get a shared copy that can outlive this
    // call.
    NotificationManager::Instance().Notify(WorldMapServices::UpdateMonthRank, std::make_shared<const msg::SCMonthRanking>(*msg));
}

void QuestMapModel::SCMyMonthRanking(const msg::SCMyMonthRanking* msg) {
    if (!msg) return;
    if (QuestPtr quest = GetQuestInfo(msg->activitysn())) quest->SetMyRank(msg->easyrank(), msg->hardrank(), msg->legendrank());
    NotificationManager::Instance().Notify(WorldMapServices::UpdateMyMonthRank,
                                           std::make_shared<const msg::SCMyMonthRanking>(*msg));
}

// Only a granted reward with something in it is shown: a refused one carries no drop to reveal.
void QuestMapModel::SCAllPassReward(const msg::SCAllPassReward* msg) {
    if (!msg || !msg->result() || !msg->has_dropinfo()) return;
    MessageQueueManager::Instance().AddMessage(MessageQueueType::MonthRacePassReward, false,
                                               MessageQueueManager::Data{std::make_shared<const msg::SCAllPassReward>(*msg)});
}

// The final results window is the only way the client claims a race's rewards, so a second
// race's results wait here instead of being dropped by the queue's one entry per kind.
void QuestMapModel::SCMonthReward(const msg::SCMonthReward* msg) {
    if (!msg) return;
    // Results join the end of the queue and are shown in the order they arrived.
    pendingRewards_.push_back(std::make_shared<const msg::SCMonthReward>(*msg));
    NextMonthReward();
}

void QuestMapModel::NextMonthReward() {
    // One result at a time: if A and B arrive together, A moves to the message queue and B stays
    // here. B follows on a later call, once the entry of A is gone; a call made too early changes
    // nothing.
    if (pendingRewards_.empty() || MessageQueueManager::Instance().IsContainKey(MessageQueueType::MonthRaceReward)) return;
    auto next = pendingRewards_.front();
    pendingRewards_.pop_front();
    MessageQueueManager::Instance().AddMessage(MessageQueueType::MonthRaceReward, false, MessageQueueManager::Data{next});
}

void QuestMapModel::ClaimMonthReward(std::shared_ptr<const msg::SCMonthReward> reward) {
    // The result is held until the reply comes, because the request names no race and a refusal
    // has to put this very result back.
    claiming_ = std::move(reward);
    msg::CSObtainMonthReward request;
    Functions::Net::Send(request, false);
}

void QuestMapModel::SCObtainMonthReward(const msg::SCObtainMonthReward* msg) {
    if (!msg) return;
    if (msg->result()) {
        claiming_.reset();
        return;
    }
    engine::EngineLog::Log(engine::Format("SCObtainMonthReward errorCode : {0}", msg->errorcode()));
    TipManager::Instance().ShowErrorTip(kClaimRefusedTip, 0, true, 1);
    // A refusal with no claim under way has nothing to put back and ends after the tip.
    if (!claiming_) return;
    // The refused result goes to the front, so it is offered again ahead of results that arrived
    // later.
    pendingRewards_.push_front(std::move(claiming_));
    claiming_.reset();
    NextMonthReward();
}

QuestMapModel::QuestButtonLook QuestMapModel::SetMonthRaceState(std::int32_t playerLevel) {
    const auto& function = ConfGameFunction::Get("quests");
    // Below the required level, or without the function's row, the button has no special look and
    // no race is announced.
    if (!function || playerLevel < function->needLevel) return QuestButtonLook::None;
    QuestPtr quest = CurMonthRaceQuestInfo;
    const MonthRaceState phase = quest ? quest->CurMonthRaceState() : MonthRaceState::None;
    if (phase == MonthRaceState::Open) {
        const std::string key = engine::Format("Window_MonthRaceOpen_{0}", PlayerModel::Instance().ID);
        // The setting holds the id of the last race announced to this player, so each opening
        // queues its window once. With 42 stored, race 42 stays quiet and race 43 is announced and
        // stored.
        if (engine::SettingsStore::GetInt(key, 0) != quest->Id) {
            engine::SettingsStore::SetInt(key, quest->Id);
            MessageQueueManager::Instance().AddMessage(MessageQueueType::MonthRace, false, MessageQueueManager::Data{quest});
        }
        // An open race takes precedence; a special quest is looked at only when no race is open.
        return QuestButtonLook::MonthRace;
    }
    quest = CurSpecialQuestInfo;
    if (quest && IsActivityType(quest->MainType) && quest->Level >= 3 && quest->Level <= 5) return QuestButtonLook::Special;
    return QuestButtonLook::None;
}

// Drops what belongs to the session. The level table stays, since it is built from configuration,
// and the marks for played stories and announced races stay in the settings under the player's id.
void QuestMapModel::Reset() {
    claiming_.reset();
    quests_.clear();
    CurMonthRaceQuestInfo.reset();
    CurSpecialQuestInfo.reset();
    CurQuestInfo.reset();
    CurQuestMapState = QuestMapState::None;
    CurQuestPoint = {};
    pendingRewards_.clear();
}
