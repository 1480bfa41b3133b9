// What the stronghold's level opens on the home map.

static constexpr std::int32_t kMapAreas = 8;

// Buildings of `buildingType` (1 the stronghold, 2 houses, ...) allowed at a stronghold level: 0
// without the level's row or past the end of its counts.
static std::int32_t GetBuildingMaxCount(std::int32_t strongholdLevel, std::int32_t buildingType);
// The same at the top level: the row numbered by the count of rows.
static std::int32_t GetMaxLevelBuildingMaxCount(std::int32_t buildingType);
// The highest open map area at a level; nothing without its row (the grid keeps its areas).
static std::optional<std::int32_t> OpenArea(std::int32_t strongholdLevel);
// The first level, in table order, whose open areas reach `area` (a level may open several at
// once); 1 when none does.
static std::int32_t GetNextAreaStrongholdLevel(std::int32_t area);
