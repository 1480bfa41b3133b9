// The titan marker's place on a chapter's map: an entry of the chapter's posGroup drawn with
// `pick` (an index from 0 to the count - 1). Nothing without the chapter's row, for an empty
// group (logged) or for a drawn place without its row.
static std::optional<std::pair<int, int>> DrawPlace(int chapter, const std::function<int(int count)>& pick);

// Takes in the alliance's titan record: the first record of a new cycle (its next-change time,
// in seconds, past the one kept) keeps that time and draws the marker's place for the player's
// chapter with the engine's general random numbers; every record then answers the kept place.
// The place lives in the settings store, so a restart or a table reload does not move it.
static std::pair<int, int> TakeTitanRecord(std::int64_t nextChangeMillis, int chapter);
