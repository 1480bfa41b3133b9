// Outposts are the distinct passed levels of type 4.
static constexpr int OUTPOST_LEVEL_TYPE = 4;
// 1 + star1MaxLevel x 0.01 of the row for `outposts`, in single precision; 1 without a row.
static float Factor(int outposts);
// The watchtower's hourly yield raised by its outposts, the fraction dropped.
static int WatchtowerYield(int perHour, int outposts);
