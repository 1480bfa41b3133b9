/*
 * Works out what the world map shows: chapter order per map, levels per chapter, lock and box
 * states, and map coordinates. BuildWorldMaps and BuildChapterLevels scan the tables and return
 * structures that hold ids, so the level rows are looked up again when a query needs them. The
 * result of OpenTime goes into State, and the states of one map go into CurrentChapter. Player
 * progress is not kept here: passed levels and received boxes come in as arguments.
 */
#include <algorithm>

#include "config/rules/IdList.h"
#include "config/rules/RuleMiss.h"
#include "config/tables/ConfChapterList.h"
#include "config/tables/ConfLevelInfo.h"
#include "engine/DateTime.h"
#include "engine/SettingsStore.h"
#include "foundation/GameConfigManager.h"

// Gives null for a map id other than 1 or 2, so test the result before use. The pointer leads into
// this object and ends with it.
const std::vector<std::int32_t>* ConfChapterList::WorldMaps::Chapters(std::int32_t mapId) const {
    if (mapId == 1) return &map1;
    if (mapId == 2) return &map2;
    return nullptr;
}

ConfChapterList::WorldMaps ConfChapterList::BuildWorldMaps() {
    WorldMaps maps;
    for (const auto& row : array) {
        // isFormal serves as the map number. The entry is written before the skip below, so a
        // chapter of another map is still recorded.
        maps.mapOf[row->sn] = row->isFormal;
        std::vector<std::int32_t>* list = row->isFormal == 1 ? &maps.map1 : row->isFormal == 2 ? &maps.map2 : nullptr;
        // A repeated sn keeps its first place and number on the map.
        if (list == nullptr || ContainsId(*list, row->sn)) continue;
        list->push_back(row->sn);
        // The size after the push is the number counted from 1: the third chapter of map 2 gets 3,
        // however many map 1 has.
        maps.numberOf[row->sn] = static_cast<std::int32_t>(list->size());
    }
    return maps;
}

std::unordered_map<std::int32_t, ConfChapterList::Levels> ConfChapterList::BuildChapterLevels() {
    std::unordered_map<std::int32_t, Levels> chapters;
    // Seeding an empty entry per chapter gives chapters without levels an entry too, and lets the
    // lookup below tell a known chapter from an unknown one.
    for (const auto& row : array) chapters.try_emplace(row->sn);
    for (const auto& level : ConfLevelInfo::array) {
        auto found = chapters.find(level->chapter);
        if (found == chapters.end()) continue;
        Levels& levels = found->second;
        const bool hard = level->Mode() == ConfLevelInfo::LevelMode::Hard;
        std::vector<std::int32_t>& list = hard ? levels.hard : levels.normal;
        // The list keeps both levels of a shared stage while the stage map keeps the later: sn 11
        // and then sn 12 on stage 1 give the list 11, 12 and the stage entry 12.
        if (!ContainsId(list, level->sn)) list.push_back(level->sn);
        (hard ? levels.hardStages : levels.normalStages)[level->stage] = level->sn;
    }
    return chapters;
}

std::optional<std::int32_t> ConfChapterList::Levels::FirstLevel() const {
    if (normal.empty()) return std::nullopt;
    return normal.front();
}

std::optional<std::int32_t> ConfChapterList::Levels::LastLevel() const {
    if (normal.empty()) return std::nullopt;
    return normal.back();
}

bool ConfChapterList::Levels::IsLastStage(std::int32_t stage) const {
    const auto last = LastLevel();
    // A chapter without normal levels and a last level without a row both end as null, and the
    // answer is then false.
    const ConfLevelInfo* row = last ? ConfLevelInfo::Get(*last).get() : nullptr;
    return row != nullptr && row->stage == stage;
}

std::optional<std::int32_t> ConfChapterList::Levels::CurrentLevel(const std::vector<std::int32_t>& passedLevels) const {
    // Searched from the back, so with several open levels the furthest one wins. When none is
    // open, whether all are passed or all still locked, the last level is the answer.
    for (auto it = normal.rbegin(); it != normal.rend(); ++it) {
        const ConfLevelInfo* row = ConfLevelInfo::Get(*it).get();
        if (row != nullptr && row->State(passedLevels) == ConfLevelInfo::LevelState::Unlock) return *it;
    }
    return LastLevel();
}

std::optional<std::int32_t> ConfChapterList::Levels::StageLevel(std::int32_t stage, bool hardMode) const {
    const auto& stages = hardMode ? hardStages : normalStages;
    const auto found = stages.find(stage);
    if (found == stages.end()) return std::nullopt;
    return found->second;
}

std::int32_t ConfChapterList::Levels::StartDrama() const {
    const auto first = FirstLevel();
    const ConfLevelInfo* row = first ? ConfLevelInfo::Get(*first).get() : nullptr;
    return row ? row->startDrama : 0;
}

std::vector<std::int32_t> ConfChapterList::Levels::StoryDownloads(const std::vector<std::int32_t>& passedLevels) const {
    const auto current = CurrentLevel(passedLevels);
    const ConfLevelInfo* currentRow = current ? ConfLevelInfo::Get(*current).get() : nullptr;
    if (currentRow == nullptr || currentRow->stage <= 3) return {};
    // FirstLevel can be dereferenced untested here: a current level exists only when the normal
    // list is not empty.
    const ConfLevelInfo* first = ConfLevelInfo::Get(*FirstLevel()).get();
    return first ? first->storyDownload : std::vector<std::int32_t>{};
}

std::int64_t ConfChapterList::OpenTime(std::int64_t serverNowSeconds, std::int64_t playerId) const {
    // The stored key counts only while TestPattern is on, and it is kept per player id.
    if (GameConfigManager::Instance().TestPattern &&
        engine::SettingsStore::GetInt("WorldMapUnlock" + std::to_string(playerId)) != 0) {
        return 0;
    }
    if (chapterOpen.empty()) return 0;
    const auto parsed = engine::DateTime::TryParse(chapterOpen);
    if (!parsed) {
        // A date the client cannot read must not lock the chapter for good.
        RuleMiss::Log("ConfChapterList " + std::to_string(sn) + ": chapterOpen \"" + chapterOpen + "\" is not a date");
        return 0;
    }
    // The date is taken as UTC, so the chapter opens at the same moment in every time zone. With
    // an opening at second 1000, a server time of 940 gives 60 and a server time of 1000 gives 0,
    // which State treats as open.
    const auto utc = engine::DateTime::SpecifyKind(*parsed, engine::DateTimeKind::Utc);
    return utc.ToMillisecondsSince1970() / 1000 - serverNowSeconds;
}

ConfChapterList::ChapterState ConfChapterList::State(std::int64_t openTime, const std::vector<std::int32_t>& passedLevels,
                                                     std::int32_t lastNormalLevel) const {
    // The date outranks progress: a chapter whose last level is already passed still reads NotOpen
    // until its time comes.
    if (openTime > 0) return ChapterState::NotOpen;
    if (ContainsId(passedLevels, lastNormalLevel)) return ChapterState::Pass;
    // An unlock of 0 means that no level has to be passed first.
    if (unlock == 0 || ContainsId(passedLevels, unlock)) return ChapterState::Unlock;
    return ChapterState::Lock;
}

std::optional<std::int32_t> ConfChapterList::CurrentChapter(
    const std::vector<std::pair<std::int32_t, ChapterState>>& map) {
    // The outer loop runs over the states, so an unlocked chapter beats a passed one that stands
    // after it: Pass, Unlock, Pass gives the second chapter.
    for (ChapterState wanted : {ChapterState::Unlock, ChapterState::Pass}) {
        const auto it = std::find_if(map.rbegin(), map.rend(), [&](const auto& c) { return c.second == wanted; });
        if (it != map.rend()) return it->first;
    }
    return std::nullopt;
}

ConfChapterList::ChapterBoxState ConfChapterList::BoxState(const std::vector<std::int32_t>& receivedBoxes,
                                                           const std::vector<std::int32_t>& passedLevels) const {
    // This test must come first: the unlocking level stays among the passed ones, so a box already
    // taken would otherwise read Unlock again.
    if (ContainsId(receivedBoxes, sn)) return ChapterBoxState::Receive;
    if (chapterBoxUnlock != 0 && ContainsId(passedLevels, chapterBoxUnlock)) return ChapterBoxState::Unlock;
    return ChapterBoxState::Lock;
}

// The map moves opposite to the chapter: a chapter at (300, -120) needs the map at (-300, 120).
std::pair<float, float> ConfChapterList::MapPoint() const {
    return {-static_cast<float>(mapPosX), -static_cast<float>(mapPosY)};
}

// The offset grows with the zoom: an icon at (100, 50) with mapScale 1.5 gives (-150, -75).
std::pair<float, float> ConfChapterList::EntryPoint() const {
    return {mapScale * -static_cast<float>(iconPosX), mapScale * -static_cast<float>(iconPosY)};
}

std::pair<float, float> ConfChapterList::ItemPoint(float x, float y) const {
    return {-mapScale * x, -mapScale * y};
}
