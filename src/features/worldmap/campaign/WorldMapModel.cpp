/*
 * Turns the chapter and level tables into objects found by id and tracks what the player has
 * passed and received. InitConfig fills the three maps; server messages then fill the progress
 * lists, and the state queries of LevelInfo and ChapterInfo read those lists back through
 * WorldMapModel::Instance(). A lookup gives null for an unknown id, which the code here skips or
 * passes on. The tables have to be in before the progress, because SetPassLevel sorts a passed
 * level by the mode in its row.
 */
#include "features/worldmap/campaign/WorldMapModel.h"

#include <algorithm>
#include <any>
#include <cstdint>
#include <memory>

#include "config/rules/RuleMath.h"
#include "engine/Format.h"
#include "features/home/models/WatchtowerModel.h"
#include "features/worldmap/WorldMapServices.h"
#include "protocol/schema/battle.pb.h"
#include "state/PlayerInfoModel.h"
#include "state/PlayerModel.h"
#include "ui/LanguageManager.h"
#include "ui/NotificationManager.h"
#include "ui/RefusalTip.h"
#include "ui/UITwoManager.h"

namespace {
bool Holds(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }
// Keeps the order of first arrival and ignores a repeat, so the same level or box can be reported
// twice without a double entry.
void AddOnce(std::vector<int>& ids, int id) {
    if (!Holds(ids, id)) ids.push_back(id);
}
}  // namespace

// --- LevelInfo ---

void LevelInfo::SetLevelInfo(::ConfLevelInfo::RowPtr row) {
    row_ = std::move(row);
    // Read through row_ because row has just been moved from and may be empty. The row handed in
    // must not be null.
    Id = row_->sn;
}

::LevelState LevelInfo::LevelState() const { return row_->State(WorldMapModel::Instance().PassLevelList()); }

bool LevelInfo::IsPassLevel(int levelId) const { return WorldMapModel::Instance().IsPassLevel(levelId); }

engine::Vector2 LevelInfo::point(const std::vector<int>& xy) {
    const auto [x, y] = ::ConfLevelInfo::PathDot(xy);
    return {static_cast<float>(x), static_cast<float>(y)};
}

// --- ChapterInfo ---

void ChapterInfo::SetChapterInfo(::ConfChapterList::RowPtr row) {
    row_ = std::move(row);
    Id = row_->sn;
}

std::int64_t ChapterInfo::OpenTime() const {
    // Counted from the current time at each call, so the value falls as time passes and must not
    // be stored as if it were fixed.
    return row_->OpenTime(PlayerInfoModel::Instance().CurrentTimestamp64(), PlayerModel::Instance().ID);
}

::ChapterState ChapterInfo::ChapterState() const {
    // The time left, the passed levels and the chapter's own last level go into the state
    // together; a chapter without levels hands over 0 as its last level.
    return row_->State(OpenTime(), WorldMapModel::Instance().PassLevelList(), levels_.LastLevel().value_or(0));
}

::ChapterBoxState ChapterInfo::ChapterBoxState() const {
    return row_->BoxState(WorldMapModel::Instance().ReceiveChapterBoxList(), WorldMapModel::Instance().PassLevelList());
}

std::string ChapterInfo::Name() const { return LanguageManager::Instance().GetLanguageText(row_->chapterName); }
std::string ChapterInfo::NumName() const { return LanguageManager::Instance().GetLanguageText(row_->chapterNumber); }

// Adds up the passed levels of both modes. With two normal levels of 3 coins passed and a hard
// level of 5 not passed, the result is 6.
int ChapterInfo::CurCoin() const {
    std::int64_t coins = 0;
    for (const auto* ids : {&levels_.normal, &levels_.hard})
        for (const LevelInfo* level : levels(*ids))
            if (level->LevelState() == LevelState::Pass) coins += level->Coin();
    // The table's coin figures are 32-bit: their sums are taken wider and rest at that range's ends.
    return Clamp32(coins);
}

// Gives the coins won and the coins to be had for one stage, normal and hard together. If the
// normal level is worth 3 and passed, and the hard one is worth 5 and not passed, curNum is 3 and
// maxNum is 8. A mode without a level for the stage comes back as id 0 and adds nothing when no
// level has that id.
void ChapterInfo::GetLevelCoinNum(int index, int& curNum, int& maxNum) const {
    std::int64_t cur = 0, max = 0;
    int nomal = 0, hard = 0;
    GetLavelInfos(index, nomal, hard);
    for (int id : {nomal, hard}) {
        const LevelInfo* level = WorldMapModel::Instance().GetLevelInfo(id);
        if (!level) continue;
        max += level->Coin();
        if (level->LevelState() == LevelState::Pass) cur += level->Coin();
    }
    curNum = Clamp32(cur);
    maxNum = Clamp32(max);
}

void ChapterInfo::GetLavelInfos(int index, int& nomalLevelId, int& hardLevelId) const {
    nomalLevelId = levels_.StageLevel(index, false).value_or(0);
    hardLevelId = levels_.StageLevel(index, true).value_or(0);
}

engine::Vector2 ChapterInfo::Pos() const {
    const auto [x, y] = row_->MapPoint();
    return {x, y};
}

engine::Vector2 ChapterInfo::ScalePos() const {
    const auto [x, y] = row_->EntryPoint();
    return {x, y};
}

// The chapter's level lists name the current id from the passed levels. The result is null when
// they name none or when the id has no level row.
const LevelInfo* ChapterInfo::CurLevelInfo() const {
    const auto id = levels_.CurrentLevel(WorldMapModel::Instance().PassLevelList());
    return id ? WorldMapModel::Instance().GetLevelInfo(*id) : nullptr;
}

const LevelInfo* ChapterInfo::GetFristLevelInfo() const {
    const auto id = levels_.FirstLevel();
    return id ? WorldMapModel::Instance().GetLevelInfo(*id) : nullptr;
}

const LevelInfo* ChapterInfo::GetLastLevelInfo() const {
    const auto id = levels_.LastLevel();
    return id ? WorldMapModel::Instance().GetLevelInfo(*id) : nullptr;
}

bool ChapterInfo::IsLastLevel(int index) const { return levels_.IsLastStage(index); }

// Ids without a level row are dropped, so the result can be shorter than ids, and a position in
// one need not match the same position in the other.
std::vector<const LevelInfo*> ChapterInfo::levels(const std::vector<int>& ids) const {
    std::vector<const LevelInfo*> out;
    for (int id : ids)
        if (const LevelInfo* level = WorldMapModel::Instance().GetLevelInfo(id)) out.push_back(level);
    return out;
}

// --- WorldMapModel ---

void WorldMapModel::AddWorldMapData(int mapId) {
    WorldMapData& map = m_WorldMapDataDict[mapId];
    map.Id = mapId;
}

// Called from the constructor, and again from the login message if no chapter was built. The map's
// operator[] finds an old entry or adds a new one, so a second run fills the same objects. The
// model is not finished while its constructor runs, so the setters used here only store values and
// do not ask WorldMapModel::Instance() for any state.
void WorldMapModel::InitConfig() {
    // Each map numbers its own chapters; the text names map 1 only, but map 2's buttons show
    // their numbers too, so both count.
    auto maps = ::ConfChapterList::BuildWorldMaps();
    auto chapterLevels = ::ConfChapterList::BuildChapterLevels();
    for (int mapId : {1, 2}) {
        AddWorldMapData(mapId);
        m_WorldMapDataDict[mapId].SetChapterIds(*maps.Chapters(mapId));
    }
    for (const auto& row : ::ConfChapterList::array) {
        ChapterInfo& chapter = m_ChapterInfoDict[row->sn];
        chapter.SetChapterInfo(row);
        chapter.MapId = row->isFormal;
        // A chapter that the map builder gave no number gets Index 0.
        const auto number = maps.numberOf.find(row->sn);
        chapter.Index = number == maps.numberOf.end() ? 0 : number->second;
        // The levels are moved out of the builder's result, so each entry there can serve one
        // chapter only.
        chapter.SetLevels(std::move(chapterLevels[row->sn]));
    }
    for (const auto& row : ::ConfLevelInfo::array) {
        LevelInfo& level = m_LevelInfoDict[row->sn];
        level.SetLevelInfo(row);
        level.MapId = row->isFormal;
        level.ChapterId = row->chapter;
    }
}

bool WorldMapModel::IsPassLevel(int levelId) const { return Holds(m_PassLevelList, levelId); }

void WorldMapModel::SetPassLevel(int levelId) {
    AddOnce(m_PassLevelList, levelId);
    // A level without a row still counts as passed but goes into neither mode list, since its mode
    // is unknown. Any mode other than Hard goes into the normal list.
    if (const LevelInfo* level = GetLevelInfo(levelId))
        AddOnce(level->LevelMode() == LevelMode::Hard ? m_PassHardLevelIds : m_PassNomalLevelIds, levelId);
    // Also called for a repeated level: AddOnce drops the second entry, not this call.
    WatchtowerModel::Instance().SetCompleteOutposts(levelId);
}

void WorldMapModel::SCStageLevelInfoInit(const msg::SCStageLevelInfoInit* msg) {
    if (!msg) return;
    // Asked before the tables had loaded, the maps were built empty: the login push builds them.
    if (m_ChapterInfoDict.empty()) InitConfig();
    // The message replaces the progress as a whole. Without clearing, levels passed under an
    // earlier login would stay in the lists.
    m_PassLevelList.clear();
    m_PassNomalLevelIds.clear();
    m_PassHardLevelIds.clear();
    for (const auto& level : msg->stagelevels()) SetPassLevel(level.levelid());
    m_ReceiveChapterBoxList.clear();
    for (int chapterId : msg->chapterboxrewards()) SetReceiveChapterBox(chapterId);
    // Comes last because the current chapter and its story downloads are worked out from the pass
    // list just filled.
    CheckStoryResDownload();
}

void WorldMapModel::SCObtainChapterBoxReward(const msg::SCObtainChapterBoxReward* msg) {
    if (!msg) return;
    // The box window has closed on the claim: a refusal must still be told.
    if (!msg->result()) return RefusalTip::Refused("SCObtainChapterBoxReward", msg->errorcode());
    // A success without its rewards ends here, before the box is marked, so the chapter is not
    // recorded as received.
    if (!msg->has_dropinfo())
        return RefusalTip::Unusable("SCObtainChapterBoxReward", engine::Format("chapter {0}'s box without its rewards", msg->chapterid()));
    // Recorded before RefreshBox goes out, so a listener that asks about this box already finds it
    // in the received list.
    SetReceiveChapterBox(msg->chapterid());
    param::Window_ChapterBoxGetRewardScript record;
    record.FromType = WorldMapServices::FROM_STAGE_LEVEL;
    // The message is only borrowed through a raw pointer, so the rewards are copied into shared
    // ownership for the window, which can live on after this call returns.
    record.DDropInfo = std::make_shared<const msg::DDropInfo>(msg->dropinfo());
    UITwoManager::ShowWindow(WorldMapServices::Window_ChapterBoxGetReward, std::any(std::move(record)), nullptr, -1,
                             AlignType::None);
    NotificationManager::Instance().Notify(WorldMapServices::RefreshBox, std::make_shared<const msg::SCObtainChapterBoxReward>(*msg));
}

void WorldMapModel::CheckStoryResDownload() {
    const ChapterInfo* chapter = CurChapterInfo();
    if (!chapter) return;
    for (int guideId : chapter->Levels().StoryDownloads(m_PassLevelList)) WorldMapServices::StoryResourceDownload(guideId);
}

const WorldMapData* WorldMapModel::GetWorldMapData(int mapId) const {
    const auto it = m_WorldMapDataDict.find(mapId);
    return it == m_WorldMapDataDict.end() ? nullptr : &it->second;
}

const ChapterInfo* WorldMapModel::GetChapterInfo(int chapterId) const {
    const auto it = m_ChapterInfoDict.find(chapterId);
    return it == m_ChapterInfoDict.end() ? nullptr : &it->second;
}

const LevelInfo* WorldMapModel::GetLevelInfo(int levelId) const {
    const auto it = m_LevelInfoDict.find(levelId);
    return it == m_LevelInfoDict.end() ? nullptr : &it->second;
}

// Collects the present state of the map's chapters in their list order and lets the table's rule
// choose among them. Nothing is cached, so the answer can change between two calls as time passes
// or a level is passed. The result is null for an unknown map or when no chapter is chosen.
const ChapterInfo* WorldMapModel::GetCurChapterInfo(int mapId) const {
    const WorldMapData* map = GetWorldMapData(mapId);
    if (!map) return nullptr;
    std::vector<std::pair<std::int32_t, ChapterState>> states;
    for (int id : map->ChapterIds())
        if (const ChapterInfo* chapter = GetChapterInfo(id)) states.emplace_back(id, chapter->ChapterState());
    const auto current = ::ConfChapterList::CurrentChapter(states);
    return current ? GetChapterInfo(*current) : nullptr;
}

int WorldMapModel::CurChapterId() const {
    const ChapterInfo* chapter = CurChapterInfo();
    return chapter ? chapter->Id : 0;
}

// Null when there is no current chapter or that chapter has no current level; CurLevelId turns
// both cases into 0.
const LevelInfo* WorldMapModel::CurLevelInfo() const {
    const ChapterInfo* chapter = CurChapterInfo();
    return chapter ? chapter->CurLevelInfo() : nullptr;
}

int WorldMapModel::CurLevelId() const {
    const LevelInfo* level = CurLevelInfo();
    return level ? level->Id : 0;
}

std::vector<const ChapterInfo*> WorldMapModel::CurChapterInfoList() const {
    std::vector<const ChapterInfo*> out;
    if (const WorldMapData* map = CurWorldMapData())
        for (int id : map->ChapterIds())
            if (const ChapterInfo* chapter = GetChapterInfo(id)) out.push_back(chapter);
    return out;
}

void WorldMapModel::RefreshWorldMapPoint() {
    // Without a current chapter the former point is kept.
    if (const ChapterInfo* chapter = CurChapterInfo()) m_CurWorldMapPoint = chapter->Pos();
}

void WorldMapModel::SetReceiveChapterBox(int chapterId) { AddOnce(m_ReceiveChapterBoxList, chapterId); }

bool WorldMapModel::IsReceiveChapterBox(int chapterId) const { return Holds(m_ReceiveChapterBoxList, chapterId); }

// The pass list and its two mode lists have to be cleared together, or they would disagree.
// Chapter and level pointers held elsewhere stay valid.
void WorldMapModel::Reset() {
    m_PassLevelList.clear();
    m_ReceiveChapterBoxList.clear();
    m_PassNomalLevelIds.clear();
    m_PassHardLevelIds.clear();
    m_CurWorldMapState = WorldMapState::WorldMap;
    m_CurWorldMapPoint = m_CurWorldMapS2Point = {};
    m_CurMapId = 1;
    IsMapSwitch = false;
}
