// Open while `startTime` <= now <= `endTime`, now given as the device's local date-time in
// ticks (engine::DateTime::Now().Ticks()); a text that is not a date keeps it closed.
bool IsOpenAt(std::int64_t nowLocalTicks) const;
// The current hero of the month when its row exists, its `sn` is not 0 and its period is open.
static RowPtr OpenHero(std::int32_t monthHeroSn, std::int64_t nowLocalTicks);
// Icon set of the month card's picture, by the hero it shows.
std::string CardBgSet() const;
