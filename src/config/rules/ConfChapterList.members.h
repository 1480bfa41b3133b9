enum class ChapterState { Lock = 1, Unlock = 2, Pass = 3, NotOpen = 4 };
enum class ChapterBoxState { Lock = 1, Unlock = 2, Receive = 3 };

// The two season maps and where each chapter stands: map 1 and 2 list their chapters in file
// order and number them from 1, each map counting on its own. A row of any other map gets an
// entry in mapOf but no number and stands on no list.
struct WorldMaps {
    std::vector<std::int32_t> map1;
    std::vector<std::int32_t> map2;
    std::unordered_map<std::int32_t, std::int32_t> mapOf;
    std::unordered_map<std::int32_t, std::int32_t> numberOf;
    const std::vector<std::int32_t>* Chapters(std::int32_t mapId) const;
};
static WorldMaps BuildWorldMaps();

// A chapter's levels, from the level table in file order: the normal levels (difficult 1) and the
// hard ones (any other value), each sn once, and per mode a map from stage to sn, where a later
// row of the same stage replaces the earlier one.
struct Levels {
    std::vector<std::int32_t> normal;
    std::vector<std::int32_t> hard;
    std::unordered_map<std::int32_t, std::int32_t> normalStages;
    std::unordered_map<std::int32_t, std::int32_t> hardStages;

    // The first and last normal level; none for a chapter without normal levels.
    std::optional<std::int32_t> FirstLevel() const;
    std::optional<std::int32_t> LastLevel() const;
    // Whether a stage is the chapter's last: compared with the last normal level's stage.
    bool IsLastStage(std::int32_t stage) const;
    // The last normal level that is open (not passed), else the last normal level.
    std::optional<std::int32_t> CurrentLevel(const std::vector<std::int32_t>& passedLevels) const;
    // The level of a stage in a mode, none when the chapter has no such stage.
    std::optional<std::int32_t> StageLevel(std::int32_t stage, bool hardMode) const;

    // The story played on entering the chapter: the first normal level's startDrama (0: none).
    std::int32_t StartDrama() const;
    // The stories to fetch ahead: the first normal level's storyDownload, once the chapter's
    // current level stands beyond stage 3; none before.
    std::vector<std::int32_t> StoryDownloads(const std::vector<std::int32_t>& passedLevels) const;
};
// Every level row filed under its chapter; a level whose chapter has no row here is filed nowhere.
static std::unordered_map<std::int32_t, Levels> BuildChapterLevels();

// Seconds until the chapter opens (0 or less: open) at the server time given. A developer
// key in the settings store opens every chapter in test mode.
std::int64_t OpenTime(std::int64_t serverNowSeconds, std::int64_t playerId) const;

// In precedence order: not open yet, passed (its last normal level), unlocked, locked.
ChapterState State(std::int64_t openTime, const std::vector<std::int32_t>& passedLevels,
                   std::int32_t lastNormalLevel) const;
// The map's current chapter: the last unlocked one, else the last passed one, else none.
static std::optional<std::int32_t> CurrentChapter(const std::vector<std::pair<std::int32_t, ChapterState>>& map);
static bool CanEnter(ChapterState state) { return state != ChapterState::Lock && state != ChapterState::NotOpen; }

ChapterBoxState BoxState(const std::vector<std::int32_t>& receivedBoxes, const std::vector<std::int32_t>& passedLevels) const;
// The chapter's last level node shows the box only while it can still be received.
bool ShowsBoxOnLastLevel(ChapterBoxState state) const {
    return chapterBoxUnlock > 0 && state != ChapterBoxState::Receive;
}

// Map position that shows the chapter, and the point and zoom of entering it.
std::pair<float, float> MapPoint() const;
std::pair<float, float> EntryPoint() const;
// The chapter item turns its own map position into the point the map centres.
std::pair<float, float> ItemPoint(float x, float y) const;
