/*
 * Declares the lookup objects of the campaign and the one model that owns them. WorldMapModel
 * holds maps, chapters and levels by id; ChapterInfo keeps only level ids and turns them into
 * LevelInfo pointers through the model. The pointers given out lead into std::map entries, which
 * do not move when others are added and which the model does not erase. A LevelInfo or ChapterInfo
 * needs its row set before it is queried, as the row is read without a check.
 */
#pragma once
// The campaign: the chapters and levels of both season maps, built once from the chapter and level
// tables, and the player's progress (passed levels, received chapter boxes). Only the progress
// lists are kept; every chapter, level and box state is derived afresh on each query from them,
// the rows and the server clock, so a chapter opens on time without any message.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "config/tables/ConfChapterList.h"
#include "config/tables/ConfLevelInfo.h"
#include "engine/Vector3.h"
#include "foundation/Singleton.h"
#include "ui/ShellParams.h"

namespace msg {
// Forward declarations are enough because the messages are only taken by pointer here; the source
// file includes the protocol header.
class SCStageLevelInfoInit;
class SCObtainChapterBoxReward;
}  // namespace msg

using ChapterState = ConfChapterList::ChapterState;
using ChapterBoxState = ConfChapterList::ChapterBoxState;
using LevelState = ConfLevelInfo::LevelState;
using LevelMode = ConfLevelInfo::LevelMode;
// LevelInfo::LevelType casts the row's type straight to this enum, so the numbers must match the
// table, and a value outside the list passes through unchecked.
enum class LevelType : int { None = 0, Normal = 1, Elite = 2, Boss = 3, Pvp = 4 };

// One level: its table row and the ids that tie it to a map and a chapter. It holds no progress of
// its own, so passing a level changes nothing in this object.
class LevelInfo {
public:
    int MapId = 0;
    int ChapterId = 0;
    int Id = 0;

    void SetLevelInfo(::ConfLevelInfo::RowPtr row);
    // The leading :: names the global table type, which the method of the same name hides inside
    // the class. LevelState, LevelMode and LevelType below need it for the same reason.
    const ::ConfLevelInfo& ConfLevelInfo() const { return *row_; }
    int Index() const { return row_->stage; }
    ::LevelState LevelState() const;
    ::LevelMode LevelMode() const { return row_->Mode(); }
    ::LevelType LevelType() const { return static_cast<::LevelType>(row_->type); }
    int Coin() const { return row_->coinNum; }
    engine::Vector2 Pos() const { return {static_cast<float>(row_->posX), static_cast<float>(row_->posY)}; }
    engine::Vector2 PointPos1() const { return point(row_->p1xy); }
    engine::Vector2 PointPos2() const { return point(row_->p2xy); }
    engine::Vector2 PointPos3() const { return point(row_->p3xy); }
    // Asks about the id handed in, which need not be this level's own.
    bool IsPassLevel(int levelId) const;

private:
    static engine::Vector2 point(const std::vector<int>& xy);
    ::ConfLevelInfo::RowPtr row_;
};

// One chapter: its table row and the ids of its normal and hard levels. SetChapterInfo and
// SetLevels both have to be called first; with no levels set, the chapter has no coins won and no
// first, last or current level.
class ChapterInfo {
public:
    int MapId = 0;
    int Id = 0;
    // The number within the chapter's own map, so chapters of different maps can share one. It is
    // not the key for lookups; that is Id.
    int Index = 0;

    void SetChapterInfo(::ConfChapterList::RowPtr row);
    void SetLevels(::ConfChapterList::Levels levels) { levels_ = std::move(levels); }
    const ::ConfChapterList::Levels& Levels() const { return levels_; }
    const ::ConfChapterList& ConfChapterList() const { return *row_; }

    ::ChapterState ChapterState() const;
    // Seconds until the chapter opens; 0 or less: open.
    std::int64_t OpenTime() const;
    ::ChapterBoxState ChapterBoxState() const;
    std::string Name() const;
    std::string NumName() const;
    int CurCoin() const;
    // Read from the chapter's row, whereas CurCoin is added up from the levels, so the two meet at
    // full completion only if the tables agree.
    int MaxCoin() const { return row_->coinNum; }
    void GetLevelCoinNum(int index, int& curNum, int& maxNum) const;
    void GetLavelInfos(int index, int& nomalLevelId, int& hardLevelId) const;
    float MapScale() const { return row_->mapScale; }
    engine::Vector2 Pos() const;
    engine::Vector2 ScalePos() const;
    const LevelInfo* CurLevelInfo() const;
    // Builds a new vector at each call. Ids without a level row are missing from it but still
    // present in NomalLevelIds.
    std::vector<const LevelInfo*> GetNomalLevelInfoList() const { return levels(levels_.normal); }
    std::vector<const LevelInfo*> GetHardLevelInfoList() const { return levels(levels_.hard); }
    const std::vector<int>& NomalLevelIds() const { return levels_.normal; }
    const std::vector<int>& HardLevelIds() const { return levels_.hard; }
    const LevelInfo* GetFristLevelInfo() const;
    const LevelInfo* GetLastLevelInfo() const;
    bool IsLastLevel(int index) const;

private:
    std::vector<const LevelInfo*> levels(const std::vector<int>& ids) const;
    ::ConfChapterList::Levels levels_;
    ::ConfChapterList::RowPtr row_;
};

// One season map as an ordered list of chapter ids. The order matters: GetLastChapterId takes the
// final entry, or gives 0 when the list is empty.
class WorldMapData {
public:
    int Id = 0;
    const std::vector<int>& ChapterIds() const { return m_ChapterIds; }
    void SetChapterIds(std::vector<int> ids) { m_ChapterIds = std::move(ids); }
    int GetLastChapterId() const { return m_ChapterIds.empty() ? 0 : m_ChapterIds.back(); }

private:
    std::vector<int> m_ChapterIds;
};

class WorldMapModel : public Singleton<WorldMapModel> {
public:
    bool IsMapSwitch = false;

    bool IsPassLevel(int levelId) const;
    void SetPassLevel(int levelId);
    void SCStageLevelInfoInit(const msg::SCStageLevelInfoInit* msg);
    void SCObtainChapterBoxReward(const msg::SCObtainChapterBoxReward* msg);
    void CheckStoryResDownload();

    const WorldMapData* GetWorldMapData(int mapId) const;
    const WorldMapData* CurWorldMapData() const { return GetWorldMapData(m_CurMapId); }
    // This overload sets the map; the getter is CurMapIdValue. The id is not checked: an unknown
    // one makes CurWorldMapData null and CurChapterInfoList empty.
    void CurMapId(int mapId) { m_CurMapId = mapId; }
    int CurMapIdValue() const { return m_CurMapId; }
    const ChapterInfo* GetChapterInfo(int chapterId) const;
    const LevelInfo* GetLevelInfo(int levelId) const;
    const ChapterInfo* GetCurChapterInfo(int mapId) const;
    // Stays on map 1 whichever map is selected, and CurChapterId, CurLevelInfo, CurLevelId and
    // RefreshWorldMapPoint follow it. CurChapterInfoList goes by the selected map instead.
    const ChapterInfo* CurChapterInfo() const { return GetCurChapterInfo(1); }
    int CurChapterId() const;
    const LevelInfo* CurLevelInfo() const;
    int CurLevelId() const;
    std::vector<const ChapterInfo*> CurChapterInfoList() const;
    const std::vector<int>& PassNomalLevelIds() const { return m_PassNomalLevelIds; }
    const std::vector<int>& PassHardLevelIds() const { return m_PassHardLevelIds; }
    const std::vector<int>& PassLevelList() const { return m_PassLevelList; }

    WorldMapState CurWorldMapState() const { return m_CurWorldMapState; }
    void SetWorldMapState(WorldMapState state) { m_CurWorldMapState = state; }
    engine::Vector2 CurWorldMapPoint() const { return m_CurWorldMapPoint; }
    void SetWorldMapPoint(engine::Vector2 p) { m_CurWorldMapPoint = p; }
    engine::Vector2 CurWorldMapS2Point() const { return m_CurWorldMapS2Point; }
    void SetWorldMapS2Point(engine::Vector2 p) { m_CurWorldMapS2Point = p; }
    void RefreshWorldMapPoint();

    void SetReceiveChapterBox(int chapterId);
    bool IsReceiveChapterBox(int chapterId) const;
    const std::vector<int>& ReceiveChapterBoxList() const { return m_ReceiveChapterBoxList; }

    // Forgets the progress and the view state (a new run in tests); the maps stay built.
    void Reset();

private:
    friend class Singleton<WorldMapModel>;
    WorldMapModel() { InitConfig(); }
    void InitConfig();
    void AddWorldMapData(int mapId);

    std::map<int, WorldMapData> m_WorldMapDataDict;
    std::map<int, ChapterInfo> m_ChapterInfoDict;
    std::map<int, LevelInfo> m_LevelInfoDict;
    // Each list holds an id at most once. The two mode lists are the pass list split by mode, less
    // the ids without a level row, so a new pass has to go through SetPassLevel to keep the three
    // in step.
    std::vector<int> m_PassLevelList, m_ReceiveChapterBoxList, m_PassNomalLevelIds, m_PassHardLevelIds;
    WorldMapState m_CurWorldMapState = WorldMapState::WorldMap;
    engine::Vector2 m_CurWorldMapPoint, m_CurWorldMapS2Point;
    int m_CurMapId = 1;
};
