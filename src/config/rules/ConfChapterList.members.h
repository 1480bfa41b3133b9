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
