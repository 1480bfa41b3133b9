// The position `step` rows on from `position` in file order, wrapping at both ends; 0 for an empty table.
static int StepPosition(int position, int step);
// The position of a language in file order; 0 when it has no row.
static int PositionOf(int sn);
