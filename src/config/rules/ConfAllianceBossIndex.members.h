// The titan marker's place on a chapter's map: an entry of the chapter's posGroup drawn with
// `pick` (an index from 0 to the count - 1). Nothing without the chapter's row, for an empty
// group (logged) or for a drawn place without its row.
static std::optional<std::pair<int, int>> DrawPlace(int chapter, const std::function<int(int count)>& pick);

