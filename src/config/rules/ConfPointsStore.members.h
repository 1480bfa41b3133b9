// The shop in ascending `sn`.
static std::vector<RowPtr> Entries();
// Entries below 7 fill the small-item places; the rest go to the scrolled large-item area, which
// the store window makes only for a shop of 7 entries or more.
bool InSmallArea() const { return sn < 7; }
// Highest number the exchange window lets the player choose for an entry of `points` each and a
// limit of `limit`: stopped by the points held and by the exchanges left of the limit.
static std::int32_t MaxExchange(std::int32_t points, std::int32_t limit, std::int64_t pointsHeld, std::int32_t exchangesMade);
